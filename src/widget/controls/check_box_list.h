#pragma once

#include "widget/value/list_widget.h"

class TIntTextList;

// The value list in which every item is a check box. It reports the current row and every
// check change the user makes, and a plain left click on an item's text ticks it: a first
// click on an unticked row selects and ticks it, a click on the current row toggles it,
// and a click on a ticked row that was not current only selects it.
class TCheckBoxList : public TListWidget
{
    Q_OBJECT

public:
    explicit TCheckBoxList(QWidget *parent = nullptr);

    QListWidgetItem *addValue(const QString &text, int value, bool checked = false, bool checkable = true);
    bool eventFilter(QObject *watched, QEvent *event) override;
    void setCheckOnClick(bool on);
    int setValueList(const TIntTextList &list, int value = 0, int noValue = 0, bool checkable = true);

signals:
    // The current row changed to index (-1 when there is none).
    void itemSelected(int index);

private slots:
    void list_currentRowChanged(int row);
    void list_itemChanged(QListWidgetItem *item);

private:
    bool checkOnClick = true;
    bool pressedOnCurrent = false;
};
