#include "content/counterpoint/feedback/counterpoint_rule_feedback_table_model.h"

#include <QtCore/QSize>
#include <QtCore/QStringList>

#include <algorithm>
#include <tuple>

namespace TCounterpoint {

namespace {

constexpr int LeftAndCentred = Qt::AlignLeft | Qt::AlignVCenter;

QString linkedIdsText(const QList<int> &ids)
{
    QStringList texts;
    texts.reserve(ids.size());
    for (const int id : ids)
        texts.append(QString::number(id));
    return texts.join(QLatin1Char(','));
}

} // namespace

bool feedbackRowLessThan(const RuleFeedbackItem &a, const RuleFeedbackItem &b)
{
    if (a.barNumber != b.barNumber) {
        // Rows of the whole score (bar 0 or below) come after every bar.
        if ((a.barNumber > 0) != (b.barNumber > 0))
            return a.barNumber > 0;
        return a.barNumber < b.barNumber;
    }
    const auto placeOf = [](const RuleFeedbackItem &item) {
        return std::tie(item.beatNumber, item.chordInBar2, item.voice1, item.voice2);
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

    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        switch (column) {
        case BarColumn:
            if (role == Qt::EditRole)
                return item.barNumber;
            return item.barNumber > 0 ? tr("BART %1").arg(item.barNumber) : tr("General");
        case TypeColumn:
            return item.errorType;
        case PositionColumn:
            return item.position;
        case DetailColumn:
            return item.errorDetail;
        case PointsDeductedColumn:
            return item.pointsDeducted;
        case FailureIdColumn:
            return item.failureId;
        case HasLinksColumn:
            return !item.linkedFailureIds.isEmpty();
        case LinkedIdsColumn:
            return linkedIdsText(item.linkedFailureIds);
        case ViewWidgetColumn:
            return QString();
        default:
            return QVariant();
        }
    case Qt::ToolTipRole:
        return item.errorDesc;
    case Qt::TextAlignmentRole:
        return LeftAndCentred;
    case Qt::ForegroundRole:
        if (column == TypeColumn)
            return item.errorTypeColor.name();
        return QVariant();
    case Qt::SizeHintRole:
        if (column == ViewWidgetColumn)
            return QSize(200, 100);
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant RuleFeedbackTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        switch (section) {
        case BarColumn:
            return tr("Bar");
        case TypeColumn:
            return tr("Type");
        case PositionColumn:
            return tr("Position");
        case DetailColumn:
            return tr("Detail");
        case PointsDeductedColumn:
            return tr("Points deducted");
        case FailureIdColumn:
            return tr("FailureId");
        case HasLinksColumn:
            return tr("Has links");
        case LinkedIdsColumn:
            return tr("Linked ids");
        case ViewWidgetColumn:
            return tr("View widget");
        default:
            return QVariant();
        }
    }
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole)
        return LeftAndCentred;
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
    // Stable, so that a refill of the same failures shows them in the same order.
    std::stable_sort(mItems.begin(), mItems.end(), feedbackRowLessThan);
    mRowOfFailure.clear();
    for (int row = 0; row < mItems.size(); ++row)
        mRowOfFailure.insert(mItems.at(row).failureId, row);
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

} // namespace TCounterpoint
