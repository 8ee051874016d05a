/*
 * Turns a pointer position over a measure into a place in a voice, and a prompt into an entry
 * there. CursorHitTest comes first: it leaves the pitch, symbol and event in the cursor and the
 * pointer's x in hitX, which EntryLocate reads later. EntryApply fills a request from cursor and
 * prompt, lets EntryLocate settle place and pitch, then hands the request to the voice.
 * EntryLocate can also run as a trial when the request has checkOnly set. EventNoteAt is a
 * separate lookup that leaves cursor and measure unchanged.
 */
#include "notation/measure/notation_measure.h"

#include "content/music/note_name.h"
#include "notation/bar/notation_bar.h"
#include "notation/model/notation_cursor.h"
#include "notation/model/notation_score.h"
#include "notation/model/notation_staff_position.h"
#include "notation/model/notation_ticks.h"
#include "notation/part/notation_part.h"
#include "notation/part/notation_part_list.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_prompt.h"
#include "notation/voice/notation_voice.h"

#include <algorithm>

using namespace TNotationEditOptionNS;

namespace {

constexpr int HitTolerance = 6;

// An event's x counts from its column, so the column's x is added to get a value that can be
// compared across columns. An event without a column counts from 0.
int eventX(const TNotationEvent *event)
{
    return event->x + (event->division ? event->division->x : 0);
}

int eventLeft(const TNotationEvent *event)
{
    return eventX(event) + event->bounds.x1;
}

int eventRight(const TNotationEvent *event)
{
    return eventX(event) + event->bounds.x2;
}

// The start of a tuplet is left out on purpose: an insertion in front of the whole tuplet stays
// possible, while the gaps inside it are closed to insertion in EntryLocate.
bool isTupletFollower(const TNotationEvent *event)
{
    return event->tupletPosition == TNotationTupletPositionNS::TupletMiddle
           || event->tupletPosition == TNotationTupletPositionNS::TupletEnd;
}

// The score's mode wins over the cursor's own, which counts only when there is no score.
int mouseModeOf(const TNotationCursor &cursor)
{
    return cursor.score ? int(cursor.score->mouseMode) : int(cursor.mode);
}

// The event of a column under a point (x, y relative to the column's parent): with
// insertion allowed a lone event is taken whatever the point; when playing a selection
// an event whose box holds the point; otherwise the first event a 1 x 1 probe touches.
TNotationEvent *columnEventAt(const TNotationEventDivision *column, int x, int y, const TNotationCursor &cursor)
{
    const int count = column->Count();
    const TNotationScore *score = cursor.score;
    if (score && score->EditOption(AllowInsert) && count == 1)
        return column->Event(0);
    // The probe is moved into the column's coordinates here, and into the event's own in the last
    // loop.
    const TNotationRect probe = TNotationRect::FromSize(x - column->x, y - column->y, 1, 1);
    if (mouseModeOf(cursor) == TNotationMouseModeNS::SelectToPlay) {
        if (count <= 1)
            return count == 1 ? column->Event(0) : nullptr;
        TNotationEvent *only = nullptr;
        int hits = 0;
        for (int i = 0; i < count; ++i) {
            TNotationEvent *event = column->Event(i);
            if (event->bounds.Translated(event->x, event->y).Intersects(probe)) {
                only = event;
                ++hits;
            }
        }
        if (hits == 0)
            return nullptr;
        // Two or more boxes under the point decide nothing, so control falls through to the loop
        // below, which takes the first event in column order that the probe touches.
        if (hits == 1)
            return only;
    }
    TNotationRect overlap;
    for (int i = 0; i < count; ++i) {
        TNotationEvent *event = column->Event(i);
        if (event->Intersects(probe.Translated(-event->x, -event->y), overlap, true))
            return event;
    }
    return nullptr;
}

} // namespace

// The pitch is set first and holds even for an empty measure. The symbol fields are written only
// when there is something to hit, so on an empty measure they keep their earlier values.
void TNotationMeasure::CursorHitTest(int hitXIn, int hitYIn, TNotationCursor &cursor)
{
    const int hx = hitXIn - x;
    int hy = hitYIn - y;
    hitX = hitXIn;
    // A negative limit, or no score, leaves the height unclamped.
    const int limit = cursor.score ? int(cursor.score->legerLinesEnterMax) : -1;
    if (limit >= 0) {
        // The reach grows by 10 for each allowed leger line. With five staff lines and a limit of
        // 3 it is 10 * 3 + 25 = 55, so a pointer at 80 is read as 55 and gives the outermost pitch
        // allowed.
        const int reach = 10 * limit + (staffLines == 5 ? 25 : 5);
        hy = std::clamp(hy, -reach, reach);
    }
    int noteName = TNoteNameNS::nnNone;
    int octave = 0;
    // y grows downwards while pitch rises upwards, hence the changed sign.
    staffPositionToNote(-hy, TClefType(clefType), noteName, octave);
    cursor.noteName = noteName;
    cursor.octave = octave;

    int index = 0;
    bool after = false;
    if (IsEmpty())
        return;
    HitTestX(hx, index, after, HitTolerance, false);
    TNotationSymbol *symbol = At(index);
    cursor.symbol = symbol;
    cursor.symbolIndex = index;
    cursor.symbolAfter = after;
    // Membership in divisions is what makes the cast to an event column valid; clef, signatures
    // and repeat signs are not in that list.
    if (divisions.IndexOf(symbol) >= 0) {
        // Cleared before the search, so a point that misses the column's events leaves no old
        // event behind. The voice and event indices are not reset in that case.
        cursor.event = nullptr;
        TNotationEvent *event = columnEventAt(static_cast<TNotationEventDivision *>(symbol), hx, hy, cursor);
        if (!event)
            return;
        cursor.event = event;
        int voiceIndex = -1;
        int eventIndex = -1;
        EventLocate(event, voiceIndex, eventIndex);
        cursor.voiceIndex = voiceIndex;
        cursor.eventIndex = eventIndex;
    } else if (symbol == &keySig) {
        int slot = 0;
        bool slotAfter = false;
        keySig.hitTest(hx, slot, slotAfter);
        cursor.keySigAccidental = slot;
        cursor.keySigAccidentalPosition = slotAfter ? 1 : 0;
    }
}

bool TNotationMeasure::EntryApply(TNotationCursor &cursor, TNotationPrompt &prompt, int options, bool accidentalOption)
{
    // Counted before Voice() is called, since that call can add voices up to the wanted index. If
    // the entry fails, the count tells how many to remove: with 1 before and 3 now, voices 2 and 1
    // are deleted, last first.
    const int before = VoiceCount();
    TNotationVoice *voice = Voice(prompt.voiceIndex);
    TNotationEntryRequest request;
    EntryRequestInit(request, cursor, prompt, options);
    request.voiceEnd = voice->EndOffset();
    request.stemDirection = voice->stemDirection;
    if (voice->IsEmpty() && (options & FillEmptyWithRests)) {
        RestBarFill(*voice);
        // Without a column, and with FillEmptyWithRests set, EntryLocate goes to the first place
        // of the bar instead of comparing the pointer with the new rests.
        cursor.division = nullptr;
    }
    // EntryRequestInit has set checkOnly to false, so this call locates and refuses but does not
    // enter anything; the voice is changed by the call after it.
    bool entered = EntryLocate(cursor, prompt, request, accidentalOption);
    if (entered)
        entered = voice->EntryApply(request);
    prompt.Reset();
    if (!entered) {
        // Voices made only for this attempt go again.
        while (VoiceCount() > before)
            voices.Delete(VoiceCount() - 1);
    }
    return entered;
}

// Works in four steps: find an offset and index from the pointer's x, bring the cursor into line
// with them, work out the pitch, then refuse or accept. In the search, target means an existing
// event is met, and insert means a new one goes before the event at index. False means the octave
// is out of range, an event or note is locked, or the trial entry failed.
bool TNotationMeasure::EntryLocate(TNotationCursor &cursor, TNotationPrompt &prompt, TNotationEntryRequest &request,
                                   bool accidentalOption)
{
    prompt.CurrentEventClear();
    if (cursor.octave < 1 || cursor.octave > 9)
        return false;
    const TNotationScore *score = cursor.score;
    const TNotationBar *bar = cursor.bar;
    const bool insertAllowed = (request.options & AllowInsert) != 0;
    const bool chordBase = (request.options & ChordBaseNotes) != 0;
    const int promptLeft = -prompt.bounds.x1;
    const int promptRight = prompt.bounds.x2;

    auto barColumnAt = [bar](int offset) -> TNotationDivision * {
        return bar ? bar->divisions.DivisionFind(NotationDivisionEvents, offset) : nullptr;
    };
    int defaultX = barRestX;
    if (!score || score->justified != TNotationJustifyNS::JustifySingleMiddle) {
        const TNotationDivision *first = bar ? bar->divisions.FirstEventDivision() : divisions.FirstEventDivision();
        defaultX = (first ? first->x : 0) - promptLeft + 12;
    }

    // Unlike Voice() in EntryApply, this adds no voice. A missing one gives null, and the place
    // stays at offset 0, index 0 and the default x.
    TNotationVoice *voice = prompt.voiceIndex >= 0 && prompt.voiceIndex < VoiceCount() ? VoiceAt(prompt.voiceIndex)
                                                                                       : nullptr;
    int offset = 0;
    int index = 0;
    bool insert = false;
    int entryX = defaultX;
    if (voice) {
        prompt.stemDirectionWanted = voice->stemDirection;
        request.stemDirection = voice->stemDirection;
        const int count = voice->Count();
        const int c = hitX;
        int target = -1;
        bool followDuration = false;
        if (count == 0 || ((request.options & FillEmptyWithRests) && !cursor.division)) {
            // The first place of the bar.
        } else if (insertAllowed && c < eventLeft(voice->Event(0))) {
            const TNotationEvent *first = voice->Event(0);
            // The voice starts later than the bar does, so the entry goes to offset 0 at the
            // default x, before the first event.
            if (first->offset != 0) {
                insert = true;
            } else if (first->editable) {
                insert = true;
                // Puts the prompt's right edge 2 units left of the first event.
                entryX = eventLeft(first) - promptRight - 2;
            } else {
                // A locked event at the start of the bar leaves no room before it. It becomes the
                // target, and the editable check further down refuses the entry.
                target = 0;
            }
        } else if (insertAllowed && c > eventRight(voice->Event(count - 1))) {
            const TNotationEvent *last = voice->Event(count - 1);
            if (voice->lastEventNotEditable) {
                target = count - 1;
            } else {
                offset = last->EndOffset();
                index = count;
                insert = true;
                if (const TNotationDivision *column = barColumnAt(offset)) {
                    entryX = column->x;
                } else {
                    const int u = eventRight(last) - promptLeft + 1;
                    const int v = u + 6 * (score ? int(score->minimumEventSpacing) : 1);
                    // The wider spacing is dropped if it would reach the bar's end: with u = 190,
                    // a spacing of 2 and the end at 200, v is 202, so 190 is used.
                    entryX = bar && v >= bar->barEndX ? u : v;
                }
            }
        } else {
            // Goes through neighbouring pairs from the right; the first pair whose boundary the
            // pointer has passed decides, so the order of the loop matters.
            for (int s = count - 1; s >= 1 && target < 0 && !insert; --s) {
                const TNotationEvent *next = voice->Event(s);
                const TNotationEvent *previous = voice->Event(s - 1);
                // Nothing can go between the pair when insertion is off, when the later event
                // continues a tuplet, or when both are locked with no gap. The pointer then picks
                // the nearer event: with x at 40 and 60, 50 takes the later one and 49 goes on to
                // the earlier pairs.
                const bool midpointRule = !insertAllowed || isTupletFollower(next)
                                          || (!next->editable && !previous->editable && next->gapBefore == 0);
                if (midpointRule) {
                    if (c >= eventX(previous) + (eventX(next) - eventX(previous)) / 2) {
                        target = s;
                        followDuration = true;
                    }
                } else if (c > eventLeft(next)) {
                    target = s;
                } else if (c > eventRight(previous)) {
                    // Between the two boxes: with the earlier ending at 48 and the later starting
                    // at 55, a pointer at 52 inserts at index s, pushing the later event back.
                    index = s;
                    insert = true;
                    const TNotationDivision *column =
                        next->gapBefore > 0 ? barColumnAt(previous->EndOffset()) : nullptr;
                    if (column) {
                        offset = previous->EndOffset();
                        entryX = column->x;
                    } else {
                        offset = next->offset;
                        entryX = eventX(previous) + (eventX(next) - eventX(previous)) / 2;
                    }
                }
            }
            // No boundary was passed, so the pointer belongs to the first event.
            if (target < 0 && !insert) {
                target = 0;
                followDuration = true;
            }
        }
        if (target >= 0) {
            const TNotationEvent *event = voice->Event(target);
            // The request already holds a copy of the prompt's duration, so both must change
            // together, or the comparison with the target event further down would use the old
            // value.
            if (followDuration && score && score->promptFollowsDurations) {
                prompt.duration = event->duration;
                prompt.dotCount = event->dotCount;
                request.duration = event->duration;
                request.dots = event->dotCount;
            }
            offset = event->offset;
            index = target;
            insert = false;
            entryX = eventX(event);
        }
    }
    request.offset = offset;
    request.index = index;
    request.insert = insert;
    request.x = entryX + (bar ? bar->x : 0);

    // The cursor's column is looked up again only if the place found lies at another offset than
    // the cursor had. The column returned may itself start elsewhere, which divisionAfter records.
    if (bar && offset != cursor.ticks) {
        int columnIndex = 0;
        if (TNotationDivision *column = bar->EventDivisionAt(offset, columnIndex)) {
            cursor.division = column;
            cursor.divisionIndex = bar->divisions.IndexOf(column);
            cursor.divisionX = column->x;
            cursor.divisionAfter = column->offset != offset;
        }
        cursor.ticks = offset;
    }
    // For an insertion this is the event now at the index, which the new one goes in front of. It
    // is null past the last event or without a voice.
    TNotationEvent *targetEvent = voice && index < voice->Count() ? voice->Event(index) : nullptr;
    cursor.event = targetEvent;
    cursor.voiceIndex = prompt.voiceIndex;
    cursor.eventIndex = index;
    cursor.symbol = targetEvent ? targetEvent->division : nullptr;
    cursor.symbolIndex = targetEvent ? IndexOf(targetEvent->division) : 0;

    // The pitch: the letter under the pointer with the accidental in force there, or the
    // prompt's own when it carries one.
    const int inForce = AccidentalInForce(cursor, prompt.voiceIndex, index);
    int accidental = inForce;
    request.courtesy = false;
    if (!prompt.notes.IsEmpty() && prompt.NoteAt(0)->courtesy) {
        accidental = noteNameAccidentalOffset(prompt.NoteAt(0)->noteName);
        // An accidental the prompt carries is a courtesy one when it only repeats what is already
        // in force; if it changes the pitch it is an ordinary one.
        request.courtesy = accidental == inForce;
    }
    request.noteName = noteNameWithAccidental(cursor.noteName, accidental);
    request.octave = cursor.octave;

    if (targetEvent) {
        const bool chordMode = request.chordMode;
        const TNotationEvent *s = targetEvent;
        const TNotationNote *n = nullptr;
        if (s->offset == request.offset) {
            // In chord mode with ChordBaseNotes the letter alone matches, so a sharpened C is
            // found for a plain C. Otherwise the full name must agree, and the qualified call
            // selects the base class's IndexOf.
            const int found = chordMode && chordBase
                                  ? s->notes.IndexOfLetter(request.noteName, request.octave)
                                  : s->notes.TNotationPitchList::IndexOf(request.noteName, request.octave);
            n = found >= 0 ? s->notes.Item(found) : nullptr;
            // A locked note at the same pitch and offset refuses the entry, even when inserting.
            if (n && !n->editable)
                return false;
        }
        if (!insert) {
            if (!s->editable)
                return false;
            const bool accidentalDiffers = n && n->courtesy != request.courtesy;
            const bool nameDiffers = chordBase && n && n->noteName != request.noteName;
            // True when the entry would change something or must go through the normal path. With
            // AllowDelete, a tuplet event of one note counts too; without it, so does everything
            // outside chord mode and any event with at most one note.
            bool elsewhere;
            if (request.options & AllowDelete)
                elsewhere = accidentalDiffers || (chordMode && nameDiffers) || (s->IsTuplet() && s->NoteCount() == 1);
            else
                elsewhere = !chordMode || accidentalDiffers || nameDiffers || s->NoteCount() <= 1;
            const bool promptTuplet = request.tupletBase != -1 && request.tupletLeft != 0 && request.tupletRight != 0;
            if (!elsewhere && s->duration == request.duration && s->dotCount == request.dots
                && (!s->IsTuplet() || n) && (!promptTuplet || (s->IsTuplet() && n))) {
                // Same length and dots, and either rest on rest or a note already there: the
                // prompt is tied to the existing event, x moves to that note's head, and sameEvent
                // marks the request for the voice.
                if ((s->rest && request.rest) || (!s->rest && !request.rest && n)) {
                    prompt.CurrentEventSet(targetEvent);
                    if (n)
                        request.x += n->head.x;
                    request.sameEvent = true;
                    return true;
                }
            }
        }
    }

    // A real entry ends here, with the request filled in for the caller to apply. What follows is
    // for checks.
    if (!request.checkOnly)
        return true;
    if (voice) {
        request.voiceEnd = voice->EndOffset();
        request.stemDirection = voice->stemDirection;
        return voice->EntryApply(request);
    }
    // There is no voice to ask, so a temporary empty one answers the check and is gone on return;
    // the measure gains no voice.
    TNotationVoice scratch;
    request.voiceEnd = 0;
    return scratch.EntryApply(request);
}

// Columns are searched in order and the first hit ends the search. With no hit the indices stay -1
// and the note number 0.
void TNotationMeasure::EventNoteAt(int hitXIn, int hitYIn, int &voiceIndex, int &eventIndex, int &noteNumber) const
{
    voiceIndex = -1;
    eventIndex = -1;
    noteNumber = 0;
    for (int i = 0; i < divisions.Count(); ++i) {
        const TNotationEventDivision *column = divisions.EventDivision(i);
        QList<TNotationEvent *> events;
        for (int e = 0; e < column->Count(); ++e)
            events.append(column->Event(e));
        int found = -1;
        int number = 0;
        eventsNoteAt(events, column->x, column->y, hitXIn - x, hitYIn - y, found, number);
        if (found >= 0) {
            // The index found counts within this column, so it is turned into a voice index and an
            // event index.
            EventLocate(events.at(found), voiceIndex, eventIndex);
            noteNumber = number;
            return;
        }
    }
}

void TNotationMeasure::EntryRequestInit(TNotationEntryRequest &request, const TNotationCursor &cursor,
                                        const TNotationPrompt &prompt, int options) const
{
    // Starting from a fresh request keeps values of an earlier entry, such as sameEvent, from
    // leaking in.
    request = TNotationEntryRequest();
    request.options = options;
    request.chordMode = mouseModeOf(cursor) == TNotationMouseModeNS::EditingChords;
    request.checkOnly = false;
    request.duration = prompt.duration;
    request.dots = prompt.dotCount;
    request.rest = prompt.rest;
    request.tie = prompt.tie;
    request.tupletBase = prompt.tupletBase;
    request.tupletLeft = prompt.tupletLeft;
    request.tupletRight = prompt.tupletRight;
    request.timeSigDenominator = RestUnit();
    request.barLength = LengthTicks();
    request.source = nullptr;
    // A starting value: the voice's own direction replaces it, and it remains only where
    // EntryLocate finds no voice. Pitch and x below are likewise replaced once a place is found.
    request.stemDirection = TNotationStemDirectionNS::StemUp;
    request.octave = cursor.octave;
    request.noteName = cursor.noteName;
    request.x = cursor.divisionX;
}

int TNotationMeasure::AccidentalInForce(const TNotationCursor &cursor, int voiceIndex, int eventLimit) const
{
    // The bar's hit test gives the part's index; the part itself may not be filled in.
    const TNotationPart *part = cursor.part;
    if (!part && cursor.score && cursor.partIndex >= 0 && cursor.partIndex < cursor.score->parts.Count())
        part = cursor.score->parts.Part(cursor.partIndex);
    // A part that does not hold this measure gives a negative index, and the measure then works
    // the accidental out alone from its key signature and events.
    const int measureIndex = part ? part->IndexOf(this) : -1;
    if (measureIndex >= 0)
        return part->AccidentalInForce(measureIndex, eventLimit, voiceIndex, cursor.noteName, cursor.octave,
                                       cursor.score);
    TNotationAccidentalMemory memory;
    accidentalMemoryInit(memory, keySigCount > 0 ? (keySigFlats != 0 ? 1 : 0) : 2, keySigCount);
    if (voiceIndex >= 0 && voiceIndex < VoiceCount()) {
        const TNotationVoice *voice = VoiceAt(voiceIndex);
        // Only events of the same voice before eventLimit are recorded, so an accidental at or
        // after the entry's place has no effect on it.
        for (int i = 0; i < voice->Count() && i < eventLimit; ++i)
            voice->Event(i)->notes.AccidentalMemoryRecord(memory, false, voiceIndex);
    }
    // The octave indexes the memory directly, so it is checked first.
    if (cursor.octave < 0 || cursor.octave >= int(memory.size()))
        return 2;
    return memory[cursor.octave][noteNameLetter(cursor.noteName)].offset;
}
