#include "notation/model/notation_score.h"

#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_logging.h"
#include "notation/model/notation_meter_codes_p.h"
#include "notation/model/notation_ticks.h"
#include "notation/model/notation_write_changed_p.h"
#include "notation/part/notation_part.h"
#include "notation/score/notation_score_line_breaker_p.h"
#include "notation/system/notation_line_breaker.h"
#include "notation/system/notation_system.h"
#include "notation/system/notation_system_columns_p.h"

#include <QtCore/QLoggingCategory>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <cmath>

namespace {

using namespace Notation::ScoreLayout;

// Zoom to fit stops before going below this.
constexpr int ZoomToFitLowest = 41;
constexpr int ZoomToFitStep = 5;

// The widest editor of the bar-widget rows, in score units.
int rowEditorsWidth(const TNotationScore &score)
{
    const double scale = score.scaleFactor > 0 ? score.scaleFactor : 1.0;
    int widest = 0;
    for (const QList<TNotationWidgetRow> *rows : {&score.rowsAbove, &score.rowsBelow}) {
        for (const TNotationWidgetRow &row : *rows) {
            if (row.rowEditor)
                widest = std::max(widest, int(row.rowEditor->width() / scale));
        }
    }
    return widest;
}

void systemsPlan(TNotationScore &score, const QList<TNotationLinePlan> &lines)
{
    for (const TNotationLinePlan &line : lines) {
        auto *system = new TNotationSystem;
        system->bracesDraw = score.bracesDraw;
        system->systemLineDraw = score.systemLineDraw;
        system->partNamesDraw = line.names;
        for (int i = line.first; i < line.End(); ++i)
            system->BarAppend(barAt(score, i));
        score.systems.Append(system);
    }
}

} // namespace

int TNotationScore::BarAnacrusisOffset(int index) const
{
    if (index != 0 || anacrusisLength <= 0 || bars.IsEmpty())
        return 0;
    const int meter = barAt(*this, 0)->meterCode;
    return std::max(0, meterBarTicks(meter == NoTimeSignature ? FourFour : meter) - anacrusisLength);
}

void TNotationScore::BarLayout(TNotationBar *bar, int index)
{
    // The bar layout spaces columns by differences of offsets, so an anacrusis needs no
    // offset passed down (BarAnacrusisOffset says where it would start in a full bar).
    bar->Layout(this, parts, spaceLastEvent, barRestsDraw, currentBarSpacing, minimumEventSpacing * 6, index);
    bar->layoutInputKey = BarInputKey(bar);
    if (bar->clefShown == bar->clefShownSaved && bar->keyShown == bar->keyShownSaved)
        bar->naturalWidth = barWidth(bar);
}

void TNotationScore::BarsLayout(int width)
{
    currentBarSpacing = barSpacing;
    const int count = bars.Count();
    for (int i = 0; i < count; ++i)
        BarLayout(barAt(*this, i), i);
    if (barSpacing <= 0 || count == 0)
        return;
    // Bars of fixed spacing that all fit on one line are spread over the width, partial
    // bars by their share of a full bar.
    qint64 available = qint64(width) + barAt(*this, 0)->BarLineWidth() - firstSystemIndent
                       - barAt(*this, count - 1)->BarLineWidth();
    double weights = 0;
    int walked = 0;
    while (walked < count && barWidth(barAt(*this, walked)) < available) {
        const TNotationBar *bar = barAt(*this, walked);
        const int full = bar->NominalLength();
        weights += bar->irregularBarLength == 0 || full <= 0 ? 1.0 : double(bar->irregularBarLength) / full;
        available -= barWidth(bar);
        ++walked;
    }
    if (walked < count || available <= 0 || weights <= 0)
        return;
    currentBarSpacing += int(double(available) / weights);
    for (int i = 0; i < count; ++i)
        BarLayout(barAt(*this, i), i);
}

void TNotationScore::LastSystemFill(int width)
{
    // The systems are already built: read them back as line plans, even them out and
    // move the bars that changed lines.
    TScoreLineBreaker breaker(*this);
    QList<TNotationLinePlan> lines;
    int first = 0;
    for (int i = 0; i < systems.Count(); ++i) {
        const TNotationSystem *system = System(i);
        TNotationLinePlan line;
        line.first = first;
        line.count = system->BarCount();
        line.names = system->partNamesDraw;
        line.indent = i == 0 || partNamesOnAllSystems ? firstSystemIndent : systemIndent;
        lines.append(line);
        first += line.count;
    }
    const QList<TNotationLinePlan> before = lines;
    breaker.LastLineFill(lines, width);
    if (lines.size() < 2 || lines.last().first == before.last().first)
        return;
    TNotationSystem *previous = System(systems.Count() - 2);
    TNotationSystem *last = System(systems.Count() - 1);
    while (previous->BarCount() > lines.at(lines.size() - 2).count) {
        TNotationBar *bar = previous->LastBar();
        previous->BarRemove(bar);
        last->BarInsert(0, bar);
    }
}

void TNotationScore::Layout(int &height, int &width)
{
    const bool changedOnly = RelayoutPossible();
    relayoutKey = 0;
    layoutKeepDeferred = changedOnly;
    // The marks stand for every change only when the settings are those of the last layout.
    // (The marks name measures still in the score, or too many to look up.)
    editMarksTrusted = changedOnly && editMarksSet && EditMarksResolve();
    // With the bars of the last layout, only the marked bars and their neighbours, what
    // they pass on, and the bars laid out every time are visited.
    relayoutSparse = editMarksTrusted && RelayoutVisitPlan();
    LayoutContent();
    layoutKeepDeferred = false;
    const bool relaid = changedOnly && LayoutGeometryChanged(height, width);
    if (!relaid) {
        if (changedOnly)
            RelayoutAbandon();
        LayoutGeometry(height, width, zoomToFit);
    }
    RelayoutRecord();
    EditMarksClear();
    EditorsPlace();
    FeedbackApply();
}

void TNotationScore::LayoutContent()
{
    // Marks this layout does not use are spent all the same: it lays out what they marked.
    if (!editMarksTrusted)
        EditMarksClear();
    if (prompt)
        prompt->shown = false;
    if (zoomToFit && ZoomPercent() < 100)
        zoom = 100;

    PartsMeasuresEqualize();
    LayoutPrepare();
    FeedbackAttachmentsApply();
    for (int j = 0; j < parts.Count(); ++j)
        parts.Part(j)->Layout(partLayoutFlag, showAllAccidentals, this);
    phrases.rangesLayout();
    EditorsCreate();
    SystemsContentComplete();
}

void TNotationScore::LayoutGeometry(int &height, int &width, bool fitZoom)
{
    geometryPending = false;
    height = 0;
    width = 0;
    for (;;) {
        const int available = int(viewportWidth * unitsPerPixel(*this));
        LayoutSystems(available);
        width = unitsToPixels(*this, systems.bounds.x2);
        if (ZoomPercent() < 100 && viewportWidth == width + 1)
            width += 1;
        height = 2 + unitsToPixels(*this, systems.bounds.Height());
        if (!fitZoom || viewportHeight >= height || ZoomPercent() < ZoomToFitLowest)
            break;
        // A smaller zoom gives more bars to a line: bars lose the clef and key they got
        // for starting a line before the breaking runs again.
        for (int i = 0; i < bars.Count(); ++i) {
            TNotationBar *bar = barAt(*this, i);
            if (bar->clefShown == bar->clefShownSaved && bar->keyShown == bar->keyShownSaved)
                continue;
            bar->clefShown = bar->clefShownSaved;
            bar->keyShown = bar->keyShownSaved;
            BarLayout(bar, i);
        }
        zoom = ZoomPercent() - ZoomToFitStep;
    }
}

void TNotationScore::GeometryPlace() const
{
    // Placing writes positions only, into a score its owner holds without const: a const
    // reader asking for positions sees the same score with them filled in.
    auto *score = const_cast<TNotationScore *>(this);
    int height = 0;
    int width = 0;
    score->LayoutGeometry(height, width, false);
}

void TNotationScore::SystemsContentComplete()
{
    // The placement does the same again (it also gives the ties that leave a line their
    // end), so a score laid out at once ends up as one placed later.
    if (bars.IsEmpty() || parts.IsEmpty())
        return;
    if (partNamesDraw)
        parts.LabelsNeeded();
    const int count = bars.Count();
    for (int i = 0; i < count; ++i) {
        // A bar not visited has what this wrote the last time.
        if (relayoutSparse && !relayoutVisit[size_t(i)]) {
            i = RelayoutVisitNext(relayoutVisit.data(), i, count) - 1;
            continue;
        }
        TNotationBar *bar = barAt(*this, i);
        bool tiesOut = false;
        for (int m = 0; m < bar->MeasureCount(); ++m) {
            TNotationMeasure *measure = bar->Measure(m);
            const bool repeats = writeChanged(measure->repeatLeft, bar->repeatLeft);
            if ((writeChanged(measure->repeatRight, bar->repeatRight) || repeats) && editMarksTrusted)
                EditMarkSet(measure);
            if (!barRestsDraw)
                writeChanged(measure->barRestDraw, false);
            if (measure->keySig.editMode != TNotationKeySigEditModeNS::KeySigEditNormal)
                measure->keySig.clef = measure->clefType;
            tiesOut = tiesOut || measure->tieOut;
        }
        if (!tiesOut)
            continue;
        for (int j = 0; j < parts.Count(); ++j) {
            TNotationPart *part = parts.Part(j);
            if (i + 1 < part->MeasureCount())
                part->MeasureAt(i)->TiesToNext(part->MeasureAt(i + 1), 0);
        }
    }
}

void TNotationScore::LayoutPrepare()
{
    SystemMarginsFitRows();

    const int count = bars.Count();
    if (barLineTypesAuto) {
        for (int i = 0; i < count; ++i) {
            // Of the bars of the last layout, one that is not visited and not the last
            // has the single bar line that layout gave it.
            if (relayoutSparse && !relayoutVisit[size_t(i)] && i < count - 1) {
                i = std::min(RelayoutVisitNext(relayoutVisit.data(), i, count), count - 1) - 1;
                continue;
            }
            TNotationBar *bar = barAt(*this, i);
            bool changed = false;
            if (i < count - 1)
                changed = writeChanged(bar->barLineType, TBarLineTypeNS::blSingle);
            else if (bar->barLineType != TBarLineTypeNS::blDouble)
                changed = writeChanged(bar->barLineType, TBarLineTypeNS::blDoubleThickRight);
            if (changed && editMarksTrusted)
                EditMarkBarSet(bar);
        }
    }
    if (systemLineAuto)
        systemLineDraw = parts.Count() >= 2;

    const int partCount = parts.Count();
    // Of the bars of the last layout, those before the first marked one copy what they
    // copied then; after the last marked one, the first bar that copies nothing new ends
    // the copying.
    const int from = relayoutSparse ? relayoutMarkFirst : 0;
    for (int i = from; i < count; ++i) {
        TNotationBar *bar = barAt(*this, i);
        const TNotationBar *previousBar = i > 0 ? barAt(*this, i - 1) : nullptr;
        bool passedOn = false;
        // A relayout of what changed keeps the place of the bars it leaves as they are.
        if (!layoutKeepDeferred)
            writeChanged(bar->x, 0);
        // What a marked edit changes here reaches the later bars and measures that copy it:
        // a copy that changes a value marks what it wrote to.
        bool barChanged = false;
        if (bar->timeSigCopyPrev) {
            barChanged = writeChanged(bar->beatGrouping, previousBar ? previousBar->beatGrouping : defaultBeatGrouping);
            barChanged = writeChanged(bar->beamGrouping, previousBar ? previousBar->beamGrouping : defaultBeamGrouping)
                         || barChanged;
            barChanged = writeChanged(bar->meterCode, previousBar ? previousBar->meterCode : defaultMeter) || barChanged;
        }
        bool showClef = clefDraw && i == 0;
        bool showKey = keySigDraw && i == 0;
        bool showTime = timeSigDraw && i == 0;
        for (int j = 0; j < partCount; ++j) {
            TNotationPart *part = parts.Part(j);
            if (i >= part->MeasureCount())
                continue;
            TNotationMeasure *m = part->MeasureAt(i);
            const TNotationMeasure *g = i > 0 ? part->MeasureAt(i - 1) : nullptr;
            bool changed = false;
            if (m->spacingCopy) {
                changed = writeChanged(m->spaceAboveExtra, j == 0 ? systemMarginTop : measureMarginTop);
                changed = writeChanged(m->spaceBelowExtra, j == partCount - 1 ? systemMarginBottom : measureMarginBottom)
                          || changed;
                changed = writeChanged(m->minimumAbove, minimumAboveDefault) || changed;
                changed = writeChanged(m->minimumBelow, minimumBelowDefault) || changed;
            }
            if (m->clefCopyPrev) {
                changed = writeChanged(m->clefType, g ? g->clefType : part->clefType) || changed;
                changed = writeChanged(m->clefShift, g ? g->clefShift : part->clefShift) || changed;
                if (!showClef && g)
                    showClef = m->clefType != g->clefType || m->clefShift != g->clefShift;
            } else {
                showClef = clefDraw;
            }
            if (m->keySigCopyPrev) {
                changed = writeChanged(m->keySigCount, g ? g->keySigCount : part->keySigCount) || changed;
                changed = writeChanged(m->keySigFlats, g ? g->keySigFlats : part->keySigFlats) || changed;
                if (!showKey && g)
                    showKey = m->keySigCount != g->keySigCount || m->keySigFlats != g->keySigFlats;
            } else {
                showKey = keySigDraw;
            }
            // The bar's meter comes with its groupings and its partial length.
            if (m->timeSigCopyBar)
                changed = m->MeterFromBar(*bar) || changed;
            if (!showTime && g)
                showTime = m->meterCode != g->meterCode;
            if (changed && editMarksTrusted)
                EditMarkSet(m);
            passedOn = passedOn || changed;
        }
        // A bar left as it is keeps what starting its line made it show; a change of its
        // own flags lays it out again (BarInputKey).
        if (!layoutKeepDeferred || bar->clefShownSaved != showClef || bar->keyShownSaved != showKey
            || bar->timeShownSaved != showTime) {
            barChanged = barChanged || layoutKeepDeferred;
            bar->clefShown = bar->clefShownSaved = showClef;
            bar->keyShown = bar->keyShownSaved = showKey;
            bar->timeShown = bar->timeShownSaved = showTime;
        }
        if (barChanged && editMarksTrusted)
            EditMarkBarSet(bar);
        passedOn = passedOn || barChanged;
        if (relayoutSparse) {
            if (passedOn)
                RelayoutVisitAround(i);
            else if (i > relayoutMarkLast)
                break;
        }
    }
}

void TNotationScore::LayoutSystems(int width)
{
    systems.Clear();
    barsWidth = 0;
    if (bars.IsEmpty() || parts.IsEmpty())
        return;

    bool names = false;
    int labelWidth = 0;
    SystemIndentsSet(names, labelWidth);

    BarsLayout(width);
    SystemsArrange(names, width, labelWidth);
    SystemsStack();
}

void TNotationScore::SystemsStack()
{
    const TNotationSymbol *previous = nullptr;
    for (int i = 0; i < systems.Count(); ++i) {
        TNotationSystem *system = System(i);
        system->y = 0;
        system->PlaceBelow(previous, 0);
        previous = system;
    }
    systems.BoundsUpdate(false);
    SystemsStackRecord();
}

void TNotationScore::SystemsStackRecord()
{
    const int count = systems.Count();
    stackedSystems.resize(size_t(count));
    stackedRects.resize(size_t(count));
    for (int i = 0; i < count; ++i) {
        const TNotationSymbol *system = systems.At(i);
        stackedSystems[size_t(i)] = system;
        stackedRects[size_t(i)] = system->bounds.Translated(system->x, system->y);
    }
}

bool TNotationScore::SystemsStacked() const
{
    const int count = systems.Count();
    if (size_t(count) != stackedSystems.size())
        return false;
    for (int i = 0; i < count; ++i) {
        if (systems.At(i) != stackedSystems[size_t(i)])
            return false;
    }
    return true;
}

void TNotationScore::SystemsStackKept(const std::vector<char> &inPlace)
{
    // A system stands below the one before by their bounds alone: where both are as the
    // last stacking left them, the system moves by what the one before moved. Only the
    // others are placed and read.
    const int count = systems.Count();
    int moved = 0;
    for (int i = 0; i < count; ++i) {
        TNotationSymbol *system = systems.At(i);
        if (inPlace[size_t(i)] && (i == 0 || inPlace[size_t(i) - 1])) {
            if (moved != 0) {
                system->y += moved;
                stackedRects[size_t(i)].Translate(0, moved);
            }
            continue;
        }
        const int before = system->y;
        system->y = 0;
        system->PlaceBelow(i > 0 ? systems.At(i - 1) : nullptr, 0);
        moved = inPlace[size_t(i)] ? system->y - before : 0;
        stackedSystems[size_t(i)] = system;
        stackedRects[size_t(i)] = system->bounds.Translated(system->x, system->y);
    }
    systems.bounds = {};
    for (const TNotationRect &rect : stackedRects)
        systems.BoundsAdd(rect);
}

void TNotationScore::SystemIndentsSet(bool &names, int &labelWidth)
{
    firstSystemIndent = systemLineDraw ? 1 : 0;
    if (bracesDraw && parts.AnyHasBrace())
        firstSystemIndent += BracesWidth;
    systemIndent = firstSystemIndent;

    labelWidth = std::max(parts.LabelWidth(scaleFactor), rowEditorsWidth(*this));
    if (labelWidth > 0)
        labelWidth += LabelGap;
    firstSystemIndent += labelWidth;

    names = false;
    if (partNamesDraw && parts.NamesShown()) {
        parts.BoundsUpdate(true);
        firstSystemIndent -= parts.bounds.x1;
        names = true;
    }

    firstSystemIndent += leftMarginExtra;
    if (barSpacing > 0)
        systemIndent = firstSystemIndent;
    indentNames = names;
    indentLabelWidth = labelWidth;
}

int TNotationScore::PreferredHeight() const
{
    GeometryEnsure();
    const int height = systems.IsEmpty() ? 0 : unitsToPixels(*this, systems.bounds.Height());
    return pageMargin * 2 + height + 2;
}

int TNotationScore::PreferredWidth() const
{
    GeometryEnsure();
    qint64 w = barsWidth;
    if (minimumStretch > 0)
        w += qint64(minimumStretch) * (barsWidth - firstSystemIndent) / 100;
    if (justified == TNotationJustifyNS::JustifyMulti) {
        w = qint64(viewportWidth * unitsPerPixel(*this));
        for (int i = 0; i < systems.Count(); ++i) {
            const TNotationSystem *system = System(i);
            const int right = system->x + system->bounds.x2;
            qCDebug(lcNotationScore) << "PreferredWidth: w" << w << "system" << i << right;
            w = std::max<qint64>(w, right);
        }
    }
    return pageMargin * 2 + unitsToPixels(*this, double(w)) + 2;
}

TNotationSystem *TNotationScore::System(int n) const
{
    GeometryEnsure();
    if (n < 0 || n >= systems.Count())
        return nullptr;
    return static_cast<TNotationSystem *>(systems.At(n));
}

int TNotationScore::SystemBottom(int n, bool pixels) const
{
    GeometryEnsure();
    const TNotationSystem *system = System(n < 0 ? systems.Count() - 1 : n);
    if (!system)
        return 0;
    return pixels ? UnitsToPixels(system->Bottom()) : system->Bottom();
}

void TNotationScore::SystemJustify(TNotationSystem *system, int extra)
{
    if (!system)
        return;
    TNotationSpacingList columns;
    qint64 ticks = 0;
    for (int i = 0; i < system->BarCount(); ++i) {
        const TNotationBar *bar = system->BarAt(i);
        bar->SpacingColumnsCollect(columns);
        // The laid-out length covers a measure filled past its bar: the columns' shares
        // then still add up to no more than the extra width.
        ticks += std::max(bar->Length(), bar->laidOutLength);
    }
    QList<int> weights;
    QList<int> extras;
    for (int c = 0; c < columns.Count(); ++c) {
        weights.append(columns.Division(c)->duration);
        extras.append(columns.Division(c)->stretch);
    }
    notationStretchShare(weights, extras, ticks, extra, proportionalStretch);
    for (int c = 0; c < columns.Count(); ++c)
        columns.Division(c)->stretch = extras.at(c);
    for (int i = 0; i < system->BarCount(); ++i)
        system->BarAt(i)->ColumnsPlace();
}

void TNotationScore::SystemsArrange(bool names, int width, int labelWidth)
{
    const int count = bars.Count();
    qint64 total = firstSystemIndent;
    for (int i = 0; i < count; ++i)
        total += barWidth(barAt(*this, i));
    barsWidth = int(std::min<qint64>(total, TNotationBar::LayoutMaxX));

    if (justified == TNotationJustifyNS::JustifyMulti) {
        if (barSpacing <= 0)
            SystemsBreakToWidth(names, width);
        else
            SystemsBreakFixed(names, width);
    } else {
        TNotationLinePlan line;
        line.count = count;
        line.names = names;
        systemsPlan(*this, {line});
        if (justified != TNotationJustifyNS::JustifySingleNone || minimumStretch != 0) {
            const qint64 extra = minimumStretch > 0 ? qint64(minimumStretch) * (barsWidth - firstSystemIndent) / 100
                                                    : qint64(width) - barsWidth;
            if (extra > 0) {
                const int amount = int(std::min<qint64>(extra, TNotationBar::LayoutMaxX));
                switch (justified) {
                case TNotationJustifyNS::JustifySingleMiddle:
                    ExtraWidthDistribute(System(0), amount);
                    break;
                case TNotationJustifyNS::JustifySingle:
                    SystemJustify(System(0), amount);
                    break;
                default:
                    barAt(*this, count - 1)->ClosingColumnsShift(amount);
                    break;
                }
            }
        }
    }

    for (int i = 0; i < count; ++i)
        barAt(*this, i)->WidthFinish(barRestsDraw);

    int firstBar = 0;
    for (int i = 0; i < systems.Count(); ++i) {
        TNotationSystem *system = System(i);
        const int indent = i == 0 || partNamesOnAllSystems ? firstSystemIndent : systemIndent;
        system->Layout(this, parts, indent, firstBar, labelWidth);
        firstBar += system->BarCount();
    }
}

void TNotationScore::SystemsBreakFixed(bool names, int width)
{
    TScoreLineBreaker breaker(*this);
    breaker.names = names;
    systemsPlan(*this, breaker.BreakFixed(width));
}

void TNotationScore::SystemsBreakToWidth(bool names, int width)
{
    TScoreLineBreaker breaker(*this);
    breaker.names = names;
    int target = width;
    systemsPlan(*this, breaker.BreakToWidth(width, target));
    breakTarget = target;
    if (evenOutLastSystem && systems.Count() >= 2)
        LastSystemFill(width);
    for (int i = 0; i < systems.Count(); ++i) {
        TNotationSystem *system = System(i);
        int lineWidth = i == 0 || partNamesOnAllSystems ? firstSystemIndent : systemIndent;
        for (int b = 0; b < system->BarCount(); ++b)
            lineWidth += barWidth(system->BarAt(b));
        if (system->BarCount() != 1 || lineWidth < target)
            SystemJustify(system, target - lineWidth);
    }
}

int TNotationScore::SystemTop(int n, bool pixels) const
{
    GeometryEnsure();
    const TNotationSystem *system = System(n < 0 ? systems.Count() - 1 : n);
    if (!system)
        return 0;
    return pixels ? UnitsToPixels(system->Top()) : system->Top();
}
