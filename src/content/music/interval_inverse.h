#pragma once

#include "content/music/interval_name.h"

// The inversion of the interval's simple form, as a student names an interval's inverse:
// a major 9th inverts like a major 2nd (to a minor 7th), the double octave like the
// octave, the compound tritone to the tritone. intNone for a value outside the table.
TIntervalName intervalSimpleInversion(int interval);
