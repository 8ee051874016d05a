/*
 * Runs over all parts to prepare them for playing and to answer questions about the whole score.
 */
#include "sound/midi/midi_play_parts.h"

#include <algorithm>

void TMidiPlayParts::applyChannels()
{
    for (TMidiPlayPart &part : *this) {
        if (part.channel() <= 0)
            continue;
        part.setNotesChannel(part.channel());
        // Setting the instrument the part already has is not idle: it rewrites the number of its
        // notes to that drum.
        if (part.channel() == TMidiPlayPart::PercussionChannel && part.instrument() > 0)
            part.setInstrument(part.instrument());
    }
}

bool TMidiPlayParts::hasNotes() const
{
    return std::any_of(cbegin(), cend(), [](const TMidiPlayPart &part) {
        return std::any_of(part.notes().cbegin(), part.notes().cend(), [](const TMidiPlayNote &note) { return !note.rest; });
    });
}

void TMidiPlayParts::setMelodicInstrumentsDefault()
{
    for (TMidiPlayPart &part : *this) {
        if (part.channel() != TMidiPlayPart::PercussionChannel)
            part.setInstrument(1);
    }
}

int TMidiPlayParts::shortestPhraseLength() const
{
    int shortest = 0;
    for (const TMidiPlayPart &part : *this) {
        const int length = part.shortestTiedLength();
        // Zero means both no chain in a part and nothing found yet, so lengths 0, 512, 256 give
        // 256.
        if (length > 0 && (shortest == 0 || length < shortest))
            shortest = length;
    }
    return shortest;
}
