/*
 * Keeps one bar's widgets in order, works out its length from the meter and passes drawing and
 * playback on to its measures and bar line. The row and bulk operations edit widgets in place or
 * take them out, then put them back in sorted order, because the place of a widget depends on its
 * offset, side and row. Lengths are in ticks and come from the meter code unless an irregular
 * length is set. Filling a row by notes or beats reads the columns and length left by the last
 * layout, so it has to run after one. The link to the system is kept here too and is undone when
 * the bar is destroyed.
 */
#include "notation/bar/notation_bar.h"

#include "content/music/time_sig.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_ticks.h"
#include "notation/part/notation_part.h"
#include "notation/part/notation_part_list.h"
#include "sound/midi/midi_play_parts.h"
#include "notation/system/notation_system.h"

#include <algorithm>

namespace {

// Lengths and beats of a bar without time signature are those of 4/4.
int meterCodeForLength(int code)
{
    // Without this mapping the meter helpers would be asked about a code that has no beats of its
    // own. The stored code stays as it is; just the calculations see 8.
    return code == TTimeSigNS::tsNone ? 8 : code;
}

} // namespace

TNotationBar::TNotationBar()
{
    barLine.bar = this;
}

TNotationBar::~TNotationBar()
{
    // Takes the bar out of its system's list while the bar is still whole, so the system keeps no
    // pointer to a destroyed bar.
    SystemSet(nullptr);
    // The measures belong to their parts; the bar line, widgets and columns are members.
    barLine.bar = nullptr;
}

// Layout results, show flags and the system link are not copied, so the receiving bar needs a
// layout of its own.
void TNotationBar::Assign(const TNotationBar &source, bool withWidgets)
{
    barLineType = source.barLineType;
    beamGrouping = source.beamGrouping;
    beatGrouping = source.beatGrouping;
    irregularBarLength = source.irregularBarLength;
    timeSigCopyPrev = source.timeSigCopyPrev;
    meterCode = source.meterCode;
    if (!withWidgets)
        return;
    for (int i = 0; i < source.WidgetCount(); ++i) {
        // A clone that comes back null is skipped, so the copy can hold fewer widgets than the
        // source.
        if (TNotationBarWidget *copy = source.Widget(i)->Clone())
            widgets.Append(copy);
    }
}

void TNotationBar::BackgroundDraw(TCanvas *canvas, int dx, int dy)
{
    TNotationSymbol::BackgroundDraw(canvas, dx, dy);
    // Measures and the bar line are placed relative to the bar, so they get its position added,
    // whereas the inherited call above gets the plain offset.
    BackgroundDrawItems(canvas, dx + x, dy + y);
    barLine.BackgroundDraw(canvas, dx + x, dy + y);
}

void TNotationBar::BarLineExtent(int &top, int &bottom) const
{
    top = barLine.top;
    bottom = barLine.bottom;
}

void TNotationBar::BarLineExtentSet(int top, int bottom)
{
    barLine.top = top;
    barLine.bottom = bottom;
    // The bounds depend on the new extent, and BarLineWidth reads them, so they are refreshed
    // here.
    barLine.BoundsUpdate(false);
}

int TNotationBar::BarLineWidth() const
{
    return barLine.bounds.Width();
}

int TNotationBar::BarLineX() const
{
    return barLine.x;
}

void TNotationBar::ChordWidgetsClear(bool above)
{
    for (int i = 0; i < WidgetCount(); ++i) {
        TNotationBarWidget *widget = Widget(i);
        if (widget->WidgetType() == TNotationBarWidgetTypeNS::bwtChordSymbol && widget->above == above)
            widget->Clear();
    }
}

// The caller owns the new bar, which belongs to no system yet.
TNotationBar *TNotationBar::Clone(bool withWidgets) const
{
    auto *bar = new TNotationBar;
    bar->Assign(*this, withWidgets);
    return bar;
}

void TNotationBar::ColorSet(const QColor &colour)
{
    TNotationSymbolRefList::ColorSet(colour);
}

int TNotationBar::ContentLength(bool withOwnLength) const
{
    // With an own length of 100 and voices ending at 80 and 120 the result is 120. Without the own
    // length the start is 0, which is also the result for a bar with no measures.
    int length = withOwnLength ? Length() : 0;
    for (int i = 0; i < MeasureCount(); ++i)
        length = std::max(length, Measure(i)->VoicesEndOffset());
    return length;
}

void TNotationBar::Draw(TCanvas *canvas, int dx, int dy)
{
    DrawItems(canvas, dx + x, dy + y);
    barLine.Draw(canvas, dx + x, dy + y);
}

bool TNotationBar::HasFigureEntry() const
{
    for (int i = 0; i < WidgetCount(); ++i) {
        if (Widget(i)->FigureEntryOpen())
            return true;
    }
    return false;
}

bool TNotationBar::HasFigureIsAnswer() const
{
    for (int i = 0; i < WidgetCount(); ++i) {
        if (Widget(i)->FigureIsAnswer())
            return true;
    }
    return false;
}

bool TNotationBar::HasFigureKeySettings() const
{
    for (int i = 0; i < WidgetCount(); ++i) {
        if (Widget(i)->FigureKeyHasSettings())
            return true;
    }
    return false;
}

int TNotationBar::Length() const
{
    // An irregular length replaces the meter's length whether it is shorter or longer; 0 stands
    // for none.
    return irregularBarLength != 0 ? irregularBarLength : MeterLength();
}

TNotationMeasure *TNotationBar::Measure(int n) const
{
    return static_cast<TNotationMeasure *>(At(n));
}

void TNotationBar::MeasuresOriginSet()
{
    for (int i = 0; i < MeasureCount(); ++i)
        Measure(i)->DivisionsBarXSet(x);
}

int TNotationBar::MeterBeats() const
{
    return meterBeats(meterCodeForLength(meterCode));
}

int TNotationBar::MeterBeatTicks() const
{
    // A beat unit of 4 gives a quarter of a whole note's ticks, a unit of 8 an eighth.
    return NotationWholeTicks / MeterBeatUnit();
}

int TNotationBar::MeterBeatUnit() const
{
    return meterBeatUnit(meterCodeForLength(meterCode));
}

int TNotationBar::MeterLength() const
{
    return meterBarTicks(meterCodeForLength(meterCode));
}

void TNotationBar::PlayNotesAppend(TMidiPlayParts &playParts, const TNotationPartList &parts)
{
    // Measures and parts are paired by index, so the smaller count keeps both lookups in range
    // when they differ.
    const int count = std::min(MeasureCount(), parts.Count());
    for (int i = 0; i < count; ++i)
        Measure(i)->PlayPartsAppend(playParts, *parts.Part(i), i + 1);
    // Runs once, after the parts of every paired measure have been appended.
    playParts.applyChannels();
}

void TNotationBar::RowClear(bool above, int row)
{
    // Goes backwards because a deletion moves the later widgets down one index, and a forward loop
    // would skip the next one.
    for (int i = WidgetCount() - 1; i >= 0; --i) {
        const TNotationBarWidget *widget = Widget(i);
        if (widget->above == above && widget->row == row)
            WidgetDelete(i);
    }
}

void TNotationBar::RowDelete(bool above, int row)
{
    // The row is emptied before the outer rows close up. Deleting row 1 of rows 0, 1 and 2 removes
    // its widgets and turns row 2 into row 1; in the other order both would share row 1.
    RowClear(above, row);
    for (int i = 0; i < WidgetCount(); ++i) {
        TNotationBarWidget *widget = Widget(i);
        if (widget->above == above && widget->row > row)
            --widget->row;
    }
    WidgetsSort();
}

void TNotationBar::RowInsert(bool above, int row)
{
    for (int i = 0; i < WidgetCount(); ++i) {
        TNotationBarWidget *widget = Widget(i);
        // The row itself moves out as well, which leaves it empty: inserting at 1 turns rows 1 and
        // 2 into 2 and 3.
        if (widget->above == above && widget->row >= row)
            ++widget->row;
    }
    WidgetsSort();
}

void TNotationBar::RowMove(bool above, int from, int to)
{
    if (from == to)
        return;
    for (int i = 0; i < WidgetCount(); ++i) {
        TNotationBarWidget *widget = Widget(i);
        if (widget->above != above)
            continue;
        // One branch at most applies to a widget, so none is moved twice. Moving row 1 to 3 turns
        // 1, 2, 3 into 3, 1, 2; moving row 3 to 1 turns 1, 2, 3 into 2, 3, 1.
        if (widget->row == from)
            widget->row = to;
        else if (from < to && widget->row > from && widget->row <= to)
            --widget->row;
        else if (from > to && widget->row >= to && widget->row < from)
            ++widget->row;
    }
    WidgetsSort();
}

void TNotationBar::SystemSet(TNotationSystem *value)
{
    if (value == system)
        return;
    if (system) {
        // Unlinked first, so that the old system leaves the link to this call.
        TNotationSystem *previous = system;
        // Should BarRemove call SystemSet(nullptr) in turn, the equality test at the top ends that
        // call at once.
        system = nullptr;
        previous->BarRemove(this);
    }
    // Sets just the bar's side of the link; the bar is not added to the new system's list here.
    system = value;
}

TNotationBarWidget *TNotationBar::Widget(int n) const
{
    return static_cast<TNotationBarWidget *>(widgets.At(n));
}

void TNotationBar::WidgetDelete(int n)
{
    widgets.Delete(n);
}

TNotationBarWidget *TNotationBar::WidgetFind(int offset, bool above, int row) const
{
    const int n = WidgetIndexOf(offset, above, row);
    return n < 0 ? nullptr : Widget(n);
}

int TNotationBar::WidgetIndex(const TNotationBarWidget *widget) const
{
    return widgets.IndexOf(widget);
}

int TNotationBar::WidgetIndexOf(int offset, bool above, int row) const
{
    for (int i = 0; i < WidgetCount(); ++i) {
        const TNotationBarWidget *widget = Widget(i);
        if (widget->offset == offset && widget->above == above && widget->row == row)
            return i;
    }
    return -1;
}

void TNotationBar::WidgetIndexRange(int offset, bool above, int type, int &first, int &second) const
{
    first = -1;
    second = -1;
    for (int i = 0; i < WidgetCount(); ++i) {
        const TNotationBarWidget *widget = Widget(i);
        if (widget->offset != offset || widget->above != above || widget->WidgetType() != type)
            continue;
        if (first < 0) {
            first = i;
        } else {
            second = i;
            return;
        }
    }
}

int TNotationBar::WidgetInsert(TNotationBarWidget *widget)
{
    int n = 0;
    // Passing equal widgets too keeps them in the order of insertion.
    while (n < WidgetCount() && barWidgetCompare(Widget(n), widget) <= 0)
        ++n;
    widgets.Insert(n, widget);
    return n;
}

void TNotationBar::WidgetsAdd(bool above, int row, int type, int mode, int barIndex)
{
    // The offsets are fixed before the first insertion, so new widgets do not affect the choice of
    // places.
    const QList<int> offsets = WidgetsAddOffsets(above, row, mode);
    for (int offset : offsets) {
        TNotationBarWidget *widget = barWidgetCreate(type);
        // The type is the same for all offsets, so a type that gives no widget ends the fill.
        if (!widget)
            return;
        widget->above = above;
        widget->row = row;
        widget->offset = offset;
        widget->barIndex = barIndex;
        // Inserted last, since the sorted place depends on the fields set above.
        WidgetInsert(widget);
    }
}

QList<int> TNotationBar::WidgetsAddOffsets(bool above, int row, int mode) const
{
    using namespace TNotationRowFillModeNS;
    QList<int> candidates;
    switch (mode) {
    case AllNotes:
    case AllNotesAndRests:
        for (int i = 0; i < DivisionCount(); ++i) {
            const TNotationDivision *column = Division(i);
            if (mode == AllNotes ? column->HasNotes() : column->HasContent())
                candidates.append(column->offset);
        }
        // A bar without any content still gets one place, at its start.
        if (mode == AllNotesAndRests && candidates.isEmpty())
            candidates.append(0);
        break;
    case BetweenNotes: {
        const TNotationDivision *previous = nullptr;
        for (int i = 0; i < DivisionCount(); ++i) {
            const TNotationDivision *column = Division(i);
            if (!column->HasNotes()) {
                // A column without notes breaks the pair, so no midpoint is taken across it.
                previous = nullptr;
                continue;
            }
            // Note columns at 0 and 480 give 240. Columns sharing an offset have no gap and give
            // nothing, and the sum is taken in 64 bits so that large offsets cannot overflow.
            if (previous && previous->offset < column->offset)
                candidates.append(int((qint64(previous->offset) + column->offset) / 2));
            previous = column;
        }
        break;
    }
    case EachBeat:
    case EachBeatAndSubdivision: {
        const int step = mode == EachBeat ? MeterBeatTicks() : MeterBeatTicks() / 2;
        // A step of 0 would keep the loop below from ending.
        if (step <= 0)
            break;
        // The end is excluded: three beats of length give offsets at 0, 1 and 2 beats. A bar never
        // laid out has length 0 and gives none.
        for (qint64 offset = 0; offset < laidOutLength; offset += step)
            candidates.append(int(offset));
        break;
    }
    case BarStart:
        candidates.append(0);
        break;
    default:
        break;
    }
    // A place is filled once: skip places already taken and repeated candidates.
    QList<int> offsets;
    for (int offset : std::as_const(candidates)) {
        if (WidgetIndexOf(offset, above, row) < 0 && !offsets.contains(offset))
            offsets.append(offset);
    }
    return offsets;
}

void TNotationBar::WidgetsClear()
{
    widgets.Clear();
}

void TNotationBar::WidgetsMoveTo(TNotationBar &other, int from)
{
    int i = 0;
    while (i < WidgetCount()) {
        if (Widget(i)->offset < from) {
            ++i;
            continue;
        }
        // The next widget slides into index i, so i is not advanced here.
        TNotationBarWidget *widget = WidgetTake(i);
        // Rebased before the insertion, which sorts by offset: with from at 960, a widget at 1200
        // lands at 240 in the other bar, while one at 480 stays.
        widget->offset -= from;
        other.WidgetInsert(widget);
    }
}

void TNotationBar::WidgetsSort()
{
    QList<TNotationBarWidget *> items;
    // Widgets are taken out rather than deleted, so the same objects go back in below and pointers
    // to them stay valid.
    while (WidgetCount() > 0)
        items.append(WidgetTake(0));
    std::stable_sort(items.begin(), items.end(), [](const TNotationBarWidget *a, const TNotationBarWidget *b) {
        return barWidgetCompare(a, b) < 0;
    });
    for (TNotationBarWidget *widget : std::as_const(items))
        widgets.Append(widget);
}

void TNotationBar::WidgetsTakeFrom(TNotationBar &other, int shift)
{
    // Needs a bar other than this one, as it runs until other has no widgets left. With a shift of
    // 960, a widget at 240 arrives at 1200.
    while (other.WidgetCount() > 0) {
        TNotationBarWidget *widget = other.WidgetTake(0);
        widget->offset += shift;
        WidgetInsert(widget);
    }
}

TNotationBarWidget *TNotationBar::WidgetTake(int n)
{
    return static_cast<TNotationBarWidget *>(widgets.TakeAt(n));
}
