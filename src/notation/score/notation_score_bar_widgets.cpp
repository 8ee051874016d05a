/*
 * Handles the widgets that stand in rows above and below the staves. A widget's place is its bar,
 * offset, side and row, and that place, not the pointer, is what lookups and removal go by. The
 * cursor and the current row decide where BarWidgetAtCursor creates a widget and where
 * BarWidgetPrompt draws its line, under the same column test. BarWidgetsLoaded brings rows and
 * widgets into agreement and needs the bars to be filled already. Highlighting the score and
 * naming the entry modes are done here as well.
 */
#include "notation/model/notation_score.h"

#include "core/int_text_list.h"
#include "notation/bar/notation_bar.h"
#include "notation/bar/widgets/notation_bar_widget_sizes.h"
#include "notation/model/notation_logging.h"
#include "notation/symbols/notation_colors.h"
#include "notation/symbols/notation_prompt.h"
#include "notation/system/notation_system.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMap>
#include <QtCore/QMetaEnum>

using namespace TNotationBarWidgetTypeNS;

namespace {

QString widgetTypeName(int type)
{
    // valueToKey gives null for a value the enum does not have; the log then shows the bare
    // number.
    const char *name = QMetaEnum::fromType<TNotationBarWidgetType>().valueToKey(type);
    return name ? QString::fromLatin1(name) : QString::number(type);
}

QString yesNo(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

// The cursor's column takes a bar widget: a note column, or a closing column that lies
// after the cursor's offset (the point then stands after the last note column).
bool cursorColumnTakesWidget(const TNotationCursor &cursor)
{
    const TNotationDivision *column = cursor.division;
    if (!column)
        return false;
    // Relies on the enum order, where closing columns come after NotationDivisionEvents. With the
    // cursor at 480, a closing column at 960 is accepted and one at 480 is not.
    return column->kind == NotationDivisionEvents || (column->kind > NotationDivisionEvents && column->offset > cursor.ticks);
}

} // namespace

// Gives the editable widget at the cursor or creates one of the current row's type. Null means
// that nothing can be entered here: no bar or suitable column, delete mode, no valid row, a widget
// that is not editable, or a type for which none is created.
TNotationBarWidget *TNotationScore::BarWidgetAtCursor()
{
    TNotationBar *bar = cursor.bar;
    if (!bar || deleteMode || !cursorColumnTakesWidget(cursor))
        return nullptr;
    // CurrentRow is used below and needs an index that exists; after Reset it is -1.
    if (currentRow < 0 || currentRow >= RowCount(currentRowAbove))
        return nullptr;
    // A widget that is not editable still occupies its place, so no second one is put on top of
    // it.
    if (TNotationBarWidget *existing = bar->WidgetFind(cursor.ticks, currentRowAbove, currentRow))
        return existing->editable ? existing : nullptr;
    TNotationBarWidget *widget = barWidgetCreate(CurrentRow().widgetType);
    if (!widget)
        return nullptr;
    // The place is filled in completely before the bar receives the widget, because WidgetFind and
    // WidgetIndexOf search by these values.
    widget->barIndex = cursor.barIndex;
    widget->offset = cursor.ticks;
    widget->above = currentRowAbove;
    widget->row = currentRow;
    if (QWidget *parent = EditorParent())
        widget->EditorCreate(parent, this);
    bar->WidgetInsert(widget);
    prompt->Reset();
    return widget;
}

// Finds the widget by its stored place, so barIndex, offset, above and row must still be current.
// After a true result the pointer passed in must no longer be used.
bool TNotationScore::BarWidgetRemove(TNotationBarWidget *widget)
{
    if (!widget || widget->barIndex < 0 || widget->barIndex >= BarCount())
        return false;
    TNotationBar *bar = BarAt(widget->barIndex);
    const int n = bar->WidgetIndexOf(widget->offset, widget->above, widget->row);
    if (n < 0)
        return false;
    bar->WidgetDelete(n);
    return true;
}

// Compares addresses only, so the object may be of any class. Null when no widget of the searched
// rows has it as its editor.
TNotationBarWidget *TNotationScore::BarWidgetOfEditor(const QObject *object) const
{
    if (!object)
        return nullptr;
    for (TNotationBarWidget *widget : CurrentRowWidgets()) {
        if (widget->editor == object)
            return widget;
    }
    // Roman-numeral entry answers in the row after the current one as well.
    if (mouseMode == TNotationMouseModeNS::EditingFiguredChords) {
        // With current row 0 this looks in row 1 of the same side. Only chord symbols count there,
        // unlike in the current row.
        for (TNotationBarWidget *widget : RowWidgets(currentRowAbove, currentRow + 1)) {
            if (widget->WidgetType() == bwtChordSymbol && widget->editor == object)
                return widget;
        }
    }
    return nullptr;
}

// Shows the prompt line where BarWidgetAtCursor could hand out a widget, otherwise resets the
// prompt. With centre the line covers only the current row's side of the parts' middle.
void TNotationScore::BarWidgetPrompt(bool centre)
{
    TNotationBar *bar = cursor.bar;
    bool shown = bar && !deleteMode && cursorColumnTakesWidget(cursor);
    if (shown) {
        const TNotationBarWidget *existing = bar->WidgetFind(cursor.ticks, currentRowAbove, currentRow);
        // A free place and an editable widget both get the line; a locked widget hides it.
        shown = !existing || existing->editable;
    }
    if (!shown) {
        prompt->Reset();
        return;
    }
    // The prompt is drawn with the score, so its line is placed in score units.
    const int top = SystemTop(cursor.systemIndex, false);
    const int bottom = SystemBottom(cursor.systemIndex, false);
    int start = 0;
    int extent = bottom - top;
    // Both ends count from the system's top. For a system from 100 to 300 and a middle of 90, the
    // line runs from 0 to 90 for a row above and from 90 to 200 for a row below; without centre it
    // runs from 0 to 200.
    if (centre) {
        if (currentRowAbove)
            extent = PartsMiddleY();
        else
            start = PartsMiddleY();
    }
    prompt->duration = TNotationPromptKindNS::PromptColumn;
    prompt->lineTop = start;
    prompt->lineBottom = extent;
    prompt->Place(bar->x + cursor.division->x, top);
}

// Two cases: stored rows are authoritative and the widgets are fitted to them, or there are no
// rows and they are derived from the widgets. Rows on either side are enough for the first case.
void TNotationScore::BarWidgetsLoaded()
{
    const bool rowsRead = RowCount(true) > 0 || RowCount(false) > 0;
    if (rowsRead) {
        // A widget can only be shown in a row the document has.
        for (int b = 0; b < BarCount(); ++b) {
            TNotationBar *bar = BarAt(b);
            // Runs backwards, so that a deletion does not shift the indexes still to be visited.
            for (int i = bar->WidgetCount() - 1; i >= 0; --i) {
                const TNotationBarWidget *widget = bar->Widget(i);
                if (widget->row >= 0 && widget->row < RowCount(widget->above))
                    continue;
                qCWarning(lcNotationScore).noquote()
                    << QStringLiteral("BarWidgetsLoaded: dropping widget outside the rows: bar=%1 offset=%2 above=%3 row=%4 type=%5")
                           .arg(b)
                           .arg(widget->offset)
                           .arg(yesNo(widget->above))
                           .arg(widget->row)
                           .arg(widgetTypeName(widget->WidgetType()));
                bar->WidgetDelete(i);
            }
        }
        // A side with a single row must hold widgets of the row's type.
        for (bool above : {false, true}) {
            // With several rows on a side their types are left as stored.
            if (RowCount(above) != 1)
                continue;
            const QList<TNotationBarWidget *> widgets = RowWidgets(above, 0);
            if (widgets.isEmpty())
                continue;
            const int first = widgets.first()->WidgetType();
            // Stays equal to first while all widgets agree, otherwise ends as the last type that
            // differs.
            int mixed = first;
            for (const TNotationBarWidget *widget : widgets) {
                if (widget->WidgetType() != first)
                    mixed = widget->WidgetType();
            }
            TNotationWidgetRow &row = Row(above, 0);
            if (mixed != first) {
                // With mixed widgets no single type would fit, so the row keeps its own and only a
                // log entry is made.
                qCInfo(lcNotationScore).noquote()
                    << QStringLiteral("BarWidgetsLoaded: Notation has mixed types of widgets: above=%1 first=%2 mixed=%3 rowtyp=%4")
                           .arg(yesNo(above), widgetTypeName(first), widgetTypeName(mixed), widgetTypeName(row.widgetType));
                continue;
            }
            if (first == row.widgetType)
                continue;
            qCInfo(lcNotationScore).noquote()
                << QStringLiteral("BarWidgetsLoaded: Notation fixing row0 widget type: above=%1 widgets=%2 rowtyp=%3")
                       .arg(yesNo(above), widgetTypeName(first), widgetTypeName(row.widgetType));
            row.widgetType = TNotationBarWidgetType(first);
            // The sizes belonged to the old type, so the height is taken anew from the new type's
            // default and the other two are zeroed.
            row.height = barWidgetDefaultHeight(first, EditorParent(), above, scaleFactor);
            row.minWidth = 0;
            row.editorHeight = 0;
        }
        return;
    }

    // No rows were stored: each (side, row) the widgets use becomes a row of the type of
    // its first widget. Keys sort the lower side first, then by row.
    QMap<QPair<bool, int>, int> rowTypes;
    for (int b = 0; b < BarCount(); ++b) {
        const TNotationBar *bar = BarAt(b);
        for (int i = 0; i < bar->WidgetCount(); ++i) {
            const TNotationBarWidget *widget = bar->Widget(i);
            const QPair<bool, int> key{widget->above, widget->row};
            const auto found = rowTypes.constFind(key);
            if (found == rowTypes.cend()) {
                rowTypes.insert(key, widget->WidgetType());
            } else if (found.value() != widget->WidgetType()) {
                // The first type stays; a differing widget is only logged and remains in its bar.
                qCInfo(lcNotationScore).noquote()
                    << QStringLiteral("BarWidgetsLoaded: Notation has mixed types of widgets: above=%1 row=%2 first=%3 mixed=%4")
                           .arg(yesNo(widget->above))
                           .arg(widget->row)
                           .arg(widgetTypeName(found.value()), widgetTypeName(widget->WidgetType()));
            }
        }
    }
    for (auto it = rowTypes.cbegin(); it != rowTypes.cend(); ++it) {
        const bool above = it.key().first;
        const int row = it.key().second;
        // A row is only stored next to the rows before it.
        if (row < 0 || row > RowCount(above))
            continue;
        // Since each stored row raises the count, a gap ends a side: widgets in rows 0 and 2 give
        // row 0 only, because 2 is greater than the count of 1. The widgets of row 2 stay in their
        // bars.
        RowStore(above, row, it.value(), barWidgetDefaultHeight(it.value(), EditorParent(), above, scaleFactor), 0,
                 TNotationAlignNS::AlignCenter);
    }
}

void TNotationScore::ChoiceHighlightSet(bool on)
{
    const QColor colour = on ? notationHighlightColor() : QColor(Qt::transparent);
    // Done on every call, even when the flag does not change, so systems created since the last
    // call get the colour too. Only the repaint depends on a change.
    for (int n = 0; n < SystemCount(); ++n)
        System(n)->backgroundColor = colour;
    if (choiceHighlight == on)
        return;
    choiceHighlight = on;
    Update();
}

// Pairs each mouse mode with its display text. The texts are translated on each call, so a list
// kept by the caller does not follow a later change of language.
TIntTextList TNotationScore::EntryModeNames(bool withFiguredBass)
{
    using namespace TNotationMouseModeNS;
    TIntTextList list;
    list.add(EditingChords, QCoreApplication::translate("TNotationScore", "Notate"));
    list.add(EditingNotes, QCoreApplication::translate("TNotationScore", "Notate - Single notes"));
    list.add(EditingFiguredChords, QCoreApplication::translate("TNotationScore", "Chord symbols - Roman numerals"));
    if (withFiguredBass)
        list.add(EditingFiguredBass, QCoreApplication::translate("TNotationScore", "Chord symbols - Figured bass"));
    list.add(EditingJazzChords, QCoreApplication::translate("TNotationScore", "Chord symbols - Jazz"));
    list.add(SelectToPlay, QCoreApplication::translate("TNotationScore", "Select to play"));
    return list;
}
