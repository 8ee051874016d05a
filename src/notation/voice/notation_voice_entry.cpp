/*
 * Edits a voice one entry at a time: EntryApply places a note, rest or copied event by appending,
 * inserting or replacing, and keeps tuplets and bar length consistent. It works in two phases,
 * first checks that may refuse the request, then the changes, in which covered events are deleted
 * and RestsInsert fills the time left over. EventsReplay feeds the events of one voice through
 * EntryApply into another. Times are in ticks, 300 to a thirty-second; inside a joined tuplet they
 * are nominal ticks counted from the start of the group.
 */
#include "notation/voice/notation_voice.h"

#include "content/music/note_value_order.h"
#include "notation/model/notation_ticks.h"

#include <algorithm>
#include <array>

using namespace TNotationTupletPositionNS;
using namespace TNotationEditOptionNS;

namespace {

bool optionOn(const TNotationEntryRequest &request, int bit)
{
    return (request.options & bit) != 0;
}

// The group sounds for tupletRight base units, so an eighth triplet of 3:2 at 4800 ends at 4800 +
// 1200 * 2 = 7200. The argument must be the group's first event, as its offset is taken as the
// group's start.
int groupRealEnd(const TNotationEvent *start)
{
    return start->offset + notationTicks(start->tupletBase) * start->tupletRight;
}

// True for a rest too, as it has no notes and both counts are 0.
bool allNotesEditable(const TNotationEvent *event)
{
    return event->EditableNoteCount() == event->NoteCount();
}

// A rest of half a thirty-second, kept readable as a 4:2 thirty-second.
void makeHalfThirtySecond(TNotationEvent *rest)
{
    // 300 * 2 / 4 gives 150 ticks, the length by which RestsInsert moves on for this rest.
    rest->duration = 32;
    rest->tupletBase = 32;
    rest->tupletLeft = 4;
    rest->tupletRight = 2;
    rest->tupletPosition = TupletOnly;
}

} // namespace

// Returns false when the request is refused, which happens only before the first event is changed;
// by then only the gaps have been recomputed. With checkOnly it stops after the checks. The
// caller's request stays as it was, since a copy is worked on.
bool TNotationVoice::EntryApply(const TNotationEntryRequest &original)
{
    TNotationEntryRequest request = original;
    const int value = request.duration;
    const int dots = request.dots;
    // Values that cannot carry their dots.
    if ((dots >= 1 && noteValueAtMost(value, 32)) || (dots >= 2 && noteValueAtMost(value, 16)))
        return false;
    bool insertAllowed = optionOn(request, AllowInsert);
    GapsCompute();

    const bool tupletRequest = request.tupletBase != -1 && request.tupletLeft != 0 && request.tupletRight != 0;
    bool tupletActive = tupletRequest;
    bool newGroup = tupletRequest;

    // The target.
    const int count = Count();
    if (request.index < 0 || request.index > count)
        return false;
    TNotationEvent *target = nullptr;
    int start = 0;
    int slot = 0;
    int room = 0;
    int nominal = 0;
    int prefix = 0;
    bool targetIsStart = false;
    int targetGroupEnd = 0;
    // An index equal to the count appends: there is no target, and the insert flag is dropped
    // because nothing follows to be pushed on.
    if (request.index == count) {
        start = EndOffset();
        request.insert = false;
    } else if (request.insert) {
        const TNotationEvent *next = Event(request.index);
        start = std::min(request.offset, next->offset);
        room = next->offset - request.offset;
        // Inserting right at an editable event pushes the editable run after it, so the free room
        // is the gap before the next event that is not editable, or 0 if there is none.
        if (request.offset == next->offset && next->editable) {
            room = 0;
            for (int k = request.index + 1; k < count; ++k) {
                if (!Event(k)->editable) {
                    room = std::max(0, Event(k)->gapBefore);
                    break;
                }
            }
        }
    } else {
        target = Event(request.index);
        start = target->offset;
        slot = target->Duration(true);
        if (target->IsTuplet()) {
            nominal = target->TupletLength();
            targetIsStart = target->tupletPosition == TupletStart;
            if (targetIsStart)
                targetGroupEnd = groupRealEnd(target);
            // An entry inside a group cannot change the group's ratio. It takes over the base, and
            // also the counts if the request named none.
            if (!targetIsStart) {
                newGroup = false;
                if (tupletRequest
                    && (request.tupletLeft != target->tupletLeft || request.tupletRight != target->tupletRight))
                    return false;
                request.tupletBase = target->tupletBase;
                if (!tupletRequest) {
                    request.tupletLeft = target->tupletLeft;
                    request.tupletRight = target->tupletRight;
                    tupletActive = true;
                }
                if (request.tupletBase != value && !optionOn(request, AllowTupletsMixed))
                    return false;
                if (target->tupletPosition != TupletOnly) {
                    // Walks back to the first member, stopping also at a plain event or a closed
                    // group so that a neighbouring group is not counted. For the third eighth of a
                    // triplet, prefix is 1200 + 1200 = 2400.
                    int first = request.index;
                    while (first > 0 && Event(first)->tupletPosition != TupletStart
                           && Event(first - 1)->IsTuplet() && Event(first - 1)->tupletPosition != TupletEnd
                           && Event(first - 1)->tupletPosition != TupletOnly)
                        --first;
                    for (int k = first; k < request.index; ++k)
                        prefix += Event(k)->Duration(false);
                }
                // Pushing later events on would break the group, so an entry that joins one
                // overwrites instead.
                insertAllowed = false;
            } else if (!tupletRequest) {
                // On a group's first event, a plain value no longer than the base unit joins the
                // group, while a longer one replaces the whole group. In an eighth triplet an
                // eighth joins, a sixteenth needs AllowTupletsMixed, and a quarter takes the
                // group's place.
                if (noteValueAtMost(value, target->tupletBase)) {
                    if (!optionOn(request, AllowTupletsMixed) && !(value == target->tupletBase && dots == 0))
                        return false;
                    request.tupletBase = target->tupletBase;
                    request.tupletLeft = target->tupletLeft;
                    request.tupletRight = target->tupletRight;
                    tupletActive = true;
                    newGroup = false;
                    insertAllowed = false;
                }
            } else if (request.tupletLeft == target->tupletLeft && request.tupletRight == target->tupletRight) {
                // Asking for the ratio the group already has joins it if the value and dots are
                // also unchanged, or if mixed values are allowed. Otherwise a new group replaces
                // the old one.
                if ((value == target->tupletBase && value == target->duration && dots == target->dotCount)
                    || optionOn(request, AllowTupletsMixed)) {
                    newGroup = false;
                    request.tupletBase = target->tupletBase;
                    insertAllowed = false;
                }
            }
        }
    }
    const bool joining = target && target->IsTuplet() && tupletActive && !newGroup;

    // Lengths.
    int entryLength = notationTicks(value, dots);
    int newGroupLength = 0;
    // From here entryLength is sounding time: an eighth in 3:2 takes 1200 * 2 / 3 = 800 ticks, and
    // its group 2 * 1200 = 2400.
    if (tupletActive) {
        newGroupLength = request.tupletRight * notationTicks(request.tupletBase);
        entryLength = entryLength * request.tupletRight / request.tupletLeft;
    }

    // Offset: copying onto a plain rest may split the rest where the copy falls.
    int offset = start;
    bool splitRest = false;
    if (request.offset > start && request.source && target && !target->IsTuplet() && target->rest
        && request.offset < start + slot) {
        offset = request.offset;
        splitRest = true;
    }

    // Mode and bar length.
    const bool shiftMode = insertAllowed;
    const bool checkBar = optionOn(request, CheckBarLength) && !request.sameEvent;
    // In shift mode later events move along instead of being overwritten, except when the bar
    // length is checked and the entry is longer than the event it replaces.
    const bool covers = !shiftMode || (checkBar && target && slot < entryLength);
    // An insertion or a shift is tested by the length the voice would come to, an overwrite by
    // where the entry ends. Putting an eighth in place of a quarter in a voice of 7200 ticks tests
    // 7200 - 2400 + 1200 = 6000.
    if (checkBar) {
        int testStart = offset;
        if (request.insert)
            testStart = request.voiceEnd - room;
        else if (shiftMode && slot >= entryLength)
            testStart = request.voiceEnd - slot;
        if (testStart + entryLength > request.barLength)
            return false;
    }

    // What the entry overwrites must be editable.
    if (target && !request.sameEvent && covers) {
        int coverEnd = offset + (newGroup ? newGroupLength : entryLength);
        if (targetIsStart && !joining)
            coverEnd = std::max(coverEnd, targetGroupEnd);
        // Reaching the start of a tuplet moves coverEnd to that group's end, since a group is
        // removed whole, and so its later members are checked as well.
        for (int k = request.index + 1; k < count && Event(k)->offset < coverEnd; ++k) {
            const TNotationEvent *event = Event(k);
            if (!event->editable || !allNotesEditable(event))
                return false;
            if (event->IsTuplet() && event->tupletPosition == TupletStart)
                coverEnd = std::max(coverEnd, groupRealEnd(event));
        }
    }

    // Tuplets.
    if (tupletActive) {
        if (dots > 0 && !optionOn(request, AllowTupletsDotted))
            return false;
        // A new group is tested with its full length, even for sameEvent, because the rests that
        // complete it also take up time.
        if (newGroup && optionOn(request, CheckBarLength)) {
            int groupStart = offset;
            if (optionOn(request, AllowInsert))
                groupStart = request.voiceEnd - room - (request.insert ? 0 : slot);
            if (groupStart + newGroupLength > request.barLength)
                return false;
        }
        // Both sides are nominal: with two eighths of a triplet before it, a quarter gives 2400 +
        // 2400, more than the 3600 of the group, and is refused.
        if (joining && prefix + notationTicks(value, dots) > nominal)
            return false;
    }

    if (request.checkOnly)
        return true;

    const bool noteRequest = !request.rest && request.noteName != TNoteNameNS::nnNone;

    // The same rhythm edits the event in place.
    if (target && !splitRest && target->duration == value && target->dotCount == dots
        && (tupletActive ? target->TupletIs(request.tupletBase, request.tupletLeft, request.tupletRight)
                         : !target->IsTuplet())) {
        // Chord entry works as a toggle: a new pitch is added, a pitch already there is altered or
        // removed.
        if (request.chordMode && !target->IsRest() && noteRequest) {
            TNotationNoteList &notes = target->notes;
            if (optionOn(request, ChordSingleNote)
                && notes.TNotationPitchList::IndexOf(request.noteName, request.octave) < 0) {
                // Runs backwards because a deletion moves the later notes down.
                for (int k = notes.Count() - 1; k >= 0; --k) {
                    if (notes.Item(k)->editable)
                        notes.Delete(k);
                }
            }
            // With ChordBaseNotes the note found may differ in its noteName, which is then
            // replaced further down instead of a second note being added.
            const int found = optionOn(request, ChordBaseNotes)
                                  ? notes.IndexOfLetter(request.noteName, request.octave)
                                  : notes.TNotationPitchList::IndexOf(request.noteName, request.octave);
            if (found < 0) {
                notes.NoteAdd(request.noteName, request.octave, request.tie, request.courtesy);
                target->entered = true;
                GapsCompute();
                return true;
            }
            TNotationNote *note = notes.Item(found);
            if (note->courtesy != request.courtesy) {
                note->noteName = request.noteName;
                note->courtesy = request.courtesy;
                return true;
            }
            if (optionOn(request, ChordBaseNotes) && note->noteName != request.noteName) {
                note->noteName = request.noteName;
                return true;
            }
            // The last note of a chord is not removed here. It falls through to the delete option
            // below, or is written again.
            if (notes.Count() > 1) {
                notes.Delete(found);
                return true;
            }
        }
        // Entering the same plain note or rest again deletes it. Tuplet members are left out, as
        // removing one would leave the group short.
        if (optionOn(request, AllowDelete) && !target->IsTuplet()) {
            const bool sameNote = noteRequest && !target->IsRest() && target->NoteAt(0)->octave == request.octave
                                  && target->NoteAt(0)->noteName == request.noteName
                                  && target->NoteAt(0)->courtesy == request.courtesy;
            const bool sameRest = request.rest && target->rest;
            if (sameNote || sameRest) {
                Delete(request.index);
                GapsCompute();
                return true;
            }
        }
        target->entered = true;
        target->rest = request.rest;
        target->notes.Clear();
        // A copied event becomes fixed: it is no longer editable in this voice.
        if (request.source) {
            target->NotesCopy(*request.source);
            target->editable = false;
        } else if (noteRequest) {
            TNotationNote *note = target->Note(0);
            note->octave = request.octave;
            note->noteName = request.noteName;
            note->courtesy = request.courtesy;
            note->tieState = request.tie ? 1 : 0;
        }
        GapsCompute();
        return true;
    }

    // The event to write.
    TNotationEvent *event = target;
    if (!target) {
        event = new TNotationEvent;
        event->offset = start;
        event->stemDirectionWanted = request.stemDirection;
        if (tupletActive)
            event->tupletPosition = TupletStart;
        Insert(request.index, event);
    } else if (splitRest) {
        // The part of the rest before the copy is written again as plain rests, hence the cleared
        // tuplet fields. RestsInsert moves the index on, so it points at the target again. A copy
        // at 2400 into a rest from 0 to 9600 leaves a slot of 7200.
        TNotationEntryRequest plain = request;
        plain.tupletBase = -1;
        plain.tupletLeft = 0;
        plain.tupletRight = 0;
        RestsInsert(plain, offset, start, false, 0);
        request.index = plain.index;
        slot -= offset - start;
        start = offset;
    }

    // Cover end.
    int l = start;
    // Inside a group, slot, length and position change to nominal ticks counted from the group's
    // start, the measure in which prefix and nominal are kept.
    if (joining) {
        slot = target->Duration(false);
        entryLength = notationTicks(value, dots);
        l = prefix;
    }
    const bool coversNoTime = request.insert || !covers;
    int t = l;
    if (!coversNoTime)
        t = l + (newGroup ? newGroupLength : entryLength);
    // A replaced group goes as a whole, even when the entry itself covers no time.
    if (targetIsStart && !joining)
        t = std::max(t, targetGroupEnd);

    // Write the event.
    event->duration = value;
    event->dotCount = dots;
    event->entered = true;
    event->rest = request.rest;
    event->notes.Clear();
    if (request.source) {
        event->NotesCopy(*request.source);
        event->editable = false;
    } else if (noteRequest) {
        TNotationNote *note = event->Note(0);
        note->octave = request.octave;
        note->noteName = request.noteName;
        note->courtesy = request.courtesy;
        note->tieState = request.tie ? 1 : 0;
    }
    if (tupletActive) {
        event->tupletBase = request.tupletBase;
        event->tupletLeft = request.tupletLeft;
        event->tupletRight = request.tupletRight;
        // The place in the group follows from nominal time: in an eighth triplet, prefix 0 is the
        // start, 1200 + 1200 < 3600 the middle, and 2400 + 1200 = 3600 the end.
        if (newGroup || prefix == 0)
            event->tupletPosition = TupletStart;
        else if (prefix + entryLength < nominal)
            event->tupletPosition = TupletMiddle;
        else
            event->tupletPosition = TupletEnd;
    } else {
        event->TupletClear();
    }
    // The index now points behind the entry. Deleting there brings up the next event, so the loop
    // below does not advance it.
    ++request.index;

    // Consume what the entry covers.
    int newEnd = l + entryLength;
    // The replaced event's own time is already free; the loop adds what it deletes until t is
    // reached.
    int covered = l + slot;
    int openGroupEnd = -1;
    while (covered < t && request.index < Count()) {
        TNotationEvent *next = Event(request.index);
        // A gap is free time and ends the search, so nothing behind it is deleted.
        if (next->gapBefore > 0) {
            covered += std::min(t - covered, next->gapBefore);
            break;
        }
        const int length = joining ? next->Duration(false) : next->Duration(true);
        if (joining || !next->IsTuplet()) {
            int code = 0;
            int nextDots = 0;
            const int excess = covered + length - t;
            // An event reaching past t is shortened instead of deleted if its remainder is a
            // writable value. With t = 4800 and covered = 2400, a following half note keeps 2400
            // and becomes a quarter. Setting newEnd to covered then leaves nothing to fill with
            // rests.
            if (!joining && optionOn(request, SplitSubsequent) && excess > 0
                && durationFromTicks(excess, code, nextDots)) {
                next->duration = code;
                next->dotCount = nextDots;
                newEnd = covered;
                break;
            }
            covered += length;
            Delete(request.index);
        } else if (next->tupletPosition == TupletStart) {
            openGroupEnd = groupRealEnd(next);
            t = std::max(t, openGroupEnd);
            covered += length;
            Delete(request.index);
        } else if (next->tupletPosition == TupletEnd && openGroupEnd >= 0) {
            // Takes the end worked out for the whole group, not the sum of its members, whose
            // lengths in whole ticks may have been rounded.
            covered = openGroupEnd;
            Delete(request.index);
        } else {
            covered += length;
            Delete(request.index);
        }
    }

    // Keeps the filling rests from running past the bar. In a joined group covered counts from the
    // group's start and cannot be compared with barLength.
    if (optionOn(request, CheckBarLength) && !joining)
        covered = std::min(covered, request.barLength);

    // Fill what the entry leaves; an entry appended at the end stands alone.
    const bool fills = target || request.insert;
    if (fills && newGroup) {
        const int groupNominal = notationTicks(request.tupletBase) * request.tupletLeft;
        // Completes the new group in nominal ticks: after an eighth in 3:2, rests fill 1200 to
        // 3600. The tuplet fields are cleared afterwards so that the rests behind the group come
        // out plain.
        RestsInsert(request, groupNominal, notationTicks(value, dots), true, groupNominal);
        request.tupletBase = -1;
        request.tupletLeft = 0;
        request.tupletRight = 0;
        newEnd = l + newGroupLength;
        if (!shiftMode)
            RestsInsert(request, covered, newEnd, false, 0);
    } else if (fills && !shiftMode) {
        if (joining)
            RestsInsert(request, covered, newEnd, true, nominal);
        else
            RestsInsert(request, covered, newEnd, false, 0);
    }
    GapsCompute();
    return true;
}

// Copies the events that are not editable into target, or the whole voice when all is set. A
// refused event does not stop the rest; it only makes the result false.
bool TNotationVoice::EventsReplay(const TNotationEntryRequest &base, TNotationVoice &target, bool all) const
{
    bool ok = true;
    target.GapsCompute();
    for (int i = 0; i < Count(); ++i) {
        const TNotationEvent *event = Event(i);
        if (!all && event->editable)
            continue;
        TNotationEntryRequest request = base;
        request.duration = event->duration;
        request.dots = event->dotCount;
        request.stemDirection = event->stemDirectionWanted;
        const TNotationEvent *next = i + 1 < Count() ? Event(i + 1) : nullptr;
        // The tie is passed on only if the next event is one that is not editable.
        request.tie = event->tieOut && next && !next->editable;
        request.tupletBase = event->tupletBase;
        request.tupletLeft = event->tupletLeft;
        request.tupletRight = event->tupletRight;
        request.rest = event->rest;
        request.noteName = TNoteNameNS::nnNone;
        if (!event->IsRest()) {
            request.noteName = event->NoteAt(0)->noteName;
            request.octave = event->NoteAt(0)->octave;
            request.courtesy = event->NoteAt(0)->courtesy;
        }
        request.offset = event->offset;
        // Looks for the target event that sounds at this offset, to replace it or split its rest;
        // if there is none, the event is appended.
        request.index = target.Count();
        for (int k = 0; k < target.Count(); ++k) {
            if (target.Event(k)->Contains(event->offset)) {
                request.index = k;
                break;
            }
        }
        request.source = event;
        if (!target.EntryApply(request))
            ok = false;
        // The next search goes by offsets, which this entry may have moved.
        target.GapsCompute();
    }
    return ok;
}

// Fills the time from position up to end, given in the order end, position, with rests inserted at
// request.index, which is left behind the last one. For tuplet members both are nominal ticks from
// the group's start, and groupLength is where the group closes.
void TNotationVoice::RestsInsert(TNotationEntryRequest &request, int end, int position, bool tupletMember,
                                 int groupLength)
{
    static constexpr std::array<int, 7> lengths = {19200, 9600, 4800, 2400, 1200, 600, 300};
    const int unitTicks = notationTicks(tupletMember ? request.tupletBase : request.timeSigDenominator);
    while (position < end) {
        // No rest chosen from the table crosses a beat. With a quarter as unit, filling 1200 to
        // 4800 gives an eighth up to 2400 and then a quarter.
        const int grid = unitTicks > 0 ? (position / unitTicks + 1) * unitTicks : end;
        const int span = std::min(grid, end) - position;
        auto *rest = new TNotationEvent;
        rest->rest = true;
        rest->stemDirectionWanted = request.stemDirection;
        int length = 0;
        if (span < 300 || position % 300 != 0) {
            // Not on the grid of thirty-seconds: half a thirty-second, with its own length.
            length = 150;
            makeHalfThirtySecond(rest);
        } else {
            // Takes the longest value that fits the span and starts on a multiple of itself. The
            // test above ensures that 300 at least qualifies, so length is set.
            for (int candidate : lengths) {
                if (candidate <= span && position % candidate == 0) {
                    length = candidate;
                    break;
                }
            }
            // 19200 needs its own code because it is longer than a whole note and the division
            // would give 0.
            rest->duration = length == 19200 ? 5 : NotationWholeTicks / length;
        }
        if (tupletMember) {
            if (length == 150)
                rest->duration = 32;
            rest->tupletBase = request.tupletBase;
            rest->tupletLeft = request.tupletLeft;
            rest->tupletRight = request.tupletRight;
            rest->tupletPosition = position + length < groupLength ? TupletMiddle : TupletEnd;
            // The group now continues past the event that closed it, so that event becomes a
            // middle one and a single end remains.
            if (request.index > 0 && Event(request.index - 1)->tupletPosition == TupletEnd)
                Event(request.index - 1)->tupletPosition = TupletMiddle;
        }
        Insert(request.index, rest);
        ++request.index;
        position += length;
    }
}
