#pragma once

#include "widget/value/type_value.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtWidgets/QTreeWidget>

class TIntTextList;

// The program's tree. An item is identified by its item type (the kind of record it
// stands for, given when the item is created) and its value (the record's key, an int in
// Qt::UserRole of column 0). The owner can refuse to let the user leave the current item
// while its edits are not stored: every press, cursor move and type-ahead search first
// emits scrapeCurrentItem, and a slot that answers false cancels it. Changes the program
// makes itself are never vetoed.
class TTreeWidget : public QTreeWidget
{
    Q_OBJECT
    Q_PROPERTY(int defaultValue READ defaultValue WRITE setDefaultValue)
    Q_PROPERTY(int toolTipLength READ toolTipLength WRITE setToolTipLength)

public:
    explicit TTreeWidget(QWidget *parent = nullptr);

    QString currentText(int column = 0) const;
    int currentType() const;
    TTypeValue currentTypeValue(int column = 0) const;
    int currentValue(int column = 0) const;
    int defaultValue() const { return mDefaultValue; }
    // Expands every ancestor of the item, not the item itself.
    void expandParents(QTreeWidgetItem *item);
    // Every expanded item anywhere in the tree, also below collapsed ones. Owners take it
    // before a refill and expand again what findItem finds afterwards.
    QSet<TTypeValue> expandedItems(int column = 0) const;
    // The item with that type and value: the parent itself, else the first match among its
    // descendants (all of the tree for a null parent), depth-first.
    QTreeWidgetItem *findItem(int value, int itemType, QTreeWidgetItem *parent = nullptr) const;
    void fitColumnToHeader(int column);
    // The item to make current once the selected rows are removed: the next unselected
    // sibling below the current item, else above it, else its parent.
    QTreeWidgetItem *itemAfterRemoval() const;
    TTypeValue itemTypeValue(const QTreeWidgetItem *item, int column = 0) const;
    int itemValue(const QTreeWidgetItem *item, int column = 0, int noValue = 0) const;
    int itemValueOrDefault(const QTreeWidgetItem *item, int column = 0) const;
    void keyboardSearch(const QString &search) override;
    // Parent null means the top level; keep 0 or less removes all children.
    void removeChildren(QTreeWidgetItem *parent, int keep = 0);
    QList<int> selectedValues(int column = 0) const;
    QList<TTypeValue> selectedTypeValues(int column = 0) const;
    // Makes the item current; when it already is, tells the listeners again.
    void selectItem(QTreeWidgetItem *item);
    // Writes the child at index (or a new last child when index is out of range) and returns it.
    QTreeWidgetItem *setChildItem(QTreeWidgetItem *parent, int index, const QString &text, int value,
                                  int itemType = 0, int column = 0);
    void setDefaultValue(int value) { mDefaultValue = value; }
    void setItemFlags(QTreeWidgetItem *item, Qt::ItemFlags flags, bool on);
    void setItemText(QTreeWidgetItem *item, int column, const QString &text);
    void setToolTipLength(int length);
    // Refills the children of parent (the top level when null) in place and makes current
    // again the item with the type and value that were current, else the first one. The
    // tree's signals stay live.
    void setValueList(const TIntTextList &list, int column = 0, QTreeWidgetItem *parent = nullptr,
                      int itemType = 0);
    QSize sizeHint() const override;
    int sizeHintForColumn(int column) const override;
    // Stores each row's computed height in the role of column 0, for delegates that draw
    // rows of fixed height.
    void storeRowHeights(int role, QTreeWidgetItem *item = nullptr);
    // Takes the selected rows out of the tree and hands them over in tree order; the
    // caller owns them. A selected item below another selected item goes with its ancestor.
    QList<QTreeWidgetItem *> takeSelectedItems();
    int toolTipLength() const { return mToolTipLength; }
    TTypeValue typeValueAfterRemoval(int column = 0) const;
    void updateToolTips(QTreeWidgetItem *item);
    int valueAfterRemoval(int column = 0) const;

Q_SIGNALS:
    // Asks the owner to store the current item's edits before the user leaves it; a
    // direct connection must set outScrapeResult false when that failed.
    void scrapeCurrentItem(bool &outScrapeResult);

protected:
    bool event(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

private Q_SLOTS:
    void itemClickedExpand(QTreeWidgetItem *item, int column);

private:
    bool askToLeaveCurrentItem();
    int columnOrTreeColumn(int column) const;

    int mDefaultValue = 0;
    int mToolTipLength = 20;
};
