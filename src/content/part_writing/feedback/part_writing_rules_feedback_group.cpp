/*
 * Sets up the bar group's form and turns a mouse release on it into group_clicked. The group does
 * not fold itself: whoever handles the signal does that through the accessors for the rows frame
 * and the two arrow buttons.
 */
#include "content/part_writing/feedback/part_writing_rules_feedback_group.h"

#include "widget/forms/form_properties.h"

#include "ui_part_writing_rules_feedback_group.h"

#include <QtGui/QMouseEvent>

namespace TPartWriting {

RulesFeedbackWidgetGroup::RulesFeedbackWidgetGroup(QWidget *parent)
    : QFrame(parent), ui(std::make_unique<Ui::PartWritingRulesFeedbackGroup>())
{
    ui->setupUi(this);
    addButtonImages(this);
    ui->btnNext->setAttribute(Qt::WA_TransparentForMouseEvents);
    ui->btnMoveDown->setAttribute(Qt::WA_TransparentForMouseEvents);
    ui->btnNext->hide();
    ui->btnMoveDown->show();
    ui->items->show();
}

// Defined here, where the form class is complete, as the unique_ptr requires.
RulesFeedbackWidgetGroup::~RulesFeedbackWidgetGroup() = default;

QLabel *RulesFeedbackWidgetGroup::barNumberLabel() const
{
    return ui->barNumber;
}

QFrame *RulesFeedbackWidgetGroup::itemsFrame() const
{
    return ui->items;
}

QToolButton *RulesFeedbackWidgetGroup::nextButton() const
{
    return ui->btnNext;
}

QToolButton *RulesFeedbackWidgetGroup::moveDownButton() const
{
    return ui->btnMoveDown;
}

void RulesFeedbackWidgetGroup::mouseReleaseEvent(QMouseEvent *event)
{
    Q_EMIT group_clicked(this);
    // Accepting the event keeps the click from travelling on to the parent widget.
    event->accept();
}

} // namespace TPartWriting
