#include "widget/controls/check_box_table.h"

#include "widget/controls/click_to_check_p.h"
#include "widget/controls/inactive_highlight_p.h"


TCheckBoxTable::TCheckBoxTable(QWidget *parent)
    : TTableWidget(parent)
{
    useInactiveHighlightWhenDisabled(this);
    viewport()->installEventFilter(this);
}

void TCheckBoxTable::checkAll(int column)
{
    setColumnCheckState(column, Qt::Checked);
}

bool TCheckBoxTable::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == viewport() && isEnabled() && checkOnClick && handleClickToCheck(this, event, pressedOnCurrent))
        return true;
    return TTableWidget::eventFilter(watched, event);
}

bool TCheckBoxTable::isCellChecked(int row, int column) const
{
    const QTableWidgetItem *cell = item(row, column);
    return cell && cell->data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

void TCheckBoxTable::setCellEnabled(int row, int column, bool enabled)
{
    if (QTableWidgetItem *cell = item(row, column)) {
        Qt::ItemFlags flags = cell->flags();
        flags.setFlag(Qt::ItemIsEnabled, enabled);
        cell->setFlags(flags);
    }
}

QTableWidgetItem *TCheckBoxTable::setCheckCell(int row, int column, const QString &text, int value, bool checked)
{
    QTableWidgetItem *cell = setCellGrowing(row, column, text, value, false);
    if (column == 0) {
        cell->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        cell->setData(Qt::CheckStateRole, checked ? Qt::Checked : Qt::Unchecked);
    } else {
        cell->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }
    return cell;
}

void TCheckBoxTable::setCheckOnClick(bool on)
{
    checkOnClick = on;
}

void TCheckBoxTable::setColumnCheckState(int column, Qt::CheckState state)
{
    for (int row = 0; row < rowCount(); ++row) {
        if (QTableWidgetItem *cell = item(row, column))
            cell->setData(Qt::CheckStateRole, state);
    }
}

QSize TCheckBoxTable::sizeHint() const
{
    return QSize(20, 20);
}

void TCheckBoxTable::uncheckAll(int column)
{
    setColumnCheckState(column, Qt::Unchecked);
}
