#pragma once

#include <QtWidgets/QFrame>

#include <memory>

class QFrame;
class QLabel;
class QToolButton;

namespace Ui {
class PartWritingRulesFeedbackGroup;
}

namespace TPartWriting {

// The heading and rows of one bar in the feedback panel. A new group is unfolded; a click
// anywhere on it (the tool buttons let the mouse through) asks the panel to fold or unfold it.
class RulesFeedbackWidgetGroup : public QFrame
{
    Q_OBJECT

public:
    explicit RulesFeedbackWidgetGroup(QWidget *parent = nullptr);
    ~RulesFeedbackWidgetGroup() override;

    QLabel *barNumberLabel() const;
    // The frame that holds the row widgets.
    QFrame *itemsFrame() const;
    // Shown while the group is folded.
    QToolButton *nextButton() const;
    // Shown while the group is unfolded.
    QToolButton *moveDownButton() const;

Q_SIGNALS:
    void group_clicked(TPartWriting::RulesFeedbackWidgetGroup *group);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::unique_ptr<Ui::PartWritingRulesFeedbackGroup> ui;
};

} // namespace TPartWriting
