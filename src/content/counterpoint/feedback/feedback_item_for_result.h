#pragma once

#include "content/counterpoint/counterpoint_rule_feedback_item.h"

namespace TCounterpoint {

class RuleResult;

// The feedback row of one kept failure: its rule, texts, place and id, and the position
// text that its first mark gives ("Beat %1", or "Beat %1-%2" for a line between notes).
RuleFeedbackItem feedbackItemForResult(const RuleResult &result);

} // namespace TCounterpoint
