#include "notation/voice/notation_voice.h"

#include "content/music/clef_type.h"
#include "content/music/grouping_text.h"
#include "content/music/note_value_order.h"
#include "content/music/time_sig_data.h"
#include "notation/model/notation_ticks.h"
#include "notation/symbols/notation_event_colors.h"

#include <algorithm>

using namespace TNotationTupletPositionNS;

namespace {

// The note value whose length is ticks, 0 when no plain value has it.
int plainNoteValue(int length)
{
    for (int value : {5, 1, 2, 4, 8, 16, 32}) {
        if (notationTicks(value) == length)
            return value;
    }
    return 0;
}

bool allPositive(const QList<int> &grouping)
{
    return !grouping.isEmpty() && std::all_of(grouping.begin(), grouping.end(), [](int g) { return g > 0; });
}

} // namespace

QList<int> notationGroupingOrDefault(const QList<int> &grouping, int timeSigNum, bool beams)
{
    if (allPositive(grouping))
        return grouping;
    const TTimeSigItem &item = TTimeSigData::timeSig(timeSigNum);
    if (const TTimeSigGrouping *standard = item.defaultGrouping()) {
        QList<int> groups;
        const QString text = beams ? standard->beamGroupingText : standard->beatGroupingText;
        if (parseGroupingText(text, 0, groups) && allPositive(groups))
            return groups;
    }
    // No usable table row: one group a beat, counted in eighths for beams.
    const int beatType = item.beatType > 0 ? item.beatType : 4;
    return {beams ? std::max(1, 8 / beatType) : 1};
}

void TNotationVoice::Assign(const TNotationVoice &other, bool withEvents, bool withNotes, bool noBeams)
{
    eventColor = other.eventColor;
    lastEventNotEditable = other.lastEventNotEditable;
    percussive = other.percussive;
    stemDirection = other.stemDirection;
    voiceIndex = other.voiceIndex;
    if (!withEvents)
        return;
    Clear();
    for (int i = 0; i < other.Count(); ++i) {
        const TNotationEvent *source = other.Event(i);
        TNotationEvent *copy = source->Clone(false);
        if (!withNotes)
            copy->notes.Clear();
        copy->offset = source->offset;
        copy->gapBefore = source->gapBefore;
        Append(copy);
    }
    if (noBeams)
        return;
    for (int i = 0; i < Count(); ++i) {
        const TNotationEvent *source = other.Event(i);
        TNotationEvent *copy = Event(i);
        copy->tailDraw = source->tailDraw;
        copy->tailHighlight = source->tailHighlight;
        for (int side = 0; side < 2; ++side) {
            for (int level = 0; level < 3; ++level) {
                const TNotationBeam &beam = source->beams[side][level];
                TNotationEvent *partner = nullptr;
                if (beam.style == TNotationBeamStyleNS::BeamFull) {
                    const int neighbour = side == 0 ? i - 1 : i + 1;
                    if (neighbour >= 0 && neighbour < Count())
                        partner = Event(neighbour);
                }
                copy->beams[side][level] = TNotationBeam{beam.color, beam.style, partner};
            }
        }
    }
}

TNotationVoice *TNotationVoice::Clone(bool withEvents, bool withNotes, bool noBeams) const
{
    auto *copy = new TNotationVoice;
    copy->Assign(*this, withEvents, withNotes, noBeams);
    return copy;
}

int TNotationVoice::EditableCount() const
{
    int count = 0;
    for (int i = 0; i < Count(); ++i) {
        if (Event(i)->editable)
            ++count;
    }
    return count;
}

void TNotationVoice::EditableEventsClear(bool restFlag)
{
    lastEventNotEditable = !IsEmpty() && !Event(Count() - 1)->editable;
    GapsCompute();
    for (int i = 1; i < Count(); ++i) {
        TNotationEvent *event = Event(i);
        if (!event->editable && Event(i - 1)->editable && event->tupletPosition != TupletMiddle
            && event->tupletPosition != TupletEnd)
            event->barOffsetMin = event->offset;
    }
    // Tuplet groups: wholly editable ones go, partly editable ones keep their rhythm.
    QList<bool> doomed(Count(), false);
    for (int i = 0; i < Count(); ++i) {
        if (Event(i)->tupletPosition != TupletStart)
            continue;
        int last = i;
        while (last + 1 < Count()
               && (Event(last + 1)->tupletPosition == TupletMiddle || Event(last + 1)->tupletPosition == TupletEnd)) {
            ++last;
            if (Event(last)->tupletPosition == TupletEnd)
                break;
        }
        bool allEditable = true;
        for (int k = i; k <= last; ++k)
            allEditable = allEditable && Event(k)->editable;
        for (int k = i; k <= last; ++k) {
            if (allEditable) {
                doomed[k] = true;
            } else if (Event(k)->editable) {
                Event(k)->notes.Clear();
                Event(k)->rest = restFlag;
            }
        }
        i = last;
    }
    for (int i = Count() - 1; i >= 0; --i) {
        const TNotationEvent *event = Event(i);
        const bool plain = !event->IsTuplet() || event->tupletPosition == TupletOnly
                           || event->tupletPosition == TupletNone;
        if (doomed.at(i) || (event->editable && plain))
            Delete(i);
    }
    GapsCompute();
}

int TNotationVoice::EditableNoteCount() const
{
    int count = 0;
    for (int i = 0; i < Count(); ++i)
        count += Event(i)->EditableNoteCount();
    return count;
}

bool TNotationVoice::EditableRange(int from, int to, bool lockNotes)
{
    bool any = false;
    for (int i = 0; i < Count(); ++i) {
        TNotationEvent *event = Event(i);
        if (event->offset < from || (to != -1 && event->offset > to))
            continue;
        any = true;
        event->editable = true;
        if (lockNotes)
            event->NotesEditableSet(false);
    }
    return any;
}

void TNotationVoice::EditableSet(bool on, bool firstOnly)
{
    if (firstOnly) {
        if (!IsEmpty())
            Event(0)->editable = on;
        return;
    }
    EditableSetAll(on);
}

void TNotationVoice::EditableSetAll(bool on)
{
    for (int i = 0; i < Count(); ++i)
        Event(i)->editable = on;
}

int TNotationVoice::EndOffset() const
{
    return IsEmpty() ? 0 : Event(Count() - 1)->EndOffset();
}

int TNotationVoice::EndOffsetSounding() const
{
    for (int i = Count() - 1; i >= 0; --i) {
        if (Event(i)->rest || Event(i)->NoteCount() > 0)
            return Event(i)->EndOffset();
    }
    return 0;
}

void TNotationVoice::EventsActiveSet(bool on)
{
    for (int i = 0; i < Count(); ++i)
        Event(i)->ActiveSet(on);
}

void TNotationVoice::FillWithGroupingRests(int beats, const QString &groupingText, int denominator)
{
    QList<int> grouping;
    parseGroupingText(groupingText, 0, grouping);
    grouping = notationGroupingOrDefault(grouping, timeSigNum, false);
    Clear();
    int offset = 0;
    int counter = 0;
    int next = 0;
    while (counter < beats) {
        const int g = grouping.at(next);
        next = (next + 1) % grouping.size();
        const int length = g * notationTicks(denominator);
        int code = 0;
        int dots = 0;
        auto *event = new TNotationEvent;
        event->rest = true;
        if (durationFromTicks(length, code, dots)) {
            event->duration = code;
            event->dotCount = dots;
        }
        event->offset = offset;
        event->beatNumber = counter + 1;
        event->stemDirectionWanted = stemDirection;
        Append(event);
        offset += length;
        counter += g;
    }
    GapsCompute();
}

void TNotationVoice::FillWithRests(int length, int value)
{
    Clear();
    const int firstTicks = notationTicks(value);
    int offset = 0;
    while (length > 0 && value > 0 && noteValueAtLeast(value, 32)) {
        const int valueTicks = notationTicks(value);
        if (length < valueTicks) {
            value = nextShorterNoteValue(value);
            continue;
        }
        auto *event = new TNotationEvent;
        event->rest = true;
        event->duration = value;
        event->offset = offset;
        event->stemDirection = TNotationStemDirectionNS::StemEither;
        event->stemDirectionWanted = stemDirection;
        event->beatNumber = firstTicks > 0 ? offset / firstTicks + 1 : 1;
        Append(event);
        offset += valueTicks;
        length -= valueTicks;
    }
}

int TNotationVoice::GapsCompute()
{
    int runningEnd = 0;
    int tupletEnd = 0;
    for (int i = 0; i < Count(); ++i) {
        TNotationEvent *event = Event(i);
        event->gapBefore = event->barOffsetMin > 0 ? event->barOffsetMin - runningEnd : 0;
        if (event->barOffsetMin > 0 && event->barOffsetMin > runningEnd)
            runningEnd = event->barOffsetMin;
        if (event->IsTuplet() && event->tupletPosition == TupletStart)
            tupletEnd = runningEnd + notationTicks(event->tupletBase) * event->tupletRight;
        event->offset = runningEnd;
        if (event->IsTuplet() && event->tupletPosition == TupletEnd && runningEnd < tupletEnd)
            runningEnd = tupletEnd;
        else
            runningEnd += event->Duration(true);
    }
    return runningEnd;
}

bool TNotationVoice::HasBeams() const
{
    for (int i = 0; i < Count(); ++i) {
        if (Event(i)->BeamAny(0) || Event(i)->BeamAny(1))
            return true;
    }
    return false;
}

void TNotationVoice::HighlightRangeSet(int from, int to, bool on)
{
    for (int i = 0; i < Count(); ++i) {
        TNotationEvent *event = Event(i);
        if (event->offset < from || (to != -1 && event->offset > to) || event->highlighted == on)
            continue;
        event->HighlightSet(on, true, notationSelectColor(), nullptr);
    }
}

int TNotationVoice::HighlightState() const
{
    int count = 0;
    int i = 0;
    while (i < Count() && !Event(i)->highlighted)
        ++i;
    while (i < Count() && Event(i)->highlighted) {
        ++count;
        ++i;
    }
    if (count == Count())
        return 2;
    return count == 0 ? 0 : 1;
}

int TNotationVoice::MoveFrom(int offset, TNotationVoice &target, bool regroupTuplets)
{
    GapsCompute();
    int i = 0;
    while (i < Count() && Event(i)->offset < offset)
        ++i;
    while (i < Count())
        target.Append(TakeAt(i));
    if (regroupTuplets) {
        TupletsRenumber();
        target.TupletsRenumber();
    }
    GapsCompute();
    return target.GapsCompute();
}

void TNotationVoice::PercussionSet()
{
    percussive = true;
    for (int i = 0; i < Count(); ++i) {
        TNotationEvent *event = Event(i);
        event->clef = TClefTypeNS::ctPercussion;
        event->stemDirectionWanted = TNotationStemDirectionNS::StemEither;
        if (event->IsRest())
            continue;
        while (event->NoteCount() > 1)
            event->notes.Delete(event->NoteCount() - 1);
        event->NoteAt(0)->noteName = TNoteNameNS::nnC;
        event->NoteAt(0)->octave = 5;
    }
}

int TNotationVoice::ShortestLength() const
{
    int shortest = 0;
    for (int i = 0; i < Count(); ++i) {
        const int length = Event(i)->Duration(true);
        if (length > 0 && (shortest == 0 || length < shortest))
            shortest = length;
    }
    return shortest;
}

TNotationVoice *TNotationVoice::Split(int offset, bool regroupTuplets)
{
    auto *voice = new TNotationVoice;
    voice->Assign(*this, false, false, true);
    MoveFrom(offset, *voice, regroupTuplets);
    return voice;
}

int TNotationVoice::MarkedTupletGroupLast(int first)
{
    const TNotationEvent *start = Event(first);
    if (!start->IsTuplet() || start->tupletPosition != TupletStart)
        return -1;
    int last = first + 1;
    int unscaled = start->Duration(false);
    bool sameBase = true;
    for (; last < Count(); ++last) {
        const TNotationEvent *event = Event(last);
        if (!event->IsTuplet() || event->tupletLeft != start->tupletLeft || event->tupletRight != start->tupletRight
            || event->tupletPosition == TupletStart)
            return -1;
        unscaled += event->Duration(false);
        sameBase = sameBase && event->tupletBase == start->tupletBase;
        if (event->tupletPosition == TupletEnd)
            break;
    }
    if (last >= Count())
        return -1;
    // The group ends where its base says (GapsCompute): the bracket is kept when that is
    // where its events end anyway, or when its last event starts at or after that point.
    const int groupEnd = unscaled * start->tupletRight / start->tupletLeft;
    const int lastStart = groupEnd - Event(last)->Duration(true);
    const int baseEnd = notationTicks(start->tupletBase) * start->tupletRight;
    if (sameBase && (baseEnd == groupEnd || lastStart >= baseEnd))
        return last;
    // Members of mixed values without a common base (no normal-type in the file) take the
    // value that the group's length gives, when it is a plain one.
    const int base = unscaled % start->tupletLeft == 0 ? plainNoteValue(unscaled / start->tupletLeft) : 0;
    if (base == 0)
        return -1;
    for (int i = first; i <= last; ++i)
        Event(i)->tupletBase = base;
    return last;
}

void TNotationVoice::TupletsRenumber(bool keepMarkedGroups)
{
    int group = 0;
    int i = 0;
    while (i < Count()) {
        TNotationEvent *first = Event(i);
        if (!first->IsTuplet()) {
            ++i;
            continue;
        }
        ++group;
        const int nominal = first->TupletLength();
        const int markedLast = keepMarkedGroups ? MarkedTupletGroupLast(i) : -1;
        int sum = first->Duration(false);
        int last = i;
        while (last + 1 < Count() && (markedLast >= 0 ? last < markedLast : sum < nominal)) {
            TNotationEvent *next = Event(last + 1);
            if (markedLast < 0
                && (!next->IsTuplet() || !next->TupletIs(first->tupletBase, first->tupletLeft, first->tupletRight)
                    || (keepMarkedGroups && next->tupletPosition == TupletStart)))
                break;
            ++last;
            sum += next->Duration(false);
            next->tupletPosition = TupletMiddle;
            next->tupletGroup = group;
            next->tupletEnd = nullptr;
        }
        first->tupletGroup = group;
        if (last == i) {
            first->tupletPosition = TupletOnly;
            first->tupletEnd = nullptr;
        } else {
            first->tupletPosition = TupletStart;
            first->tupletEnd = Event(last);
            Event(last)->tupletPosition = TupletEnd;
        }
        i = last + 1;
    }
}
