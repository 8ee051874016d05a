#pragma once

#include "topics/drill/drill_form.h"
#include "topics/knowledge/knowledge_choice_buttons.h"

#include <memory>

class QAbstractButton;
class QLabel;
class TZInsKnoDrill;

namespace Ui {
class TZInsKnoDrillForm;
}

// The drill window of the instrument knowledge topic: the question, the instrument's name
// and up to ten answers, one of which the student ticks. It plays nothing.
class TZInsKnoDrillForm : public TDrillForm
{
    Q_OBJECT

public:
    static constexpr int ButtonCount = 10;

    TZInsKnoDrillForm(TZInsKnoDrill *drill, QWidget *parent);
    ~TZInsKnoDrillForm() override;

    QString isAnswerComplete() override;
    // Answers beyond the tenth are not shown.
    void showDrill() override;
    void scrapeDrill() override;

    // Null outside the ids 0 to 9.
    QAbstractButton *answerButton(int id) const;
    QLabel *questionLabel() const;
    QLabel *instrumentLabel() const;

protected:
    void retranslateUi() override;

private:
    TZInsKnoDrill *knowledgeDrill;
    std::unique_ptr<Ui::TZInsKnoDrillForm> ui;
    std::unique_ptr<TKnowledgeChoiceButtons> buttons;
};
