/*
 * Gives the lowest and highest MIDI note for a clef, or nothing for an unknown clef.
 */
#include "content/music/clef_type.h"

#include <array>

std::optional<std::pair<int, int>> clefMidiRange(int clef)
{
    static constexpr std::array<std::pair<int, int>, 4> ranges = {{{60, 81}, {40, 60}, {50, 71}, {47, 67}}};
    if (clef < TClefTypeNS::ctTreble || clef > TClefTypeNS::ctTenor)
        return std::nullopt;
    return ranges[clef];
}
