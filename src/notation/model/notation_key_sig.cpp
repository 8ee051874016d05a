#include "notation/model/notation_key_sig.h"

namespace {

// The place of each letter (C D E F G A B) in the order in which a key signature adds
// its accidentals: sharps F C G D A E B, flats B E A D G C F.
constexpr std::array<int, 7> sharpRanks = {2, 4, 6, 1, 3, 5, 7};
constexpr std::array<int, 7> flatRanks = {6, 4, 2, 7, 5, 3, 1};

constexpr int FlatOffset = 1;
constexpr int NaturalOffset = 2;
constexpr int SharpOffset = 3;

} // namespace

void accidentalMemoryCopy(const TNotationAccidentalMemory &from, TNotationAccidentalMemory &to)
{
    to = from;
}

void accidentalMemoryInit(TNotationAccidentalMemory &memory, int kind, int count)
{
    std::array<TNotationAccidentalCell, 7> row;
    for (std::size_t letter = 0; letter < row.size(); ++letter) {
        int offset = NaturalOffset;
        if (kind == 0 && sharpRanks[letter] <= count)
            offset = SharpOffset;
        else if (kind == 1 && flatRanks[letter] <= count)
            offset = FlatOffset;
        row[letter] = {offset, -1};
    }
    memory.fill(row);
}

bool keySigFromSigned(int signedCount, int &count, int &kind)
{
    if (signedCount == 0) {
        count = 0;
        kind = 2;
        return true;
    }
    if (signedCount >= 1 && signedCount <= 7) {
        count = signedCount;
        kind = 0;
        return true;
    }
    if (signedCount >= -7 && signedCount <= -1) {
        count = -signedCount;
        kind = 1;
        return true;
    }
    return false;
}

int keySigSigned(int count, int kind)
{
    if (count < 1 || count > 7 || (kind != 0 && kind != 1))
        return 0;
    return kind == 0 ? count : -count;
}

TKeySignature keySigValue(int count, int kind)
{
    return TKeySignature(count, kind == 0);
}

void keySigValueSplit(const TKeySignature &value, int &count, int &kind)
{
    count = value.accidentals;
    kind = value.sharps ? 0 : 1;
}
