#include "notation/model/notation_score.h"

#include <QtWidgets/QWidget>

void TNotationScore::RowRemove(bool above, int n)
{
    QList<TNotationWidgetRow> &rows = above ? rowsAbove : rowsBelow;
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
