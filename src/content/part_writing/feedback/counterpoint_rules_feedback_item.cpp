/*
 * The base constructor builds the row; the name is set after it so that it remains.
 */
#include "content/part_writing/feedback/counterpoint_rules_feedback_item.h"

namespace TCounterpoint {

RulesFeedbackWidgetItem::RulesFeedbackWidgetItem(QWidget *parent)
    : TPartWriting::RulesFeedbackWidgetItem(parent)
{
    setObjectName(QStringLiteral("CounterpointRulesFeedbackItem"));
}

} // namespace TCounterpoint
