/*
 * Keeps the selection and editing state of a measure's two voices. A voice counts only if the
 * selector asks for it and the part, when one is given, lets it be edited. SelectionSet stores
 * each voice's highlight state in selectionState, and IsSelected answers from that store without
 * looking at the voices, so a highlight changed directly on a voice shows here after the next
 * SelectionSet.
 */
#include "notation/measure/notation_measure.h"

#include "notation/bar/notation_bar.h"
#include "notation/model/notation_write_changed_p.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/voice/notation_voice.h"

namespace {

// The voices a selector asks for: 0 voice 1, 1 voice 2, anything else both.
bool asks(int voiceSel, int n)
{
    if (voiceSel == 0 || voiceSel == 1)
        return voiceSel == n;
    return true;
}

} // namespace

// A skipped voice is no failure, so the result is also true when no voice was treated.
bool TNotationMeasure::EditableRangeSet(const TNotationPart *part, int voiceSel, int from, int to, bool fixNotes)
{
    bool result = true;
    for (int n = 0; n < 2; ++n) {
        const bool treated = n == 0 ? voiceSel != 1 : voiceSel != 0;
        if (!treated || !VoiceAllowed(part, n) || n >= VoiceCount())
            continue;
        if (!VoiceAt(n)->EditableRange(from, to < 0 ? -1 : to, fixNotes))
            result = false;
    }
    return result;
}

bool TNotationMeasure::IsSelected(const TNotationPart *part, int voiceSel) const
{
    for (int n = 0; n < 2; ++n) {
        if (asks(voiceSel, n) && VoiceAllowed(part, n) && selectionState[n] != 0)
            return true;
    }
    return false;
}

bool TNotationMeasure::MeterFromBar(const TNotationBar &bar)
{
    // Every layout copies the bar's meter into each measure.
    bool changed = writeChanged(beamGrouping, bar.beamGrouping);
    // The write stands left of ||, otherwise an earlier change would short-circuit it and the
    // field would stay old.
    changed = writeChanged(beatGrouping, bar.beatGrouping) || changed;
    changed = writeChanged(irregularBarLength, bar.irregularBarLength) || changed;
    return writeChanged(meterCode, bar.meterCode) || changed;
}

void TNotationMeasure::SelectionSet(const TNotationPart *part, int voiceSel, int from, int to, bool selected)
{
    for (int n = 0; n < 2; ++n) {
        if (!asks(voiceSel, n))
            continue;
        if (!VoiceAllowed(part, n)) {
            // A barred voice loses its earlier state even when selected is true.
            selectionState[n] = 0;
            continue;
        }
        if (n >= VoiceCount()) {
            // With no voice to highlight, the state is set directly.
            selectionState[n] = selected ? 2 : 0;
            continue;
        }
        TNotationVoice *voice = VoiceAt(n);
        // -2 leaves the highlights alone and only reads the state again.
        if (voiceSel != -2)
            voice->HighlightRangeSet(from, to, selected);
        selectionState[n] = voice->HighlightState();
    }
}

bool TNotationMeasure::VoiceAllowed(const TNotationPart *part, int n) const
{
    return !part || part->VoiceEditable(n);
}

void TNotationMeasure::VoicesEditableNormalise(bool flag)
{
    // A voice whose last event is fixed keeps that event as the entry target at its end.
    for (int i = 0; i < VoiceCount(); ++i) {
        TNotationVoice *voice = VoiceAt(i);
        // IsEmpty comes first because Count() - 1 would be -1.
        voice->lastEventNotEditable = flag && !voice->IsEmpty() && !voice->Event(voice->Count() - 1)->editable;
    }
}
