#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/part/notation_part_list.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_note.h"
#include "notation/model/notation_staff_position.h"
#include "notation/voice/notation_voice.h"

#include <QtCore/QList>

#include <exception>
#include <tuple>

namespace {

// The editable notes of one voice, each by its event's offset and its pitch.
using TVoiceNotes = QList<std::tuple<int, int, int>>;

TVoiceNotes editableNotes(const TNotationMeasure *measure, int voiceIndex)
{
    TVoiceNotes notes;
    const TNotationVoice *voice =
        measure && voiceIndex >= 0 && voiceIndex < measure->VoiceCount() ? measure->VoiceAt(voiceIndex) : nullptr;
    for (int e = 0; voice && e < voice->Count(); ++e) {
        const TNotationEvent *event = voice->Event(e);
        if (event->rest || !event->editable)
            continue;
        for (int n = 0; n < event->NoteCount(); ++n) {
            if (const TNotationNote *note = event->NoteAt(n); note->editable)
                notes.append({event->offset, note->noteName, note->octave});
        }
    }
    return notes;
}

} // namespace

void TNotationScore::AnswerPartToggle()
{
    TNotationPart *part = cursor.part;
    if (!part || !part->editable)
        return;
    const bool on = !part->highlighted;
    HighlightClear();
    const QColor colour = highlightColor.isValid() ? highlightColor : notationNormalColor();
    part->HighlightSet(on, false, colour, &highlightedSymbols);
    Update();
    Relayout();
}

void TNotationScore::ClearSelection()
{
    using namespace TNotationPlayModeNS;
    bool cleared = true;
    if ((selectionScope & PlayMeasure) && cursor.measure) {
        phrases.rangesClearIn(cursor.barIndex, cursor.partIndex);
        cursor.measure->VoicesClear();
    } else if ((selectionScope & TNotationPlayModeNS::PlayBar) && cursor.bar) {
        phrases.rangesClearIn(cursor.barIndex, -1);
        cursor.bar->WidgetsClear();
        for (int n = cursor.bar->MeasureCount() - 1; n >= 0; --n)
            cursor.bar->Measure(n)->VoicesClear();
    } else if ((selectionScope & PlayPart) && cursor.part) {
        phrases.rangesClearIn(-1, cursor.partIndex);
        for (int n = cursor.part->MeasureCount() - 1; n >= 0; --n)
            cursor.part->MeasureAt(n)->VoicesClear();
    } else if ((selectionScope & PlayAll) && (cursor.system || cursor.bar || cursor.part)) {
        phrases.rangesClear();
        for (int b = bars.Count() - 1; b >= 0; --b)
            static_cast<TNotationBar *>(bars.At(b))->WidgetsClear();
        for (int p = parts.Count() - 1; p >= 0; --p) {
            TNotationPart *part = parts.Part(p);
            for (int n = part->MeasureCount() - 1; n >= 0; --n)
                part->MeasureAt(n)->VoicesClear();
        }
    } else {
        cleared = false;
    }
    // Clearing is an edit like any other: the host must know there is something to save.
    if (cleared)
        modified = true;
    Relayout();
}

bool TNotationScore::EntryAccepted(const TNotationPart *part) const
{
    if (!part)
        return false;
    if (!useVoiceEditable)
        return part->editable;
    const int voice = prompt->voiceIndex;
    return (voice == 0 || voice == 1) && part->VoiceOptions(voice).editable;
}

void TNotationScore::EntryClick()
{
    if (BarLabelClicked()) {
        TextEditStart();
        return;
    }
    if (BarChordEditable()) {
        BarWidgetClicked();
        return;
    }
    if (!cursor.measure || !prompt->active || prompt->duration <= 0 || !EntryAccepted(cursor.part))
        return;
    TNotationMeasure *measure = cursor.measure;
    const int voiceIndex = prompt->voiceIndex;
    const int partIndex = cursor.part ? parts.IndexOf(cursor.part) : cursor.partIndex;
    const TVoiceNotes before = editableNotes(measure, voiceIndex);
    try {
        if (measure->EntryApply(cursor, *prompt, editOptions, showAllAccidentals)) {
            PaletteSync();
            modified = true;
            // The entry's own note: the one the voice did not hold before, when there is one.
            enteredNote = TEnteredNote();
            const TNotationPart *part = partIndex >= 0 && partIndex < parts.Count() ? parts.Part(partIndex) : nullptr;
            const int measureIndex = part ? part->IndexOf(measure) : -1;
            TVoiceNotes added = editableNotes(measure, voiceIndex);
            for (const auto &note : before)
                added.removeOne(note);
            if (measureIndex >= 0 && added.size() == 1) {
                const auto &[offset, noteName, octave] = added.constFirst();
                enteredNote = {partIndex, measureIndex, voiceIndex, offset, noteName, octave};
            }
        }
    } catch (const std::exception &) {
        // A failed entry leaves the voice as far as it got; the relayout shows it.
        enteredNote = TEnteredNote();
    }
    Relayout();
}

TNotationNote *TNotationScore::EnteredNoteFind(int &eventIndex) const
{
    if (enteredNote.part < 0 || enteredNote.part >= parts.Count())
        return nullptr;
    const TNotationPart *part = parts.Part(enteredNote.part);
    if (enteredNote.measure < 0 || enteredNote.measure >= part->MeasureCount())
        return nullptr;
    const TNotationMeasure *measure = part->MeasureAt(enteredNote.measure);
    if (enteredNote.voice < 0 || enteredNote.voice >= measure->VoiceCount())
        return nullptr;
    const TNotationVoice *voice = measure->VoiceAt(enteredNote.voice);
    for (int e = 0; e < voice->Count(); ++e) {
        const TNotationEvent *event = voice->Event(e);
        if (event->offset != enteredNote.offset || event->rest || !event->editable)
            continue;
        for (int n = 0; n < event->NoteCount(); ++n) {
            TNotationNote *note = event->NoteAt(n);
            if (note->editable && note->noteName == enteredNote.noteName && note->octave == enteredNote.octave) {
                eventIndex = e;
                return note;
            }
        }
    }
    return nullptr;
}

bool TNotationScore::EnteredNoteAccidentalSet(int accidental)
{
    int eventIndex = 0;
    TNotationNote *note = EnteredNoteFind(eventIndex);
    if (!note || accidental < 0 || accidental > 4)
        return false;
    const TNotationPart *part = parts.Part(enteredNote.part);
    // Shown as the entry shows it: a sign that the bar or the key already gives is a courtesy.
    const int inForce = part->AccidentalInForce(enteredNote.measure, eventIndex, enteredNote.voice, note->noteName,
                                                note->octave, this);
    note->noteName = noteNameWithAccidental(note->noteName, accidental);
    note->courtesy = accidental == inForce;
    enteredNote.noteName = note->noteName;
    modified = true;
    Relayout();
    return true;
}
