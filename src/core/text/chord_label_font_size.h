#pragma once

// The point size in which chord labels write their symbols. The chord fonts live in the
// widget area, which the content area cannot link: they install a reader here when they
// are set up, and until then the size is 12 points.
using TChordFontSizeReader = double (*)();

void setChordLabelFontSizeReader(TChordFontSizeReader reader);
double chordLabelFontPointSize();
