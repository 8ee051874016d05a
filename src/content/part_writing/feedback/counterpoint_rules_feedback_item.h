#pragma once

#include "content/part_writing/feedback/part_writing_rules_feedback_item.h"

namespace TCounterpoint {

// One failure row of the counterpoint feedback panel: the four-part row under its own
// object name.
class RulesFeedbackWidgetItem : public TPartWriting::RulesFeedbackWidgetItem
{
    Q_OBJECT

public:
    explicit RulesFeedbackWidgetItem(QWidget *parent = nullptr);
};

} // namespace TCounterpoint
