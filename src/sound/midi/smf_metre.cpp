#include "sound/midi/smf_metre_p.h"

#include <array>
#include <cmath>

namespace {

// The metre of each time-signature number, in number order. 4/4 and 2/2 also have the
// symbols C and cut C (numbers 33 and 34); looking a metre up finds the plain number first.
constexpr std::array<TSmfMetre, 42> Metres = { {
    { 2, 2 }, { 3, 2 }, { 4, 2 }, { 5, 2 }, { 6, 2 }, { 1, 4 }, { 2, 4 }, { 3, 4 }, { 4, 4 },
    { 5, 4 }, { 6, 4 }, { 7, 4 }, { 8, 4 }, { 9, 4 }, { 10, 4 }, { 12, 4 }, { 2, 8 }, { 3, 8 },
    { 4, 8 }, { 5, 8 }, { 6, 8 }, { 7, 8 }, { 9, 8 }, { 12, 8 }, { 3, 16 }, { 4, 16 }, { 5, 16 },
    { 6, 16 }, { 7, 16 }, { 8, 16 }, { 9, 16 }, { 10, 16 }, { 12, 16 }, { 4, 4 }, { 2, 2 },
    { 11, 4 }, { 13, 4 }, { 16, 4 }, { 10, 8 }, { 11, 8 }, { 13, 8 }, { 15, 8 },
} };

constexpr int NoTimeSig = 42;

} // namespace

bool TSmfMetre::find(int number, TSmfMetre &metre)
{
    if (number < 0 || number >= int(Metres.size()))
        return false;
    metre = Metres[number];
    return true;
}

int TSmfMetre::numberFor(int beats, int beatType)
{
    for (int number = 0; number < int(Metres.size()); ++number) {
        if (Metres[number].beats == beats && Metres[number].beatType == beatType)
            return number;
    }
    return NoTimeSig;
}

int TSmfMetre::invertTempo(long long value)
{
    return value == 0 ? 0 : int(std::lround(60000000.0 / double(value)));
}
