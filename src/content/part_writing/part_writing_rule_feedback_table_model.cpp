/*
 * Supplies the four-part row order and bar label to the shared feedback table model.
 */
#include "content/part_writing/part_writing_rule_feedback_table_model.h"

#include <tuple>

namespace TPartWriting {

bool feedbackRowLessThan(const RuleFeedbackItem &a, const RuleFeedbackItem &b)
{
    return TRuleFeedbackTable::placeThenTypeLessThan(a, b, [](const RuleFeedbackItem &item) {
        // The tuple compares left to right and holds references into the item, copying nothing. A
        // voice of -1 sorts ahead of voices 1 to 4.
        return std::tie(item.barNumber, item.chordInBar1, item.chordInBar2, item.voice1, item.voice2);
    });
}

RuleFeedbackTableModel::RuleFeedbackTableModel(QObject *parent)
    : TRuleFeedbackTableModelBase(feedbackRowLessThan, parent)
{
}

QString RuleFeedbackTableModel::barText(const RuleFeedbackItem &item) const
{
    return tr("BAR %1").arg(item.barNumber);
}

} // namespace TPartWriting
