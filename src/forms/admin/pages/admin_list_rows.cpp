/*
 * Moves a list's selection for pages that show one record at a time, blocking signals so that a
 * refill or a cleared selection does not save or show a record midway.
 */
#include "forms/admin/pages/admin_list_rows.h"

#include "core/int_text_list.h"
#include "widget/value/list_widget.h"

#include <QtCore/QItemSelectionModel>
#include <QtCore/QSignalBlocker>

namespace TAdminListRows {

int shownValue(const TListWidget *list, QList<int> &selected)
{
    selected = list->selectedValues();
    const int current = list->currentValue();
    if (selected.contains(current))
        return current;
    return selected.isEmpty() ? 0 : selected.constLast();
}

int refill(TListWidget *list, const TIntTextList &values, int value)
{
    const QSignalBlocker blocker(list);
    return qMax(0, list->setValueList(values, value));
}

int clearSelection(TListWidget *list, int value)
{
    QItemSelectionModel *selection = list->selectionModel();
    {
        // clear() also drops the current index, so currentRow() becomes -1 and a following
        // makeCurrent() sees a real change even when it returns to the same row.
        const QSignalBlocker blocker(selection);
        selection->clear();
    }
    return qMax(0, list->rowOfValue(value));
}

bool makeCurrent(TListWidget *list, int row)
{
    if (list->currentRow() == row || row >= list->count())
        return false;
    list->setCurrentRow(row);
    return true;
}

QString unwrapped(const QString &formatted)
{
    QString name = formatted;
    name.replace(QLatin1Char('^'), QLatin1Char(' '));
    return name;
}

} // namespace TAdminListRows
