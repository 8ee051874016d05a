#pragma once

#include "content/part_writing/feedback/rules_feedback_panel.h"

#include <QtCore/QSharedPointer>

#include <memory>

namespace Ui {
class PartWritingRulesFeedback;
}

namespace TPartWriting {

class Drill;
struct FeedbackRowFactory;
class RulesFeedbackWidgetGroup;
class RulesFeedbackWidgetItem;

// The panel beside a four-part answer: score and error counts, up to two tips, and the
// drill's failure rows grouped by bar. Selecting rows draws their failures on the notation
// widget's score through the drill; clicking a bar folds its rows away.
class RulesFeedbackWidget : public TRulesFeedbackPanel
{
    Q_OBJECT

public:
    explicit RulesFeedbackWidget(QWidget *parent = nullptr);
    ~RulesFeedbackWidget() override;

    // Shows the summary of the drill's analysis, or hides the score and tips when there is
    // none; keeps both for drawing the selected failures.
    void setSummary(TNotation *notation, const QSharedPointer<Drill> &drill);
    // Rebuilds the groups and rows from the model when the drill holds an analysis, else
    // hides them; the selection is emptied either way.
    void setItems(QAbstractItemModel *model);

public Q_SLOTS:
    void group_clicked(TPartWriting::RulesFeedbackWidgetGroup *group);
    void item_clicked(TPartWriting::RulesFeedbackWidgetItem *item);

private:
    FeedbackRowFactory rowFactory();
    void updateScoreMarks();

    QSharedPointer<Drill> mDrill;
    std::unique_ptr<Ui::PartWritingRulesFeedback> ui;
};

} // namespace TPartWriting
