#pragma once

#include "topics/drill/drill_form.h"
#include "topics/knowledge/knowledge_choice_buttons.h"

#include <memory>

class QAbstractButton;
class QLabel;
class TZInsKeyDrill;

namespace Ui {
class TZInsKeyDrillForm;
}

// The drill window of the instrument keys topic: the question and up to seven keys in two
// columns, one of which the student ticks. It plays nothing.
class TZInsKeyDrillForm : public TDrillForm
{
    Q_OBJECT

public:
    TZInsKeyDrillForm(TZInsKeyDrill *drill, QWidget *parent);
    ~TZInsKeyDrillForm() override;

    QString isAnswerComplete() override;
    // The buttons of empty slots are hidden.
    void showDrill() override;
    void scrapeDrill() override;

    // Null outside the ids 0 to 6.
    QAbstractButton *answerButton(int id) const;
    QLabel *questionLabel() const;

protected:
    void retranslateUi() override;

private:
    TZInsKeyDrill *keyDrill;
    std::unique_ptr<Ui::TZInsKeyDrillForm> ui;
    std::unique_ptr<TKnowledgeChoiceButtons> buttons;
};
