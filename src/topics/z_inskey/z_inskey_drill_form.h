#pragma once

#include "topics/knowledge/knowledge_choice_form.h"

#include <memory>

class TZInsKeyDrill;

namespace Ui {
class TZInsKeyDrillForm;
}

// The drill window of the instrument keys topic: the question and up to seven keys in two
// columns, one of which the student ticks. It plays nothing.
class TZInsKeyDrillForm : public TKnowledgeChoiceForm
{
    Q_OBJECT

public:
    TZInsKeyDrillForm(TZInsKeyDrill *drill, QWidget *parent);
    ~TZInsKeyDrillForm() override;

    // The buttons of empty slots are hidden.
    void showDrill() override;

protected:
    void retranslateUi() override;

private:
    TZInsKeyDrill *keyDrill;
    std::unique_ptr<Ui::TZInsKeyDrillForm> ui;
};
