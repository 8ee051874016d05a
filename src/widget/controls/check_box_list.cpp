#include "widget/controls/check_box_list.h"

#include "core/int_text_list.h"
#include "widget/controls/click_to_check_p.h"
#include "widget/controls/inactive_highlight_p.h"


TCheckBoxList::TCheckBoxList(QWidget *parent)
    : TListWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setFocusPolicy(Qt::StrongFocus);
    useInactiveHighlightWhenDisabled(this);
    viewport()->installEventFilter(this);
    connect(this, &QListWidget::currentRowChanged, this, &TCheckBoxList::list_currentRowChanged);
    connect(this, &QListWidget::itemChanged, this, &TCheckBoxList::list_itemChanged);
}

QListWidgetItem *TCheckBoxList::addValue(const QString &text, int value, bool checked, bool checkable)
{
    return TListWidget::addValue(text, value, checked, checkable);
}

bool TCheckBoxList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == viewport() && isEnabled() && checkOnClick && handleClickToCheck(this, event, pressedOnCurrent))
        return true;
    return TListWidget::eventFilter(watched, event);
}

void TCheckBoxList::list_currentRowChanged(int row)
{
    if (!suppressItemToggled)
        emit itemSelected(row);
}

void TCheckBoxList::list_itemChanged(QListWidgetItem *item)
{
    if (!suppressItemToggled)
        emit itemToggled(rowOfItem(item), item->checkState() == Qt::Checked);
}

void TCheckBoxList::setCheckOnClick(bool on)
{
    checkOnClick = on;
}

int TCheckBoxList::setValueList(const TIntTextList &list, int value, int noValue, bool checkable)
{
    return TListWidget::setValueList(list, value, noValue, checkable);
}
