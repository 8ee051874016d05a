/*
 * Lets the user move items between an available and an included list, where an item is known by
 * its int value and sits in exactly one of the two. The buttons, the double clicks and
 * setSelectedValues all go through moveItem, which also refreshes the buttons. The lists
 * themselves are the only record of the choice, and selectedValues reads it straight from the
 * included rows.
 */
#include "topics/level_editor/select_available.h"

#include "widget/value/list_widget.h"

#include "ui_select_available.h"

#include <algorithm>

namespace {

// Qt's own upper bound for a widget's size, so setting it lifts an earlier limit.
constexpr int NoMaximumWidth = QWIDGETSIZE_MAX;

// The title getters trim this padding off again, so a title reads back as it was set, apart from
// blanks of its own at either end.
QString paddedTitle(const QString &title)
{
    return QStringLiteral("  ") + title + QStringLiteral("  ");
}

} // namespace

TSelectAvailable::TSelectAvailable(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::formSelectAvailable>())
{
    // setupUi also connects the on_ slots by name, so each must keep the exact name of its widget
    // and signal.
    ui->setupUi(this);
    updateButtons();
    connect(ui->includedList, &QListWidget::currentRowChanged, this, &TSelectAvailable::selectedRowChanged);
    connect(ui->availableList, &QListWidget::currentRowChanged, this, &TSelectAvailable::availableRowChanged);
}

TSelectAvailable::~TSelectAvailable() = default;

// The buttons are not refreshed here; after filling, setAvailableCurrentRow, setSelectedValues or
// updateButtons does that.
void TSelectAvailable::addItem(int value, const QString &text, bool included)
{
    TListWidget *list = included ? ui->includedList : ui->availableList;
    QListWidgetItem *item = list->addValue(text, value);
    // With the default of 30, a text of 29 characters gets no tip and one of 30 does; 0 turns tips
    // off.
    if (mToolTipLength > 0 && text.size() >= mToolTipLength)
        item->setToolTip(text);
}

TListWidget *TSelectAvailable::availableList() const
{
    return ui->availableList;
}

QString TSelectAvailable::availableTitle() const
{
    return ui->availableLabel->text().trimmed();
}

int TSelectAvailable::availableValue(int row) const
{
    return ui->availableList->rowValue(row, 0);
}

void TSelectAvailable::clear()
{
    ui->includedList->clear();
    ui->availableList->clear();
    updateButtons();
}

void TSelectAvailable::excludeAll()
{
    // The count is taken beforehand because the list shrinks with each move, which is also why row
    // 0 is taken every time.
    const int count = ui->includedList->count();
    for (int i = 0; i < count; ++i)
        moveItem(ui->includedList, 0, ui->availableList);
}

TListWidget *TSelectAvailable::includedList() const
{
    return ui->includedList;
}

int TSelectAvailable::includedRow(int value) const
{
    return ui->includedList->rowOfValue(value);
}

int TSelectAvailable::includedValue(int row) const
{
    return ui->includedList->rowValue(row, 0);
}

// A row outside the source, such as the -1 of a list without a current row, moves nothing.
// takeItem hands the item over without deleting it, so it must go into the target at once.
void TSelectAvailable::moveItem(TListWidget *source, int row, TListWidget *target)
{
    if (row >= 0 && row < source->count()) {
        const int value = source->rowValue(row, 0);
        QListWidgetItem *item = source->takeItem(row);
        target->appendItem(item);
        // The row is looked up by value, so the selection does not depend on where the target
        // placed the item. Only including selects the moved item.
        if (target == ui->includedList)
            target->selectRow(std::max(0, target->rowOfValue(value)));
    }
    updateButtons();
}

void TSelectAvailable::on_availableList_doubleClicked(const QModelIndex &)
{
    on_btnInclude_clicked();
}

void TSelectAvailable::on_btnExclude_clicked()
{
    moveItem(ui->includedList, ui->includedList->currentRow(), ui->availableList);
}

void TSelectAvailable::on_btnInclude_clicked()
{
    moveItem(ui->availableList, ui->availableList->currentRow(), ui->includedList);
}

void TSelectAvailable::on_includedList_doubleClicked(const QModelIndex &)
{
    on_btnExclude_clicked();
}

QString TSelectAvailable::selectedTitle() const
{
    return ui->includedLabel->text().trimmed();
}

QList<int> TSelectAvailable::selectedValues() const
{
    QList<int> values;
    selectedValues(values);
    return values;
}

void TSelectAvailable::selectedValues(QList<int> &values) const
{
    values.clear();
    for (int row = 0; row < ui->includedList->count(); ++row)
        values.append(ui->includedList->rowValue(row, 0));
}

void TSelectAvailable::setAvailableCurrentRow(int row)
{
    ui->availableList->selectRow(row);
    updateButtons();
}

void TSelectAvailable::setAvailableTitle(const QString &title)
{
    ui->availableLabel->setText(paddedTitle(title));
    ui->availableLabel->updateGeometry();
}

void TSelectAvailable::setSelectedTitle(const QString &title)
{
    ui->includedLabel->setText(paddedTitle(title));
    ui->includedLabel->updateGeometry();
}

void TSelectAvailable::setSelectedValues(const QList<int> &values)
{
    // Starting from an empty included list makes the result independent of the previous choice.
    // With candidates 1, 2 and 3 and the values 2, 5, 2, the first 2 moves, 5 has no row, and the
    // second 2 is no longer available, so only 2 ends up included.
    excludeAll();
    for (int value : values) {
        const int row = ui->availableList->rowOfValue(value);
        if (row >= 0)
            moveItem(ui->availableList, row, ui->includedList);
    }
    // Each move selected the item it brought, so the selection is put back to the top.
    ui->includedList->selectRow(0);
    updateButtons();
}

void TSelectAvailable::setTableMaxWidth(int width)
{
    mTableMaxWidth = width;
    const int maximum = width > 0 ? width : NoMaximumWidth;
    ui->availableList->setMaximumWidth(maximum);
    ui->includedList->setMaximumWidth(maximum);
}

void TSelectAvailable::setToolTipLength(int length)
{
    mToolTipLength = length;
    for (TListWidget *list : {ui->availableList, ui->includedList}) {
        for (int row = 0; row < list->count(); ++row) {
            QListWidgetItem *item = list->item(row);
            // The empty string removes a tip that a smaller length had set.
            item->setToolTip(length >= 1 && item->text().size() >= length ? item->text() : QString());
        }
    }
}

void TSelectAvailable::sortItems(Qt::SortOrder order)
{
    ui->includedList->sortItems(order);
    ui->availableList->sortItems(order);
}

// Only the counts matter here, not the current row; a click without a current row ends in
// moveItem, which ignores it.
void TSelectAvailable::updateButtons()
{
    ui->btnInclude->setEnabled(ui->availableList->count() > 0);
    ui->btnExclude->setEnabled(ui->includedList->count() > 0);
}
