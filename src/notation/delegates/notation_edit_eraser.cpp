/*
 * Tracks the erasable thing under the mouse and removes it on a click. Arm starts the tool;
 * MouseMove then drops the old target, places the prompt and has TargetFind choose and light a new
 * one, and Click has TargetDelete remove it before the score is marked modified and laid out
 * again. The target is held as indexes, not pointers, and names at most one thing: a label, a
 * phrase mark, or an event with an optional note. The score may change between a move and a click,
 * so TargetUnhighlight and TargetDelete check the indexes again before use.
 */
#include "notation/delegates/notation_edit_eraser.h"

#include "notation/bar/notation_bar.h"
#include "notation/bar/notation_bar_widget.h"
#include "notation/controls/note_palette.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_bar_widget_type.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_colors.h"
#include "notation/symbols/notation_event_division.h"
#include "notation/system/notation_system.h"
#include "notation/voice/notation_voice.h"
#include "notation/widget/notation_widget.h"

namespace {

void highlightSet(TNotationSymbol *symbol, bool on)
{
    symbol->HighlightSet(on, true, notationNormalColor(), nullptr);
}

// The erasable phrase mark of the part on that side that starts or ends at the place;
// -1 when none.
int erasablePhraseAt(const Notation::RangeList &phrases, int part, int bar, int offset, bool above)
{
    // Either end counts: a mark from bar 2 to bar 3 is found at its start or its end column, but
    // not between them. The first match in list order wins.
    for (int n = 0; n < phrases.rangesCount(); ++n) {
        const Notation::Range &range = phrases.rangesAt(n);
        if (range.partIndex != part || range.above != above || !range.erasable)
            continue;
        if ((range.startBar == bar && range.startOffset == offset) || (range.endBar == bar && range.endOffset == offset))
            return n;
    }
    return -1;
}

} // namespace

TNotationEditEraser::TNotationEditEraser(QObject *parent)
    : TNotationEditTool(parent)
{
}

void TNotationEditEraser::Stop()
{
    if (!IsActive())
        return;
    // The state goes first and the signal last, so that whoever hears emitSelectionChanged finds
    // the tool idle, the palette restored and the delegate released.
    state = 0;
    TargetClear();
    TfrmNotePalette *palette = Palette();
    PaletteStateRestore(palette);
    ActiveDelegateRelease();
    if (palette)
        palette->emitSelectionChanged();
}

void TNotationEditEraser::MousePress(TNotationCursor &cursor)
{
    cursor.barLineRule = true;
}

void TNotationEditEraser::MouseLeave()
{
    TargetClear();
}

void TNotationEditEraser::MouseMove(int x, int y)
{
    TNotationPrompt *prompt = Prompt();
    if (!prompt || !IsActive())
        return;
    // The old highlight has to go while target still names it, since TargetFind overwrites the
    // indexes.
    TargetClear();
    prompt->offset = 0;
    prompt->Place(x, y);
    TargetFind(x, y);
}

void TNotationEditEraser::Click()
{
    TNotationPrompt *prompt = Prompt();
    if (!prompt || !IsActive())
        return;
    prompt->CurrentEventClear();
    if (!TargetDelete())
        return;
    // Only a reset: after a deletion the same indexes may name whatever moved into the gap, and
    // TargetClear would act on that.
    TargetReset();
    owner->ModifiedSet(true);
    owner->Relayout();
}

void TNotationEditEraser::Arm(TfrmNotePalette *palette)
{
    TNotationPrompt *prompt = Prompt();
    if (!prompt)
        return;
    // A second press ends the tool before PaletteStateSave, so the palette is not saved again
    // while it is in its eraser state.
    if (IsActive()) {
        Stop();
        return;
    }
    state = 1;
    PaletteStateSave(palette, TNotePaletteFlags::Eraser);
    prompt->duration = 0;
    owner->CursorRefresh();
}

void TNotationEditEraser::TargetClear()
{
    TargetUnhighlight();
    TargetReset();
}

void TNotationEditEraser::TargetReset()
{
    target = Target();
    if (TNotationPrompt *prompt = Prompt())
        prompt->CurrentEventClear();
}

void TNotationEditEraser::TargetUnhighlight()
{
    if (!owner)
        return;
    // Label and phrase are tested before the event path, because a label target fills measure too,
    // there as its bar index.
    if (target.label >= 0) {
        if (target.measure < 0 || target.measure >= owner->BarCount())
            return;
        TNotationBar *bar = owner->BarAt(target.measure);
        if (target.label < bar->WidgetCount())
            deletableMarkSet(bar->Widget(target.label)->editor, false);
        return;
    }
    if (target.phrase >= 0) {
        if (target.phrase < owner->phrases.rangesCount())
            highlightSet(&owner->phrases.rangesAt(target.phrase), false);
        return;
    }
    if (target.part < 0 || target.part >= owner->PartCount())
        return;
    TNotationPart *part = owner->Part(target.part);
    if (target.measure < 0 || target.measure >= part->MeasureCount())
        return;
    TNotationMeasure *measure = part->MeasureAt(target.measure);
    if (target.voice < 0 || target.voice >= measure->VoiceCount())
        return;
    TNotationVoice *voice = measure->VoiceAt(target.voice);
    if (target.event < 0 || target.event >= voice->Count())
        return;
    TNotationEvent *event = voice->Event(target.event);
    // Either the event or one of its notes was lit, so both are switched off.
    highlightSet(event, false);
    if (target.note >= 0 && target.note < event->NoteCount())
        highlightSet(event->NoteAt(target.note), false);
}

void TNotationEditEraser::TargetFind(int x, int y)
{
    TNotationPrompt *prompt = Prompt();
    if (!prompt)
        return;
    TNotationCursor &cursor = owner->cursor;
    if (cursor.rowIndex >= 0 || (cursor.part && cursor.part->editable)) {
        // The prompt stands in as the current event, which keeps it from drawing.
        prompt->shown = true;
        prompt->CurrentEventSet(prompt);
    } else {
        prompt->Reset();
    }
    TNotationMeasure *measure = cursor.measure;
    TNotationBar *bar = cursor.bar;
    if (!measure || !bar || !cursor.system)
        return;

    const TNotationBarWidget *widget = cursor.barWidget;
    if (widget && widget->editable && widget->WidgetType() == TNotationBarWidgetTypeNS::bwtLabel) {
        // The label under the mouse may belong to another bar than the cursor's, where its index
        // would mean nothing. It then is no target, and in both cases the search does not go on to
        // the notes behind it.
        if (widget->barIndex == cursor.barIndex) {
            target.measure = cursor.barIndex;
            target.label = bar->WidgetIndex(widget);
            deletableMarkSet(widget->editor, true);
        }
        return;
    }
    if (!cursor.part || !cursor.part->editable)
        return;

    const TNotationDivision *snapped = bar->SnapDivision(cursor.division, false);
    if (!snapped)
        return;
    const int offset = snapped->offset;
    // Bar-relative coordinates, as the measure's hit test takes them.
    const int barX = x - cursor.system->x - bar->x;
    const int barY = y - cursor.system->y - bar->y;
    const bool above = barY <= measure->y;

    int phrase = -1;
    // The side of the measure's y on which the mouse lies selects both the palette flag and the
    // marks considered; with that flag off, no phrase mark can become the target.
    if (owner->libraryPalette.test(above ? TNotePaletteFlags::SlurAbove : TNotePaletteFlags::SlurBelow))
        phrase = erasablePhraseAt(owner->phrases, cursor.partIndex, cursor.barIndex, offset, above);
    const auto phraseTarget = [this, phrase] {
        target.phrase = phrase;
        highlightSet(&owner->phrases.rangesAt(phrase), true);
    };

    const TNotationEventDivision *column = measure->DivisionAt(offset);
    QList<TNotationEvent *> events;
    for (int e = 0; column && e < column->Count(); ++e)
        events.append(column->Event(e));
    // With nothing editable in the column, the phrase mark is taken at whatever height the mouse
    // is.
    if (!eventsHaveEditable(events)) {
        if (phrase >= 0)
            phraseTarget();
        return;
    }
    if (phrase >= 0) {
        const int columnY = measure->y + column->y;
        // With notes and a mark at the same column, height decides: for columnY 40 and bounds.y1
        // -10, a barY of 25 lies beyond the notes and takes the mark above, while 35 goes on to
        // the notes.
        if (above ? barY < columnY + column->bounds.y1 : barY > columnY + column->bounds.y2) {
            phraseTarget();
            return;
        }
    }

    target.part = cursor.partIndex;
    target.measure = cursor.barIndex;
    // A lone event that offers a single choice needs no exact aim. A rest or single note is taken
    // as a whole event, with note left at -1; a chord with one editable note targets that note.
    if (events.size() == 1) {
        TNotationEvent *event = events.constFirst();
        if (event->IsRest() || event->NoteCount() == 1 || event->EditableNoteCount() == 1) {
            measure->EventLocate(event, target.voice, target.event);
            if (event->IsRest() || event->NoteCount() == 1) {
                highlightSet(event, true);
            } else {
                target.note = event->FirstEditableNote();
                highlightSet(event->NoteAt(target.note), true);
            }
            return;
        }
    }
    int noteNumber = 0;
    // Fills in voice and event, and a note number that counts from 1: 2 becomes note index 1, and
    // 0 means the event as a whole.
    measure->EventNoteAt(barX, barY, target.voice, target.event, noteNumber);
    if (target.event < 0 || target.voice < 0) {
        // part and measure were set already, so a miss has to clear the whole target.
        target = Target();
        return;
    }
    TNotationEvent *event = measure->VoiceAt(target.voice)->Event(target.event);
    if (noteNumber > 0) {
        target.note = noteNumber - 1;
        highlightSet(event->NoteAt(target.note), true);
    } else {
        highlightSet(event, true);
    }
}

bool TNotationEditEraser::TargetDelete()
{
    if (!owner)
        return false;
    if (target.label >= 0) {
        if (target.measure < 0 || target.measure >= owner->BarCount())
            return false;
        TNotationBar *bar = owner->BarAt(target.measure);
        if (target.label >= bar->WidgetCount())
            return false;
        bar->WidgetDelete(target.label);
        return true;
    }
    if (target.phrase >= 0) {
        if (target.phrase >= owner->phrases.rangesCount())
            return false;
        owner->phrases.rangesRemoveAt(target.phrase);
        return true;
    }
    if (target.part < 0 || target.part >= owner->PartCount())
        return false;
    TNotationPart *part = owner->Part(target.part);
    if (!part->editable || target.measure < 0 || target.measure >= part->MeasureCount())
        return false;
    TNotationMeasure *measure = part->MeasureAt(target.measure);
    if (target.voice < 0 || target.voice >= measure->VoiceCount())
        return false;
    TNotationVoice *voice = measure->VoiceAt(target.voice);
    if (target.event < 0 || target.event >= voice->Count())
        return false;
    TNotationEvent *event = voice->Event(target.event);
    if (!event->editable)
        return false;
    // The event may live on as a smaller chord or a rest, and Click only resets the target, so its
    // highlight has to end here.
    highlightSet(event, false);

    // Takes one note out of a chord of two or more. The last note cannot go this way, as the event
    // would be left with no notes and yet not be a rest.
    if (target.note >= 0 && target.note < event->NoteCount() && event->NoteCount() > 1
        && event->NoteAt(target.note)->editable) {
        event->notes.Delete(target.note);
        return true;
    }
    const bool singleNote = event->IsRest() || event->NoteCount() == 1;
    // Real removal needs the delete option and a rest or single note outside a tuplet. A chord
    // targeted as a whole, for example, becomes a rest with its offset and duration unchanged.
    if (!owner->EditOption(TNotationEditOptionNS::AllowDelete) || !singleNote || event->IsTuplet()) {
        // The event keeps its place and length as a rest.
        event->notes.Clear();
        event->rest = true;
        event->entered = true;
        return true;
    }
    // Entering the event again where it stands deletes it under the delete option.
    TNotationEntryRequest request;
    request.options = owner->editOptions;
    request.index = target.event;
    request.offset = event->offset;
    request.duration = event->duration;
    request.dots = event->dotCount;
    request.rest = event->rest;
    request.tupletBase = event->tupletBase;
    request.tupletLeft = event->tupletLeft;
    request.tupletRight = event->tupletRight;
    request.sameEvent = true;
    request.barLength = owner->BarAt(target.measure)->Length();
    request.voiceEnd = voice->EndOffset();
    // A rest has no note 0 to read; for other events singleNote has made sure there is exactly
    // one.
    if (!event->IsRest()) {
        const TNotationNote *note = event->NoteAt(0);
        request.noteName = note->noteName;
        request.octave = note->octave;
        request.courtesy = note->courtesy;
        request.tie = note->tieState != 0;
    }
    // On false Click stops, so the score is neither marked modified nor laid out again.
    return voice->EntryApply(request);
}
