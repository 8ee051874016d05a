#pragma once

#include "content/music/key_signature.h"

#include <array>

// Key signatures in the score model. The kind used by the setters: 0 sharps, 1 flats,
// 2 none. The signed form: positive for sharps, negative for flats, 0 for none.

TKeySignature keySigValue(int count, int kind);
// Kind 0 for sharps, 1 otherwise.
void keySigValueSplit(const TKeySignature &value, int &count, int &kind);
// 0 unless count is 1 to 7 and kind 0 or 1.
int keySigSigned(int count, int kind);
// False, with the outputs untouched, outside -7 to 7.
bool keySigFromSigned(int signedCount, int &count, int &kind);

// The accidental state of a bar while it is laid out, per octave (0 to 10) and letter
// (C to B): the accidental offset in force (0 double flat .. 4 double sharp) and the
// voice that set it, -1 for the key signature.
struct TNotationAccidentalCell
{
    friend bool operator==(const TNotationAccidentalCell &, const TNotationAccidentalCell &) = default;

    int offset = 2;
    qint32 owner = -1;
};

using TNotationAccidentalMemory = std::array<std::array<TNotationAccidentalCell, 7>, 11>;

// Every octave as the key signature of that kind and count leaves it.
void accidentalMemoryInit(TNotationAccidentalMemory &memory, int kind, int count);
void accidentalMemoryCopy(const TNotationAccidentalMemory &from, TNotationAccidentalMemory &to);
