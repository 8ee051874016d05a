#pragma once

#include "content/part_writing/feedback/part_writing_rules_feedback_group.h"

namespace TCounterpoint {

// The heading and rows of one bar in the counterpoint feedback panel: the four-part group
// under its own object name. It and the counterpoint row class are alike in shape, each a
// class of its own, so that style sheets and object names tell the two panels' widgets apart.
class RulesFeedbackWidgetGroup : public TPartWriting::RulesFeedbackWidgetGroup
{
    Q_OBJECT

public:
    explicit RulesFeedbackWidgetGroup(QWidget *parent = nullptr);
};

} // namespace TCounterpoint
