#pragma once

#include <QtWidgets/QFrame>

#include <memory>

class QLabel;

namespace Ui {
class PartWritingRulesFeedbackItem;
}

namespace TPartWriting {

class RulesFeedbackWidgetGroup;

// One failure row of the feedback panel: type, position and detail. A click selects or
// deselects it through the panel and does not reach the group.
class RulesFeedbackWidgetItem : public QFrame
{
    Q_OBJECT

public:
    explicit RulesFeedbackWidgetItem(QWidget *parent = nullptr);
    ~RulesFeedbackWidgetItem() override;

    QLabel *errorTypeLabel() const;
    QLabel *positionLabel() const;
    QLabel *errorDetailLabel() const;

    // The failure the row shows, 0 until set.
    int failureId = 0;
    RulesFeedbackWidgetGroup *group = nullptr;

Q_SIGNALS:
    void item_clicked(TPartWriting::RulesFeedbackWidgetItem *item);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::unique_ptr<Ui::PartWritingRulesFeedbackItem> ui;
};

} // namespace TPartWriting
