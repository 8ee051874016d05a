#pragma once

#include "content/music/note_name.h"

#include <array>

// The notes of scale degrees 1..7 of a key.
using TScaleRow = std::array<TNoteName, 7>;

// The scale of the key with that tonality, side (sharps or flats) and accidental count
// (0..7). Tonalities 1 to 5 have tables of their own (the pentatonic rows hold nnNone at
// degrees 6 and 7); any other tonality uses the major table. A count outside 0..7 gives
// a row of nnNone.
const TScaleRow &scaleRow(int tonality, bool sharps, int accidentals);
