/*
 * Switches the highlight of score symbols on and off and requests a repaint after each change.
 * Toggling hands the symbol the shared highlightedSymbols list, which clearing later walks to
 * switch off what it holds.
 */
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/voice/notation_voice.h"

namespace {

// A default-constructed QColor is invalid, so an unset highlight colour falls back to the normal
// notation colour.
QColor highlightColourOf(const QColor &colour)
{
    return colour.isValid() ? colour : notationNormalColor();
}

} // namespace

void TNotationScore::HighlightClear()
{
    const bool foreground = mouseMode == TNotationMouseModeNS::HighlightEventFG;
    const QColor colour = highlightColourOf(highlightColor);
    // Symbols get a null list here; the list is emptied in one step after the loop.
    for (int n = highlightedSymbols.Count() - 1; n >= 0; --n)
        highlightedSymbols.At(n)->HighlightSet(false, foreground, colour, nullptr);
    highlightedSymbols.Clear();
    Update();
}

void TNotationScore::HighlightToggle(TNotationSymbol *symbol, bool foreground)
{
    if (!symbol)
        return;
    symbol->HighlightSet(!symbol->highlighted, foreground, highlightColourOf(highlightColor), &highlightedSymbols);
    Update();
}

void TNotationScore::HighlightToggleAt(int part, int measure, int voice, int event)
{
    // Each index is checked before it is used to fetch the next level; with 4 parts, part 4 or -1
    // leaves the score unchanged.
    if (part < 0 || part >= parts.Count())
        return;
    const TNotationPart *p = parts.Part(part);
    if (measure < 0 || measure >= p->MeasureCount())
        return;
    const TNotationMeasure *m = p->MeasureAt(measure);
    if (voice < 0 || voice >= m->VoiceCount())
        return;
    const TNotationVoice *v = m->VoiceAt(voice);
    if (event < 0 || event >= v->Count())
        return;
    HighlightToggle(v->Event(event), true);
}
