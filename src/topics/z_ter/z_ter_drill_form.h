#pragma once

#include "topics/knowledge/knowledge_choice_form.h"

#include <memory>

class TZTerDrill;

namespace Ui {
class TZTerDrillForm;
}

// The drill window of the musical terms topic: the term under "Define:" and five meanings,
// one of which the student ticks. It plays nothing.
class TZTerDrillForm : public TKnowledgeChoiceForm
{
    Q_OBJECT

public:
    TZTerDrillForm(TZTerDrill *drill, QWidget *parent);
    ~TZTerDrillForm() override;

    // Writes the choice into the drill before it checks that one is ticked.
    QString isAnswerComplete() override;
    void showDrill() override;

protected:
    void retranslateUi() override;

private:
    TZTerDrill *termDrill;
    std::unique_ptr<Ui::TZTerDrillForm> ui;
};
