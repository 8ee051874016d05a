/*
 * Builds bars from rhythm texts or play lists and measures them in ticks. The measuring functions
 * treat a tuplet group as one unit, because its single notes need not be a whole number of ticks
 * long. ticks gives the length of the bar and ticksBefore the start of one note, and both follow
 * the same group rule, so they agree for complete groups.
 */
#include "content/melody/mel_bar.h"

#include "content/music/time_sig_data.h"
#include "sound/midi/midi_play_list.h"

#include <algorithm>

namespace {

bool isTuplet(const TDuration &duration)
{
    return duration.tupletBase > 0 && duration.tupletLeft > 0 && duration.tupletRight > 0;
}

// A group of one note is marked TupletAlone and so both starts and ends its group.
bool startsGroup(const TDuration &duration)
{
    return duration.tupletPosition == TDuration::TupletFirst || duration.tupletPosition == TDuration::TupletAlone;
}

bool endsGroup(const TDuration &duration)
{
    return duration.tupletPosition == TDuration::TupletLast || duration.tupletPosition == TDuration::TupletAlone;
}

} // namespace

TMel_Bar TMel_Bar::fromPlayList(const TMidiPlayList &list, int tag)
{
    TMel_Bar bar;
    for (const TMidiPlayNote &note : list) {
        // Entries marked callBack do not become melody notes.
        if (!note.callBack)
            bar.append(TMel_Note(TDuration(note), tag));
    }
    return bar;
}

TMel_Bar TMel_Bar::fromRhythm(const QString &rhythm)
{
    TMidiPlayList list;
    list.parseRhythmString(rhythm);
    return fromPlayList(list, 0);
}

bool TMel_Bar::isWholeBar(const QString &rhythm, int timeSig)
{
    // In 4/4 the notes must add up to 1,024 ticks; a rhythm that is short or long by one tick is
    // refused.
    return fromRhythm(rhythm).ticks() == TTimeSigData::timeSig(timeSig).ticksPerBar;
}

// True for an empty bar too, whereas hasRest is false for it.
bool TMel_Bar::allRests() const
{
    return std::all_of(cbegin(), cend(), [](const TMel_Note &note) { return note.isRest(); });
}

bool TMel_Bar::hasRest() const
{
    return std::any_of(cbegin(), cend(), [](const TMel_Note &note) { return note.isRest(); });
}

bool TMel_Bar::hasTripletQuaver() const
{
    // A quaver triplet: three quavers in the time of two.
    return std::any_of(cbegin(), cend(), [](const TMel_Note &note) {
        return note.duration.tupletBase == 8 && note.duration.tupletLeft == 3 && note.duration.tupletRight == 2;
    });
}

// The first note of a group adds the whole group and its later notes add nothing. A triplet quaver
// is 128 x 2 / 3 ticks, not a whole number, so summing three could miss the crotchet's 256.
int TMel_Bar::ticks() const
{
    int total = 0;
    for (const TMel_Note &note : *this) {
        const TDuration &duration = note.duration;
        if (!isTuplet(duration))
            total += duration.ticks();
        else if (startsGroup(duration))
            total += duration.tupletGroupTicks();
        else if (duration.tupletPosition == TDuration::NotInTuplet)
            total += duration.effectiveTicks();
    }
    return total;
}

int TMel_Bar::ticksBefore(qsizetype index) const
{
    int position = 0;
    int groupStart = 0;
    for (qsizetype i = 0; i < index && i < size(); ++i) {
        const TDuration &duration = at(i).duration;
        if (!isTuplet(duration)) {
            position += duration.ticks();
            continue;
        }
        // Inside a group, positions advance by each note's own length. At the group's end the
        // position is set from its start, which removes rounding: a triplet of quavers after a
        // crotchet starts at 256 and ends at exactly 512.
        if (startsGroup(duration))
            groupStart = position;
        position += duration.effectiveTicks();
        if (endsGroup(duration))
            position = groupStart + duration.tupletGroupTicks();
    }
    return position;
}
