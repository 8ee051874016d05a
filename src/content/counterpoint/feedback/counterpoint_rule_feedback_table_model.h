#pragma once

#include "content/counterpoint/counterpoint_rule_feedback_item.h"

#include "content/part_writing/rule_feedback_table.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QHash>
#include <QtCore/QList>

namespace TCounterpoint {

// Display order of counterpoint feedback rows: bar by bar (rows of the whole score last),
// then by beat, end beat and voices, then by type text, and by failure id within a type.
bool feedbackRowLessThan(const RuleFeedbackItem &a, const RuleFeedbackItem &b);

// The feedback rows of one counterpoint analysis, one per kept failure, in display order.
// The analysis fills it with clearItems, appendItem for every failure and commitItems;
// views must not read it in between, as the model is inside a reset then.
class RuleFeedbackTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using Column = TRuleFeedbackTable::Column;
    using enum TRuleFeedbackTable::Column;

    explicit RuleFeedbackTableModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Opens a reset and empties the rows; commitItems closes it.
    void clearItems();
    void appendItem(const RuleFeedbackItem &item);
    // Closes the reset of clearItems, then sorts the rows into display order and rebuilds
    // the failure-id index in a second reset.
    void commitItems();
    // A complete reset to no rows.
    void clear();

    const QList<RuleFeedbackItem> &items() const { return mItems; }
    // The row of a failure, -1 when no row has that id.
    int rowOfFailure(int failureId) const;

private:
    QList<RuleFeedbackItem> mItems;
    QHash<int, int> mRowOfFailure;
};

} // namespace TCounterpoint
