// The notation widget and its note palette: attaching the palette, its selection steering
// the prompt and the edit tools, and the score keeping the palette in step.

#include "notation/widget/notation_widget.h"

#include "notation/controls/note_palette.h"
#include "notation/delegates/notation_edit_eraser.h"
#include "notation/delegates/notation_edit_phrase.h"
#include "notation/delegates/notation_edit_text.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_staff_position.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_note.h"

using namespace TNotationMouseModeNS;

namespace {

// The prompt's accidental is that of its first note, marked courtesy so that entry spells
// the note with it (accidental ids 1 double flat .. 5 double sharp; 0 none).
void promptAccidentalSet(TNotationPrompt &prompt, int accidental)
{
    if (accidental < TfrmNotePalette::AccDoubleFlat || accidental > TfrmNotePalette::AccDoubleSharp) {
        if (!prompt.notes.IsEmpty())
            prompt.Note(0)->courtesy = false;
        return;
    }
    if (prompt.notes.IsEmpty())
        prompt.NoteAdd(noteNameFromLetter(u"C", 0), 5);
    TNotationNote *note = prompt.Note(0);
    note->noteName = noteNameWithAccidental(note->noteName, accidental - 1);
    note->courtesy = true;
}

bool promptHasAccidental(const TNotationPrompt &prompt)
{
    return !prompt.notes.IsEmpty() && prompt.NoteAt(0)->courtesy;
}

// The sign (0 sharps, 1 flats) that accidentals entered into the editable key signatures take.
void keySigEntryKindSet(const TNotationPartList &parts, int kind)
{
    for (int p = 0; p < parts.Count(); ++p) {
        TNotationPart *part = parts.Part(p);
        for (int m = 0; m < part->MeasureCount(); ++m) {
            TNotationKeySig &keySig = part->MeasureAt(m)->keySig;
            if (keySig.editMode == TNotationKeySigEditModeNS::KeySigEditEditable)
                keySig.kind = kind;
        }
    }
}

} // namespace

void TNotation::NoteInput(int x, int y)
{
    TNotationScore::NoteInput(x, y);
    TfrmNotePalette *palette = NotePalette();
    if (!voiceFollow || !palette || !TNotationScore::cursor.part)
        return;
    const bool voice1 = TNotationScore::cursor.part->VoiceOptions(0).editable;
    const bool voice2 = TNotationScore::cursor.part->VoiceOptions(1).editable;
    const int voice = voice2 ? 2 : 1;
    palette->setVoices(voice1, voice2, voice);
    PromptVoiceSet(voice);
}

void TNotation::NotePaletteSelectionChanged(int voice, int notePressed, int dots, bool restPressed, int accPressed,
                                            int tupletLeft, int tupletRight, bool tiePressed, int phrasePressed,
                                            bool eraserPressed, bool textPressed)
{
    TfrmNotePalette *palette = NotePalette();
    int note = notePressed;
    if (palette && palette->isHidden())
        note = -1;

    if (mouseMode == EditingKeySig) {
        TNotationPart *part = parts.Count() > 0 ? parts.Part(0) : nullptr;
        TNotationMeasure *measure = part && part->MeasureCount() > 0 ? part->MeasureAt(0) : nullptr;
        if (measure && measure->keySig.editMode == TNotationKeySigEditModeNS::KeySigEditEditable) {
            // Flat or sharp: new key-signature accidentals take that sign, and the prompt
            // kind (-2 flat, -4 sharp) draws it.
            if (accPressed == TfrmNotePalette::AccFlat || accPressed == TfrmNotePalette::AccSharp) {
                keySigEntryKindSet(parts, accPressed == TfrmNotePalette::AccFlat ? 1 : 0);
                prompt->duration = -accPressed;
                prompt->active = true;
            } else {
                prompt->active = false;
            }
        }
        return;
    }

    if (textTool && activeDelegate == textTool && textTool->State() != TNotationEditText::Armed) {
        DelegateFinish();
        activeDelegate = nullptr;
    }
    // A tool's palette button: pressed, the tool (made on first use) becomes the active one
    // and takes the press; otherwise a running tool stops. Either ends the call.
    auto toolStep = [this](bool pressed, TNotationEditTool *existing, auto ensure, auto press) {
        if (pressed) {
            auto *tool = ensure();
            activeDelegate = tool;
            press(tool);
            return true;
        }
        if (existing && existing->IsActive()) {
            existing->Stop();
            return true;
        }
        return false;
    };
    if (toolStep(
            phrasePressed != 0, phraseTool, [this] { return PhraseToolEnsure(); },
            [&](TNotationEditPhrase *tool) { tool->Begin(phrasePressed, palette); }))
        return;
    if (toolStep(
            eraserPressed, eraser, [this] { return EraserEnsure(); },
            [&](TNotationEditEraser *tool) { tool->Arm(palette); }))
        return;
    if (toolStep(
            textPressed, textTool, [this] { return TextToolEnsure(); },
            [&](TNotationEditText *tool) { tool->Arm(palette); }))
        return;
    if (mouseMode == EditingNotes || mouseMode == EditingChords)
        prompt->active = note > 0;
    if (note > 0) {
        PromptVoiceSet(voice);
        prompt->duration = note;
        promptAccidentalSet(*prompt, accPressed);
        prompt->rest = restPressed;
        prompt->dotCount = dots;
        prompt->tie = tiePressed;
        prompt->TupletSet(tupletLeft, tupletRight);
    }
    CursorRefresh();
}

void TNotation::NotePaletteSet(TfrmNotePalette *palette)
{
    if (notePalette == palette)
        return;
    if (notePalette)
        disconnect(notePalette, &TfrmNotePalette::selectionChanged, this, &TNotation::NotePaletteSelectionChanged);
    notePalette = palette;
    if (!palette)
        return;
    connect(palette, &TfrmNotePalette::selectionChanged, this, &TNotation::NotePaletteSelectionChanged);
    if (prompt->active)
        palette->emitSelectionChanged();
}

void TNotation::PaletteSync()
{
    if (TfrmNotePalette *palette = NotePalette())
        palette->clearModifiers();
    if (!promptHasAccidental(*prompt) && !prompt->IsTuplet() && !prompt->tie)
        return;
    promptAccidentalSet(*prompt, TfrmNotePalette::AccNone);
    prompt->TupletSet(0, 0);
    prompt->tie = false;
    CursorRefresh();
}

void TNotation::PromptDurationSet(int duration, int dots, bool refresh)
{
    TfrmNotePalette *palette = NotePalette();
    if (!palette) {
        TNotationScore::PromptDurationSet(duration, dots, false);
        return;
    }
    if (paletteSyncing)
        return;
    // The palette's report sets the prompt, as if the user had pressed the button.
    paletteSyncing = true;
    palette->setDuration(duration, dots);
    paletteSyncing = false;
    Q_UNUSED(refresh);
}
