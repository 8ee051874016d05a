#pragma once

#include "content/part_writing/rule_feedback_table.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QHash>
#include <QtCore/QList>

// What the four-part and the counterpoint feedback models share: the rows of one analysis,
// one per failure, in display order, and the index from failure id to row. The analysis fills
// it with clearItems, appendItem for every failure and commitItems; views must not read it in
// between, as the model is inside a reset then. Each engine's model gives the order of its rows
// and the display text of its bar column, translated in the context of its own class.
template<class Item>
class TRuleFeedbackTableModelBase : public QAbstractTableModel
{
public:
    using Column = TRuleFeedbackTable::Column;
    using enum TRuleFeedbackTable::Column;
    using LessThan = bool (*)(const Item &a, const Item &b);

    // A table: rows have no children, or views and proxies would take each row for a tree of
    // the whole table again.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(mItems.size());
    }

    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(ColumnCount);
    }

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (index.model() != this || index.row() < 0 || index.column() < 0 || index.row() >= mItems.size())
            return QVariant();
        const Item &item = mItems.at(index.row());
        const int column = index.column();

        if (column == BarColumn && role == Qt::DisplayRole)
            return barText(item);
        if (column == BarColumn && role == Qt::EditRole)
            return item.barNumber;
        return TRuleFeedbackTable::cellData(item, column, role);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override
    {
        if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::TextAlignmentRole))
            return TRuleFeedbackTable::headerData(section, role);
        return QAbstractTableModel::headerData(section, orientation, role);
    }

    // Opens a reset and empties the rows; commitItems closes it.
    void clearItems()
    {
        beginResetModel();
        mItems.clear();
        mRowOfFailure.clear();
    }

    void appendItem(const Item &item) { mItems.append(item); }

    // Closes the reset of clearItems, then sorts the rows into display order and rebuilds the
    // failure-id index in a second reset.
    void commitItems()
    {
        endResetModel();
        beginResetModel();
        TRuleFeedbackTable::orderRows(mItems, mRowOfFailure, mLessThan);
        endResetModel();
    }

    // A complete reset to no rows, for when the analysis is discarded.
    void clear()
    {
        beginResetModel();
        mItems.clear();
        mRowOfFailure.clear();
        endResetModel();
    }

    const QList<Item> &items() const { return mItems; }
    // The row of a failure, -1 when no row has that id; a repeated id gives its last row.
    int rowOfFailure(int failureId) const { return mRowOfFailure.value(failureId, -1); }

protected:
    TRuleFeedbackTableModelBase(LessThan lessThan, QObject *parent)
        : QAbstractTableModel(parent), mLessThan(lessThan)
    {
    }

    // The display text of a row's bar cell.
    virtual QString barText(const Item &item) const = 0;

private:
    LessThan mLessThan;
    QList<Item> mItems;
    QHash<int, int> mRowOfFailure;
};
