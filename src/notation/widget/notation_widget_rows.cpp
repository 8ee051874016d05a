// The notation widget's operations on bar-widget rows: delete mode, chord selection,
// removing empty rows, locking and enabling rows, and moving a row.

#include "notation/widget/notation_widget.h"

#include "notation/bar/notation_bar.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/delegates/notation_edit_text.h"

#include <QtCore/QEvent>
#include <QtWidgets/QStyle>

using namespace TNotationBarWidgetTypeNS;
using namespace TNotationMouseModeNS;

namespace {

// Widgets of one kind at one bar offset belong together (a chord and its pivot partner).
bool samePosition(const TNotationBarWidget *a, const TNotationBarWidget *b)
{
    return a->barIndex == b->barIndex && a->offset == b->offset;
}

bool rowHoldsChords(const TNotationScore &score, bool above, int row)
{
    return row >= 0 && row < score.RowCount(above) && score.Row(above, row).widgetType == bwtChordSymbol;
}

} // namespace

void TNotation::BarChordSelect(int bar, int offset, bool above, int row, bool scroll)
{
    TNotationBarChord *chord = TNotationScore::BarChordSelect(bar, offset, above, row);
    // Nothing is chosen while MIDI plays.
    if (scroll && chord && chord->editor)
        EnsureVisible(chord->EditorGeometry(), 50, 50);
}

void TNotation::BarChordsLock()
{
    for (TNotationBarChord *chord : BarChordList(false, -1)) {
        chord->EditableSet(false);
        chord->answerPending = false;
    }
}

void TNotation::DeleteModeSet(bool on)
{
    deleteMode = on;
    for (TNotationBarWidget *widget : DeleteModeWidgets()) {
        QWidget *editor = widget->editor;
        if (!editor)
            continue;
        const int type = widget->WidgetType();
        if (type == bwtChordSymbol)
            editor->setAttribute(Qt::WA_TransparentForMouseEvents, !on);
        else if (type == bwtLabelFiguredBass)
            editor->setAttribute(Qt::WA_TransparentForMouseEvents, !on && widget->editable);
        editor->setProperty(type == bwtLabelFiguredBass ? "deletableHover" : "deletable", on);
        editor->style()->unpolish(editor);
        editor->style()->polish(editor);
        if (on)
            editor->installEventFilter(this);
        else
            editor->removeEventFilter(this);
    }
}

QList<TNotationBarWidget *> TNotation::DeleteModeWidgets() const
{
    if (mouseMode != EditingFiguredChords)
        return CurrentRowWidgets();
    QList<TNotationBarWidget *> widgets;
    for (int n = 0; n < RowCount(false); ++n) {
        for (TNotationBarWidget *widget : RowWidgets(false, n)) {
            if (widget->WidgetType() == bwtChordSymbol)
                widgets.append(widget);
        }
    }
    return widgets;
}

bool TNotation::EditorDeletePress(QObject *watched, QEvent *event)
{
    if (!deleteMode || event->type() != QEvent::MouseButtonPress)
        return false;
    TNotationBarWidget *widget = BarWidgetOfEditor(watched);
    if (!widget)
        return false;
    for (int b = 0; b < BarCount(); ++b) {
        TNotationBar *bar = BarAt(b);
        const int index = bar->WidgetIndex(widget);
        if (index < 0)
            continue;
        auto *chord = mouseMode == EditingFiguredChords && widget->WidgetType() == bwtChordSymbol
                          ? static_cast<TNotationBarChord *>(widget)
                          : nullptr;
        if (chord)
            emit BarChordPreDelete(chord);
        bar->WidgetDelete(index);
        if (chord)
            emit BarChordPostDelete();
        Relayout();
        return true;
    }
    return false;
}

void TNotation::EmptyChordRowsDelete()
{
    for (const bool above : {true, false}) {
        for (int n = RowCount(above) - 1; n >= 0; --n) {
            if (Row(above, n).widgetType != bwtChordSymbol)
                continue;
            const QList<TNotationBarWidget *> widgets = RowWidgets(above, n);
            const bool empty = std::all_of(widgets.cbegin(), widgets.cend(),
                                           [](const TNotationBarWidget *widget) { return widget->Text().isEmpty(); });
            if (empty)
                RowDelete(above, n);
        }
    }
}

void TNotation::EmptyLabelRowsDelete()
{
    for (const bool above : {true, false}) {
        for (int n = RowCount(above) - 1; n >= 0; --n) {
            const int type = Row(above, n).widgetType;
            if ((type != bwtLabel && type != bwtLabelFiguredBass) || !RowWidgets(above, n).isEmpty())
                continue;
            RowDelete(above, n);
            if (textTool)
                textTool->RowForget(above);
        }
    }
}

void TNotation::RowEnable(bool above, int widgetType, bool enabled, bool keepFirst)
{
    const int row = RowIndexOf(above, widgetType);
    if (row < 0)
        return;
    const bool chords = widgetType == bwtChordSymbol;
    if (chords && !above) {
        // Below the staves the chords of all rows at one place go together.
        const QList<TNotationBarChord *> list = BarChordList(false, -1);
        int position = -1;
        for (int i = 0; i < list.size(); ++i) {
            if (i == 0 || !samePosition(list.at(i - 1), list.at(i)))
                ++position;
            list.at(i)->EnabledSet(enabled || (keepFirst && position == 0));
        }
        return;
    }
    const QList<TNotationBarWidget *> widgets = RowWidgets(above, row);
    for (int i = 0; i < widgets.size(); ++i)
        widgets.at(i)->EnabledSet(enabled || (chords && keepFirst && i == 0));
}

int TNotation::RowMove(bool above, int row, bool up)
{
    const int count = RowCount(above);
    int target = up ? row - 1 : row + 1;
    // A row can only move within its side: the first row not up, the last not down.
    if (row < 0 || row >= count || target < 0 || target >= count)
        return row;
    if (!above && rowHoldsChords(*this, false, target)) {
        // A pair of chord rows is passed as one.
        if (!up)
            target = rowHoldsChords(*this, false, target + 1) ? row + 2 : row + 1;
        else if (target > 0 && rowHoldsChords(*this, false, target - 1))
            --target;
    }
    for (int b = 0; b < BarCount(); ++b)
        BarAt(b)->RowMove(above, row, target);
    RowMoveTo(above, row, target);
    ModifiedSet(true);
    Relayout();
    return target;
}
