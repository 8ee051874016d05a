/*
 * Beams a voice automatically from note lengths, tick offsets and beam groups, and gives each
 * beamed group one stem direction and a level beam line. BeamAuto stores the meter, mode and
 * grouping, finds broad candidate runs and passes them to BeamSubRuns, which splits them by a tick
 * unit, writes the slots and descends from eighths to sixteenths to thirty-seconds. The unit
 * depends on whether a run's rhythm counts as regular, so even rhythms can be beamed over longer
 * stretches than mixed ones. BeamManual instead takes a group whose beam styles are already set
 * and only relinks partners and aligns stems.
 */
#include "notation/voice/notation_voice.h"

#include "content/music/note_value_order.h"
#include "notation/model/notation_logging.h"
#include "notation/model/notation_stem.h"

#include <QtCore/QDebug>
#include <QtCore/QVarLengthArray>

#include <span>

using namespace TNotationBeamStyleNS;
using namespace TNotationBeamColorNS;
using namespace TNotationTupletPositionNS;

namespace {

// Beam units in ticks by beaming mode and column; 0 stands for the beam-grouping group.
constexpr int beamUnits[4][5] = {
    {4800, 2400, 1200, 600, 300},
    {0, 2400, 1200, 600, 300},
    {0, 0, 1200, 600, 300},
    {0, 0, 0, 300, 100},
};

// The time signature whose six-eighth groups beam three or four plain eighths by quarters.
constexpr int sixEighthGroupMeter = 7;

int beamUnit(int mode, int column)
{
    return beamUnits[qBound(0, mode, 3)][column];
}

bool longerThan(int code, int value)
{
    return !noteValueAtMost(code, value);
}

// The start of a tuplet is left out on purpose: it is still tested against the unit boundary in
// BeamRunFind, while the middle and end may cross it so that a tuplet is not cut.
bool isTupletMember(const TNotationEvent *event)
{
    return event->IsTuplet()
           && (event->tupletPosition == TupletMiddle || event->tupletPosition == TupletEnd);
}

bool hasStem(const TNotationEvent *event)
{
    return !event->IsRest() && !event->HasNoHeads() && event->duration != 1 && event->duration != 5;
}

// The beam of a group runs level: it lies where the event that needs the longest stem
// puts it, and every other stem of the group is stretched to reach it, so that beams
// never join stem ends at different heights.
void stemsToBeamLine(std::span<TNotationEvent *const> events, TNotationStemDirectionNS::TNotationStemDirection direction)
{
    const bool up = direction == TNotationStemDirectionNS::StemUp;
    // Smaller staff positions lie higher, so top is the minimum. NoteAt(0) is read without a
    // check, which is why both loops ask hasStem first.
    const auto extent = [](const TNotationEvent *event, int &top, int &bottom) {
        top = event->NoteAt(0)->staffPosition;
        bottom = top;
        for (int n = 1; n < event->NoteCount(); ++n) {
            top = std::min(top, event->NoteAt(n)->staffPosition);
            bottom = std::max(bottom, event->NoteAt(n)->staffPosition);
        }
    };
    bool found = false;
    int line = 0;
    for (const TNotationEvent *event : events) {
        if (!hasStem(event))
            continue;
        int top = 0;
        int bottom = 0;
        extent(event, top, bottom);
        TNotationPositionStats own;
        own.add(top);
        own.add(bottom);
        TNotationStemDirectionNS::TNotationStemDirection chosen = direction;
        int length = 0;
        stemDirectionAndLength(direction, own, true, false, event->duration, false, chosen, length);
        // The length is laid off from the note nearest the beam. With stems up and single notes at
        // 4 and 8, each needing length 7, the ends are -3 and 1; the higher one, -3, becomes the
        // line.
        const int end = up ? top - length : bottom + length;
        line = !found ? end : up ? std::min(line, end) : std::max(line, end);
        found = true;
    }
    if (!found)
        return;
    for (TNotationEvent *event : events) {
        if (!hasStem(event))
            continue;
        int top = 0;
        int bottom = 0;
        extent(event, top, bottom);
        // Measured from the note farthest from the beam, so the stem runs through the whole chord.
        // For the line -3, notes at 4 and 8 get lengths 7 and 11. This needs a second pass because
        // the line is known only after all events have been seen.
        event->stemLength = up ? bottom - line : line - top;
    }
}

} // namespace

// The three fields are set first because the run search and the regularity test read them. Unit 0
// makes the first search follow beamGroup, which gives the widest candidate; its regularity then
// selects the unit with which BeamSubRuns searches it again. Existing slots are not cleared here,
// so events that end up in no run keep theirs.
void TNotationVoice::BeamAuto(int meter, int mode, const QList<int> &grouping)
{
    timeSigNum = meter == 42 ? 8 : meter;
    beamingMode = mode;
    beamGrouping = notationGroupingOrDefault(grouping, timeSigNum, true);
    const int n = Count();
    int position = 0;
    while (position <= n - 1) {
        int end = position;
        int stop = position + 1;
        if (BeamRunFind(position, n - 1, 8, 0, end, stop)) {
            const int unit1 = beamUnit(mode, BeamRunIsRegular(1, 8, position, end) ? 0 : 1);
            BeamSubRuns(1, position, end, 8, unit1);
            // Continues after the run's end and not at stop, because events trimmed from the run's
            // tail may still begin a run of their own.
            position = end + 1;
        } else {
            position = std::max(position + 1, stop);
        }
    }
}

// Only the colour is reset: style and partner stay, so a slot marked for deletion becomes a normal
// beam again and is not removed.
void TNotationVoice::BeamColoursClear()
{
    for (int i = 0; i < Count(); ++i) {
        for (auto &side : Event(i)->beams) {
            for (TNotationBeam &beam : side)
                beam.color = BeamNormal;
        }
    }
}

void TNotationVoice::BeamGroupStems(int first, int last)
{
    TNotationPositionStats stats;
    for (int k = first; k <= last; ++k) {
        const TNotationEvent *event = Event(k);
        for (int n = 0; n < event->NoteCount(); ++n)
            stats.add(event->NoteAt(n)->staffPosition);
    }
    TNotationStemDirectionNS::TNotationStemDirection direction = TNotationStemDirectionNS::StemEither;
    int length = 0;
    const auto requested = percussive ? TNotationStemDirectionNS::StemUp
                                      : TNotationStemDirectionNS::TNotationStemDirection(stemDirection);
    // The notes of the whole run decide the direction together, with percussive voices asking for
    // stems up. The length found here is not used, as stemsToBeamLine works out one for each
    // event.
    stemDirectionAndLength(requested, stats, true, false, Event(first)->duration, false, direction, length);
    // A group rarely holds more events than the buffer: every beam of a layout comes here.
    QVarLengthArray<TNotationEvent *, 16> group;
    for (int k = first; k <= last; ++k) {
        Event(k)->stemDirection = direction;
        group.append(Event(k));
    }
    stemsToBeamLine({group.constData(), size_t(group.size())}, direction);
}

// The last level of the descent: BeamSubRuns goes no deeper than level 3. A regular run of
// thirty-seconds takes the wider unit of column 2, others that of column 3.
void TNotationVoice::BeamLevel3Apply(int first, int last)
{
    const int unit3 = beamUnit(beamingMode, BeamRunIsRegular(3, 32, first, last) ? 2 : 3);
    BeamSubRuns(3, first, last, 32, unit3);
}

// The list must be in playing order, because a full beam is linked to the list neighbour on its
// side. Full slots at the outer ends get a null partner; stubs and empty slots are not touched.
void TNotationVoice::BeamManual(const QList<TNotationEvent *> &events)
{
    if (events.isEmpty())
        return;
    for (int k = 0; k < events.size(); ++k) {
        TNotationEvent *event = events.at(k);
        for (int level = 0; level < 3; ++level) {
            if (event->beams[1][level].style == BeamFull)
                event->beams[1][level].partner = k + 1 < events.size() ? events.at(k + 1) : nullptr;
            if (event->beams[0][level].style == BeamFull)
                event->beams[0][level].partner = k > 0 ? events.at(k - 1) : nullptr;
        }
    }
    TNotationPositionStats stats;
    for (const TNotationEvent *event : events) {
        for (int n = 0; n < event->NoteCount(); ++n)
            stats.add(event->NoteAt(n)->staffPosition);
    }
    TNotationStemDirectionNS::TNotationStemDirection direction = TNotationStemDirectionNS::StemEither;
    int length = 0;
    const auto requested = percussive ? TNotationStemDirectionNS::StemUp
                                      : TNotationStemDirectionNS::TNotationStemDirection(stemDirection);
    stemDirectionAndLength(requested, stats, true, false, events.first()->duration, false, direction, length);
    for (TNotationEvent *event : events)
        event->stemDirection = direction;
    stemsToBeamLine({events.constData(), size_t(events.size())}, direction);
}

// Looks for a beamable run that starts at first. runEnd receives its last event, and stop the
// first event that could not be taken in, which lets the caller skip ahead after a failure. Both
// are also set when a scanned run is rejected; only a start that is a rest or too long leaves
// runEnd unchanged.
bool TNotationVoice::BeamRunFind(int first, int last, int value, int unit, int &runEnd, int &stop) const
{
    stop = first + 1;
    const TNotationEvent *start = Event(first);
    if (start->IsRest() || longerThan(start->duration, value))
        return false;
    // With unit 1200, offsets 0, 600, 1200 and 1800 give indexes 0, 0, 1 and 1, so a run from the
    // first event stops before the third.
    const auto unitIndex = [unit](const TNotationEvent *event) {
        return unit > 0 ? event->offset / unit : event->beamGroup;
    };
    bool groupOpen = false;
    int openGroup = 0;
    int opener = first;
    if (start->IsTuplet()
        && (start->tupletPosition == TupletStart || start->tupletPosition == TupletMiddle
            || start->tupletPosition == TupletEnd)) {
        groupOpen = true;
        openGroup = start->tupletGroup;
    }
    int k = first + 1;
    for (; k <= last; ++k) {
        const TNotationEvent *event = Event(k);
        if (longerThan(event->duration, value))
            break;
        // A rest of exactly the beam's value ends the run, while a shorter one may be beamed over
        // and is weighed at the end.
        if (event->rest && event->duration == value)
            break;
        if (!isTupletMember(event) && unitIndex(event) != unitIndex(start))
            break;
        if (event->IsTuplet()) {
            // A tuplet note of the full value does not continue a run that began with plain notes;
            // shorter tuplet notes may join it.
            if (!groupOpen && event->duration == value)
                break;
            if (groupOpen && event->tupletGroup != openGroup && noteValueAtLeast(event->tupletBase, value))
                break;
            if (!groupOpen && event->tupletPosition == TupletStart) {
                groupOpen = true;
                openGroup = event->tupletGroup;
                opener = k;
            }
        }
    }
    stop = k;
    int end = k - 1;
    // A beam must end on a note, so rests at the tail are dropped; the start was already checked
    // not to be a rest.
    while (end > first && Event(end)->IsRest())
        --end;
    const auto opensOrInside = [](const TNotationEvent *event) {
        return event->IsTuplet()
               && (event->tupletPosition == TupletStart || event->tupletPosition == TupletMiddle);
    };
    // The run would break off inside a tuplet, so it is moved back to the last event after opener
    // that is plain or ends a tuplet. If there is none, the end stays where it is.
    if (groupOpen && opensOrInside(Event(end))) {
        for (int j = end - 1; j > opener; --j) {
            if (!opensOrInside(Event(j))) {
                end = j;
                break;
            }
        }
    }
    int rests = 0;
    for (int j = first; j <= end; ++j) {
        if (Event(j)->IsRest())
            ++rests;
    }
    runEnd = end;
    // Notes must outnumber rests: three events with one rest pass (2 >= 2), four events with two
    // rests do not (3 < 4).
    return end - first + 1 >= 2 && (rests == 0 || end - first >= 2 * rests);
}

void TNotationVoice::BeamRunApply(int level, int first, int last, int value)
{
    for (int k = first; k <= last; ++k) {
        TNotationEvent *event = Event(k);
        // The warning does not stop the beaming; the slots are still written for the rest.
        if (event->IsRest() && (k == first || k == last || noteValueAtLeast(event->duration, value))) {
            qCWarning(lcNotationSymbol, "Attempt to beam #%d from %d to %d over rest duration %d", level - 1, first,
                      last, event->duration);
        }
        event->tailDraw = false;
        const int slot = level - 1;
        // The outer sides of the run are emptied, which also wipes a provisional stub that the
        // level above left in this slot. Partners are direct neighbours in the voice, so they may
        // be rests.
        event->beams[0][slot] = k == first ? TNotationBeam() : TNotationBeam{BeamNormal, BeamFull, Event(k - 1)};
        event->beams[1][slot] = k == last ? TNotationBeam() : TNotationBeam{BeamNormal, BeamFull, Event(k + 1)};
        if (event->IsRest() || level == 3)
            continue;
        // Deeper levels get provisional stubs now, since a sixteenth that finds no partner in the
        // next search has no other chance to get its second beam. Joins found later overwrite
        // them.
        const int side = k == first ? 1 : (k == last ? 0 : event->StubSide());
        const TNotationBeam stub{BeamNormal, BeamBroken, nullptr};
        if (level == 1) {
            if (noteValueAtMost(event->duration, 16))
                event->beams[side][1] = stub;
            if (noteValueAtMost(event->duration, 32))
                event->beams[side][2] = stub;
        } else if (noteValueAtMost(event->duration, 32)) {
            event->beams[side][2] = stub;
            // The stub set at level 1 may sit on the other side: an inner event of the eighth run
            // can be the first or last of its sixteenth run. Without clearing that side, it could
            // end up with two.
            event->beams[1 - side][2] = TNotationBeam();
        }
    }
    // Deeper runs lie inside this one and share its stems, so direction and length are settled
    // once, for the whole eighth run.
    if (level == 1)
        BeamGroupStems(first, last);
}

// Tells whether a rhythm is even enough for the wider beam unit; the callers pair level 1 with
// value 8, level 2 with 16 and level 3 with 32. The patterns are tried in turn and the first match
// decides, so a run that fits none is irregular.
bool TNotationVoice::BeamRunIsRegular(int level, int value, int first, int last) const
{
    const QList<int> grouping = notationGroupingOrDefault(beamGrouping, timeSigNum, true);
    // beamGroup counts from 1 and wraps around the grouping: with three groups, 1 reads entry 0
    // and 4 reads entry 0 again. A value of 0 is treated like 1.
    const int groupIndex = std::max(0, Event(first)->beamGroup - 1) % grouping.size();
    const int g = grouping.at(groupIndex);
    const int shorter = nextShorterNoteValue(value);
    const int count = last - first + 1;
    if (value != 32) {
        for (int k = first; k <= last; ++k) {
            if (Event(k)->IsRest() && noteValueAtMost(Event(k)->duration, shorter))
                return false;
        }
    }
    const auto is = [this](int k, int code, int dots) {
        return Event(k)->duration == code && Event(k)->dotCount == dots;
    };
    bool plain = true;
    for (int k = first; k <= last; ++k)
        plain = plain && is(k, value, 0);
    if (plain)
        return !(timeSigNum == sixEighthGroupMeter && level == 1 && g == 6 && (count == 3 || count == 4));
    // Syncopation, such as sixteenth, eighth, eighth, sixteenth: short notes at both ends with
    // plain full values between them.
    if (count >= 3 && is(first, shorter, 0) && is(last, shorter, 0)) {
        bool middle = true;
        for (int k = first + 1; k < last; ++k)
            middle = middle && is(k, value, 0);
        if (middle)
            return true;
    }
    if (((level == 1 && beamingMode == 0) || (level == 2 && g != 3)) && count % 2 == 0) {
        // The first event fixes the order for the whole run. Dotted eighth, sixteenth, dotted
        // eighth, sixteenth passes; dotted eighth, sixteenth, sixteenth, dotted eighth fails at
        // the second pair.
        const bool dottedFirst = is(first, value, 1);
        bool pairs = dottedFirst || is(first, shorter, 0);
        for (int k = first; pairs && k <= last; k += 2) {
            pairs = dottedFirst ? (is(k, value, 1) && is(k + 1, shorter, 0))
                                : (is(k, shorter, 0) && is(k + 1, value, 1));
        }
        if (pairs)
            return true;
    }
    // In groups of three, a free mix of plain, dotted and next shorter values is accepted, but
    // only for the beaming mode that goes with the value.
    if (g == 3) {
        const bool eighths = beamingMode == 2 && (level == 1 || level == 2) && value == 8;
        const bool sixteenths = beamingMode == 3 && level >= 1 && level <= 3 && value == 16;
        if (eighths || sixteenths) {
            bool fits = true;
            for (int k = first; fits && k <= last; ++k)
                fits = is(k, value, 0) || is(k, value, 1) || is(k, shorter, 0);
            if (fits)
                return true;
        }
    }
    return false;
}

void TNotationVoice::BeamsClear()
{
    for (int i = 0; i < Count(); ++i) {
        for (auto &side : Event(i)->beams) {
            for (TNotationBeam &beam : side)
                beam = TNotationBeam();
        }
    }
}

// Finds the runs of one level between first and last, and searches each of them again for the next
// level, so a deeper beam cannot reach beyond the one above it. The slots must be written before
// the descent, because the deeper call replaces the provisional stubs.
void TNotationVoice::BeamSubRuns(int level, int first, int last, int value, int unit)
{
    int position = first;
    while (position <= last) {
        int end = position;
        int stop = position + 1;
        if (!BeamRunFind(position, last, value, unit, end, stop)) {
            position = std::max(position + 1, stop);
            continue;
        }
        BeamRunApply(level, position, end, value);
        if (level == 1) {
            // The regularity of the whole eighth run, tested with sixteenth values, sets one unit
            // for all the sixteenth runs inside it.
            const int unit2 = beamUnit(beamingMode, BeamRunIsRegular(2, 16, position, end) ? 1 : 2);
            BeamSubRuns(2, position, end, 16, unit2);
        } else if (level == 2) {
            BeamLevel3Apply(position, end);
        }
        position = end + 1;
    }
}
