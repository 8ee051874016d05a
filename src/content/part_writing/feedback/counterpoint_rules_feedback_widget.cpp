/*
 * Shows a counterpoint drill's score, tip and failure rows, and draws the selected failures on the
 * notation. setSummary stores the notation and drill that the other methods use, so it has to come
 * before setItems, which reads the drill's flags to decide what each row displays. The base panel
 * builds the rows through rowFactory, which wires each widget's click back to this panel. A click
 * on a row changes the selection and then redraws the marks; a click on a group only folds or
 * unfolds it.
 */
#include "content/part_writing/feedback/counterpoint_rules_feedback_widget.h"

#include "content/counterpoint/drill/drill.h"
#include "content/counterpoint/failures/counterpoint_score_marks.h"
#include "content/part_writing/feedback/counterpoint_rules_feedback_group.h"
#include "content/part_writing/feedback/counterpoint_rules_feedback_item.h"
#include "content/part_writing/feedback/part_writing_rules_feedback_rows.h"
#include "notation/widget/notation_widget.h"
#include "widget/forms/dpi_scale.h"

#include "ui_counterpoint_rules_feedback_widget.h"

#include <QtWidgets/QLabel>

namespace TCounterpoint {

RulesFeedbackWidget::RulesFeedbackWidget(QWidget *parent)
    : TRulesFeedbackPanel(parent), ui(std::make_unique<Ui::CounterpointRulesFeedback>())
{
    ui->setupUi(this);
    setMinimumWidth(int(320 * dpiScaleForDevice(this)));
}

// Defined here because the unique_ptr needs the complete form class to delete it, and the header
// only declares that class.
RulesFeedbackWidget::~RulesFeedbackWidget() = default;

void RulesFeedbackWidget::setSummary(TNotation *notation, const QSharedPointer<Drill> &drill)
{
    mNotation = notation;
    mDrill = drill;
    // Both members are already replaced at this point, so without a drill later clicks no longer
    // draw on the score.
    if (!drill) {
        ui->scoreFrame->hide();
        ui->spellingTipGroup->hide();
        return;
    }
    // A drill that has assessed nothing yet still shows its flags' figures.
    const FeedbackFlags flags = drill->feedbackFlags();
    ui->scoreFrame->show();
    ui->numSpellingErrors->setText(tr("Spelling errors : %1").arg(flags.spellingErrors));
    ui->numSpellingErrors->hide();
    ui->numVLErrors->setText(tr("Errors : %1").arg(flags.voiceLeadingErrors));
    ui->scoreLeft->setVisible(flags.showScore);
    if (flags.showScore) {
        ui->scorePercentage->setText(tr("%1%").arg(flags.percent));
        ui->scoreActual->setText(tr("%1 / %2").arg(flags.awardedMarks).arg(flags.maxMarks));
    }
    TPartWriting::showFeedbackTip(ui->spellingTipGroup, ui->spellingTipHeading, ui->spellingTipMessage, flags.text1,
                                  flags.color1, flags.text2, flags.color2);
}

void RulesFeedbackWidget::setItems(QAbstractItemModel *model)
{
    // Stays empty without a model or a drill, which tells showItems that there are no rows to
    // build.
    std::optional<TPartWriting::FeedbackRowFlags> rowFlags;
    if (model && mDrill) {
        const FeedbackFlags flags = mDrill->feedbackFlags();
        rowFlags = TPartWriting::FeedbackRowFlags{flags.showType, flags.showPosition, flags.showDetail};
    }
    showItems({ui->groupsLayout, ui->groups, ui->scrollArea}, model, rowFlags, rowFactory());
}

TPartWriting::FeedbackRowFactory RulesFeedbackWidget::rowFactory()
{
    // The lambdas capture the panel by pointer, so the factory must not be used after the panel is
    // gone.
    TPartWriting::FeedbackRowFactory factory;
    factory.newGroup = [this](QWidget *parent, int bar) -> TPartWriting::RulesFeedbackWidgetGroup * {
        auto *group = new RulesFeedbackWidgetGroup(parent);
        // Bars below 1 stand for the whole score: 0 gives "GENERAL", 3 gives "BAR 3".
        group->barNumberLabel()->setText(bar < 1 ? tr("GENERAL") : tr("BAR %1").arg(bar));
        // The signal carries the four-part base type while the slot takes the counterpoint type.
        // Capturing the new group keeps its exact type and avoids a cast.
        connect(group, &TPartWriting::RulesFeedbackWidgetGroup::group_clicked, this,
                [this, group] { group_clicked(group); });
        return group;
    };
    factory.newItem = [this](QWidget *parent) -> TPartWriting::RulesFeedbackWidgetItem * {
        auto *row = new RulesFeedbackWidgetItem(parent);
        connect(row, &TPartWriting::RulesFeedbackWidgetItem::item_clicked, this, [this, row] { item_clicked(row); });
        return row;
    };
    factory.untypedText = tr("ERROR");
    return factory;
}

void RulesFeedbackWidget::group_clicked(RulesFeedbackWidgetGroup *group)
{
    TPartWriting::toggleFeedbackGroup(group);
}

void RulesFeedbackWidget::item_clicked(RulesFeedbackWidgetItem *item)
{
    // The toggle must come first, because updateScoreMarks reads the selection it changes.
    toggleItem(item);
    updateScoreMarks();
}

void RulesFeedbackWidget::updateScoreMarks()
{
    if (!mNotation || !mDrill)
        return;
    // An empty selection is passed on as well, so deselecting the last row also updates the score.
    markScoreFailures(*mDrill, mNotation.data(), selectedFailureIds());
}

} // namespace TCounterpoint
