/*
 * Sets up one row's form, exposes its labels for the panel to fill, and reports a mouse release as
 * item_clicked.
 */
#include "content/part_writing/feedback/part_writing_rules_feedback_item.h"

#include "ui_part_writing_rules_feedback_item.h"

#include <QtGui/QMouseEvent>

namespace TPartWriting {

RulesFeedbackWidgetItem::RulesFeedbackWidgetItem(QWidget *parent)
    : QFrame(parent), ui(std::make_unique<Ui::PartWritingRulesFeedbackItem>())
{
    ui->setupUi(this);
}

RulesFeedbackWidgetItem::~RulesFeedbackWidgetItem() = default;

QLabel *RulesFeedbackWidgetItem::errorTypeLabel() const
{
    return ui->errorType;
}

QLabel *RulesFeedbackWidgetItem::positionLabel() const
{
    return ui->position;
}

QLabel *RulesFeedbackWidgetItem::errorDetailLabel() const
{
    return ui->errorDetail;
}

void RulesFeedbackWidgetItem::mouseReleaseEvent(QMouseEvent *event)
{
    Q_EMIT item_clicked(this);
    // Without this the release could pass on to the enclosing group, and selecting a row would
    // also fold its bar.
    event->accept();
}

} // namespace TPartWriting
