#pragma once

#include <QtGui/QColor>

// Skin colours of events, read once a run (until the skin gives a valid colour).

// Events that are not active.
QColor notationInactiveColor();
// The entry prompt.
QColor notationPromptColor();
// Selected events.
QColor notationSelectColor();
// The colour of a tap result (0 unknown .. 6 extra); comparisons use 1 on time, 3 early
// (missed) and 6 extra. Invalid outside 0..6.
QColor notationTapResultColor(int result);
