#pragma once

#include "topics/knowledge/knowledge_choice_form.h"

#include <memory>

class TZConDrill;

namespace Ui {
class TZConDrillForm;
}

// The drill window of the concepts topic: the concept under "Define:" and five definitions,
// one of which the student ticks. It plays nothing.
class TZConDrillForm : public TKnowledgeChoiceForm
{
    Q_OBJECT

public:
    TZConDrillForm(TZConDrill *drill, QWidget *parent);
    ~TZConDrillForm() override;

    // Writes the choice into the drill before it checks that one is ticked.
    QString isAnswerComplete() override;
    void showDrill() override;

protected:
    void retranslateUi() override;

private:
    TZConDrill *conceptDrill;
    std::unique_ptr<Ui::TZConDrillForm> ui;
};
