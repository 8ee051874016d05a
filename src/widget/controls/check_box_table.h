#pragma once

#include "widget/value/table_widget.h"

// The value table whose first column holds check boxes, with the click-to-check rule of
// the check-box list (a plain left click on a cell ticks it) and slots that tick or clear
// a whole column.
class TCheckBoxTable : public TTableWidget
{
    Q_OBJECT

public:
    explicit TCheckBoxTable(QWidget *parent = nullptr);

    bool eventFilter(QObject *watched, QEvent *event) override;
    // False for a partially checked cell and for a cell without an item.
    bool isCellChecked(int row, int column) const;
    void setCellEnabled(int row, int column, bool enabled);
    // Only cells of column 0 can be ticked; checked is ignored elsewhere.
    QTableWidgetItem *setCheckCell(int row, int column, const QString &text, int value, bool checked);
    void setCheckOnClick(bool on);
    QSize sizeHint() const override;

signals:
    // Declared for forms that want them; the table's users read check states directly.
    void itemToggled(int row, int column, bool checked);
    void itemSelected(int row, int column);

public slots:
    void checkAll(int column = 0);
    void uncheckAll(int column = 0);

private:
    void setColumnCheckState(int column, Qt::CheckState state);

    bool checkOnClick = true;
    bool pressedOnCurrent = false;
};
