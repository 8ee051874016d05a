#include "notation/model/notation_score.h"

#include "notation/bar/notation_bar.h"
#include "notation/bar/notation_bar_widget.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_staff_position.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_colors.h"
#include "notation/symbols/notation_event_division.h"
#include "notation/symbols/notation_prompt.h"
#include "notation/system/notation_system.h"
#include "notation/voice/notation_voice.h"

#include <cstdlib>
#include <exception>

using namespace TNotationMouseModeNS;
using namespace TNotationPromptKindNS;

namespace {


// The chord-symbol widgets (type 1) of one side at a bar offset.
QList<const TNotationBarWidget *> chordWidgetsAt(const TNotationBar &bar, int offset, bool above)
{
    QList<const TNotationBarWidget *> found;
    for (int i = 0; i < bar.WidgetCount(); ++i) {
        const TNotationBarWidget *widget = bar.Widget(i);
        if (widget->offset == offset && widget->above == above
            && widget->WidgetType() == TNotationBarWidgetTypeNS::bwtChordSymbol)
            found.append(widget);
    }
    return found;
}

// A key signature takes accidentals by mouse unless it is a plain one.
bool keySigEditable(const TNotationKeySig &keySig)
{
    return keySig.editMode != TNotationKeySigEditModeNS::KeySigEditNormal;
}

} // namespace

void TNotationScore::EntryHover()
{
    bool placed = false;
    switch (mouseMode) {
    case EditingNotes:
    case EditingChords:
        NoteInput(cursor.x, cursor.y);
        return;
    case EditingBarLines:
        placed = BarLinePromptPlace();
        break;
    case EditingKeySig:
        placed = KeySigPromptPlace();
        break;
    case EditingBeamingHard:
    case EditingBeamingEasy:
        placed = BeamPromptPlace();
        break;
    case EditingFiguredChords:
    case EditingJazzChords:
        placed = ChordColumnPrompt();
        break;
    case EditingLibraryEdits:
    case EditingLibraryCombos:
    case EditingLibraryRadios:
    case EditingLibraryCheckboxes:
        // Places the prompt, or resets it itself.
        BarWidgetPrompt(false);
        return;
    default:
        return;
    }
    if (!placed)
        prompt->Reset();
}

void TNotationScore::NoteInput(int x, int y)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
    TNotationMeasure *measure = cursor.measure;
    if (!measure || !cursor.part || !EntryAccepted(cursor.part) || BarChordEditable() || BarLabelClicked()) {
        prompt->Reset();
        return;
    }
    prompt->clef = measure->clefType;
    prompt->oneLineStaff = measure->StaffIsSingleLine();
    if (!prompt->rest) {
        // The staff place under the pointer, spelt with the accidental the prompt carries.
        const TNotationNote *first = prompt->notes.IsEmpty() ? nullptr : prompt->NoteAt(0);
        const int accidental = first && first->courtesy ? noteNameAccidentalOffset(first->noteName) : -1;
        int noteName = cursor.noteName;
        if (accidental >= 0)
            noteName = noteNameWithAccidental(noteName, accidental);
        if (prompt->notes.IsEmpty())
            prompt->NoteAdd(noteName, cursor.octave);
        TNotationNote *note = prompt->Note(0);
        const bool courtesy = note->courtesy;
        note->noteName = noteName;
        note->octave = cursor.octave;
        note->courtesy = courtesy;
    }
    prompt->offset = 0;
    if (promptFollowsDurations && cursor.bar) {
        const TNotationDivision *column = cursor.bar->SnapDivision(cursor.division, false);
        const auto *events = dynamic_cast<const TNotationBarEventDivision *>(column);
        const TNotationEvent *event = nullptr;
        for (int i = 0; events && !event && i < events->Count(); ++i) {
            const auto *member = dynamic_cast<const TNotationEventDivision *>(events->At(i));
            if (member && member->Count() > 0)
                event = member->Event(0);
        }
        if (event && !promptFollowing
            && (event->duration != prompt->duration || event->dotCount != prompt->dotCount)) {
            // Runs the hit test and this step again with the column's value; a host that
            // turns the value into another one must not send the step round in circles.
            promptFollowing = true;
            PromptDurationSet(event->duration, event->dotCount, true);
            promptFollowing = false;
            return;
        }
    }
    TNotationEntryRequest request;
    measure->EntryRequestInit(request, cursor, *prompt, editOptions);
    request.checkOnly = true;
    TNotationSymbol *highlighted = prompt->currentEvent;
    const bool located = measure->EntryLocate(cursor, *prompt, request, showAllAccidentals);
    // The prompt highlights the event it would enter at: a change of the measure that the
    // next layout must know of. The measure forgot the event highlighted before without
    // switching its highlight off: left on, it would read as a mark of the note.
    if (prompt->currentEvent != highlighted)
        PromptHighlightDrop(highlighted);
    if (prompt->currentEvent && prompt->currentEvent != highlighted) {
        EditMark(measure);
        promptMarkMeasure = measure;
    }
    if (!located) {
        prompt->Reset();
        return;
    }
    const int systemY = cursor.system ? cursor.system->y : 0;
    prompt->Place(request.x, systemY + measure->y);
}

bool TNotationScore::BarLinePromptPlace()
{
    TNotationBar *bar = cursor.bar;
    if (!cursor.measure || !cursor.part || !cursor.part->editable || !bar)
        return false;
    PromptHighlightMove(nullptr);
    prompt->duration = PromptBarLine;
    prompt->barIndex = 0;
    bar->PromptRange(prompt->lineTop, prompt->lineBottom);
    prompt->offset = 0;
    int x = cursor.x;
    if (TNotationDivision *column = cursor.division) {
        const int index = cursor.barIndex;
        const bool lastBar = index == BarCount() - 1;
        if (column->kind >= NotationDivisionEvents) {
            // The line goes into the gap the pointer is in, not before the nearest note.
            column = bar->GapDivisionAt(PointerXInBar(*bar));
            if (!column)
                return false;
            if (lastBar && column->kind > NotationDivisionEvents) {
                // After the score's last note: its final bar line is there already.
                return false;
            }
            cursor.division = column;
            cursor.divisionIndex = bar->divisions.IndexOf(column);
            cursor.divisionX = column->x;
            cursor.ticks = column->offset;
        }
        prompt->offset = column->offset;
        TNotationDivision *snapped = nullptr;
        if (snapToEvents && !(column->kind == NotationDivisionBarEnd && !lastBar)) {
            snapped = bar->SnapDivision(column, !barLinesOverBeams);
            if (snapped && snapped != column)
                snapped = BeamGroupEndNearer(*bar, column, snapped);
            if (snapped) {
                prompt->offset = snapped->offset;
                cursor.division = snapped;
                cursor.divisionIndex = bar->divisions.IndexOf(snapped);
                cursor.divisionX = snapped->x;
                cursor.ticks = snapped->offset;
            }
        }
        if (index == 0 || prompt->offset != 0) {
            if (!lastBar && cursor.division->kind > NotationDivisionEvents) {
                // After the events: the bar's own closing line.
                x = bar->x + bar->Width();
                prompt->barIndex = index + 1;
                PromptHighlightMove(&bar->barLine);
            } else if (snapped) {
                x = bar->x + snapped->x + snapped->bounds.x1 - 6;
            }
        } else if (cursor.barInSystem > 0) {
            // The start of a bar inside a system: the line that closes the previous bar.
            TNotationBar *previous = BarAt(index - 1);
            x = previous->x + previous->Width();
            prompt->barIndex = index;
            PromptHighlightMove(&previous->barLine);
        } else {
            // The start of a system: the line that ends the system before.
            x = bar->x - 1;
            prompt->barIndex = index;
        }
    }
    const int systemY = cursor.system ? cursor.system->y : 0;
    prompt->Place(x, systemY + bar->y);
    return true;
}

TNotationDivision *TNotationScore::BeamGroupEndNearer(const TNotationBar &bar, TNotationDivision *column,
                                                     TNotationDivision *groupStart) const
{
    // The column after the group: the first event column past the pointer's that starts
    // no group continued from before; none when the group closes the bar.
    TNotationDivision *after = nullptr;
    for (int n = bar.divisions.IndexOf(column) + 1; n >= 1 && n < bar.divisions.Count(); ++n) {
        TNotationDivision *next = bar.Division(n);
        if (next->kind != NotationDivisionEvents)
            break;
        if (!next->ContinuesGroup()) {
            after = next;
            break;
        }
    }
    const int x = PointerXInBar(bar);
    if (after && std::abs(after->x - x) < std::abs(x - groupStart->x))
        return after;
    return groupStart;
}

int TNotationScore::PointerXInBar(const TNotationBar &bar) const
{
    return cursor.x - (cursor.system ? cursor.system->x : 0) - bar.x;
}

void TNotationScore::BarLineClick()
{
    if (!cursor.bar || prompt->duration != PromptBarLine || (cursor.barIndex == 0 && prompt->offset == 0))
        return;
    if (prompt->barIndex > 0) {
        PromptHighlightMove(nullptr);
        BarJoinPrevious(prompt->barIndex);
        modified = true;
    } else if (prompt->offset > 0) {
        if (barLinesEnterMax > 1 && BarCount() > barLinesEnterMax)
            return;
        const int split = cursor.barIndex;
        BarSplit(split, prompt->offset, false);
        // With one entered bar line allowed, the older one goes again.
        if (barLinesEnterMax == 1 && BarCount() == 3)
            BarJoinPrevious(split == 1 ? 1 : 2);
        modified = true;
    }
    Relayout();
}

bool TNotationScore::KeySigPromptPlace()
{
    TNotationMeasure *measure = cursor.measure;
    if (!measure || !cursor.part || !cursor.part->editable || !prompt->active || prompt->duration == 0)
        return false;
    PromptHighlightMove(nullptr);
    TNotationKeySig &keySig = measure->keySig;
    int x = cursor.x;
    const bool sharpOrFlat = prompt->duration == PromptKeySigSharp || prompt->duration == PromptKeySigFlat;
    if (cursor.symbol == &keySig && sharpOrFlat && keySigEditable(keySig)) {
        TNotationKeySig::clampNote(cursor.noteName, cursor.octave, keySig.clef);
        // The slot of the accidental the prompt shows (its glyph is the accidental type).
        TNotationAccidental *existing = nullptr;
        const int slotX = keySig.cursorX(cursor.noteName, cursor.octave, -prompt->duration, cursor.keySigAccidental,
                                         cursor.keySigAccidentalPosition != 0, existing);
        const int barX = cursor.bar ? cursor.bar->x : 0;
        x = slotX + barX + measure->x + keySig.x;
        PromptHighlightMove(existing);
    }
    const int systemY = cursor.system ? cursor.system->y : 0;
    const int position = staffPosition(cursor.noteName, cursor.octave, false, TClefType(measure->clefType), 0);
    prompt->Place(x, position + measure->y + systemY);
    return true;
}

void TNotationScore::KeySigClick()
{
    TNotationMeasure *measure = cursor.measure;
    if (!measure || cursor.symbol != &measure->keySig || !keySigEditable(measure->keySig) || !prompt->active
        || prompt->duration == 0)
        return;
    PromptHighlightMove(nullptr);
    try {
        if (measure->keySig.toggleAccidental(cursor.noteName, cursor.octave, cursor.keySigAccidental,
                                             cursor.keySigAccidentalPosition != 0))
            modified = true;
    } catch (const std::exception &) {
        // The relayout below shows whatever state the key signature is in.
    }
    Relayout();
}

bool TNotationScore::BeamPromptPlace()
{
    TNotationMeasure *measure = cursor.measure;
    if (!measure || !cursor.part || !EntryAccepted(cursor.part))
        return false;
    prompt->placed = false;
    if (beamClickAt == QPoint(cursor.x, cursor.y))
        return false;
    beamClickAt = QPoint(-1, -1);
    if (beamEasyPart && cursor.barIndex >= 0 && cursor.barIndex < beamEasyPart->MeasureCount()) {
        const TNotationMeasure *reference = beamEasyPart->MeasureAt(cursor.barIndex);
        const int voice = prompt->voiceIndex;
        cursor.voice = voice >= 0 && voice < reference->VoiceCount() ? reference->VoiceAt(voice) : nullptr;
    }
    measure->BeamPrompt(cursor.x, cursor.y, cursor, *prompt);
    return prompt->placed;
}

void TNotationScore::BeamClickAtCursor()
{
    TNotationMeasure *measure = cursor.measure;
    if (!measure || !prompt->placed)
        return;
    const TNotationPart *part = cursor.partIndex >= 0 && cursor.partIndex < parts.Count() ? parts.Part(cursor.partIndex)
                                                                                        : nullptr;
    if (!EntryAccepted(part))
        return;
    beamClickAt = QPoint(cursor.x, cursor.y);
    try {
        if (measure->BeamClick(cursor, *prompt))
            modified = true;
    } catch (const std::exception &) {
        // Beams half written are shown as they are.
    }
    Relayout();
}

bool TNotationScore::ChordColumnPrompt()
{
    const TNotationBar *bar = cursor.bar;
    const TNotationDivision *column = cursor.division;
    if (!bar || !column || column->kind != NotationDivisionEvents || deleteMode)
        return false;
    const QList<const TNotationBarWidget *> chords = chordWidgetsAt(*bar, cursor.ticks, currentRowAbove);
    if (!chords.isEmpty() && !chords.first()->HasAnswer() && !chords.last()->HasAnswer())
        return false;
    // Drawn with the score: the column is placed in score units.
    const int top = SystemTop(cursor.systemIndex, false);
    prompt->duration = PromptColumn;
    prompt->lineTop = 0;
    prompt->lineBottom = SystemBottom(cursor.systemIndex, false) - top;
    prompt->Place(bar->x + cursor.divisionX, top);
    return true;
}

bool TNotationScore::EntryRelease()
{
    switch (mouseMode) {
    case EditingNotes:
    case EditingChords:
    case EditingFiguredBass:
        EntryClick();
        return true;
    case EditingBarLines:
        BarLineClick();
        return true;
    case EditingKeySig:
        KeySigClick();
        return true;
    case EditingBeamingHard:
    case EditingBeamingEasy:
        BeamClickAtCursor();
        return true;
    case EditingFiguredChords:
    case EditingJazzChords:
        BarChordAtCursor();
        return true;
    case EditingLibraryEdits:
    case EditingLibraryCombos:
    case EditingLibraryRadios:
    case EditingLibraryCheckboxes:
        if (BarWidgetAtCursor())
            Relayout();
        return true;
    default:
        return false;
    }
}

void TNotationScore::PromptHighlightMove(TNotationSymbol *symbol)
{
    // The symbol the prompt highlighted may have gone with an edit since: only a bar line
    // or a key-signature accidental still in the score loses its highlight.
    TNotationSymbol *current = prompt->currentEvent;
    if (current == symbol)
        return;
    if (current && !EntrySymbolPresent(current))
        prompt->CurrentEventClear();
    prompt->CurrentEventSet(symbol);
}

TNotationMeasure *TNotationScore::EntryEventMeasure(const TNotationSymbol *event) const
{
    if (!event)
        return nullptr;
    for (int p = 0; p < parts.Count(); ++p) {
        const TNotationPart *part = parts.Part(p);
        for (int m = 0; m < part->MeasureCount(); ++m) {
            TNotationMeasure *measure = part->MeasureAt(m);
            for (int v = 0; v < measure->VoiceCount(); ++v) {
                const TNotationVoice *voice = measure->VoiceAt(v);
                for (int e = 0; e < voice->Count(); ++e) {
                    if (voice->Event(e) == event)
                        return measure;
                }
            }
        }
    }
    return nullptr;
}

void TNotationScore::PromptHighlightDrop(TNotationSymbol *event)
{
    // Only the address is compared until the event is found: it may have gone since.
    TNotationMeasure *measure = EntryEventMeasure(event);
    if (!measure || event == prompt->currentEvent)
        return;
    event->HighlightSet(false, true, notationNormalColor(), nullptr);
    EditMark(measure);
}

void TNotationScore::PromptHighlightRelease()
{
    TNotationSymbol *current = prompt->currentEvent;
    prompt->CurrentEventClear();
    PromptHighlightDrop(current);
}

bool TNotationScore::EntrySymbolPresent(const TNotationSymbol *symbol) const
{
    for (int b = 0; b < BarCount(); ++b) {
        const TNotationBar *bar = BarAt(b);
        if (&bar->barLine == symbol)
            return true;
        for (int m = 0; m < bar->MeasureCount(); ++m) {
            if (bar->Measure(m)->keySig.TNotationSymbolList::IndexOf(symbol) >= 0)
                return true;
        }
    }
    return false;
}
