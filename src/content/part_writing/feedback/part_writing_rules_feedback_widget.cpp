#include "content/part_writing/feedback/part_writing_rules_feedback_widget.h"

#include "content/part_writing/drill/part_writing_drill.h"
#include "content/part_writing/feedback/part_writing_rules_feedback_group.h"
#include "content/part_writing/feedback/part_writing_rules_feedback_item.h"
#include "notation/widget/notation_widget.h"
#include "widget/forms/dpi_scale.h"

#include "ui_part_writing_rules_feedback_widget.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QLoggingCategory>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

Q_LOGGING_CATEGORY(lcRulesFeedback, "kd.content.part_writing.feedback")

namespace TPartWriting {

namespace {

constexpr int kBarColumn = 0;
constexpr int kTypeColumn = 1;
constexpr int kPositionColumn = 2;
constexpr int kDetailColumn = 3;
constexpr int kFailureIdColumn = 5;

void repolish(QWidget *widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

// The tip's group is hidden without a message; its heading without a heading text.
void showTip(QFrame *group, QLabel *heading, QLabel *message, const QString &headingText, const QColor &headingColour,
             const QString &messageText, const QColor &messageColour)
{
    group->setVisible(!messageText.isEmpty());
    if (messageText.isEmpty())
        return;
    heading->setVisible(!headingText.isEmpty());
    heading->setText(headingText);
    heading->setStyleSheet(QStringLiteral("color: %1;").arg(headingColour.name()));
    message->setText(messageText);
    message->setStyleSheet(QStringLiteral("color: %1;").arg(messageColour.name()));
}

} // namespace

RulesFeedbackWidget::RulesFeedbackWidget(QWidget *parent)
    : QFrame(parent), ui(std::make_unique<Ui::PartWritingRulesFeedback>())
{
    ui->setupUi(this);
    setMinimumWidth(int(320 * dpiScaleForDevice(this)));
}

RulesFeedbackWidget::~RulesFeedbackWidget() = default;

void RulesFeedbackWidget::setSummary(TNotation *notation, const QSharedPointer<Drill> &drill)
{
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
        ui->scorePercentage->setText(tr("%1%").arg(summary.percentage));
        ui->scoreActual->setText(tr("%1 / %2").arg(summary.score).arg(summary.maximum));
    }
    showTip(ui->spellingTipGroup, ui->spellingTipHeading, ui->spellingTipMessage, summary.tipHeading,
            summary.tipHeadingColor, summary.tipMessage, summary.tipMessageColor);
    showTip(ui->spellingTip2Group, ui->spellingTip2Heading, ui->spellingTip2Message, summary.tip2Heading,
            summary.tip2HeadingColor, summary.tip2Message, summary.tip2MessageColor);
}

void RulesFeedbackWidget::setItems(QAbstractItemModel *model)
{
    mSelectedItems.clear();
    if (model && mDrill && mDrill->analysis()) {
        while (QLayoutItem *entry = ui->groupsLayout->takeAt(0)) {
            if (QWidget *widget = entry->widget()) {
                widget->hide();
                widget->deleteLater();
            }
            delete entry;
        }
        const TDrill::PartWritingFeedback summary = mDrill->feedbackSummary();
        const double scale = dpiScaleForDevice(this);
        int width = 0;
        int currentBar = -1;
        RulesFeedbackWidgetGroup *group = nullptr;
        for (int r = 0; r < model->rowCount(); ++r) {
            const int bar = model->data(model->index(r, kBarColumn), Qt::EditRole).toInt();
            if (!group || bar != currentBar) {
                group = new RulesFeedbackWidgetGroup(ui->groups);
                group->barNumberLabel()->setText(tr("BAR %1").arg(bar));
                auto *rows = new QVBoxLayout(group->itemsFrame());
                rows->setContentsMargins(0, 0, 0, 0);
                rows->setSpacing(4);
                connect(group, &RulesFeedbackWidgetGroup::group_clicked, this, &RulesFeedbackWidget::group_clicked);
                ui->groupsLayout->addWidget(group);
                currentBar = bar;
            }
            auto *row = new RulesFeedbackWidgetItem(group->itemsFrame());
            row->group = group;
            connect(row, &RulesFeedbackWidgetItem::item_clicked, this, &RulesFeedbackWidget::item_clicked);
            group->itemsFrame()->layout()->addWidget(row);
            row->failureId = model->data(model->index(r, kFailureIdColumn)).toInt();

            const QModelIndex typeIndex = model->index(r, kTypeColumn);
            if (summary.showType) {
                row->errorTypeLabel()->setText(model->data(typeIndex).toString().toUpper());
                row->errorTypeLabel()->setStyleSheet(
                    QStringLiteral("color: %1").arg(model->data(typeIndex, Qt::ForegroundRole).toString()));
            } else {
                row->errorTypeLabel()->setText(tr("ERROR"));
            }
            row->positionLabel()->setText(model->data(model->index(r, kPositionColumn)).toString());
            row->positionLabel()->setVisible(summary.showPosition);
            const QString detail = model->data(model->index(r, kDetailColumn)).toString();
            row->errorDetailLabel()->setText(detail);
            row->errorDetailLabel()->setVisible(summary.showDetail && !detail.isEmpty());

            row->ensurePolished();
            row->layout()->invalidate();
            row->layout()->activate();
            const QSize hint = row->minimumSizeHint();
            qCDebug(lcRulesFeedback) << "failWidget.minSizeHint" << hint;
            width = std::max(width, hint.width());
        }
        ui->groupsLayout->addStretch();
        ui->groups->ensurePolished();
        ui->groups->show();
        ui->groupsLayout->invalidate();
        ui->groupsLayout->activate();
        ui->scrollArea->setMinimumWidth(int(width + 40 * scale));
    } else {
        ui->groups->hide();
    }
    mModel = model;
}

void RulesFeedbackWidget::group_clicked(RulesFeedbackWidgetGroup *group)
{
    const bool hidden = group->itemsFrame()->isHidden();
    group->nextButton()->setVisible(!hidden);
    group->moveDownButton()->setVisible(hidden);
    group->itemsFrame()->setHidden(!hidden);
}

void RulesFeedbackWidget::item_clicked(RulesFeedbackWidgetItem *item)
{
    const bool selected = mSelectedItems.contains(item);
    item->setProperty("selected", !selected);
    repolish(item);
    if (selected)
        mSelectedItems.remove(item);
    else
        mSelectedItems.insert(item);
    updateScoreMarks();
}

void RulesFeedbackWidget::updateScoreMarks()
{
    if (!mNotation || !mDrill)
        return;
    QSet<int> failureIds;
    for (const RulesFeedbackWidgetItem *item : std::as_const(mSelectedItems))
        failureIds.insert(item->failureId);
    mDrill->markScore(mNotation.data(), failureIds);
}

} // namespace TPartWriting
