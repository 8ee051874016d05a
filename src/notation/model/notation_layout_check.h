#pragma once

// Whether the layout compares what it takes over from an earlier step or layout (edit
// marks, kept extents and bounds) with a fresh computation, and stops the program at a
// difference: on when KD_NOTATION_EDIT_MARKS_CHECK is 1, as every test runs.
bool notationLayoutChecked();

// Stops the program when a value the layout took over differs from the fresh one.
void notationLayoutCheck(bool same, const char *what);
