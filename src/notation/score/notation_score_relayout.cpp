#include "notation/model/notation_score.h"

#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_layout_check.h"
#include "notation/model/notation_layout_key_p.h"
#include "notation/part/notation_part.h"
#include "notation/score/notation_score_line_breaker_p.h"
#include "notation/system/notation_system.h"

#include <algorithm>
#include <vector>

namespace {

using namespace Notation::ScoreLayout;

// One line of the relayout: a plan, and the old system it keeps (null: a new system).
struct TRelayoutLine
{
    TNotationLinePlan plan;
    TNotationSystem *kept = nullptr;
    // The kept system's index among the old ones.
    int keptIndex = -1;
};

} // namespace

namespace {

// More marks than this are not looked up one by one: the relayout visits every bar.
constexpr int EditMarksLookedUp = 64;

} // namespace

void TNotationScore::EditMark(const TNotationMeasure *measure)
{
    // Only the address is kept: the measure may go before the next layout.
    editMarksSet = true;
    if (editMarksMany || editMarkList.contains(measure))
        return;
    if (editMarkList.size() < EditMarksLookedUp)
        editMarkList.append(measure);
    else
        editMarksMany = true;
}

void TNotationScore::EditMarkSet(TNotationMeasure *measure)
{
    measure->editMark = editMarkGeneration;
}

void TNotationScore::EditMarkBarSet(TNotationBar *bar)
{
    for (int m = 0; m < bar->MeasureCount(); ++m)
        EditMarkSet(bar->Measure(m));
}

bool TNotationScore::EditMarksResolve()
{
    if (editMarksMany)
        return false;
    relayoutMarkFirst = bars.Count();
    relayoutMarkLast = -1;
    editMarkIndices.clear();
    for (const TNotationMeasure *marked : std::as_const(editMarkList)) {
        for (int j = 0; j < parts.Count(); ++j) {
            TNotationPart *part = parts.Part(j);
            const int i = part->IndexOf(marked);
            if (i < 0)
                continue;
            EditMarkSet(part->MeasureAt(i));
            editMarkIndices.push_back(i);
            relayoutMarkFirst = std::min(relayoutMarkFirst, i);
            relayoutMarkLast = std::max(relayoutMarkLast, i);
            break;
        }
    }
    return true;
}

void TNotationScore::EditMark(const TNotationBar *bar)
{
    if (!bar)
        return;
    for (int m = 0; m < bar->MeasureCount(); ++m)
        EditMark(bar->Measure(m));
    editMarksSet = true;
}

bool TNotationScore::EditMarked(const TNotationMeasure *measure) const
{
    return measure->editMark == editMarkGeneration;
}

bool TNotationScore::EditMarksChecked()
{
    return notationLayoutChecked();
}

void TNotationScore::EditMarkCheck(bool unchanged, const char *what, int index) const
{
    // A change no edit marked would be drawn as the last layout placed it.
    if (!unchanged)
        qFatal("TNotationScore: %s %d changed without an edit mark", what, index);
}

void TNotationScore::UnvisitedBarCheck(int index) const
{
    const TNotationBar *bar = barAt(*this, index);
    bool unchanged = bar->layoutInputKey != 0 && bar->layoutInputKey == BarInputKey(bar);
    for (int m = 0; m < bar->MeasureCount() && unchanged; ++m) {
        const TNotationMeasure *measure = bar->Measure(m);
        unchanged = measure->layoutKey != 0
                    && measure->layoutKey == measure->LayoutInputKey(partLayoutFlag, showAllAccidentals);
    }
    EditMarkCheck(unchanged, "bar", index);
}

void TNotationScore::EditMarksClear()
{
    editMarksSet = false;
    editMarksTrusted = false;
    editMarkList.clear();
    editMarksMany = false;
    relayoutSparse = false;
    // A new generation leaves every measure unmarked; 0 stays the "never marked" value.
    if (++editMarkGeneration == 0)
        editMarkGeneration = 1;
}

bool TNotationScore::RelayoutVisitPlan()
{
    const int count = bars.Count();
    if (count != relayoutBarCount)
        return false;
    for (int j = 0; j < parts.Count(); ++j) {
        if (parts.Part(j)->MeasureCount() != count)
            return false;
    }
    relayoutVisit.assign(size_t(count), 0);
    for (const int i : relayoutVolatile)
        relayoutVisit[size_t(i)] = 1;
    for (const int i : editMarkIndices)
        RelayoutVisitAround(i);
    return true;
}

void TNotationScore::RelayoutVisitAround(int index)
{
    const int count = int(relayoutVisit.size());
    for (int i = std::max(0, index - 1); i <= std::min(count - 1, index + 1); ++i)
        relayoutVisit[size_t(i)] = 1;
}

quint64 TNotationScore::RelayoutSettingsKey() const
{
    // Only the breaking to the width is followed, and only where what the layout places
    // comes from the bars and their measures alone: no marks laid over them, no bar-widget
    // rows, no phrase marks, every part laid out measure by measure.
    if (justified != TNotationJustifyNS::JustifyMulti || barSpacing > 0 || zoomToFit || !feedbackItems.isEmpty()
        || phrases.rangesCount() > 0 || !rowsAbove.isEmpty() || !rowsBelow.isEmpty() || layoutKeysSkipped
        || bars.IsEmpty() || parts.IsEmpty())
        return 0;
    TNotationLayoutKey key;
    key.Add(quint64(quint32(viewportWidth)) | quint64(quint32(ZoomPercent())) << 32);
    key.Add(quint64(qHash(scaleFactor)));
    key.Add(quint64(spaceLastEvent) | quint64(barRestsDraw) << 1 | quint64(sizeBarsToEvents) << 2
            | quint64(clefDraw) << 3 | quint64(keySigDraw) << 4 | quint64(timeSigDraw) << 5 | quint64(bracesDraw) << 6
            | quint64(systemLineDraw) << 7 | quint64(systemLineAuto) << 8 | quint64(partNamesDraw) << 9
            | quint64(partNamesOnAllSystems) << 10 | quint64(evenOutLastSystem) << 11
            | quint64(proportionalStretch) << 12 | quint64(partLayoutFlag) << 13 | quint64(partLayoutFlag2) << 14
            | quint64(showAllAccidentals) << 15 | quint64(barLineTypesAuto) << 16
            | quint64(libraryAccidentalsAsOneBar) << 17 | quint64(choiceHighlight) << 18 | quint64(wrongAnswer) << 19
            | quint64(barLinesOverBeams) << 20 | quint64(jazzKeyUse) << 21 | quint64(questionKeySigMissing) << 22);
    for (const qint32 value : {minimumStretch, minimumEventSpacing, measureMarginTop, measureMarginBottom,
                               minimumAboveDefault, minimumBelowDefault, systemMarginTop, systemMarginBottom,
                               leftMarginExtra, defaultMeter, anacrusisLength, keySigCount, keySigKind,
                               keyTonality, jazzKeyValue, mouseMode, selectShowMode, legerLinesEnterMax,
                               barLinesEnterMax})
        key.Add(quint64(quint32(value)));
    key.Add(defaultBeatGrouping);
    key.Add(defaultBeamGrouping);
    key.Add(quint64(parts.Count()));
    for (int j = 0; j < parts.Count(); ++j) {
        const TNotationPart *part = parts.Part(j);
        if (!part->beamAuto || !part->tupletAuto || part->solfegeOptions.visible)
            return 0;
        key.Add(part);
        key.Add(quint64(part->clefDraw) | quint64(part->keySigDraw) << 1 | quint64(part->timeSigDraw) << 2
                | quint64(part->hasBrace) << 3 | quint64(part->highlighted) << 4
                | quint64(part->records && !part->records->isEmpty()) << 5);
        key.Add(part->color);
        key.Add(part->partNameColor);
        key.Add(part->backgroundColor);
        key.Add(part->nameLabel.text);
        key.Add(part->labelButton.data());
        key.Add(quint64(quint32(part->MeasureCount())));
    }
    return key.Value();
}

quint64 TNotationScore::BarInputKey(const TNotationBar *bar) const
{
    // Widgets are sized by their editors, which the key does not see.
    if (bar->WidgetCount() > 0)
        return 0;
    TNotationLayoutKey key;
    key.Add(quint64(bar->clefShownSaved) | quint64(bar->keyShownSaved) << 1 | quint64(bar->timeShownSaved) << 2
            | quint64(bar->repeatLeft) << 3 | quint64(bar->repeatRight) << 4 | quint64(bar->timeSigCopyPrev) << 5);
    key.Add(quint64(quint32(bar->barLineType)) | quint64(quint32(bar->meterCode)) << 32);
    key.Add(quint64(quint32(bar->irregularBarLength)));
    key.Add(bar->beatGrouping);
    key.Add(bar->beamGrouping);
    key.Add(quint64(bar->MeasureCount()));
    for (int m = 0; m < bar->MeasureCount(); ++m) {
        const TNotationMeasure *measure = bar->Measure(m);
        // A tie into the next bar is placed by the line the bar lands on.
        if (measure->tieOut)
            return 0;
        // Each measure's values in keys of their own, worked out side by side.
        TNotationLayoutKey a;
        TNotationLayoutKey b;
        TNotationLayoutKey c;
        a.Add(measure);
        b.Add(measure->barLineColor);
        a.Add(quint64(quint32(measure->keySig.editMode)) | quint64(measure->enabledLook) << 32
              | quint64(measure->spacingCopy) << 33 | quint64(measure->blank) << 34);
        c.Add(quint64(quint32(measure->spaceAboveExtra)) | quint64(quint32(measure->spaceBelowExtra)) << 32);
        c.Add(quint64(quint32(measure->minimumAbove)) | quint64(quint32(measure->minimumBelow)) << 32);
        a.Add(quint64(quint32(measure->selectionState[0])) | quint64(quint32(measure->selectionState[1])) << 32);
        key.Add(a.Value());
        key.Add(b.Value());
        key.Add(c.Value());
    }
    return key.Value();
}

bool TNotationScore::RelayoutPossible() const
{
    return relayoutKey != 0 && !geometryPending && !systems.IsEmpty() && relayoutKey == RelayoutSettingsKey();
}

void TNotationScore::RelayoutRecord()
{
    const int barCountBefore = relayoutBarCount;
    relayoutBarCount = -1;
    const bool naturalKept = relayoutNaturalKept;
    relayoutNaturalKept = false;
    relayoutKey = systems.IsEmpty() ? 0 : RelayoutSettingsKey();
    if (relayoutKey == 0)
        return;
    relayoutWidth = int(viewportWidth * unitsPerPixel(*this));
    relayoutTarget = breakTarget;
    // Lines broken to a target wider than the width (a bar wider than a line) were
    // broken again from the start: such a score is always laid out whole.
    if (relayoutTarget != relayoutWidth) {
        relayoutKey = 0;
        return;
    }
    relayoutLabelWidth = indentLabelWidth;
    relayoutNames = indentNames;
    relayoutFirstIndent = firstSystemIndent;
    relayoutIndent = systemIndent;
    // The bars a relayout must visit whatever the marks: a measure without a key is laid
    // out every time. A relayout that visited some bars left the others as they were.
    const int count = bars.Count();
    const auto laidOutEveryTime = [this](int i) {
        const TNotationBar *bar = barAt(*this, i);
        if (bar->layoutInputKey == 0)
            return true;
        for (int m = 0; m < bar->MeasureCount(); ++m) {
            if (bar->Measure(m)->layoutKey == 0)
                return true;
        }
        return false;
    };
    if (!naturalKept) {
        relayoutNaturalTotal = 0;
        for (int i = 0; i < count; ++i)
            relayoutNaturalTotal += barAt(*this, i)->naturalWidth;
    }
    // (Such bars are always visited, so a visit of some bars finds all of them.)
    const bool sparse = relayoutSparse && count == barCountBefore;
    relayoutVolatile.clear();
    for (int i = 0; i < count; ++i) {
        if (sparse && !relayoutVisit[size_t(i)]) {
            i = RelayoutVisitNext(relayoutVisit.data(), i, count) - 1;
            continue;
        }
        if (laidOutEveryTime(i))
            relayoutVolatile.push_back(i);
    }
    relayoutBarCount = count;
}

void TNotationScore::BarKeepsDo(TNotationBar *bar, int index)
{
    // A bar the relayout did not visit has measures the visit would have found unchanged.
    const bool unvisited = relayoutSparse && !relayoutVisit[size_t(index)];
    for (int m = 0; m < bar->MeasureCount(); ++m) {
        TNotationMeasure *measure = bar->Measure(m);
        if (!measure->layoutKeepPending && !unvisited)
            continue;
        measure->LayoutKeep();
        measure->layoutKeepPending = false;
        // What SystemsContentComplete wrote before the keep.
        if (!barRestsDraw)
            measure->barRestDraw = false;
    }
    bar->x = 0;
    bar->clefShown = bar->clefShownSaved;
    bar->keyShown = bar->keyShownSaved;
    bar->timeShown = bar->timeShownSaved;
}

void TNotationScore::RelayoutAbandon()
{
    for (int i = 0; i < bars.Count(); ++i)
        BarKeepsDo(barAt(*this, i), i);
}

bool TNotationScore::LayoutGeometryChanged(int &height, int &width)
{
    geometryPending = false;
    height = 0;
    width = 0;
    const int available = int(viewportWidth * unitsPerPixel(*this));
    const int count = bars.Count();
    const int oldCount = systems.Count();
    if (available != relayoutWidth || count == 0 || oldCount == 0)
        return false;

    // The old lines must hold the score's bars, in order.
    std::vector<int> starts;
    starts.reserve(size_t(oldCount) + 1);
    int index = 0;
    for (int s = 0; s < oldCount; ++s) {
        const auto *system = static_cast<const TNotationSystem *>(systems.At(s));
        starts.push_back(index);
        const int barCount = system->Count();
        if (index + barCount > count)
            return false;
        for (int b = 0; b < barCount; ++b, ++index) {
            if (system->At(b) != bars.At(index))
                return false;
        }
    }
    if (index != count)
        return false;
    starts.push_back(count);

    bool names = false;
    int labelWidth = 0;
    SystemIndentsSet(names, labelWidth);
    if (names != relayoutNames || labelWidth != relayoutLabelWidth || firstSystemIndent != relayoutFirstIndent
        || systemIndent != relayoutIndent)
        return false;
    currentBarSpacing = barSpacing;

    // A bar changed when a measure of it was laid out again or its own inputs differ.
    std::vector<char> changed(size_t(count), 0);
    std::vector<char> fresh(size_t(count), 0);
    int firstChanged = -1;
    const bool checked = EditMarksChecked();
    for (int i = 0; i < count; ++i) {
        // A bar the relayout did not visit is unchanged.
        if (relayoutSparse && !relayoutVisit[size_t(i)]) {
            if (checked)
                UnvisitedBarCheck(i);
            else
                i = RelayoutVisitNext(relayoutVisit.data(), i, count) - 1;
            continue;
        }
        const TNotationBar *bar = barAt(*this, i);
        // With the edits' marks, a bar none of whose measures is marked has its own
        // settings of the last layout.
        bool marked = !editMarksTrusted;
        bool dirty = bar->layoutInputKey == 0;
        for (int m = 0; m < bar->MeasureCount() && !dirty; ++m) {
            const TNotationMeasure *measure = bar->Measure(m);
            dirty = !measure->layoutKeepPending;
            marked = marked || EditMarked(measure);
        }
        if (!dirty && marked)
            dirty = bar->layoutInputKey != BarInputKey(bar);
        else if (!dirty && checked)
            EditMarkCheck(bar->layoutInputKey == BarInputKey(bar), "bar", i);
        changed[size_t(i)] = dirty;
        if (dirty && firstChanged < 0)
            firstChanged = i;
    }

    // Laid out again as the full layout lays out every bar, once; the sum of the natural
    // widths follows.
    qint64 naturalTotal = relayoutNaturalTotal;
    const auto barFresh = [&](int i) {
        if (fresh[size_t(i)])
            return;
        TNotationBar *bar = barAt(*this, i);
        naturalTotal -= bar->naturalWidth;
        BarKeepsDo(bar, i);
        BarLayout(bar, i);
        naturalTotal += bar->naturalWidth;
        fresh[size_t(i)] = 1;
    };
    // The width the breaking reads for a bar that does not start a line.
    const auto natural = [&](int i) {
        if (changed[size_t(i)])
            barFresh(i);
        return barAt(*this, i)->naturalWidth;
    };

    // The line of the first changed bar is broken again, and the line before it when the
    // bar starts its line (the bar's width decided where that line ended). The last two
    // lines are always broken again: the evening out of the last line joins them.
    int first = oldCount;
    if (firstChanged >= 0) {
        first = int(std::upper_bound(starts.begin(), starts.end(), firstChanged) - starts.begin()) - 1;
        if (first > 0 && starts[size_t(first)] == firstChanged)
            --first;
    }
    first = std::max(0, std::min(first, oldCount - 2));

    std::vector<TRelayoutLine> lines;
    lines.reserve(size_t(oldCount) + 2);
    for (int s = 0; s < first; ++s) {
        TRelayoutLine line;
        line.plan.first = starts[size_t(s)];
        line.plan.count = starts[size_t(s) + 1] - starts[size_t(s)];
        line.kept = static_cast<TNotationSystem *>(systems.At(s));
        line.keptIndex = s;
        lines.push_back(line);
    }
    TScoreLineBreaker breaker(*this);
    breaker.names = names;
    const int target = available;
    int cursor = starts[size_t(first)];
    int old = first;
    while (cursor < count) {
        while (starts[size_t(old)] < cursor)
            ++old;
        // An old line that starts here, whose bars and the bar after it are unchanged and
        // were not laid out again, breaks as it did.
        if (old < oldCount - 2 && starts[size_t(old)] == cursor) {
            const int end = starts[size_t(old) + 1];
            bool same = !changed[size_t(end)];
            for (int b = cursor; b < end && same; ++b)
                same = !changed[size_t(b)] && !fresh[size_t(b)];
            if (same) {
                TRelayoutLine line;
                line.plan.first = cursor;
                line.plan.count = end - cursor;
                line.kept = static_cast<TNotationSystem *>(systems.At(old));
                line.keptIndex = old;
                lines.push_back(line);
                cursor = end;
                continue;
            }
        }
        // As TNotationLineBreaker::BreakToWidth breaks a line.
        TRelayoutLine line;
        const bool full = lines.empty() || partNamesOnAllSystems;
        line.plan.first = cursor;
        line.plan.names = full && names;
        line.plan.indent = full ? firstSystemIndent : systemIndent;
        barFresh(cursor);
        breaker.BarStartsLine(cursor);
        int running = line.plan.indent;
        int next = cursor;
        do {
            barFresh(next);
            running += barWidth(barAt(*this, next));
            ++line.plan.count;
            ++next;
        } while (next < count && running + natural(next) <= target);
        if (running > target)
            return false;
        lines.push_back(line);
        cursor = next;
    }

    const auto lineCount = [&lines] { return int(lines.size()); };
    if (evenOutLastSystem && lineCount() >= 2) {
        if (lines[lines.size() - 2].kept)
            return false;
        // The evening out moves bars between the last two lines only.
        QList<TNotationLinePlan> plans = {lines[lines.size() - 2].plan, lines.back().plan};
        breaker.LastLineFill(plans, available);
        lines[lines.size() - 2].plan = plans.at(0);
        lines.back().plan = plans.at(1);
    }

    // The old systems not kept go (their bars are unlinked), the new ones are built.
    std::vector<char> keptOld(size_t(oldCount), 0);
    for (const TRelayoutLine &line : std::as_const(lines)) {
        if (line.kept)
            keptOld[size_t(line.keptIndex)] = 1;
    }
    // When every kept system keeps its place, the others are replaced where they stand.
    bool inPlaceAll = lineCount() == oldCount && SystemsStacked();
    std::vector<char> inPlace(size_t(lines.size()), 0);
    for (int i = 0; i < lineCount() && inPlaceAll; ++i) {
        const TRelayoutLine &line = lines[size_t(i)];
        inPlace[size_t(i)] = line.kept != nullptr;
        inPlaceAll = !line.kept || line.keptIndex == i;
    }
    for (int s = oldCount - 1; s >= 0; --s) {
        if (!keptOld[size_t(s)])
            systems.Delete(s);
        else if (!inPlaceAll)
            systems.TakeAt(s);
    }
    for (int i = 0; i < lineCount(); ++i) {
        const TRelayoutLine &line = lines[size_t(i)];
        if (line.kept) {
            if (!inPlaceAll)
                systems.Append(line.kept);
            continue;
        }
        auto *system = new TNotationSystem;
        system->bracesDraw = bracesDraw;
        system->systemLineDraw = systemLineDraw;
        system->partNamesDraw = line.plan.names;
        for (int b = line.plan.first; b < line.plan.End(); ++b)
            system->BarAppend(barAt(*this, b));
        if (inPlaceAll)
            systems.Insert(i, system);
        else
            systems.Append(system);
    }

    // The last layout recorded the sum of the natural widths of its bars.
    barsWidth = int(std::min<qint64>(firstSystemIndent + naturalTotal, TNotationBar::LayoutMaxX));
    relayoutNaturalTotal = naturalTotal;
    relayoutNaturalKept = true;

    // The new systems as SystemsBreakToWidth and SystemsArrange finish them: justified, their
    // bars' widths finished, laid out. Each system is taken through the three steps at once,
    // while its bars are at hand (in a long score they no longer are after a walk over all
    // the others): no step reads what another system's steps write (laying a system out
    // links the ties leaving it into the next bar, which neither of the first two reads).
    for (int i = 0; i < lineCount(); ++i) {
        if (lines[size_t(i)].kept)
            continue;
        auto *system = static_cast<TNotationSystem *>(systems.At(i));
        const int indent = i == 0 || partNamesOnAllSystems ? firstSystemIndent : systemIndent;
        int lineWidth = indent;
        for (int b = 0; b < system->BarCount(); ++b)
            lineWidth += barWidth(system->BarAt(b));
        if (system->BarCount() != 1 || lineWidth < target)
            SystemJustify(system, target - lineWidth);
        for (int b = 0; b < system->BarCount(); ++b)
            system->BarAt(b)->WidthFinish(barRestsDraw);
        system->Layout(this, parts, indent, lines[size_t(i)].plan.first, labelWidth);
    }

    if (!inPlaceAll)
        SystemsStack();
    else if (!checked)
        SystemsStackKept(inPlace);
    else {
        SystemsStackKept(inPlace);
        std::vector<int> tops(size_t(systems.Count()));
        for (int i = 0; i < systems.Count(); ++i)
            tops[size_t(i)] = systems.At(i)->y;
        const TNotationRect kept = systems.bounds;
        SystemsStack();
        bool same = kept == systems.bounds;
        for (int i = 0; i < systems.Count() && same; ++i)
            same = tops[size_t(i)] == systems.At(i)->y;
        if (!same)
            qFatal("TNotationScore: the systems kept in place were stacked otherwise than anew");
    }

    width = unitsToPixels(*this, systems.bounds.x2);
    if (ZoomPercent() < 100 && viewportWidth == width + 1)
        width += 1;
    height = 2 + unitsToPixels(*this, systems.bounds.Height());
    return true;
}
