/*
 * Orders the rows of the feedback table and words their bar column; the base model receives
 * feedbackRowLessThan as its sort rule.
 */
#include "content/counterpoint/feedback/counterpoint_rule_feedback_table_model.h"

#include <tuple>

namespace TCounterpoint {

bool feedbackRowLessThan(const RuleFeedbackItem &a, const RuleFeedbackItem &b)
{
    if (a.barNumber != b.barNumber) {
        // Rows of the whole score (bar 0 or below) come after every bar.
        if ((a.barNumber > 0) != (b.barNumber > 0))
            return a.barNumber > 0;
        // Both bars are now on the same side of zero: bars 0, 3, 1 end up as 1, 3, 0.
        return a.barNumber < b.barNumber;
    }
    return TRuleFeedbackTable::placeThenTypeLessThan(a, b, [](const RuleFeedbackItem &item) {
        return std::tie(item.beatNumber, item.chordInBar2, item.voice1, item.voice2);
    });
}

RuleFeedbackTableModel::RuleFeedbackTableModel(QObject *parent)
    : TRuleFeedbackTableModelBase(feedbackRowLessThan, parent)
{
}

QString RuleFeedbackTableModel::barText(const RuleFeedbackItem &item) const
{
    return item.barNumber > 0 ? tr("BART %1").arg(item.barNumber) : tr("General");
}

} // namespace TCounterpoint
