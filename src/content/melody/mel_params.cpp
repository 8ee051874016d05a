/*
 * Finds its way through the bars and notes of a melody and matches positions to chord spans.
 * Positions count bars and notes from 1, while the lists count from 0, hence the subtractions
 * throughout. An invalid default position means there is no such note, and the walking functions
 * pass it on, so callers can loop until it appears.
 */
#include "content/melody/mel_params.h"

#include <algorithm>

bool TMel_Params::hasRest() const
{
    return std::any_of(bars.cbegin(), bars.cend(), [](const TMel_Bar &bar) { return bar.hasRest(); });
}

bool TMel_Params::hasTripletQuaver() const
{
    return std::any_of(bars.cbegin(), bars.cend(), [](const TMel_Bar &bar) { return bar.hasTripletQuaver(); });
}

TMel_Position TMel_Params::lastPosition() const
{
    // Only the last bar counts: if it is empty the answer is invalid, even when earlier bars hold
    // notes.
    if (bars.isEmpty() || bars.last().isEmpty())
        return {};
    return {int(bars.size()), int(bars.last().size())};
}

TMel_Position TMel_Params::lastSoundingPosition() const
{
    const TMel_Position last = lastPosition();
    if (!last.isValid() || !noteAt(last)->isRest())
        return last;
    // Steps back over closing rests; a melody of rests alone gives an invalid position.
    return previousPosition(last, false);
}

TMel_Position TMel_Params::nextPosition(const TMel_Position &position) const
{
    if (!noteAt(position))
        return {};
    if (position.note < bars.at(position.bar - 1).size())
        return {position.bar, position.note + 1};
    // Empty bars are stepped over.
    for (int bar = position.bar + 1; bar <= bars.size(); ++bar) {
        if (!bars.at(bar - 1).isEmpty())
            return {bar, 1};
    }
    return {};
}

// The search begins after the given position, so that note itself is never the answer.
TMel_Position TMel_Params::nextPosition(const TMel_Position &position, bool rest) const
{
    for (TMel_Position next = nextPosition(position); next.isValid(); next = nextPosition(next)) {
        if (noteAt(next)->isRest() == rest)
            return next;
    }
    return {};
}

// The range check goes through the const overload, so a bad position answers null without making
// the lists copy their data. The pointer must not be kept across changes to the bars.
TMel_Note *TMel_Params::noteAt(const TMel_Position &position)
{
    // Bars share their notes until written: take the note through the writing accessors.
    if (!std::as_const(*this).noteAt(position))
        return nullptr;
    return &bars[position.bar - 1][position.note - 1];
}

const TMel_Note *TMel_Params::noteAt(const TMel_Position &position) const
{
    if (position.bar < 1 || position.bar > bars.size())
        return nullptr;
    const TMel_Bar &bar = bars.at(position.bar - 1);
    if (position.note < 1 || position.note > bar.size())
        return nullptr;
    return &bar.at(position.note - 1);
}

// Walks backwards until a note of the wanted kind turns up. From bar 2, note 1, with four notes in
// bar 1, it tries note 4 of bar 1, then 3, and so on.
TMel_Position TMel_Params::previousPosition(const TMel_Position &position, bool rest) const
{
    if (!noteAt(position))
        return {};
    TMel_Position previous = position;
    while (true) {
        if (previous.note > 1) {
            --previous.note;
        } else {
            do {
                // The bar number is tested before the list is read, so stepping back past bar 1
                // ends the loop without an index below 0.
                --previous.bar;
            } while (previous.bar >= 1 && bars.at(previous.bar - 1).isEmpty());
            if (previous.bar < 1)
                return {};
            previous.note = int(bars.at(previous.bar - 1).size());
        }
        if (noteAt(previous)->isRest() == rest)
            return previous;
    }
}

// Spans are numbered from 1, so the first chord answers 1, and -1 means that none ends on this
// note. If several do, the first in the list wins.
int TMel_Params::spanEndingAt(const TMel_Position &position) const
{
    for (int i = 0; i < chords.size(); ++i) {
        if (chords.at(i).endBar == position.bar && chords.at(i).endNote == position.note)
            return i + 1;
    }
    return -1;
}

// Needs an exact match with the span's first note; a position inside a span answers -1.
int TMel_Params::spanStartingAt(const TMel_Position &position) const
{
    for (int i = 0; i < chords.size(); ++i) {
        if (chords.at(i).startBar == position.bar && chords.at(i).startNote == position.note)
            return i + 1;
    }
    return -1;
}
