#pragma once

// The melodic interval between two spelled notes, as the assessment of an answer's
// intervals compares them: the interval name taken absolutely (-1 when there is none),
// and in direction 0 when the second note is higher, 1 lower, 2 the same MIDI number.
int melodicInterval(int noteName1, int noteName2, int octave1, int octave2, int &direction);
