#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"

#include <exception>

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
    // The entry changes its measure only, even when it fails part way.
    EditMark(cursor.measure);
    TNotationSymbol *highlighted = prompt->currentEvent;
    try {
        if (cursor.measure->EntryApply(cursor, *prompt, editOptions, showAllAccidentals)) {
            PaletteSync();
            modified = true;
        }
    } catch (const std::exception &) {
        // A failed entry leaves the voice as far as it got; the relayout shows it.
    }
    // The entry forgot the event the prompt highlighted: one that stays loses the highlight.
    if (prompt->currentEvent != highlighted)
        PromptHighlightDrop(highlighted);
    Relayout();
}
