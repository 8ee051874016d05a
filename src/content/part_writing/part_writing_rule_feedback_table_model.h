#pragma once

#include "content/part_writing/part_writing_rule_feedback_item.h"

#include "content/part_writing/rule_feedback_table_model_base.h"

namespace TPartWriting {

// Display order of feedback rows: by bar, chords and voices, then by type text, and by
// failure id among rows of the same type.
bool feedbackRowLessThan(const RuleFeedbackItem &a, const RuleFeedbackItem &b);

// The feedback rows of one four-part analysis, one per failure, in display order.
class RuleFeedbackTableModel : public TRuleFeedbackTableModelBase<RuleFeedbackItem>
{
    Q_OBJECT

public:
    explicit RuleFeedbackTableModel(QObject *parent = nullptr);

protected:
    QString barText(const RuleFeedbackItem &item) const override;
};

} // namespace TPartWriting
