/*
 * Gathers the staff positions of an event's notes and derives its stem from them. Notes go in
 * through add(), then stemDirectionAndLength() reads the extremes and the average; reset() must
 * come between events that share one stats object. On an unbeamed event, a requested direction
 * that agrees with the natural one takes the same path as no request.
 */
#include "notation/model/notation_stem.h"

#include <algorithm>

namespace {

// An eighth or shorter (the breve, code 5, is longer than a whole note).
bool eighthOrShorter(int code)
{
    return code >= 8;
}

} // namespace

void TNotationPositionStats::add(int value)
{
    // The first value seeds both extremes; with the initial zeros kept, a lone note at -20 would
    // leave highest at 0.
    if (count == 0) {
        highest = value;
        lowest = value;
    } else {
        highest = std::max(highest, value);
        lowest = std::min(lowest, value);
    }
    ++count;
    sum += value;
}

void TNotationPositionStats::reset()
{
    *this = {};
}

void stemDirectionAndLength(TNotationStemDirectionNS::TNotationStemDirection requested,
                            const TNotationPositionStats &stats, bool beamed, bool preferUp, int code,
                            bool flagRoom, TNotationStemDirectionNS::TNotationStemDirection &direction,
                            int &length)
{
    using namespace TNotationStemDirectionNS;
    // The count test guards the division; an event without notes gets StemDown unless preferUp is
    // set.
    const bool belowMiddle = stats.count > 0 && stats.sum / stats.count > 0;
    const TNotationStemDirection natural = (belowMiddle || preferUp) ? StemUp : StemDown;

    if (requested != StemEither) {
        if (beamed) {
            direction = requested;
            length = eighthOrShorter(code) ? 34 : 24;
            return;
        }
        if (requested != natural) {
            direction = requested;
            // How far the stem's far end lies beyond the middle line, in steps.
            const int gap = requested == StemUp ? -stats.highest / 5 : stats.lowest / 5;
            // An upward stem with highest at -10 has gap 2 and gets 27. A downward stem ignores
            // the gap for codes from 32, and for codes from 8 when flagRoom is set.
            if (requested == StemDown && eighthOrShorter(code) && flagRoom)
                length = 34;
            else if ((requested == StemDown && code >= 32) || gap <= 0)
                length = 34;
            else if (gap == 1)
                length = 31;
            else if (gap == 2)
                length = 27;
            else
                length = 24;
            return;
        }
    }

    direction = natural;
    // highest belongs to the note lowest on the staff, so here every note is more than 34 above
    // the middle line; -40 gives a length of 40, enough to reach that line.
    if (stats.highest < -34)
        length = -stats.highest;
    else if (stats.lowest > 34)
        length = stats.lowest;
    else
        length = 34;
}
