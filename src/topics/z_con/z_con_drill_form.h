#pragma once

#include "topics/drill/drill_form.h"
#include "topics/knowledge/knowledge_choice_buttons.h"

#include <memory>

class QAbstractButton;
class QLabel;
class TZConDrill;

namespace Ui {
class TZConDrillForm;
}

// The drill window of the concepts topic: the concept under "Define:" and five definitions,
// one of which the student ticks. It plays nothing.
class TZConDrillForm : public TDrillForm
{
    Q_OBJECT

public:
    TZConDrillForm(TZConDrill *drill, QWidget *parent);
    ~TZConDrillForm() override;

    QString isAnswerComplete() override;
    void showDrill() override;
    void scrapeDrill() override;

    // Null outside the ids 0 to 4.
    QAbstractButton *answerButton(int id) const;
    QLabel *questionLabel() const;

protected:
    void retranslateUi() override;

private:
    TZConDrill *conceptDrill;
    std::unique_ptr<Ui::TZConDrillForm> ui;
    std::unique_ptr<TKnowledgeChoiceButtons> buttons;
};
