#include "content/part_writing/part_writing_rule_feedback_table_model.h"

#include <algorithm>
#include <tuple>

namespace TPartWriting {

bool feedbackRowLessThan(const RuleFeedbackItem &a, const RuleFeedbackItem &b)
{
    const auto placeOf = [](const RuleFeedbackItem &item) {
        return std::tie(item.barNumber, item.chordInBar1, item.chordInBar2, item.voice1, item.voice2);
    };
    if (placeOf(a) != placeOf(b))
        return placeOf(a) < placeOf(b);
    if (a.errorType == b.errorType)
        return a.failureId < b.failureId;
    return a.errorType < b.errorType;
}

RuleFeedbackTableModel::RuleFeedbackTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

// A table: rows have no children, or views and proxies would take each row for a tree of
// the whole table again.
int RuleFeedbackTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(mItems.size());
}

int RuleFeedbackTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(ColumnCount);
}

QVariant RuleFeedbackTableModel::data(const QModelIndex &index, int role) const
{
    if (index.model() != this || index.row() < 0 || index.column() < 0 || index.row() >= mItems.size())
        return QVariant();
    const RuleFeedbackItem &item = mItems.at(index.row());
    const int column = index.column();

    if (column == BarColumn && role == Qt::DisplayRole)
        return tr("BAR %1").arg(item.barNumber);
    if (column == BarColumn && role == Qt::EditRole)
        return item.barNumber;
    return TRuleFeedbackTable::cellData(item, column, role);
}

QVariant RuleFeedbackTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::TextAlignmentRole))
        return TRuleFeedbackTable::headerData(section, role);
    return QAbstractTableModel::headerData(section, orientation, role);
}

void RuleFeedbackTableModel::clearItems()
{
    beginResetModel();
    mItems.clear();
    mRowOfFailure.clear();
}

void RuleFeedbackTableModel::appendItem(const RuleFeedbackItem &item)
{
    mItems.append(item);
}

void RuleFeedbackTableModel::commitItems()
{
    endResetModel();
    beginResetModel();
    TRuleFeedbackTable::orderRows(mItems, mRowOfFailure, feedbackRowLessThan);
    endResetModel();
}

void RuleFeedbackTableModel::clear()
{
    beginResetModel();
    mItems.clear();
    mRowOfFailure.clear();
    endResetModel();
}

int RuleFeedbackTableModel::rowOfFailure(int failureId) const
{
    return mRowOfFailure.value(failureId, -1);
}

} // namespace TPartWriting
