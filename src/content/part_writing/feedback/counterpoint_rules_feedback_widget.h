#pragma once

#include <QtCore/QAbstractItemModel>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QSharedPointer>
#include <QtWidgets/QFrame>

#include <memory>

class TNotation;

namespace TPartWriting {
class RulesFeedbackWidgetItem;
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
class RulesFeedbackWidget : public QFrame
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

    const QSet<TPartWriting::RulesFeedbackWidgetItem *> &selectedItems() const { return mSelectedItems; }
    QAbstractItemModel *model() const { return mModel; }

public Q_SLOTS:
    void group_clicked(TCounterpoint::RulesFeedbackWidgetGroup *group);
    void item_clicked(TCounterpoint::RulesFeedbackWidgetItem *item);

private:
    void updateScoreMarks();

    QSet<TPartWriting::RulesFeedbackWidgetItem *> mSelectedItems;
    QPointer<QAbstractItemModel> mModel;
    QPointer<TNotation> mNotation;
    QSharedPointer<Drill> mDrill;
    std::unique_ptr<Ui::CounterpointRulesFeedback> ui;
};

} // namespace TCounterpoint
