/*
 * Keeps the score's bars, the measures of its parts and the marks in phrases in step while bars
 * and parts are added, removed, split, joined or moved. Bar i only points at measure i of each
 * part, so a structural change edits the parts and then links the bars again. Operations that
 * delete bars or parts also drop the laid-out systems before anything they list disappears.
 * Trimming an extract and applying creative options are built from these operations, and
 * LoadFinish derives the score's defaults from what was loaded.
 */
#include "notation/model/notation_score.h"

#include "content/music/time_sig.h"
#include "notation/bar/notation_bar.h"
#include "notation/bar/notation_bar_widget.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_ticks.h"
#include "notation/options/notation_creative_options.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/voice/notation_entry_request.h"
#include "notation/voice/notation_voice.h"

#include <QtCore/QHash>
#include <QtCore/QSet>

#include <algorithm>

namespace {

// Bar i refers to measure i of every part, in part order. Parts that lag behind (before
// the next equalisation) leave the bar short.
void barMeasuresLink(TNotationBar &bar, int n, const TNotationPartList &parts)
{
    // Every layout links the bars again; a bar that already holds its measures, in order,
    // only takes their bounds as appending them would.
    int linked = 0;
    bool same = true;
    for (int p = 0; p < parts.Count() && same; ++p) {
        const TNotationPart *part = parts.Part(p);
        if (n < part->MeasureCount())
            same = bar.At(linked++) == part->MeasureAt(n);
    }
    // Matching measures alone are not enough: a bar that still holds one more, from a part since
    // removed, has to be rebuilt.
    if (same && linked == bar.Count()) {
        for (int m = 0; m < linked; ++m)
            bar.BoundsAdd(bar.At(m)->bounds);
        return;
    }
    bar.Clear();
    for (int p = 0; p < parts.Count(); ++p) {
        const TNotationPart *part = parts.Part(p);
        if (n < part->MeasureCount())
            bar.Append(part->MeasureAt(n));
    }
}

void barsMeasuresLink(TNotationScore &score, int from)
{
    // A relayout that visits some bars leaves the others holding their measures.
    const char *visit = score.RelayoutVisit();
    const int count = score.BarCount();
    for (int i = std::max(0, from); i < count; ++i) {
        // A null visit links all bars from the given index on; otherwise only those with a
        // non-zero entry.
        if (!visit || visit[i])
            barMeasuresLink(*score.BarAt(i), i, score.parts);
    }
}

// Drops the widgets before cut and moves the others back by it. The last chord symbol on
// each side before the cut stays, at the start of its row when that place is free.
void widgetsCutFromStart(TNotationBar &bar, int cut)
{
    // Index 0 is for below and 1 for above. A later chord symbol replaces an earlier one, so the
    // list order decides which is the last.
    TNotationBarWidget *kept[2] = {nullptr, nullptr};
    for (int w = 0; w < bar.WidgetCount(); ++w) {
        TNotationBarWidget *widget = bar.Widget(w);
        if (widget->offset < cut && widget->WidgetType() == TNotationBarWidgetTypeNS::bwtChordSymbol)
            kept[widget->above ? 1 : 0] = widget;
    }
    QList<TNotationBarWidget *> held;
    // Walks backwards because taking or deleting a widget shifts the ones behind it. With a cut of
    // 480, a widget at 720 moves to 240, while one at 240 goes unless it was kept above.
    for (int w = bar.WidgetCount() - 1; w >= 0; --w) {
        TNotationBarWidget *widget = bar.Widget(w);
        if (widget->offset >= cut)
            widget->offset -= cut;
        else if (widget == kept[0] || widget == kept[1])
            held.append(bar.WidgetTake(w));
        else
            bar.WidgetDelete(w);
    }
    for (TNotationBarWidget *widget : held) {
        // The kept widgets have left the bar by now, so one whose place is occupied must be
        // deleted here or it would leak.
        if (bar.WidgetFind(0, widget->above, widget->row)) {
            delete widget;
            continue;
        }
        widget->offset = 0;
        bar.WidgetInsert(widget);
    }
}

// An anacrusis the meter offers: a whole number of its beats, shorter than its bar.
bool meterOffersAnacrusis(int meter, int length)
{
    // A beat of 0 is refused before it can reach the modulo. With a bar of 960 and a beat of 240,
    // a length of 480 is accepted, 300 and 960 are not.
    const int beat = meterBeatTicks(meter);
    return beat > 0 && length > 0 && length < meterBarTicks(meter) && length % beat == 0;
}

int ceilDiv(int a, int b)
{
    // Rounds up, so a started beat counts as one: 600 ticks at 240 a beat give 3. A divisor of 0
    // or less gives 0.
    return b > 0 ? (a + b - 1) / b : 0;
}

// The laid-out systems list the bars, and their staves the measures: a bar, part or measure
// deleted under them would be read again by the next hit test or drawing. They go before
// such a change, and the next drawing or layout places the score again.
void systemsDrop(TNotationScore &score)
{
    score.systems.Clear();
    score.layoutValid = false;
}

} // namespace

// Only for scores of exactly two parts. The first voice of each measure in the first editable part
// must hold an event, and a rest is enough for that. A part without measures passes as filled.
bool TNotationScore::AnswerPartFilled() const
{
    if (PartCount() != 2)
        return false;
    const int first = PartEditableFirst();
    if (first < 0)
        return false;
    const TNotationPart *part = Part(first);
    for (int m = 0; m < part->MeasureCount(); ++m) {
        const TNotationMeasure *measure = part->MeasureAt(m);
        if (measure->VoiceCount() == 0 || measure->VoiceAt(0)->Count() == 0)
            return false;
    }
    return true;
}

// Asking for the bar just past the end creates it, so a caller can fill a score bar by bar; other
// indices only look up.
TNotationBar *TNotationScore::Bar(int n)
{
    const int count = BarCount();
    if (n == count) {
        if (count == 0)
            return BarAdd(-1);
        TNotationBar *last = BarAt(count - 1);
        TNotationBar *bar = last->Clone(false);
        // The new bar is a full one even after a shortened bar. It then keeps the copied
        // timeSigCopyPrev instead of being told to follow its predecessor, whose length is
        // irregular.
        const bool hadPartialLength = bar->irregularBarLength != 0;
        bar->irregularBarLength = 0;
        if (!hadPartialLength)
            bar->timeSigCopyPrev = true;
        // The final bar line moves on to the new last bar.
        if (last->barLineType == TBarLineTypeNS::blDoubleThickRight)
            last->barLineType = TBarLineTypeNS::blSingle;
        bars.Append(bar);
        barMeasuresLink(*bar, n, parts);
        return bar;
    }
    return BarAt(n);
}

// Appending and inserting differ in what they do to the parts. An appended bar only picks up
// measures that already exist, and PartsMeasuresEqualize adds the rest later; an inserted one gets
// a new measure in each part at once. A negative n, or one at or past the end, appends.
TNotationBar *TNotationScore::BarAdd(int n)
{
    auto *bar = new TNotationBar;
    bar->barLineType = defaultBarLine;
    bar->beatGrouping = defaultBeatGrouping;
    bar->beamGrouping = defaultBeamGrouping;
    bar->meterCode = defaultMeter;
    const int count = BarCount();
    // The first bar carries the anacrusis and then states its meter itself; without one, the
    // length is 0 and the flag true.
    if (n == 0 || (n < 0 && count == 0)) {
        bar->irregularBarLength = anacrusisLength;
        bar->timeSigCopyPrev = anacrusisLength <= 0;
    }
    if (n < 0 || n >= count) {
        bars.Append(bar);
        barMeasuresLink(*bar, count, parts);
        return bar;
    }
    bars.Insert(n, bar);
    for (int p = 0; p < PartCount(); ++p) {
        TNotationPart *part = Part(p);
        // A part that lags behind first catches up, so that the new measure is measure n.
        while (part->MeasureCount() < n)
            part->MeasureAdd(-1);
        part->MeasureAdd(n);
    }
    // Marks after the new bar have to move along with their measures.
    phrases.rangesBarInserted(n);
    barsMeasuresLink(*this, n);
    return bar;
}

TNotationBar *TNotationScore::BarAt(int n) const
{
    return static_cast<TNotationBar *>(bars.At(n));
}

// At the end, beats is the number of beats that stay; at the start, it is the first beat that
// stays. With beats of 240 ticks, 3 cuts the last bar at 720, or takes 480 off the front of the
// first. False means there was no bar or a voice refused an entry.
bool TNotationScore::BarBeatsTrim(int beats, bool atStart)
{
    const int count = BarCount();
    if (count == 0)
        return false;
    const int barIndex = atStart ? 0 : count - 1;
    TNotationBar *bar = BarAt(barIndex);
    const int beatTicks = bar->MeterBeatTicks();
    if (!atStart) {
        const int cut = beats * beatTicks;
        // Runs from the back so that deleting does not skip a widget.
        for (int w = bar->WidgetCount() - 1; w >= 0; --w) {
            if (bar->Widget(w)->offset >= cut)
                bar->WidgetDelete(w);
        }
        for (int p = 0; p < PartCount(); ++p) {
            TNotationPart *part = Part(p);
            if (barIndex >= part->MeasureCount())
                continue;
            TNotationMeasure *measure = part->MeasureAt(barIndex);
            for (int v = 0; v < measure->VoiceCount(); ++v) {
                TNotationVoice *voice = measure->VoiceAt(v);
                // The offsets are brought up to date before EndOffset is compared. The loop leaves
                // at least one event, so a voice does not become empty.
                voice->GapsCompute();
                while (voice->Count() > 1 && voice->Event(voice->Count() - 1)->EndOffset() > cut)
                    voice->Delete(voice->Count() - 1);
            }
        }
        // 0 stands for a full bar, so a cut at the meter's own length is no irregular bar.
        bar->irregularBarLength = cut == bar->MeterLength() ? 0 : cut;
        // In a score with an anacrusis a shortened last bar is taken to complete it.
        if (anacrusisLength > 0 && bar->irregularBarLength > 0)
            anacrusisCompensating = true;
        return true;
    }

    // Beat 1 drops nothing, beat 3 drops two beats.
    const int dropped = beats - 1;
    const int cut = dropped * beatTicks;
    widgetsCutFromStart(*bar, cut);
    // A rest one beat long, entered once for each dropped beat; only its place in the voice
    // changes from one entry to the next.
    TNotationEntryRequest request;
    request.duration = bar->MeterBeatUnit();
    request.rest = true;
    request.barLength = bar->Length();
    request.timeSigDenominator = bar->MeterBeatUnit();
    for (int p = 0; p < PartCount(); ++p) {
        TNotationPart *part = Part(p);
        if (part->MeasureCount() == 0)
            continue;
        TNotationMeasure *measure = part->MeasureAt(0);
        for (int v = 0; v < measure->VoiceCount(); ++v) {
            TNotationVoice *voice = measure->VoiceAt(v);
            // A beat entered at every dropped beat makes the cut fall between events.
            for (int b = 0; b < dropped; ++b) {
                // Each entry can change the events after it, so offsets, voice end and index are
                // worked out afresh every time.
                voice->GapsCompute();
                request.offset = b * beatTicks;
                request.voiceEnd = voice->EndOffset();
                // Used when no event covers the offset: the rest then goes behind the last event.
                request.index = voice->Count();
                for (int e = 0; e < voice->Count(); ++e) {
                    if (voice->Event(e)->Contains(request.offset)) {
                        request.index = e;
                        break;
                    }
                }
                if (!voice->EntryApply(request))
                    return false;
            }
            // After the entries the dropped beats stand as separate events at the front, so one
            // deletion for each beat removes just the cut. This relies on each entry giving a
            // single event.
            for (int b = 0; b < dropped && voice->Count() > 0; ++b)
                voice->Delete(0);
            voice->GapsCompute();
        }
    }
    extractStartOffset += cut;
    // What is left of the first bar becomes the anacrusis. Four beats of 240 with two dropped
    // leave 480; an existing anacrusis of 720 cut by 480 leaves 240.
    anacrusisLength = anacrusisLength > 0 ? anacrusisLength - cut : (bar->MeterBeats() - dropped) * beatTicks;
    bar->irregularBarLength = anacrusisLength;
    // The last bar decides, since the anacrusis has a new length or did not exist before.
    anacrusisCompensating = BarAt(count - 1)->irregularBarLength > 0;
    return true;
}

// Empties the voices but keeps the bar, its meter and its widgets. Parts with too few measures are
// passed over.
void TNotationScore::BarClear(int n)
{
    for (int p = 0; p < PartCount(); ++p) {
        TNotationPart *part = Part(p);
        if (n >= 0 && n < part->MeasureCount())
            part->MeasureAt(n)->VoicesClear();
    }
}

int TNotationScore::BarCount() const
{
    return bars.Count();
}

// Leaves the anacrusis out of the count once there is a second bar: 9 bars with an anacrusis give
// 8. A short last bar that completes it is still counted.
int TNotationScore::BarCountFull() const
{
    const int count = BarCount();
    return count >= 2 && anacrusisLength > 0 ? count - 1 : count;
}

void TNotationScore::BarDelete(int n)
{
    if (n < 0 || n >= BarCount())
        return;
    // The marks are trimmed while the neighbouring measures still have their columns.
    phrases.rangesBarRemoved(n);
    systemsDrop(*this);
    TNotationBar *bar = static_cast<TNotationBar *>(bars.TakeAt(n));
    // The bar lets go of its measures before the parts remove them, so it holds no stale pointers
    // when it is deleted itself.
    bar->Clear();
    for (int p = 0; p < PartCount(); ++p)
        Part(p)->MeasureRemove(n);
    delete bar;
    // Measures after the removed one have moved down by one, so the bars from n on must point at
    // new ones.
    barsMeasuresLink(*this, n);
}

void TNotationScore::BarInsertAtEnd()
{
    const int count = BarCount();
    // A short last bar that completes the anacrusis stays last.
    if (anacrusisLength > 0 && anacrusisCompensating && count >= 2 && BarAt(count - 1)->irregularBarLength > 0)
        BarAdd(count - 1);
    else
        BarAdd(-1);
    modified = true;
    Relayout();
}

// Appends bar n to the one before it, so bar 0 and indices past the end do nothing. Marks, widgets
// and measures move in turn, and only then does the emptied bar go.
void TNotationScore::BarJoinPrevious(int n)
{
    if (n <= 0 || n >= BarCount())
        return;
    systemsDrop(*this);
    TNotationBar *previous = BarAt(n - 1);
    TNotationBar *bar = BarAt(n);
    barMeasuresLink(*previous, n - 1, parts);
    // Taken before the measures are joined, because it is where the second bar's content will
    // begin: marks and widgets are shifted by it.
    const int length = previous->ContentLength(false);
    phrases.rangesBarsJoined(n, length);
    previous->WidgetsTakeFrom(*bar, length);
    bar->Clear();
    for (int p = 0; p < PartCount(); ++p)
        Part(p)->MeasuresJoin(n);
    // The closing bar line would vanish with the last bar, so the previous one takes it over. The
    // bar is still in the list here, hence the comparison with BarCount() - 1.
    if (n == BarCount() - 1)
        previous->barLineType = bar->barLineType;
    bars.Delete(n);
    barsMeasuresLink(*this, n - 1);
}

QList<int> TNotationScore::BarLengths() const
{
    QList<int> lengths;
    lengths.reserve(BarCount());
    for (int i = 0; i < BarCount(); ++i)
        lengths.append(BarAt(i)->Length());
    return lengths;
}

// Walks both parts side by side and returns how many measures end together. Where lengths differ,
// the longer measure is split at the shorter length, so both parts are changed by the comparison.
// Black marks a match, red a bar line of B that A lacks, and transparent the end of a piece made
// by a split. A measure of 960 against two of 480 is split at 480: the first line of B turns red,
// then the remaining 480 match, giving 1.
int TNotationScore::BarLinesCompare(TNotationScore *scoreA, TNotationPart *partA, TNotationScore *scoreB,
                                    TNotationPart *partB)
{
    if (!partA || !partB)
        return 0;
    // Looked up once before the walk; -1 means there is no score whose marks would need to follow
    // a split.
    const int partIndexB = scoreB ? scoreB->PartIndexOf(partB) : -1;
    int matches = 0;
    int j = 0;
    int i = 0;
    while (j < partA->MeasureCount() && i < partB->MeasureCount()) {
        TNotationMeasure *a = partA->MeasureAt(j);
        TNotationMeasure *b = partB->MeasureAt(i);
        const int lengthA = a->FilledLength();
        const int lengthB = b->FilledLength();
        const bool bLast = i == partB->MeasureCount() - 1;
        if (lengthA == lengthB) {
            ++matches;
            a->barLineColor = Qt::black;
            b->barLineColor = Qt::black;
            ++j;
            ++i;
        } else if (lengthA == 0 || lengthB == 0) {
            // An empty measure cannot be split at its length: the walk would stand still
            // and split without end. It counts as a wrong bar line.
            if (!bLast)
                b->barLineColor = Qt::red;
            ++j;
            ++i;
        } else if (lengthB < lengthA) {
            // Through the score, the bars and marks are split along with the measures; a part on
            // its own has only measures to split.
            if (scoreA)
                scoreA->BarSplit(j, lengthB, true);
            else
                partA->MeasureSplit(j, lengthB);
            a->barLineColor = Qt::transparent;
            ++j;
            if (!bLast) {
                b->barLineColor = Qt::red;
                ++i;
            }
        } else {
            // B's first piece now ends where A's measure ends, at a bar line B lacks: both
            // walks move past it without a match.
            partB->MeasureSplit(i, lengthA);
            if (scoreB && partIndexB >= 0)
                scoreB->phrases.rangesBarSplit(i, lengthA, partIndexB);
            b->barLineColor = Qt::transparent;
            ++j;
            ++i;
        }
    }
    // What B has beyond A's end is wrong, except its closing bar line.
    for (; i < partB->MeasureCount() - 1; ++i)
        partB->MeasureAt(i)->barLineColor = Qt::red;
    return matches;
}

// Cuts bar n at the offset into two bars, with the measures, marks and widgets each divided at the
// same place. With firstPartOnly the measures of the other parts stay whole.
void TNotationScore::BarSplit(int n, int offset, bool firstPartOnly)
{
    if (n < 0 || n >= BarCount())
        return;
    TNotationBar *bar = BarAt(n);
    // Cloned before the bar line is reset, so the second half ends with the original line and the
    // first with a single one.
    TNotationBar *next = bar->Clone(false);
    bar->barLineType = TBarLineTypeNS::blSingle;
    next->timeSigCopyPrev = true;
    if (mouseMode == TNotationMouseModeNS::EditingBarLines) {
        bar->barLine.entered = true;
        next->barLine.entered = true;
    }
    bars.Insert(n + 1, next);
    const bool onlyFirst = firstPartOnly && PartCount() > 1;
    for (int p = 0; p < (onlyFirst ? 1 : PartCount()); ++p)
        Part(p)->MeasureSplit(n, offset);
    // -1 addresses the marks of all parts; 0 restricts the split to the first.
    phrases.rangesBarSplit(n, offset, onlyFirst ? 0 : -1);
    bar->WidgetsMoveTo(*next, offset);
    barsMeasuresLink(*this, n);
}

// Lists a bar number, the meter's beats and the beat for each place a user can choose. An
// anacrusis has number 0 and a single entry, the beat it starts on: 480 ticks in a meter of four
// 240-tick beats begin on beat 4 - 2 + 1 = 3.
void TNotationScore::BeatPositions(QList<BeatPosition> &list) const
{
    list.clear();
    const bool anacrusis = anacrusisLength > 0;
    for (int i = 0; i < BarCount(); ++i) {
        const TNotationBar *bar = BarAt(i);
        const int beats = bar->MeterBeats();
        const int beatTicks = bar->MeterBeatTicks();
        if (i == 0 && anacrusis) {
            const int partial = bar->irregularBarLength > 0 ? bar->irregularBarLength : anacrusisLength;
            list.append({0, beats, beats - ceilDiv(partial, beatTicks) + 1});
            continue;
        }
        // The anacrusis takes index 0, so the index already is the number of the bars after it;
        // otherwise counting starts at 1.
        const int number = anacrusis ? i : i + 1;
        const int count = bar->irregularBarLength > 0 ? ceilDiv(bar->irregularBarLength, beatTicks) : beats;
        for (int beat = 1; beat <= count; ++beat)
            list.append({number, beats, beat});
    }
}

// Reports whether clef, key or meter changes after the first measure in any part. A measure that
// does not copy its predecessor counts as a change even when its values are the same. The result
// later tells SettingsApply what to keep.
TNotationScore::StructureChanges TNotationScore::ChangesFind() const
{
    StructureChanges changes;
    for (int p = 0; p < PartCount(); ++p) {
        const TNotationPart *part = Part(p);
        for (int m = 1; m < part->MeasureCount(); ++m) {
            const TNotationMeasure *measure = part->MeasureAt(m);
            const TNotationMeasure *previous = part->MeasureAt(m - 1);
            if (!measure->clefCopyPrev || measure->clefType != previous->clefType
                || measure->clefShift != previous->clefShift)
                changes.clef = true;
            if (!measure->keySigCopyPrev || measure->keySigCount != previous->keySigCount
                || measure->keySigFlats != previous->keySigFlats)
                changes.keySig = true;
            if (!measure->timeSigCopyBar || measure->meterCode != previous->meterCode)
                changes.timeSig = true;
            // Once all three are found, further measures cannot add anything.
            if (changes.clef && changes.keySig && changes.timeSig)
                return changes;
        }
    }
    return changes;
}

// Replaces meter, key and number of bars where the options override them and the score's own value
// is not among those selected. What varies within the score is left alone, as a single value could
// not stand for it. The new defaults are collected first and reach the bars through one call of
// SettingsApply.
void TNotationScore::CreativeOptionsApply(const TNotationCreativeOptions *options)
{
    if (!options)
        return;
    using Mode = TNotationCreativeOptions::FeatureMode;
    const StructureChanges changes = ChangesFind();
    // SettingsApply needs the old length to tell an added anacrusis from a removed or changed one.
    const int previousAnacrusis = anacrusisLength;
    // Counted before the anacrusis may go: its bar is not a full bar.
    int count = BarCountFull();
    bool meterChanged = false;
    bool keyChanged = false;
    const QList<int> &meters = options->selectedTimeSigs;
    if (options->timeSigChangesAllowed == Mode::OverrideExtractWithSelected && !meters.isEmpty()
        && !meters.contains(defaultMeter) && !changes.timeSig) {
        // Common and cut time stand for 4/4 and 2/2 and the other way round.
        static const QHash<int, int> partners = {{8, 33}, {33, 8}, {0, 34}, {34, 0}};
        // -1 means the meter has no counterpart. A counterpart among the selected meters is
        // preferred to the first in the list, as it keeps the bar length.
        const int partner = partners.value(defaultMeter, -1);
        defaultMeter = partner >= 0 && meters.contains(partner) ? partner : meters.first();
        // The groupings describe the old meter and would not fit the new one.
        defaultBeatGrouping.clear();
        defaultBeamGrouping.clear();
        // An anacrusis that is no whole number of the new meter's beats, or fills its bar, is
        // given up.
        if (anacrusisLength > 0 && !meterOffersAnacrusis(defaultMeter, anacrusisLength)) {
            anacrusisLength = 0;
            anacrusisCompensating = false;
        }
        meterChanged = true;
    }
    const QList<int> &keys = options->selectedKeyValues;
    if (options->keyChangesAllowed == Mode::OverrideExtractWithSelected && !keys.isEmpty()
        && !keys.contains(KeyGet().toCode()) && !changes.keySig) {
        KeySet(TKey::fromCode(keys.first()));
        keyChanged = true;
    }
    if (options->barsChangesAllowed == Mode::OverrideExtractWithSelected && !changes.timeSig
        && (count < options->barsMin || count > options->barsMax)) {
        // Moves to the nearer limit: with 4 to 8 allowed, 12 bars become 8 and 2 become 4.
        count = count < options->barsMin ? options->barsMin : options->barsMax;
        SettingsApply(count, previousAnacrusis, changes.clef, changes.keySig, changes.timeSig);
    } else if (meterChanged || keyChanged) {
        SettingsApply(count, previousAnacrusis, changes.clef, changes.keySig, changes.timeSig);
    }
}

// The reverse of CreativeOptionsApply: the options take in the score's values and the score stays
// as it is. Values already selected are not added twice.
void TNotationScore::CreativeOptionsMerge(TNotationCreativeOptions *options) const
{
    if (!options)
        return;
    using Mode = TNotationCreativeOptions::FeatureMode;
    if (options->timeSigChangesAllowed == Mode::MergeExtractWithSelected && defaultMeter != TTimeSigNS::tsNone
        && !options->selectedTimeSigs.contains(defaultMeter))
        options->selectedTimeSigs.append(defaultMeter);
    if (options->keyChangesAllowed == Mode::MergeExtractWithSelected) {
        const int keyValue = KeyGet().toCode();
        if (!options->selectedKeyValues.contains(keyValue))
            options->selectedKeyValues.append(keyValue);
    }
    const int count = BarCountFull();
    // Without bars there is no length to offer, so the limits stay as they were.
    if (count <= 0)
        return;
    switch (options->barsChangesAllowed) {
    case Mode::UseExtractValue:
        options->barsMin = count;
        options->barsMax = count;
        break;
    case Mode::AllowAnyValue:
        options->barsMin = 1;
        options->barsMax = 1000;
        break;
    case Mode::MergeExtractWithSelected:
        // The range only widens: 4 to 8 with a score of 12 bars becomes 4 to 12.
        options->barsMin = std::min(options->barsMin, count);
        options->barsMax = std::max(options->barsMax, count);
        break;
    default:
        break;
    }
}

namespace {

// An extract whose first chord symbol below the staves stands in the second of two chord
// rows: the two rows are folded into one from that chord on, and the second row goes when
// it is left without chords. True when anything changed.
bool chordRowsBelowMerge(TNotationScore &score)
{
    int first = -1;
    for (int r = 0; r < score.RowCount(false) && first < 0; ++r) {
        if (score.Row(false, r).widgetType == TNotationBarWidgetTypeNS::bwtChordSymbol)
            first = r;
    }
    // Only two chord rows directly below each other qualify.
    if (first < 0 || first + 1 >= score.RowCount(false)
        || score.Row(false, first + 1).widgetType != TNotationBarWidgetTypeNS::bwtChordSymbol)
        return false;
    const QList<TNotationBarChord *> chords = score.BarChordList(false, -1);
    // If the first chord already stands in the upper row, the rows are used as intended and stay
    // separate.
    if (chords.isEmpty() || chords.first()->row == first)
        return false;
    score.ChordRowsMerge(chords, 0, false);
    if (score.BarChordList(false, first + 1).isEmpty())
        score.RowDelete(false, first + 1);
    return true;
}

} // namespace

bool TNotationScore::DefaultMeterInSet() const
{
    // The four codes that CreativeOptionsApply pairs with one another.
    static const QSet<int> wholeNoteMeters = {0, 8, 33, 34};
    return wholeNoteMeters.contains(defaultMeter);
}

// Reduces the score to the bars and beats given, counted from 1, with 0 for a limit that is not
// set. The end is cut before the start, because lastBar counts from the original first bar. With
// an anacrusis, bars 3 to 6 first keep 7 bars, then lose the anacrusis and two more, leaving 4.
void TNotationScore::ExtractApply(int firstBar, int lastBar, int startBeat, int endBeat, bool mergeChordRows)
{
    // Collects the ticks removed from the front; BarBeatsTrim adds its own share for a later start
    // beat.
    extractStartOffset = 0;
    if (firstBar > 0 || lastBar > 0 || startBeat > 1 || endBeat > 0) {
        Relayout();
        // Without a last bar there is nothing to cut at the end: an end beat alone would
        // otherwise delete every bar.
        if (lastBar > 0) {
            // The anacrusis has no number of its own but takes up a bar.
            const int keep = lastBar + (anacrusisLength > 0 ? 1 : 0);
            while (BarCount() > keep)
                BarDelete(BarCount() - 1);
            if (endBeat > 0)
                BarBeatsTrim(endBeat, false);
        }
        if (firstBar > 0) {
            // Any first bar, even 1, excludes the anacrusis, which has to go before full bars are
            // counted off.
            if (anacrusisLength > 0 && BarCount() > 0) {
                extractStartOffset += BarAt(0)->Length();
                BarDelete(0);
                anacrusisLength = 0;
                anacrusisCompensating = false;
            }
            // Starts at 1, so firstBar 3 removes two bars. The length is read before the deletion
            // that frees the bar.
            for (int i = 1; i < firstBar && BarCount() > 0; ++i) {
                extractStartOffset += BarAt(0)->Length();
                BarDelete(0);
            }
            if (startBeat > 1)
                BarBeatsTrim(startBeat, true);
        }
    }
    Relayout();
    // The chord rows are compared on the trimmed score, and a second layout is needed only if they
    // changed.
    if (mergeChordRows && chordRowsBelowMerge(*this))
        Relayout();
}

void TNotationScore::LoadFinish()
{
    // Comes first so that bars and measures match in number and are linked; the steps below reach
    // the measures through the bars.
    PartsMeasuresEqualize();
    // Documents keep repeat marks on the measures while layout hands the bar's marks down to
    // them: without this a loaded score would lose its repeats at the first layout.
    for (int b = 0; b < BarCount(); ++b) {
        TNotationBar *bar = BarAt(b);
        for (int i = 0; i < bar->MeasureCount(); ++i) {
            bar->repeatLeft = bar->repeatLeft || bar->Measure(i)->repeatLeft;
            bar->repeatRight = bar->repeatRight || bar->Measure(i)->repeatRight;
        }
    }
    if (BarCount() > 0) {
        TNotationBar *first = BarAt(0);
        defaultBeatGrouping = first->beatGrouping;
        defaultBeamGrouping = first->beamGrouping;
        defaultMeter = first->meterCode;
        // An irregular first bar is the sign of an anacrusis; the stored length becomes the
        // score's.
        if (first->irregularBarLength > 0) {
            for (int i = 0; i < first->MeasureCount(); ++i) {
                TNotationMeasure *measure = first->Measure(i);
                if (measure->timeSigCopyBar)
                    measure->MeterFromBar(*first);
                // A measure without voices gets its first one here, so the anacrusis has a voice
                // in every part.
                if (measure->VoiceCount() == 0)
                    measure->VoiceReset(0);
            }
            anacrusisLength = first->irregularBarLength;
            const TNotationBar *last = BarAt(BarCount() - 1);
            // True when the last bar makes up the difference: 720 for a bar of 960 with an
            // anacrusis of 240, in the same meter.
            anacrusisCompensating = last->meterCode == first->meterCode
                                    && last->irregularBarLength == first->MeterLength() - anacrusisLength;
        }
    }
    // The measure whose key the score takes; its tonality, where it names one, is the score's.
    const TNotationMeasure *keyMeasure = nullptr;
    // Runs from the last part to the first, so the topmost part without a percussion clef writes
    // the key last and wins.
    for (int p = PartCount() - 1; p >= 0; --p) {
        TNotationPart *part = Part(p);
        if (part->MeasureCount() == 0)
            continue;
        const TNotationMeasure *measure = part->MeasureAt(0);
        part->clefType = measure->clefType;
        part->clefShift = measure->clefShift;
        part->keySigCount = measure->keySigCount;
        part->keySigFlats = measure->keySigFlats;
        if (part->clefType != TClefTypeNS::ctPercussion) {
            // A part counts any non-zero kind as flats; the score keeps 2 for no key only.
            keySigCount = part->keySigCount;
            keySigKind = part->keySigFlats == 0 ? 0 : part->keySigCount == 0 && part->keySigFlats == 2 ? 2 : 1;
            keyMeasure = measure;
        }
    }
    if (keyMeasure && keyMeasure->keyTonality != 0)
        keyTonality = keyMeasure->keyTonality;
    if (PartCount() > 0) {
        // The model keeps a clef as its type (and shift); the type stands for the value.
        defaultClefValue = Part(0)->clefType;
        defaultClefKind = Part(0)->clefType;
    }
    // 0 means no tonality is set; the score does not keep that state after loading.
    if (keyTonality == 0)
        keyTonality = 1;
}

TNotationPart *TNotationScore::Part(int n) const
{
    return parts.Part(n);
}

// A negative index appends and returns without shifting marks or linking. Otherwise the place is
// limited to the end of the list, and marks of later parts move down with them.
TNotationPart *TNotationScore::PartAdd(int n)
{
    auto *part = new TNotationPart;
    if (n < 0) {
        parts.Append(part);
        return part;
    }
    n = std::min(n, PartCount());
    parts.Insert(n, part);
    phrases.rangesPartInserted(n);
    barsMeasuresLink(*this, 0);
    return part;
}

int TNotationScore::PartAppend(TNotationPart *part)
{
    const int n = parts.Append(part);
    // The part may arrive with measures of its own, which the bars have to pick up.
    barsMeasuresLink(*this, 0);
    return n;
}

int TNotationScore::PartCount() const
{
    return parts.Count();
}

// The order matters: marks are trimmed and systems dropped while the part still exists, then the
// part leaves the list, the bars are linked without it, and only then is it deleted.
void TNotationScore::PartDelete(int n)
{
    if (n < 0 || n >= PartCount())
        return;
    // The part above could otherwise keep a brace to a neighbour that is gone.
    if (n > 0)
        Part(n - 1)->hasBrace = false;
    phrases.rangesPartRemoved(n);
    systemsDrop(*this);
    TNotationSymbol *part = parts.TakeAt(n);
    // No bar may keep pointing at the part's measures.
    barsMeasuresLink(*this, 0);
    delete part;
}

int TNotationScore::PartEditableFirst() const
{
    for (int p = 0; p < PartCount(); ++p) {
        if (Part(p)->editable)
            return p;
    }
    return -1;
}

int TNotationScore::PartIndexOf(const TNotationPart *part) const
{
    return parts.IndexOf(part);
}

void TNotationScore::PartInsert(int n, TNotationPart *part)
{
    parts.Insert(std::clamp(n, 0, PartCount()), part);
    barsMeasuresLink(*this, 0);
}

// True for a read-only part whose marked voice holds exactly one undotted whole note in each
// measure, under one of the meters of DefaultMeterInSet. The first voice is preferred when both
// are marked, and a part with no marked voice does not qualify.
bool TNotationScore::PartIsWholeNoteLine(int n) const
{
    if (!DefaultMeterInSet() || n < 0 || n >= PartCount())
        return false;
    const TNotationPart *part = Part(n);
    if (part->editable)
        return false;
    int voiceIndex = -1;
    if (part->VoiceOptions(0).marked)
        voiceIndex = 0;
    else if (part->VoiceOptions(1).marked)
        voiceIndex = 1;
    if (voiceIndex < 0)
        return false;
    for (int m = 0; m < part->MeasureCount(); ++m) {
        const TNotationMeasure *measure = part->MeasureAt(m);
        // A measure that lacks the voice breaks the line, just as a rest or a second note does.
        if (voiceIndex >= measure->VoiceCount())
            return false;
        const TNotationVoice *voice = measure->VoiceAt(voiceIndex);
        if (voice->Count() != 1)
            return false;
        // A drawn tail is the one marking a line of whole notes may not carry.
        const TNotationEvent *event = voice->Event(0);
        if (event->rest || event->duration != 1 || event->dotCount != 0 || event->NoteCount() != 1
            || event->tailDraw)
            return false;
    }
    return true;
}

void TNotationScore::PartMove(int from, int to)
{
    const int count = PartCount();
    if (from < 0 || from >= count || to < 0 || to >= count || from == to)
        return;
    // The target counts after the part has been taken out: moving 0 to 2 turns A, B, C into B, C,
    // A.
    parts.Insert(to, parts.TakeAt(from));
    phrases.rangesPartMoved(from, to);
    barsMeasuresLink(*this, 0);
}

int TNotationScore::PartsEditableCount() const
{
    int count = 0;
    for (int p = 0; p < PartCount(); ++p) {
        if (Part(p)->editable)
            ++count;
    }
    return count;
}

// Works in both directions: bars are added up to the longest part, then shorter parts are filled
// up to the number of bars. Nothing is removed, and all bars are linked at the end.
void TNotationScore::PartsMeasuresEqualize()
{
    int longest = 0;
    for (int p = 0; p < PartCount(); ++p)
        longest = std::max(longest, Part(p)->MeasureCount());
    while (BarCount() < longest)
        BarAdd(-1);
    for (int p = 0; p < PartCount(); ++p) {
        TNotationPart *part = Part(p);
        while (part->MeasureCount() < BarCount())
            part->MeasureAdd(-1);
    }
    barsMeasuresLink(*this, 0);
}

// Gives the vertical middle of the parts in the bar under the cursor, or 0 without such a bar or
// while it lacks measures. An odd number yields the y of the middle measure, an even one the point
// halfway between the two middle staves: with four parts, between measures 1 and 2.
int TNotationScore::PartsMiddleY() const
{
    const int count = PartCount();
    const TNotationBar *bar = cursor.bar;
    if (count == 0 || !bar || bar->MeasureCount() < count)
        return 0;
    if (count % 2 == 1)
        return bar->Measure(count / 2)->y;
    const TNotationMeasure *upper = bar->Measure(count / 2 - 1);
    const TNotationMeasure *lower = bar->Measure(count / 2);
    return (lower->StaffTopY() + upper->StaffBottomY()) / 2;
}

// Returns the lowest channel from 1 to 15 that no part uses, passing over 10, or 0 when all are
// taken. With 1, 2 and 4 in use it gives 3.
int TNotationScore::PlayChannelFree() const
{
    for (int channel = 1; channel <= 15; ++channel) {
        if (channel == 10)
            continue;
        bool used = false;
        for (int p = 0; p < PartCount() && !used; ++p)
            used = Part(p)->playChannel == channel;
        if (!used)
            return channel;
    }
    return 0;
}

TNotationScore::VoiceEditingFlags TNotationScore::VoiceEditingSummary() const
{
    VoiceEditingFlags flags;
    for (int p = 0; p < PartCount(); ++p) {
        const TNotationPart *part = Part(p);
        const TNotationVoiceOptions &voice1 = part->VoiceOptions(0);
        const TNotationVoiceOptions &voice2 = part->VoiceOptions(1);
        // A free stem counts only where the first voice may be edited.
        if (voice1.editable && voice1.stemDir == TNotationStemDirectionNS::StemEither)
            flags.voice1StemFree = true;
        // Both voices must be editable in the same part. If one part offers voice 1 and another
        // voice 2, the single flags are set but this one is not.
        if (voice1.editable && voice2.editable)
            flags.bothVoices = true;
        flags.voice1 = flags.voice1 || voice1.editable;
        flags.voice2 = flags.voice2 || voice2.editable;
    }
    return flags;
}
