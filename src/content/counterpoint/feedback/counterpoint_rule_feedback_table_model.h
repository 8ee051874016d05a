#pragma once

#include "content/counterpoint/counterpoint_rule_feedback_item.h"

#include "content/part_writing/rule_feedback_table_model_base.h"

namespace TCounterpoint {

// Display order of counterpoint feedback rows: bar by bar (rows of the whole score last),
// then by beat, end beat and voices, then by type text, and by failure id within a type.
bool feedbackRowLessThan(const RuleFeedbackItem &a, const RuleFeedbackItem &b);

// The feedback rows of one counterpoint analysis, one per kept failure, in display order.
// Its declaration has the four-part model's shape: each engine's model is a class of its own,
// with its own row order and translation context.
class RuleFeedbackTableModel : public TRuleFeedbackTableModelBase<RuleFeedbackItem>
{
    Q_OBJECT

public:
    explicit RuleFeedbackTableModel(QObject *parent = nullptr);

protected:
    // The bar, or "General" for a row of the whole score (bar 0 or below).
    QString barText(const RuleFeedbackItem &item) const override;
};

} // namespace TCounterpoint
