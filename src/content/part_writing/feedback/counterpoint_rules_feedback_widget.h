#pragma once

#include "content/part_writing/feedback/rules_feedback_panel.h"

#include <QtCore/QSharedPointer>

#include <memory>

namespace TPartWriting {
struct FeedbackRowFactory;
}

namespace Ui {
class CounterpointRulesFeedback;
}

namespace TCounterpoint {

class Drill;
class RulesFeedbackWidgetGroup;
class RulesFeedbackWidgetItem;

// The panel beside a counterpoint answer: score and error count, one tip, and the drill's
// failure rows grouped by bar (the failures of the whole score under "GENERAL"). Selecting
// rows draws their failures on the notation widget's score; clicking a bar folds its rows.
// Its declaration, constructor and the start of setSummary stay alike in shape to the
// four-part panel's: each panel has its own form, drill and slot types and translates in its
// own context.
class RulesFeedbackWidget : public TRulesFeedbackPanel
{
    Q_OBJECT

public:
    explicit RulesFeedbackWidget(QWidget *parent = nullptr);
    ~RulesFeedbackWidget() override;

    // Shows the drill's summary, or hides the score and tip without a drill; keeps both for
    // drawing the selected failures.
    void setSummary(TNotation *notation, const QSharedPointer<Drill> &drill);
    // Rebuilds the groups and rows from the model when a drill is set, else hides them; the
    // selection is emptied either way.
    void setItems(QAbstractItemModel *model);

public Q_SLOTS:
    void group_clicked(TCounterpoint::RulesFeedbackWidgetGroup *group);
    void item_clicked(TCounterpoint::RulesFeedbackWidgetItem *item);

private:
    TPartWriting::FeedbackRowFactory rowFactory();
    void updateScoreMarks();

    QSharedPointer<Drill> mDrill;
    std::unique_ptr<Ui::CounterpointRulesFeedback> ui;
};

} // namespace TCounterpoint
