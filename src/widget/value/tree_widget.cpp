/*
 * Finds, fills, selects and removes tree items by type and value, and asks permission before the
 * user's own moves. Mouse presses, cursor keys and type-ahead search go through
 * askToLeaveCurrentItem before the base class sees them, while setValueList, selectItem and
 * takeSelectedItems reach the base class without asking. Functions that accept a null parent
 * replace it with the invisible root, so top-level items and deeper ones share one code path.
 * Removal has two forms: itemAfterRemoval only names a successor and needs the selection still in
 * place, while takeSelectedItems picks a successor, detaches the rows and then makes it current,
 * in that order.
 */
#include "widget/value/tree_widget.h"

#include "core/int_text_list.h"
#include "widget/helpers/widget_helpers.h"
#include "widget/helpers/widget_refresh_guard.h"

#include <QtCore/QItemSelectionModel>
#include <QtGui/QFontMetrics>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>

namespace {

// Tests a child before its descendants, and those before the next sibling. If the first child has
// value 1 with a child of value 2, and the second child also has value 2, a search for 2 returns
// the grandchild. The parent itself is not tested and must not be null.
QTreeWidgetItem *findBelow(QTreeWidgetItem *parent, int value, int itemType)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        QTreeWidgetItem *child = parent->child(i);
        if (child->type() == itemType && child->data(0, Qt::UserRole).toInt() == value)
            return child;
        if (QTreeWidgetItem *found = findBelow(child, value, itemType))
            return found;
    }
    return nullptr;
}

// Stores type and value pairs rather than pointers, so the set stays usable after the items are
// deleted. Two expanded items with the same pair become one entry.
void collectExpanded(const TTreeWidget *tree, QTreeWidgetItem *parent, int column, QSet<TTypeValue> &expanded)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        QTreeWidgetItem *child = parent->child(i);
        if (child->isExpanded())
            expanded.insert(tree->itemTypeValue(child, column));
        collectExpanded(tree, child, column, expanded);
    }
}

// The selected items in tree order, each once, leaving out those below a selected
// ancestor: taking the ancestor takes them along.
void collectTopmostSelected(QTreeWidgetItem *parent, const QSet<QTreeWidgetItem *> &selected,
                            QList<QTreeWidgetItem *> &topmost)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        QTreeWidgetItem *child = parent->child(i);
        if (selected.contains(child))
            topmost.append(child);
        else
            collectTopmostSelected(child, selected, topmost);
    }
}

// A limit of 0 or less turns tool tips off. The comparison is strict: with a limit of 20, a text
// of 20 characters is not long and one of 21 is.
bool isLong(const QString &text, int toolTipLength)
{
    return toolTipLength > 0 && text.size() > toolTipLength;
}

} // namespace

TTreeWidget::TTreeWidget(QWidget *parent)
    : QTreeWidget(parent)
{
    // A double click opens an item's editor on many pages; a single click expands instead.
    setExpandsOnDoubleClick(false);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    connect(this, &QTreeWidget::itemClicked, this, &TTreeWidget::itemClickedExpand);
}

bool TTreeWidget::askToLeaveCurrentItem()
{
    // Starts as true so that leaving is allowed when no slot is connected. The answer comes back
    // through the reference during the emit; with several slots, the last one to write it decides.
    bool scraped = true;
    emit scrapeCurrentItem(scraped);
    return scraped;
}

// Any negative column stands for the column that carries the branches.
int TTreeWidget::columnOrTreeColumn(int column) const
{
    return column < 0 ? treePosition() : column;
}

QString TTreeWidget::currentText(int column) const
{
    const QTreeWidgetItem *item = currentItem();
    return item ? item->text(column) : QString();
}

int TTreeWidget::currentType() const
{
    const QTreeWidgetItem *item = currentItem();
    return item ? item->type() : 0;
}

TTypeValue TTreeWidget::currentTypeValue(int column) const
{
    return itemTypeValue(currentItem(), column);
}

int TTreeWidget::currentValue(int column) const
{
    return itemValueOrDefault(currentItem(), column);
}

bool TTreeWidget::event(QEvent *event)
{
    // Pins the font the application had when the tree was first shown.
    if (event->type() == QEvent::Polish)
        setFont(resolvedFont(QApplication::font()));
    return QTreeWidget::event(event);
}

void TTreeWidget::expandParents(QTreeWidgetItem *item)
{
    if (!item)
        return;
    for (QTreeWidgetItem *ancestor = item->parent(); ancestor; ancestor = ancestor->parent())
        ancestor->setExpanded(true);
}

QSet<TTypeValue> TTreeWidget::expandedItems(int column) const
{
    QSet<TTypeValue> expanded;
    collectExpanded(this, invisibleRootItem(), columnOrTreeColumn(column), expanded);
    return expanded;
}

QTreeWidgetItem *TTreeWidget::findItem(int value, int itemType, QTreeWidgetItem *parent) const
{
    // findBelow skips the node it is given, so the parent has to be tested here first.
    if (parent && parent->type() == itemType && parent->data(0, Qt::UserRole).toInt() == value)
        return parent;
    return findBelow(parent ? parent : invisibleRootItem(), value, itemType);
}

// Only ever widens: a column already as wide as its header text plus 6 pixels keeps its size, so a
// larger width set by the user survives.
void TTreeWidget::fitColumnToHeader(int column)
{
    const QTreeWidgetItem *header = headerItem();
    const int width = QFontMetrics(header->font(column)).horizontalAdvance(header->text(column)) + 6;
    if (this->header()->sectionSize(column) < width)
        this->header()->resizeSection(column, width);
}

QTreeWidgetItem *TTreeWidget::itemAfterRemoval() const
{
    QModelIndexList selectedRows;
    if (const QItemSelectionModel *selection = selectionModel()) {
        const QModelIndexList indexes = selection->selectedIndexes();
        for (const QModelIndex &index : indexes) {
            // Reduced to column 0 so that a row with several selected cells is entered once.
            const QModelIndex row = index.sibling(index.row(), 0);
            if (!selectedRows.contains(row))
                selectedRows.append(row);
        }
    }
    const QModelIndex current = currentIndex();
    const auto removed = [&selectedRows](const QModelIndex &index) {
        return index.isValid() && !selectedRows.isEmpty() && selectedRows.contains(index);
    };
    // An unselected current item is returned as it is. With siblings 0 to 4 and row 2 current,
    // selecting 2 and 3 gives row 4, and selecting 2, 3 and 4 gives row 1. Stepping past either
    // end yields an invalid index, which ends the loop.
    QModelIndex index = current;
    while (removed(index))
        index = index.sibling(index.row() + 1, index.column());
    if (!index.isValid()) {
        index = current;
        while (removed(index))
            index = index.sibling(index.row() - 1, index.column());
    }
    // At the top level the parent index is invalid too, and the result is then null; callers turn
    // that into the default value.
    if (!index.isValid())
        index = current.parent();
    return itemFromIndex(index);
}

void TTreeWidget::itemClickedExpand(QTreeWidgetItem *item, int column)
{
    // A click opens a branch but never closes it: closing takes the arrow or the keyboard.
    if (!itemsExpandable())
        return;
    // Unless whole rows are selected, only a click in the branch column counts.
    if (column != treePosition() && selectionBehavior() != SelectRows)
        return;
    if (!item || item->isDisabled() || item->isExpanded() || item->childCount() == 0)
        return;
    item->setExpanded(true);
}

// A null item gives type 0 with the default value, so callers can pass currentItem() unchecked. A
// negative column is resolved here; itemValue takes its column as it stands.
TTypeValue TTreeWidget::itemTypeValue(const QTreeWidgetItem *item, int column) const
{
    if (!item)
        return {0, mDefaultValue};
    return {item->type(), itemValue(item, columnOrTreeColumn(column), mDefaultValue)};
}

// noValue answers only for a null item. An item that holds no data in that column gives 0, because
// an invalid QVariant converts to 0.
int TTreeWidget::itemValue(const QTreeWidgetItem *item, int column, int noValue) const
{
    return item ? item->data(column, Qt::UserRole).toInt() : noValue;
}

int TTreeWidget::itemValueOrDefault(const QTreeWidgetItem *item, int column) const
{
    return itemValue(item, column, mDefaultValue);
}

void TTreeWidget::keyboardSearch(const QString &search)
{
    if (askToLeaveCurrentItem())
        QTreeWidget::keyboardSearch(search);
}

void TTreeWidget::mouseMoveEvent(QMouseEvent *event)
{
    // Without this, moving the mouse with the button held drags the selection and the
    // current item along, past the veto that guards every other way of leaving an item.
    if (state() == NoState && !dragEnabled() && (event->buttons() & Qt::LeftButton)) {
        // Accepting the event without passing it on also keeps it from travelling up to the parent
        // widget.
        event->accept();
        return;
    }
    QTreeWidget::mouseMoveEvent(event);
}

void TTreeWidget::mousePressEvent(QMouseEvent *event)
{
    // Asked before the base class runs, because its press handling is what changes the current
    // item and the selection.
    if (!askToLeaveCurrentItem()) {
        event->accept();
        return;
    }
    QTreeWidget::mousePressEvent(event);
}

// QAbstractItemView moves only to a valid index, so returning an invalid one leaves the current
// item where it is.
QModelIndex TTreeWidget::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    if (!askToLeaveCurrentItem())
        return QModelIndex();
    return QTreeWidget::moveCursor(cursorAction, modifiers);
}

void TTreeWidget::removeChildren(QTreeWidgetItem *parent, int keep)
{
    QTreeWidgetItem *owner = parent ? parent : invisibleRootItem();
    if (keep <= 0) {
        qDeleteAll(owner->takeChildren());
        return;
    }
    // Removes from the end, so the first keep children retain their pointers and row numbers.
    // Deleting an item deletes its whole subtree with it.
    while (owner->childCount() > keep)
        delete owner->takeChild(owner->childCount() - 1);
}

QList<TTypeValue> TTreeWidget::selectedTypeValues(int column) const
{
    QList<TTypeValue> pairs;
    const QItemSelectionModel *selection = selectionModel();
    if (!selection)
        return pairs;
    QModelIndexList indexes = selection->selectedIndexes();
    const QModelIndex current = currentIndex();
    // A current item outside the selection is what the user acts on.
    if (!indexes.isEmpty() && current.isValid() && !indexes.contains(current))
        indexes = {current};
    for (const QModelIndex &index : std::as_const(indexes)) {
        // Cells of other columns are passed over, so a fully selected row contributes one pair.
        if (index.column() == column)
            pairs.append(itemTypeValue(itemFromIndex(index), column));
    }
    return pairs;
}

QList<int> TTreeWidget::selectedValues(int column) const
{
    QList<int> values;
    const QItemSelectionModel *selection = selectionModel();
    if (!selection)
        return values;
    // With whole-row selection every cell of a row is listed: a row gives its value once.
    int previous = -1;
    const QModelIndexList indexes = selection->selectedIndexes();
    for (const QModelIndex &index : indexes) {
        const int value = itemValueOrDefault(itemFromIndex(index), column);
        if (value != previous)
            values.append(value);
        previous = value;
    }
    return values;
}

void TTreeWidget::selectItem(QTreeWidgetItem *item)
{
    // Setting an item that is already current and selected changes nothing and so would signal
    // nothing, hence the signal sent by hand. A null item in a tree without a current item takes
    // this branch too.
    if (item == currentItem())
        emit itemSelectionChanged();
    else
        setCurrentItem(item);
}

QTreeWidgetItem *TTreeWidget::setChildItem(QTreeWidgetItem *parent, int index, const QString &text, int value,
                                           int itemType, int column)
{
    QTreeWidgetItem *owner = parent ? parent : invisibleRootItem();
    column = columnOrTreeColumn(column);
    QTreeWidgetItem *item = nullptr;
    // With three children, index 3 or -1 appends and index 2 rewrites the last one. itemType
    // matters only for a new item, since an item's type is fixed when it is constructed.
    if (index < 0 || index >= owner->childCount()) {
        item = new QTreeWidgetItem(itemType);
        owner->addChild(item);
    } else {
        item = owner->child(index);
    }
    item->setText(column, text);
    item->setToolTip(column, isLong(text, mToolTipLength) ? text : QString());
    // The value always goes to column 0, where findItem looks for it, whichever column receives
    // the text.
    item->setData(0, Qt::UserRole, value);
    return item;
}

// Touches only the given flags: they are added or cleared, and the item's other flags stay as they
// were.
void TTreeWidget::setItemFlags(QTreeWidgetItem *item, Qt::ItemFlags flags, bool on)
{
    if (item)
        item->setFlags(on ? item->flags() | flags : item->flags() & ~flags);
}

void TTreeWidget::setItemText(QTreeWidgetItem *item, int column, const QString &text)
{
    if (!item)
        return;
    item->setText(column, text);
    item->setToolTip(column, isLong(text, mToolTipLength) ? text : QString());
}

void TTreeWidget::setToolTipLength(int length)
{
    mToolTipLength = length;
    updateToolTips(invisibleRootItem());
}

void TTreeWidget::setValueList(const TIntTextList &list, int column, QTreeWidgetItem *parent, int itemType)
{
    TWidgetRefreshGuard refreshGuard(this);
    // With a layout pending the view skips the per-item geometry work of every rewrite,
    // which on a laid-out tree walks the rows above the item each time.
    scheduleDelayedItemsLayout();
    // The key is copied out now because the loop below rewrites items in place, possibly the
    // current one, whose old value would then be lost.
    const QTreeWidgetItem *current = currentItem();
    const int currentValue = current ? current->data(0, Qt::UserRole).toInt() : 0;
    const int currentType = current ? current->type() : 0;

    QTreeWidgetItem *owner = parent ? parent : invisibleRootItem();
    column = columnOrTreeColumn(column);
    const int size = int(list.size());
    QTreeWidgetItem *chosen = nullptr;
    for (int i = 0; i < size; ++i) {
        const TIntText &entry = list.at(i);
        QTreeWidgetItem *item = owner->child(i);
        if (!item) {
            item = new QTreeWidgetItem(itemType);
            owner->addChild(item);
        }
        item->setText(column, entry.text);
        item->setToolTip(column, isLong(entry.text, mToolTipLength) ? entry.text : QString());
        item->setData(0, Qt::UserRole, entry.value);
        // Row 0 is the fallback and a later match replaces it. For the values 5, 7, 9 with 7
        // current before, chosen moves from row 0 to row 1. If several entries match, the last one
        // wins.
        if (i == 0 || (entry.value == currentValue && itemType == currentType))
            chosen = item;
    }
    // Must come before the surplus children are deleted: if the current item were among them, the
    // view would pick a replacement of its own. An empty list leaves chosen null, which clears the
    // current item.
    setCurrentItem(chosen);
    if (size == 0)
        qDeleteAll(owner->takeChildren());
    // Rows below size were just written, so the surplus is at the end: with five children and
    // three entries, rows 4 and 3 go.
    while (owner->childCount() > size)
        delete owner->takeChild(owner->childCount() - 1);
}

QSize TTreeWidget::sizeHint() const
{
    // Layouts size the tree by its policy and the room there is, never by its contents.
    return QSize(20, 20);
}

// The header text plus 6 pixels is the lower bound, so a column with short or no contents still
// asks for room for its title.
int TTreeWidget::sizeHintForColumn(int column) const
{
    return qMax(QTreeWidget::sizeHintForColumn(column),
                fontMetrics().horizontalAdvance(headerItem()->text(column)) + 6);
}

void TTreeWidget::storeRowHeights(int role, QTreeWidgetItem *item)
{
    if (item) {
        const int height = indexRowSizeHint(indexFromItem(item, treePosition()));
        // Writes only on a difference, because each write notifies the view and is followed by a
        // layout. A row with nothing stored reads as 0, so its first real height is written.
        if (height != item->data(0, role).toInt()) {
            item->setData(0, role, height);
            executeDelayedItemsLayout();
        }
    }
    // The walk covers all children, also those of collapsed items.
    QTreeWidgetItem *owner = item ? item : invisibleRootItem();
    for (int i = 0; i < owner->childCount(); ++i)
        storeRowHeights(role, owner->child(i));
}

QList<QTreeWidgetItem *> TTreeWidget::takeSelectedItems()
{
    // A set, because whole-row selection lists the same item once for each column.
    QSet<QTreeWidgetItem *> selected;
    if (const QItemSelectionModel *selection = selectionModel()) {
        const QModelIndexList indexes = selection->selectedIndexes();
        for (const QModelIndex &index : indexes) {
            if (QTreeWidgetItem *item = itemFromIndex(index))
                selected.insert(item);
        }
    }
    // Items, not model indexes, decide what goes: a row that leaves with a selected
    // ancestor counts as taken too, so the new current item is never one about to vanish.
    const auto taken = [this, &selected](const QModelIndex &index) {
        for (QTreeWidgetItem *item = itemFromIndex(index); item; item = item->parent()) {
            if (selected.contains(item))
                return true;
        }
        return false;
    };
    // A persistent index, because row numbers shift while items are taken. With rows 1 and 2
    // selected and row 1 current, it settles on row 3 and follows that item to row 1.
    QPersistentModelIndex current = currentIndex();
    // indexBelow follows the rows as displayed, across branches, so the successor need not be a
    // sibling. If nothing below remains, the search starts again from the old current item and
    // goes up.
    while (current.isValid() && taken(current))
        current = indexBelow(current);
    if (!current.isValid()) {
        current = currentIndex();
        while (current.isValid() && taken(current))
            current = indexAbove(current);
    }

    QList<QTreeWidgetItem *> result;
    // The list is complete before the first item leaves the tree, since taking items during the
    // walk would shift the child positions it counts on.
    collectTopmostSelected(invisibleRootItem(), selected, result);
    for (QTreeWidgetItem *item : std::as_const(result)) {
        if (QTreeWidgetItem *parent = item->parent())
            parent->takeChild(parent->indexOfChild(item));
        else
            takeTopLevelItem(indexOfTopLevelItem(item));
    }

    // Reached when no current item was set or nothing displayed remains around it: the topmost row
    // in the viewport is used, or none in an empty tree.
    if (!current.isValid())
        current = indexAt(QPoint(0, 0));
    setCurrentIndex(current);
    return result;
}

TTypeValue TTreeWidget::typeValueAfterRemoval(int column) const
{
    return itemTypeValue(itemAfterRemoval(), column);
}

// Clears as well as sets: a text that no longer qualifies under the new length gets an empty tool
// tip, so no stale one is left behind.
void TTreeWidget::updateToolTips(QTreeWidgetItem *item)
{
    if (!item)
        return;
    for (int column = 0; column < item->columnCount(); ++column) {
        const QString text = item->text(column);
        item->setToolTip(column, mToolTipLength > 0 && text.size() >= mToolTipLength ? text : QString());
    }
    for (int i = 0; i < item->childCount(); ++i)
        updateToolTips(item->child(i));
}

// Has to be asked while the selected rows are still in the tree. Without a successor it gives the
// default value.
int TTreeWidget::valueAfterRemoval(int column) const
{
    return itemValueOrDefault(itemAfterRemoval(), column);
}
