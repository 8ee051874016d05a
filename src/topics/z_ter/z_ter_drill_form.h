#pragma once

#include "topics/drill/drill_form.h"
#include "topics/knowledge/knowledge_choice_buttons.h"

#include <memory>

class QAbstractButton;
class QLabel;
class TZTerDrill;

namespace Ui {
class TZTerDrillForm;
}

// The drill window of the musical terms topic: the term under "Define:" and five meanings,
// one of which the student ticks. It plays nothing.
class TZTerDrillForm : public TDrillForm
{
    Q_OBJECT

public:
    TZTerDrillForm(TZTerDrill *drill, QWidget *parent);
    ~TZTerDrillForm() override;

    QString isAnswerComplete() override;
    void showDrill() override;
    void scrapeDrill() override;

    // Null outside the ids 0 to 4.
    QAbstractButton *answerButton(int id) const;
    QLabel *questionLabel() const;

protected:
    void retranslateUi() override;

private:
    TZTerDrill *termDrill;
    std::unique_ptr<Ui::TZTerDrillForm> ui;
    std::unique_ptr<TKnowledgeChoiceButtons> buttons;
};
