/*
 * The base constructor builds the whole group first, so the object name set afterwards is the one
 * that remains.
 */
#include "content/part_writing/feedback/counterpoint_rules_feedback_group.h"

namespace TCounterpoint {

RulesFeedbackWidgetGroup::RulesFeedbackWidgetGroup(QWidget *parent)
    : TPartWriting::RulesFeedbackWidgetGroup(parent)
{
    setObjectName(QStringLiteral("CounterpointRulesFeedbackGroup"));
}

} // namespace TCounterpoint
