#include "widget/value/table_widget.h"

#include "core/guards/signal_blocker.h"
#include "core/int_text_list.h"
#include "widget/delegates/size_hint_cache_delegate.h"
#include "widget/helpers/widget_helpers.h"
#include "widget/helpers/widget_refresh_guard.h"

#include <QtCore/QItemSelectionModel>
#include <QtCore/QSet>
#include <QtCore/QTimer>
#include <QtGui/QFontMetrics>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>

namespace {

// Rows with at least one selected cell, in the order the selection model lists them.
QList<int> selectedRowNumbers(const QItemSelectionModel *selection)
{
    QList<int> rows;
    if (!selection)
        return rows;
    QSet<int> seen;
    const QModelIndexList indexes = selection->selectedIndexes();
    for (const QModelIndex &index : indexes) {
        if (!seen.contains(index.row())) {
            seen.insert(index.row());
            rows.append(index.row());
        }
    }
    return rows;
}

} // namespace

TTableWidget::TTableWidget(QWidget *parent)
    : QTableWidget(parent)
{
    // Tab leaves the table instead of walking its cells.
    setTabKeyNavigation(false);
}

void TTableWidget::applyToolTip(QTableWidgetItem *item) const
{
    const QString text = item->text();
    item->setToolTip(mToolTipLength >= 1 && text.size() >= mToolTipLength ? text : QString());
}

Qt::CheckState TTableWidget::cellCheckState(int row, int column) const
{
    const QTableWidgetItem *cell = item(row, column);
    return cell ? cell->checkState() : Qt::Unchecked;
}

int TTableWidget::cellValue(int row, int column, int role) const
{
    return itemValue(item(row, column), role, mDefaultValue);
}

QList<int> TTableWidget::checkedValues(int column) const
{
    QList<int> values;
    for (int row = 0; row < rowCount(); ++row) {
        const QTableWidgetItem *cell = item(row, column);
        if (itemChecked(cell))
            values.append(itemValue(cell, Qt::UserRole, mDefaultValue));
    }
    return values;
}

int TTableWidget::currentRowValue(int column) const
{
    return cellValue(currentRow(), column);
}

QString TTableWidget::currentText() const
{
    const QTableWidgetItem *cell = currentItem();
    return cell ? cell->text() : QString();
}

int TTableWidget::currentValue() const
{
    return itemValue(currentItem(), Qt::UserRole, mDefaultValue);
}

bool TTableWidget::event(QEvent *event)
{
    if (event->type() == QEvent::Polish) {
        // Pins the font the application had when the table was first shown.
        setFont(resolvedFont(QApplication::font()));
        if (mAdjustDefaultRowSize) {
            QHeaderView *rows = verticalHeader();
            rows->setDefaultSectionSize(rows->defaultSectionSize() - 12);
        }
    }
    return QTableWidget::event(event);
}

void TTableWidget::fitColumnToHeader(int column)
{
    const int width = headerTextWidth(column);
    if (horizontalHeader()->sectionSize(column) < width)
        horizontalHeader()->resizeSection(column, width);
}

void TTableWidget::fitColumnWidth(int column, int minimum, int extra)
{
    const int width = extra + qMax(minimum, qMax(headerTextWidth(column), sizeHintForColumn(column)));
    horizontalHeader()->setSectionResizeMode(column, QHeaderView::Fixed);
    horizontalHeader()->resizeSection(column, width);
}

int TTableWidget::headerTextWidth(int column) const
{
    const QTableWidgetItem *header = horizontalHeaderItem(column);
    // Without a header item the header shows the model's own text (the column number).
    const QString text = header ? header->text() : model()->headerData(column, Qt::Horizontal).toString();
    const QFont font = header ? header->font() : horizontalHeader()->font();
    return QFontMetrics(font).horizontalAdvance(text) + 10;
}

bool TTableWidget::itemCheckable(const QTableWidgetItem *item) const
{
    return item && (item->flags() & Qt::ItemIsUserCheckable);
}

bool TTableWidget::itemChecked(const QTableWidgetItem *item) const
{
    return item && item->checkState() == Qt::Checked;
}

bool TTableWidget::itemHasFlags(const QTableWidgetItem *item, Qt::ItemFlags flags) const
{
    return item && (item->flags() & flags);
}

int TTableWidget::itemValue(const QTableWidgetItem *item, int role, int noValue) const
{
    return item ? item->data(role).toInt() : noValue;
}

void TTableWidget::mouseMoveEvent(QMouseEvent *event)
{
    // Without this, moving the mouse with the button held drags the selection and the
    // current cell along, which changes records on forms that follow the current row.
    if (state() == NoState && !dragEnabled() && (event->buttons() & Qt::LeftButton)) {
        event->accept();
        return;
    }
    QTableWidget::mouseMoveEvent(event);
}

int TTableWidget::nextUnselectedValue(int column) const
{
    const QList<int> rows = selectedRowNumbers(selectionModel());
    const int current = currentRow();
    if (rows.isEmpty())
        return cellValue(current, column);
    QSet<int> selectedValues;
    for (int row : rows)
        selectedValues.insert(cellValue(row, column));
    for (int row = qMax(current, 0); row < rowCount(); ++row) {
        const int value = cellValue(row, column);
        if (!selectedValues.contains(value))
            return value;
    }
    for (int row = qMin(current, rowCount() - 1); row >= 0; --row) {
        const int value = cellValue(row, column);
        if (!selectedValues.contains(value))
            return value;
    }
    return mDefaultValue;
}

void TTableWidget::replaceValueName(int value, const QString &text, int column)
{
    const int row = rowOfValue(value, column);
    if (row >= 0)
        setCell(row, column, text, value, false, false);
}

void TTableWidget::reselectItem()
{
    QTableWidgetItem *remembered = mReselectItem;
    const QPersistentModelIndex index = mReselectIndex;
    mReselectItem = nullptr;
    mReselectIndex = QPersistentModelIndex();
    // Only pointers are compared: the remembered item may have been deleted meanwhile.
    if (!remembered || !index.isValid() || itemFromIndex(index) != remembered)
        return;
    blockSignals(true);
    setCurrentItem(remembered);
    blockSignals(false);
}

void TTableWidget::reselectItemLater(QTableWidgetItem *item)
{
    mReselectItem = item;
    mReselectIndex = item ? QPersistentModelIndex(indexFromItem(item)) : QPersistentModelIndex();
    if (item)
        QTimer::singleShot(10, this, &TTableWidget::reselectItem);
}

void TTableWidget::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    if (wordWrap()) {
        // A delegate that can keep sizes lays each distinct cell out once for all the rows.
        const TSizeHintCacheDelegate::TScope sizing(qobject_cast<TSizeHintCacheDelegate *>(itemDelegate()));
        resizeRowsToContents();
    }
    emit resized();
}

int TTableWidget::rowOfValue(int value, int column) const
{
    for (int row = 0; row < rowCount(); ++row) {
        if (cellValue(row, column) == value)
            return row;
    }
    return -1;
}

QList<int> TTableWidget::selectedValues(int column) const
{
    QList<int> values;
    const QList<int> rows = selectedRowNumbers(selectionModel());
    for (int row : rows)
        values.append(cellValue(row, column));
    return values;
}

QTableWidgetItem *TTableWidget::setCell(int row, int column, const QString &text, int value, bool checkable,
                                        bool checked)
{
    // A cell outside the table could not be stored: nothing is created for it.
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return nullptr;
    QTableWidgetItem *cell = item(row, column);
    if (!cell) {
        cell = new QTableWidgetItem;
        setItem(row, column, cell);
    }
    cell->setText(text);
    cell->setData(Qt::UserRole, value);
    applyToolTip(cell);
    if (checkable) {
        cell->setFlags(cell->flags() | Qt::ItemIsUserCheckable);
        cell->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    } else {
        cell->setFlags(cell->flags() & ~Qt::ItemIsUserCheckable);
    }
    return cell;
}

void TTableWidget::setCellCheckable(int row, int column, Qt::CheckState state)
{
    QTableWidgetItem *cell = item(row, column);
    if (!cell) {
        if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
            return;
        cell = new QTableWidgetItem;
        cell->setFlags(cell->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
        setItem(row, column, cell);
    }
    cell->setCheckState(state);
}

void TTableWidget::setCellChecked(int row, int column, bool checked)
{
    QTableWidgetItem *cell = item(row, column);
    if (!cell) {
        if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
            return;
        cell = new QTableWidgetItem;
        setItem(row, column, cell);
    }
    cell->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void TTableWidget::setCellCheckEnabled(int row, int column, bool on)
{
    QTableWidgetItem *cell = item(row, column);
    if (!cell)
        return;
    if (on) {
        cell->setFlags(cell->flags() | Qt::ItemIsUserCheckable);
    } else {
        cell->setFlags(cell->flags() & ~Qt::ItemIsUserCheckable);
        // Without check-state data the delegate draws no box at all.
        cell->setData(Qt::CheckStateRole, QVariant());
    }
}

void TTableWidget::setCellFlags(int row, int column, Qt::ItemFlags flags, bool on)
{
    setItemFlags(item(row, column), flags, on);
}

QTableWidgetItem *TTableWidget::setCellGrowing(int row, int column, const QString &text, int value, bool checkable,
                                               bool checked)
{
    if (rowCount() < row + 1)
        setRowCount(row + 1);
    if (columnCount() < column + 1)
        setColumnCount(column + 1);
    return setCell(row, column, text, value, checkable, checked);
}

void TTableWidget::setColumnWidthMode(int column, int mode)
{
    QHeaderView *header = horizontalHeader();
    if (mode == -1) {
        header->setSectionResizeMode(column, QHeaderView::Fixed);
        header->resizeSection(column, sizeHintForColumn(column));
    } else if (mode > 0) {
        header->setSectionResizeMode(column, QHeaderView::Fixed);
        header->resizeSection(column, mode);
    } else {
        header->setSectionResizeMode(column, QHeaderView::Stretch);
    }
}

void TTableWidget::setCurrentValue(int value, int column)
{
    setCurrentCell(rowOfValue(value, column), column);
}

void TTableWidget::setItemChecked(QTableWidgetItem *item, bool checked)
{
    if (item)
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void TTableWidget::setItemFlags(QTableWidgetItem *item, Qt::ItemFlags flags, bool on)
{
    if (item)
        item->setFlags(on ? item->flags() | flags : item->flags() & ~flags);
}

void TTableWidget::setRowBold(int row, bool bold)
{
    for (int column = 0; column < columnCount(); ++column) {
        if (QTableWidgetItem *cell = item(row, column)) {
            QFont font = cell->font();
            font.setBold(bold);
            cell->setFont(font);
        }
    }
}

void TTableWidget::setSizeHint(const QSize &size)
{
    mSizeHint = size;
    updateGeometry();
}

void TTableWidget::setToolTipLength(int length)
{
    mToolTipLength = length;
    for (int row = 0; row < rowCount(); ++row) {
        for (int column = 0; column < columnCount(); ++column) {
            if (QTableWidgetItem *cell = item(row, column))
                applyToolTip(cell);
        }
    }
}

int TTableWidget::setValueList(const TIntTextList &list, int value, int noValue, bool checkable, int column)
{
    const int size = int(list.size());
    int selected = size > 0 ? 0 : -1;
    {
        TWidgetRefreshGuard refreshGuard(this);
        TSignalBlocker signalBlocker(this);
        QSet<int> wasChecked;
        if (checkable) {
            const QList<int> checked = checkedValues(column);
            wasChecked = QSet<int>(checked.cbegin(), checked.cend());
        }
        if (value <= noValue)
            value = cellValue(currentRow(), column);
        if (QItemSelectionModel *selection = selectionModel())
            selection->reset();
        if (column >= columnCount())
            setColumnCount(column + 1);
        setRowCount(size);
        for (int i = 0; i < size; ++i) {
            const TIntText &entry = list.at(i);
            setCell(i, column, entry.text, entry.value, checkable, wasChecked.contains(entry.value));
            if (entry.value == value)
                selected = i;
        }
        if (wordWrap())
            resizeRowsToContents();
    }
    // With the signals live again: forms follow the new current cell as after a click.
    setCurrentCell(selected, column);
    return selected;
}

QSize TTableWidget::sizeHint() const
{
    // Not the scroll area's content-based hint: layouts size the table by its policy.
    return mSizeHint.isValid() ? mSizeHint : QWidget::sizeHint();
}

int TTableWidget::sizeHintForColumn(int column) const
{
    int hint = QTableWidget::sizeHintForColumn(column);
    if (const QTableWidgetItem *header = horizontalHeaderItem(column))
        hint = qMax(hint, fontMetrics().horizontalAdvance(header->text()) + 6);
    return hint;
}

void TTableWidget::swapRows(int a, int b)
{
    if (a == b || a < 0 || b < 0 || a >= rowCount() || b >= rowCount())
        return;
    for (int column = 0; column < columnCount(); ++column) {
        QTableWidgetItem *itemA = takeItem(a, column);
        QTableWidgetItem *itemB = takeItem(b, column);
        setItem(a, column, itemB);
        setItem(b, column, itemA);
    }
}

QString TTableWidget::textOfValue(int value, int column) const
{
    const QTableWidgetItem *cell = item(rowOfValue(value, column), column);
    return cell ? cell->text() : QString();
}
