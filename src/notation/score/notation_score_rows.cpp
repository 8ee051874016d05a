#include "notation/model/notation_score.h"

#include "notation/bar/notation_bar.h"
#include "notation/bar/widgets/notation_bar_widget_sizes.h"
#include "notation/score/notation_score_row_gap_p.h"

#include <QtWidgets/QWidget>

using namespace TNotationBarWidgetTypeNS;

namespace {

// Height, minimum width and alignment of the chord-symbol and figured-bass rows the
// score inserts of its own accord.
constexpr int ChordRowHeightAbove = 24;
constexpr int ChordRowHeightBelow = 28;
constexpr int ChordRowMinWidth = 20;

// The rows of a side taken together: each row's effective height plus the gap.
int rowsExtent(const QList<TNotationWidgetRow> &rows)
{
    int total = 0;
    for (const TNotationWidgetRow &row : rows)
        total += row.EffectiveHeight() + RowGap;
    return total;
}

TNotationWidgetRow rowRecord(int widgetType, int height, int minWidth, int noteAlign)
{
    TNotationWidgetRow record;
    record.widgetType = TNotationBarWidgetType(widgetType);
    record.height = height;
    record.minWidth = minWidth;
    record.noteAlign = noteAlign;
    return record;
}

QList<TNotationWidgetRow> &rowsOf(TNotationScore &score, bool above)
{
    return above ? score.rowsAbove : score.rowsBelow;
}

} // namespace

int TNotationScore::RowIndexOf(bool above, int type) const
{
    const QList<TNotationWidgetRow> &rows = above ? rowsAbove : rowsBelow;
    for (int n = 0; n < rows.size(); ++n) {
        if (rows.at(n).widgetType == type)
            return n;
    }
    return -1;
}

QWidget *TNotationScore::RowEditorFind(bool above, int type) const
{
    const int n = RowIndexOf(above, type);
    return n < 0 ? nullptr : Row(above, n).rowEditor;
}

QList<TNotationBarWidget *> TNotationScore::RowWidgets(bool above, int row) const
{
    QList<TNotationBarWidget *> list;
    for (int b = 0; b < BarCount(); ++b) {
        const TNotationBar *bar = BarAt(b);
        for (int i = 0; i < bar->WidgetCount(); ++i) {
            TNotationBarWidget *widget = bar->Widget(i);
            if (widget->above == above && widget->row == row)
                list.append(widget);
        }
    }
    return list;
}

QList<TNotationBarWidget *> TNotationScore::CurrentRowWidgets() const
{
    return RowWidgets(currentRowAbove, currentRow);
}

int TNotationScore::BarWidgetCountOf(bool above, int type) const
{
    int count = 0;
    for (int b = 0; b < BarCount(); ++b) {
        const TNotationBar *bar = BarAt(b);
        for (int i = 0; i < bar->WidgetCount(); ++i) {
            const TNotationBarWidget *widget = bar->Widget(i);
            if (widget->above == above && widget->WidgetType() == type)
                ++count;
        }
    }
    return count;
}

int TNotationScore::NextChordRowBelow(int n) const
{
    const int next = n + 1;
    if (next >= 0 && next < RowCount(false) && Row(false, next).widgetType == bwtChordSymbol)
        return next;
    return -1;
}

void TNotationScore::RowInsert(bool above, int n, int widgetType, int height, int minWidth, int noteAlign)
{
    QList<TNotationWidgetRow> &rows = rowsOf(*this, above);
    n = qBound(0, n, int(rows.size()));
    if (height == 0)
        height = barWidgetDefaultHeight(widgetType, EditorParent(), above, scaleFactor);
    rows.insert(n, rowRecord(widgetType, height, minWidth, noteAlign));
    for (int b = 0; b < BarCount(); ++b)
        BarAt(b)->RowInserted(above, n);
}

void TNotationScore::RowDelete(bool above, int n)
{
    if (n < 0 || n >= RowCount(above))
        return;
    RowRemove(above, n);
    for (int b = 0; b < BarCount(); ++b)
        BarAt(b)->RowDelete(above, n);
}

void TNotationScore::RowsOfTypeDelete(bool above, int type)
{
    for (int n = RowCount(above) - 1; n >= 0; --n) {
        if (Row(above, n).widgetType == type)
            RowDelete(above, n);
    }
}

void TNotationScore::RowWidgetSet(bool above, int n, QWidget *widget)
{
    if (n >= 0 && n < RowCount(above))
        Row(above, n).rowEditor = widget;
}

void TNotationScore::CurrentRowSet(bool above, int n)
{
    currentRowAbove = above;
    currentRow = n;
    deleteMode = false;
}

void TNotationScore::RowClear(bool above, int n)
{
    for (int b = 0; b < BarCount(); ++b)
        BarAt(b)->RowClear(above, n);
}

void TNotationScore::CurrentRowClear()
{
    RowClear(currentRowAbove, currentRow);
}

void TNotationScore::CurrentRowFill(int widgetType, int fillMode)
{
    if (currentRow < 0 || currentRow >= RowCount(currentRowAbove))
        return;
    for (int b = 0; b < BarCount(); ++b)
        BarAt(b)->RowFill(currentRowAbove, currentRow, widgetType, fillMode, b);
    EditorsUpdate();
}

int TNotationScore::LabelRowEnsure(bool above, int noteAlign)
{
    int n = RowIndexOf(above, bwtLabel);
    if (n >= 0) {
        Row(above, n).noteAlign = noteAlign;
    } else {
        n = RowCount(above);
        RowInsert(above, n, bwtLabel, 0, 0, noteAlign);
    }
    CurrentRowSet(above, n);
    return n;
}

int TNotationScore::ChordRowEnsure(bool above)
{
    int n = RowIndexOf(above, bwtChordSymbol);
    if (n >= 0)
        return n;
    n = above ? 0 : RowIndexOf(false, bwtLabelFiguredBass) + 1;
    RowInsert(above, n, bwtChordSymbol, above ? ChordRowHeightAbove : ChordRowHeightBelow, ChordRowMinWidth,
              TNotationAlignNS::AlignCenter);
    return n;
}

int TNotationScore::ChordRowSelect(bool above)
{
    const int n = ChordRowEnsure(above);
    CurrentRowSet(above, n);
    return n;
}

int TNotationScore::ChordRowBelowEnsure(int n)
{
    if (NextChordRowBelow(n) < 0)
        RowInsert(false, n + 1, bwtChordSymbol, ChordRowHeightBelow, ChordRowMinWidth, TNotationAlignNS::AlignCenter);
    return n + 1;
}

int TNotationScore::FiguredBassRowEnsure()
{
    const int n = RowIndexOf(false, bwtLabelFiguredBass);
    if (n >= 0)
        return n;
    RowInsert(false, 0, bwtLabelFiguredBass, ChordRowHeightBelow, ChordRowMinWidth, TNotationAlignNS::AlignCenter);
    return 0;
}

int TNotationScore::RowTop(bool above, int row) const
{
    int top = above ? rowsAboveOrigin : rowsBelowOrigin;
    const QList<TNotationWidgetRow> &rows = above ? rowsAbove : rowsBelow;
    for (int n = 0; n < rows.size(); ++n) {
        // Above, the outer rows stand over this one; below, the inner rows do.
        if (above ? n > row : n < row)
            top += rows.at(n).EffectiveHeight() + RowGap;
    }
    return top;
}

void TNotationScore::RowOriginsSet(int top, int bottom)
{
    rowsAboveOrigin = top + 1;
    int extent = rowsExtent(rowsBelow);
    // No gap after the last row.
    if (extent > 0)
        extent -= RowGap;
    rowsBelowOrigin = bottom - extent;
}

void TNotationScore::RowStore(bool above, int n, int widgetType, int height, int minWidth, int noteAlign)
{
    QList<TNotationWidgetRow> &rows = rowsOf(*this, above);
    if (n >= 0 && n < rows.size())
        rows[n] = rowRecord(widgetType, height, minWidth, noteAlign);
    else if (n == rows.size())
        rows.append(rowRecord(widgetType, height, minWidth, noteAlign));
}

void TNotationScore::RowMeasuredHeightSet(bool above, int n, int height)
{
    if (n >= 0 && n < RowCount(above))
        Row(above, n).editorHeight = height;
}

void TNotationScore::RowMoveTo(bool above, int from, int to)
{
    QList<TNotationWidgetRow> &rows = rowsOf(*this, above);
    if (from < 0 || from >= rows.size() || to < 0 || to >= rows.size())
        return;
    rows.move(from, to);
}

void TNotationScore::RowRemove(bool above, int n)
{
    QList<TNotationWidgetRow> &rows = rowsOf(*this, above);
    if (n < 0 || n >= rows.size())
        return;
    if (QWidget *editor = rows.at(n).rowEditor) {
        // The editor may be handling the event that led here.
        editor->hide();
        editor->deleteLater();
    }
    rows.removeAt(n);
}

void TNotationScore::RowsClear()
{
    for (int n = RowCount(true) - 1; n >= 0; --n)
        RowRemove(true, n);
    for (int n = RowCount(false) - 1; n >= 0; --n)
        RowRemove(false, n);
    rowsAboveOrigin = 0;
}

void TNotationScore::RowEditorsPlace(int x)
{
    const double factor = ZoomPercent() * scaleFactor / 100.0;
    for (bool above : {true, false}) {
        for (int n = 0; n < RowCount(above); ++n) {
            const TNotationWidgetRow &row = Row(above, n);
            if (!row.rowEditor)
                continue;
            const int editorUnits = factor > 0 ? int(row.rowEditor->height() / factor) : 0;
            const int y = RowTop(above, n) + (row.EffectiveHeight() - editorUnits) / 2;
            row.rowEditor->move(int(x * factor), int(y * factor));
        }
    }
}

void TNotationScore::SystemMarginsFitRows()
{
    systemMarginTop = std::max(systemMarginTop, rowsExtent(rowsAbove) + 10);
    systemMarginBottom = std::max(systemMarginBottom, rowsExtent(rowsBelow) + 10);
}
