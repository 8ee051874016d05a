// The pass over partially filled bars after a MusicXML import: pickups, short last bars
// and bars whose staves end at different times.

#include "notation/music_xml/music_xml_reader.h"

#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/model/notation_ticks.h"
#include "notation/voice/notation_voice.h"

#include <algorithm>

namespace {

// Rests from the voice's end up to length, longest values first.
void voiceRestsComplete(TNotationVoice &voice, int length)
{
    int end = voice.GapsCompute();
    for (int value : {1, 2, 4, 8, 16, 32}) {
        const int ticks = durationToTicks(value, 0, NotationWholeTicks);
        while (length - end >= ticks) {
            auto *rest = new TNotationEvent;
            rest->rest = true;
            rest->duration = value;
            rest->voiceIndex = voice.voiceIndex;
            voice.Append(rest);
            end += ticks;
        }
    }
    voice.GapsCompute();
}

// A voice that holds nothing but one whole rest beside other voices is a bar's rest:
// it becomes the bar of rests, so that a whole-measure rest fits a bar of any length.
void measureBarRestsExpand(TNotationMeasure &measure, int nominal)
{
    if (measure.VoiceCount() < 2)
        return;
    for (int v = 0; v < measure.VoiceCount(); ++v) {
        const TNotationVoice *voice = measure.VoiceAt(v);
        if (voice->Count() == 1 && voice->Event(0)->rest && voice->Event(0)->duration == 1
            && voice->Event(0)->Duration(true) != nominal)
            measure.VoiceReset(v);
    }
}

} // namespace

void TMusicXmlReader::fillPartialBars()
{
    score->PartsMeasuresEqualize();
    const int barCount = score->BarCount();
    for (int b = 0; b < barCount; ++b) {
        TNotationBar *bar = score->BarAt(b);
        const int nominal = bar->NominalLength();
        int filled = 0;
        bool uneven = false;
        for (int m = 0; m < bar->MeasureCount(); ++m) {
            TNotationMeasure *measure = bar->Measure(m);
            measure->VoicesDropIfRestOnly();
            measureBarRestsExpand(*measure, nominal);
            int length = 0;
            for (int v = 0; v < measure->VoiceCount(); ++v) {
                TNotationVoice *voice = measure->VoiceAt(v);
                voice->TupletsRenumber(true);
                length = std::max(length, voice->GapsCompute());
            }
            if (length <= 0)
                continue;
            if (filled > 0 && length != filled)
                uneven = true;
            filled = std::max(filled, length);
        }
        if (filled > 0 && filled < nominal) {
            bar->irregularBarLength = filled;
            for (int m = 0; m < bar->MeasureCount(); ++m) {
                if (bar->Measure(m)->timeSigCopyBar)
                    bar->Measure(m)->irregularBarLength = filled;
            }
            if (barCount > 1 && b == 0)
                score->anacrusisLength = filled;
            if (barCount > 1 && b == barCount - 1 && filled + score->anacrusisLength == nominal)
                score->anacrusisCompensating = true;
        }
        if (uneven) {
            qCDebug(lcNotationMusicXml) << "partially filled bar" << b;
            for (int m = 0; m < bar->MeasureCount(); ++m) {
                TNotationMeasure *measure = bar->Measure(m);
                for (int v = 0; v < measure->VoiceCount(); ++v)
                    voiceRestsComplete(*measure->VoiceAt(v), filled);
            }
        }
    }
}
