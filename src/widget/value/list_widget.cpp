#include "widget/value/list_widget.h"

#include "core/guards/bool_guard.h"
#include "core/guards/signal_blocker.h"
#include "core/int_text_list.h"
#include "widget/helpers/widget_helpers.h"
#include "widget/helpers/widget_refresh_guard.h"

#include <QtCore/QItemSelectionModel>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>

TListWidget::TListWidget(QWidget *parent)
    : QListWidget(parent)
{
    setAttribute(Qt::WA_MacShowFocusRect, false);
}

QListWidgetItem *TListWidget::addValue(const QString &text, int value, bool checked, bool checkable)
{
    QListWidgetItem *item = newValueItem(text, value, checked, checkable);
    TBoolGuard suppress(&suppressItemToggled);
    addItem(item);
    return item;
}

bool TListWidget::allChecked() const
{
    for (int row = 0; row < count(); ++row) {
        if (!itemChecked(item(row)))
            return false;
    }
    return true;
}

void TListWidget::appendItem(QListWidgetItem *item)
{
    if (!item)
        return;
    if (mToolTipLength >= 1 && item->text().size() >= mToolTipLength)
        item->setToolTip(item->text());
    TBoolGuard suppress(&suppressItemToggled);
    addItem(item);
}

void TListWidget::applyToolTip(QListWidgetItem *item) const
{
    const QString text = item->text();
    item->setToolTip(mToolTipLength >= 1 && text.size() >= mToolTipLength ? text : QString());
}

void TListWidget::checkAll()
{
    setAllCheckStates(Qt::Checked);
}

int TListWidget::checkedCount() const
{
    int checked = 0;
    for (int row = 0; row < count(); ++row) {
        if (itemChecked(item(row)))
            ++checked;
    }
    return checked;
}

QList<int> TListWidget::checkedValues() const
{
    QList<int> values;
    for (int row = 0; row < count(); ++row) {
        const QListWidgetItem *rowItem = item(row);
        if (itemChecked(rowItem))
            values.append(itemValue(rowItem));
    }
    return values;
}

QSet<int> TListWidget::checkedValueSet() const
{
    const QList<int> values = checkedValues();
    return QSet<int>(values.cbegin(), values.cend());
}

void TListWidget::clear()
{
    TBoolGuard suppress(&suppressItemToggled);
    QListWidget::clear();
}

bool TListWidget::currentChecked() const
{
    return itemChecked(currentItem());
}

QString TListWidget::currentText() const
{
    const QListWidgetItem *item = currentItem();
    return item ? item->text() : QString();
}

int TListWidget::currentValue(int noValue) const
{
    return itemValue(currentItem(), noValue);
}

QList<int> TListWidget::enabledValues() const
{
    QList<int> values;
    for (int row = 0; row < count(); ++row) {
        const QListWidgetItem *rowItem = item(row);
        if (rowItem->flags() & Qt::ItemIsEnabled)
            values.append(itemValue(rowItem));
    }
    return values;
}

bool TListWidget::event(QEvent *event)
{
    // Pins the font the application had when the list was first shown.
    if (event->type() == QEvent::Polish)
        setFont(resolvedFont(QApplication::font()));
    return QListWidget::event(event);
}

void TListWidget::hideAll()
{
    setAllHidden(true);
}

QListWidgetItem *TListWidget::insertValue(int row, const QString &text, int value, bool checked, bool checkable)
{
    QListWidgetItem *item = newValueItem(text, value, checked, checkable);
    insertItem(row, item);
    return item;
}

bool TListWidget::itemChecked(const QListWidgetItem *item) const
{
    return item && item->checkState() == Qt::Checked;
}

bool TListWidget::itemHasFlags(const QListWidgetItem *item, Qt::ItemFlags flags) const
{
    return item && (item->flags() & flags);
}

int TListWidget::itemValue(const QListWidgetItem *item, int noValue) const
{
    return item ? item->data(Qt::UserRole).toInt() : noValue;
}

void TListWidget::mouseMoveEvent(QMouseEvent *event)
{
    // Without this, moving the mouse with the button held drags the selection and the
    // current row along, which changes records on forms that follow the current row.
    if (state() == NoState && !dragEnabled() && (event->buttons() & Qt::LeftButton)) {
        event->accept();
        return;
    }
    QListWidget::mouseMoveEvent(event);
}

void TListWidget::moveRow(int from, int to)
{
    if (from == to)
        return;
    if (QListWidgetItem *moved = takeItem(from))
        insertItem(to, moved);
}

QListWidgetItem *TListWidget::newValueItem(const QString &text, int value, bool checked, bool checkable) const
{
    auto *item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, value);
    if (checkable) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
    if (mToolTipLength >= 1 && text.size() >= mToolTipLength)
        item->setToolTip(text);
    return item;
}

void TListWidget::replaceValueName(int value, const QString &text)
{
    setItemText(item(rowOfValue(value)), text);
}

bool TListWidget::rowChecked(int row) const
{
    return itemChecked(item(row));
}

int TListWidget::rowOfItem(const QListWidgetItem *item) const
{
    if (!item || item->listWidget() != this)
        return -1;
    return row(item);
}

int TListWidget::rowOfTextOrFirst(const QString &text) const
{
    for (int row = 0; row < count(); ++row) {
        if (item(row)->text().compare(text, Qt::CaseInsensitive) == 0)
            return row;
    }
    return count() > 0 ? 0 : -1;
}

int TListWidget::rowOfValue(int value) const
{
    for (int row = 0; row < count(); ++row) {
        if (itemValue(item(row)) == value)
            return row;
    }
    return -1;
}

int TListWidget::rowOfValueOrFirst(int value) const
{
    const int row = rowOfValue(value);
    if (row >= 0)
        return row;
    return count() > 0 ? 0 : -1;
}

int TListWidget::rowValue(int row, int noValue) const
{
    return itemValue(item(row), noValue);
}

QList<int> TListWidget::selectedValues(int noValue) const
{
    QList<int> values;
    if (const QItemSelectionModel *selection = selectionModel()) {
        const QModelIndexList indexes = selection->selectedIndexes();
        values.reserve(indexes.size());
        for (const QModelIndex &index : indexes)
            values.append(rowValue(index.row(), noValue));
    }
    return values;
}

int TListWidget::selectFirstChecked()
{
    int row = 0;
    while (row < count() && !rowChecked(row))
        ++row;
    if (row == count())
        row = count() > 0 ? 0 : -1;
    scrollToTop();
    if (row >= 0) {
        setCurrentRow(row);
        scrollToItem(item(row));
    }
    return row;
}

void TListWidget::selectRow(int row)
{
    scrollToTop();
    setCurrentRow(row);
    if (row > 0)
        scrollToItem(item(row));
}

void TListWidget::setAllCheckStates(Qt::CheckState state)
{
    TBoolGuard suppress(&suppressItemToggled);
    for (int row = 0; row < count(); ++row)
        item(row)->setCheckState(state);
}

void TListWidget::setAllHidden(bool hidden)
{
    TBoolGuard suppress(&suppressItemToggled);
    for (int row = 0; row < count(); ++row)
        item(row)->setHidden(hidden);
}

void TListWidget::setCheckedValues(const QList<int> &values, bool select)
{
    uncheckAll();
    for (int value : values)
        setValueChecked(value, true);
    if (select)
        selectFirstChecked();
}

void TListWidget::setCheckedValueSet(const QSet<int> &values, bool select)
{
    setCheckedValues(QList<int>(values.cbegin(), values.cend()), select);
}

int TListWidget::setCurrentValueOrFirst(int value)
{
    const int row = rowOfValueOrFirst(value);
    if (row >= 0)
        selectRow(row);
    return row;
}

void TListWidget::setItemFlags(QListWidgetItem *item, Qt::ItemFlags flags, bool on)
{
    if (item)
        item->setFlags(on ? item->flags() | flags : item->flags() & ~flags);
}

void TListWidget::setItemText(QListWidgetItem *item, const QString &text)
{
    if (!item)
        return;
    // A new text is no change of the item's check state.
    TBoolGuard suppress(&suppressItemToggled);
    item->setText(text);
    applyToolTip(item);
}

void TListWidget::setRowChecked(int row, bool checked)
{
    if (QListWidgetItem *rowItem = item(row)) {
        TBoolGuard suppress(&suppressItemToggled);
        rowItem->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
}

void TListWidget::setToolTipLength(int length)
{
    mToolTipLength = length;
    TBoolGuard suppress(&suppressItemToggled);
    for (int row = 0; row < count(); ++row)
        applyToolTip(item(row));
}

void TListWidget::setValueChecked(int value, bool checked)
{
    setRowChecked(rowOfValue(value), checked);
}

int TListWidget::setValueList(const TIntTextList &list, int value, int noValue, bool checkable)
{
    TWidgetRefreshGuard refreshGuard(this);
    TSignalBlocker signalBlocker(this);
    const QSet<int> wasChecked = checkable ? checkedValueSet() : QSet<int>();
    if (value <= noValue)
        value = currentValue(noValue);

    const int size = int(list.size());
    int selected = size > 0 ? 0 : -1;
    {
        TBoolGuard suppress(&suppressItemToggled);
        if (QItemSelectionModel *selection = selectionModel())
            selection->reset();
        if (size > count())
            insertItems(count(), QStringList(size - count(), QString()));
        for (int i = 0; i < size; ++i) {
            const TIntText &entry = list.at(i);
            QListWidgetItem *rowItem = item(i);
            rowItem->setText(entry.text);
            applyToolTip(rowItem);
            rowItem->setData(Qt::UserRole, entry.value);
            if (checkable) {
                rowItem->setFlags(rowItem->flags() | Qt::ItemIsUserCheckable);
                rowItem->setCheckState(wasChecked.contains(entry.value) ? Qt::Checked : Qt::Unchecked);
            } else {
                rowItem->setFlags(rowItem->flags() & ~Qt::ItemIsUserCheckable);
            }
            if (entry.value == value)
                selected = i;
        }
        while (count() > size)
            delete takeItem(count() - 1);
    }
    scrollToTop();
    setCurrentRow(selected);
    if (selected > 0)
        scrollToItem(item(selected));
    return selected;
}

void TListWidget::showAll()
{
    setAllHidden(false);
}

QSize TListWidget::sizeHint() const
{
    // Layouts size the list by its policy and the room there is, never by its contents.
    return QSize(20, 20);
}

QString TListWidget::textOfValue(int value) const
{
    if (const QListWidgetItem *valueItem = item(rowOfValue(value)))
        return valueItem->text();
    return tr("Value %1").arg(value);
}

void TListWidget::uncheckAll()
{
    setAllCheckStates(Qt::Unchecked);
}

int TListWidget::valueAfterRemoval(int value, int noValue) const
{
    int row = rowOfValue(value);
    if (row < 0)
        row = currentRow();
    const int next = rowValue(row + 1, noValue);
    if (next != noValue)
        return next;
    return rowValue(row - 1, noValue);
}

bool TListWidget::valueChecked(int value) const
{
    return rowChecked(rowOfValue(value));
}
