/*
 * Joins a drill's feedback summary and failure rows to the form of the four-part panel. setSummary
 * stores the drill that setItems later reads its row flags from, so it has to be called first. A
 * click on a row changes the selection held by the base class and then has the drill mark the
 * score again, while a click on a group only folds or unfolds it.
 */
#include "content/part_writing/feedback/part_writing_rules_feedback_widget.h"

#include "content/part_writing/drill/part_writing_drill.h"
#include "content/part_writing/feedback/part_writing_rules_feedback_group.h"
#include "content/part_writing/feedback/part_writing_rules_feedback_item.h"
#include "content/part_writing/feedback/part_writing_rules_feedback_rows.h"
#include "notation/widget/notation_widget.h"
#include "widget/forms/dpi_scale.h"

#include "ui_part_writing_rules_feedback_widget.h"

namespace TPartWriting {

RulesFeedbackWidget::RulesFeedbackWidget(QWidget *parent)
    : TRulesFeedbackPanel(parent), ui(std::make_unique<Ui::PartWritingRulesFeedback>())
{
    ui->setupUi(this);
    setMinimumWidth(int(320 * dpiScaleForDevice(this)));
}

// Defaulted here because the header only forward-declares the form class, and unique_ptr needs the
// complete type to delete it.
RulesFeedbackWidget::~RulesFeedbackWidget() = default;

void RulesFeedbackWidget::setSummary(TNotation *notation, const QSharedPointer<Drill> &drill)
{
    // Stored before the early return, so that a drill without an analysis also replaces the
    // previous one for setItems and the score marks.
    mNotation = notation;
    mDrill = drill;
    if (!drill || !drill->analysis()) {
        ui->scoreFrame->hide();
        ui->spellingTipGroup->hide();
        return;
    }
    const TDrill::PartWritingFeedback summary = drill->feedbackSummary();
    ui->scoreFrame->show();
    ui->numSpellingErrors->setText(tr("Spelling errors : %1").arg(summary.spellingErrors));
    ui->numVLErrors->setText(tr("Voice leading errors : %1").arg(summary.voiceLeadingErrors));
    ui->numRomanErrors->setVisible(summary.showRomanErrors);
    ui->numRomanErrors->setText(tr("Roman numeral errors : %1").arg(summary.numRomanErrors));
    ui->scoreLeft->setVisible(summary.showScore);
    if (summary.showScore) {
        // Only %1 is a place marker and the last percent sign is literal, so 85 reads "85%".
        ui->scorePercentage->setText(tr("%1%").arg(summary.percentage));
        ui->scoreActual->setText(tr("%1 / %2").arg(summary.score).arg(summary.maximum));
    }
    showFeedbackTip(ui->spellingTipGroup, ui->spellingTipHeading, ui->spellingTipMessage, summary.tipHeading,
            summary.tipHeadingColor, summary.tipMessage, summary.tipMessageColor);
    showFeedbackTip(ui->spellingTip2Group, ui->spellingTip2Heading, ui->spellingTip2Message, summary.tip2Heading,
            summary.tip2HeadingColor, summary.tip2Message, summary.tip2MessageColor);
}

void RulesFeedbackWidget::setItems(QAbstractItemModel *model)
{
    // Stays empty without a model, a drill or an analysis, which makes showItems hide the groups
    // instead of filling them.
    std::optional<FeedbackRowFlags> rowFlags;
    if (model && mDrill && mDrill->analysis()) {
        const TDrill::PartWritingFeedback summary = mDrill->feedbackSummary();
        rowFlags = FeedbackRowFlags{summary.showType, summary.showPosition, summary.showDetail};
    }
    showItems({ui->groupsLayout, ui->groups, ui->scrollArea}, model, rowFlags, rowFactory());
}

// The panel creates the widgets itself so that their clicks reach its slots and the texts are
// translated in its own context. Both functions capture this, so the factory must not outlive the
// panel.
FeedbackRowFactory RulesFeedbackWidget::rowFactory()
{
    FeedbackRowFactory factory;
    factory.newGroup = [this](QWidget *parent, int bar) {
        auto *group = new RulesFeedbackWidgetGroup(parent);
        group->barNumberLabel()->setText(tr("BAR %1").arg(bar));
        connect(group, &RulesFeedbackWidgetGroup::group_clicked, this, &RulesFeedbackWidget::group_clicked);
        return group;
    };
    factory.newItem = [this](QWidget *parent) {
        auto *row = new RulesFeedbackWidgetItem(parent);
        connect(row, &RulesFeedbackWidgetItem::item_clicked, this, &RulesFeedbackWidget::item_clicked);
        return row;
    };
    factory.untypedText = tr("ERROR");
    return factory;
}

void RulesFeedbackWidget::group_clicked(RulesFeedbackWidgetGroup *group)
{
    toggleFeedbackGroup(group);
}

void RulesFeedbackWidget::item_clicked(RulesFeedbackWidgetItem *item)
{
    // The selection has to change first, because updateScoreMarks reads the selected ids back from
    // it.
    toggleItem(item);
    updateScoreMarks();
}

void RulesFeedbackWidget::updateScoreMarks()
{
    if (!mNotation || !mDrill)
        return;
    // The whole set of ids is passed each time, not the change, so deselecting the last row passes
    // an empty set.
    mDrill->markScore(mNotation.data(), selectedFailureIds());
}

} // namespace TPartWriting
