#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSize>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <algorithm>

// What the four-part and the counterpoint feedback tables share: their columns, the cells
// of every column but the bar, the headings, and the filling of the rows in display order.
// The row records differ in their place fields, so the row operations are templates.
namespace TRuleFeedbackTable {

enum Column {
    BarColumn,
    TypeColumn,
    PositionColumn,
    DetailColumn,
    PointsDeductedColumn,
    FailureIdColumn,
    HasLinksColumn,
    LinkedIdsColumn,
    ViewWidgetColumn,
    ColumnCount
};

constexpr int LeftAndCentred = Qt::AlignLeft | Qt::AlignVCenter;

inline QString linkedIdsText(const QList<int> &ids)
{
    QStringList texts;
    texts.reserve(ids.size());
    for (const int id : ids)
        texts.append(QString::number(id));
    return texts.join(QLatin1Char(','));
}

// The cell of a row in every role; the bar column's display and edit values are the
// table's own and come back invalid here.
template<class Item>
QVariant cellData(const Item &item, int column, int role)
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        switch (column) {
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

// The horizontal heading of a column and its alignment.
inline QVariant headerData(int section, int role)
{
    if (role == Qt::TextAlignmentRole)
        return LeftAndCentred;
    if (role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case BarColumn:
        return QCoreApplication::translate("TRuleFeedbackTable", "Bar");
    case TypeColumn:
        return QCoreApplication::translate("TRuleFeedbackTable", "Type");
    case PositionColumn:
        return QCoreApplication::translate("TRuleFeedbackTable", "Position");
    case DetailColumn:
        return QCoreApplication::translate("TRuleFeedbackTable", "Detail");
    case PointsDeductedColumn:
        return QCoreApplication::translate("TRuleFeedbackTable", "Points deducted");
    case FailureIdColumn:
        return QCoreApplication::translate("TRuleFeedbackTable", "FailureId");
    case HasLinksColumn:
        return QCoreApplication::translate("TRuleFeedbackTable", "Has links");
    case LinkedIdsColumn:
        return QCoreApplication::translate("TRuleFeedbackTable", "Linked ids");
    case ViewWidgetColumn:
        return QCoreApplication::translate("TRuleFeedbackTable", "View widget");
    default:
        return QVariant();
    }
}

// The display order of two rows once their places are given (a tuple of the place fields that
// compares as the engine orders places): by place, then by type text (case-sensitive), and by
// failure id among rows of the same type.
template<class Item, class PlaceOf>
bool placeThenTypeLessThan(const Item &a, const Item &b, PlaceOf placeOf)
{
    if (placeOf(a) != placeOf(b))
        return placeOf(a) < placeOf(b);
    if (a.errorType == b.errorType)
        return a.failureId < b.failureId;
    return a.errorType < b.errorType;
}

// Puts the rows into display order and indexes them by failure id (a repeated id gives
// its last row). Stable, so that a refill of the same failures shows them in the same order.
template<class Item, class LessThan>
void orderRows(QList<Item> &items, QHash<int, int> &rowOfFailure, LessThan lessThan)
{
    std::stable_sort(items.begin(), items.end(), lessThan);
    rowOfFailure.clear();
    for (int row = 0; row < items.size(); ++row)
        rowOfFailure.insert(items.at(row).failureId, row);
}

} // namespace TRuleFeedbackTable
