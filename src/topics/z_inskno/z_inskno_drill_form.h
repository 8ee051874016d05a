#pragma once

#include "topics/knowledge/knowledge_choice_form.h"

#include <memory>

class TZInsKnoDrill;

namespace Ui {
class TZInsKnoDrillForm;
}

// The drill window of the instrument knowledge topic: the question, the instrument's name
// and up to ten answers, one of which the student ticks. It plays nothing.
class TZInsKnoDrillForm : public TKnowledgeChoiceForm
{
    Q_OBJECT

public:
    static constexpr int ButtonCount = 10;

    TZInsKnoDrillForm(TZInsKnoDrill *drill, QWidget *parent);
    ~TZInsKnoDrillForm() override;

    // Answers beyond the tenth are not shown.
    void showDrill() override;

    QLabel *instrumentLabel() const;

protected:
    void retranslateUi() override;

private:
    TZInsKnoDrill *knowledgeDrill;
    std::unique_ptr<Ui::TZInsKnoDrillForm> ui;
};
