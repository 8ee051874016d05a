/*
 * Brings bars, measures and text rows in line with the score's current defaults, and shares out a
 * system's spare width among its bars. SettingsApply reads the new values from the score's own
 * fields, so they have to be stored before the call; only the old anacrusis comes in as an
 * argument. It settles the bars first, then walks the measures of each part, and ends with
 * Relayout. The keep flags shield bars, keys and clefs from being overwritten.
 */
#include "notation/model/notation_score.h"

#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_meter_codes_p.h"
#include "notation/model/notation_ticks.h"
#include "notation/part/notation_part.h"
#include "notation/system/notation_line_breaker.h"
#include "notation/system/notation_system.h"

namespace {

constexpr int PercussionClef = 5;

// The first text row of a side takes the alignment the settings give for it.
void textRowAlign(QList<TNotationWidgetRow> &rows, int align)
{
    for (TNotationWidgetRow &row : rows) {
        if (row.widgetType == TNotationBarWidgetTypeNS::bwtLabel) {
            row.noteAlign = align;
            return;
        }
    }
}

} // namespace

// The note columns of each bar decide its share, and shares come back in bar order, one for each
// column count passed in.
void TNotationScore::ExtraWidthDistribute(TNotationSystem *system, int extra)
{
    if (!system || system->IsEmpty())
        return;
    QList<int> columns;
    for (int i = 0; i < system->BarCount(); ++i)
        columns.append(system->BarAt(i)->NoteColumnCount());
    const QList<int> shares = notationExtraWidthShares(columns, extra);
    for (int i = 0; i < system->BarCount(); ++i) {
        if (shares.at(i) > 0)
            system->BarAt(i)->WidthAdd(shares.at(i));
    }
}

void TNotationScore::SettingsApply(int fullBars, int previousAnacrusis, bool keepClefs, bool keepKeys,
                                   bool keepBars)
{
    textRowAlign(rowsAbove, textAboveNoteAlign);
    textRowAlign(rowsBelow, textBelowNoteAlign);

    if (!keepBars) {
        // Stands in only for measuring a full bar; the bars below still receive defaultMeter
        // itself.
        const int meter = defaultMeter == NoTimeSignature ? FourFour : defaultMeter;
        const int full = meterBarTicks(meter);
        const int anacrusis = anacrusisLength;
        // A new anacrusis inserts a bar in front, a changed one empties the first bar, and a
        // removed one deletes it. BarAdd(0) reads anacrusisLength, which already holds the new
        // value.
        if (anacrusis != previousAnacrusis) {
            if (previousAnacrusis == 0)
                BarAdd(0);
            else if (anacrusis != 0)
                BarClear(0);
            else if (BarCount() > 0)
                BarDelete(0);
        }
        // The anacrusis comes on top of the full bars: 8 with an anacrusis make 9.
        const int target = std::max(0, fullBars) + (anacrusis > 0 ? 1 : 0);
        while (BarCount() < target)
            BarAdd(-1);
        while (BarCount() > target && BarCount() > 0)
            BarDelete(BarCount() - 1);

        const int count = BarCount();
        if (count > 0) {
            TNotationBar *first = BarAt(0);
            first->meterCode = defaultMeter;
            first->beatGrouping = defaultBeatGrouping;
            first->beamGrouping = defaultBeamGrouping;
            first->irregularBarLength = anacrusis;
            first->timeSigCopyPrev = false;
            // The first and last bars are handled apart, because only they may have an irregular
            // length here.
            for (int i = 1; i < count - 1; ++i) {
                TNotationBar *bar = BarAt(i);
                bar->timeSigCopyPrev = true;
                bar->irregularBarLength = 0;
            }
            TNotationBar *last = BarAt(count - 1);
            if (anacrusis > 0 && anacrusisCompensating) {
                // The last bar completes the anacrusis: with 960 ticks to a bar and 240 in front
                // it gets 720. Its content goes only when that length changes.
                if (last->irregularBarLength != full - anacrusis)
                    BarClear(count - 1);
                last->timeSigCopyPrev = false;
                last->meterCode = defaultMeter;
                last->beatGrouping = defaultBeatGrouping;
                last->beamGrouping = defaultBeamGrouping;
                last->irregularBarLength = full - anacrusis;
            } else {
                // Content is dropped only if it could run past a full bar; a shorter last bar
                // simply grows back to full length.
                if (last->irregularBarLength > full)
                    BarClear(count - 1);
                last->timeSigCopyPrev = true;
                last->irregularBarLength = 0;
            }
        }
    }

    for (int j = 0; j < parts.Count(); ++j) {
        TNotationPart *part = parts.Part(j);
        // Percussion parts get no signature, whatever the key of the score.
        if (!keepKeys)
            part->KeySigFromSigned(part->clefType == PercussionClef ? 0 : KeySigSigned());
        for (int k = 0; k < part->MeasureCount(); ++k) {
            TNotationMeasure *measure = part->MeasureAt(k);
            if (!keepKeys) {
                // The first measure states the key and the rest copy it, yet each also stores the
                // values, so a measure can be read without walking back. Clefs below follow the
                // same pattern.
                measure->keySigCopyPrev = k != 0;
                measure->keySigCount = part->keySigCount;
                measure->keySigFlats = part->keySigFlats;
            }
            if (!keepClefs) {
                measure->clefCopyPrev = k != 0;
                measure->clefType = part->clefType;
                measure->clefShift = part->clefShift;
                measure->staffLines = part->staffLines;
            }
            // No keep flag covers the stems: both voices take the part's setting on each call.
            measure->StemDirSet(0, part->VoiceOptions(0).stemDir);
            measure->StemDirSet(1, part->VoiceOptions(1).stemDir);
        }
    }

    Relayout();
}
