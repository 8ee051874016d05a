#pragma once

#include "topics/drill/drill_form.h"

#include <memory>

class TButtonGroup;
class TZRhySubDrill;

namespace Ui {
class TZRhySubDrillForm;
}

// The window of a rhythm subdivision question: the instruction, the shown note or rest
// value on a staff, and the ten counts to choose from. It plays nothing.
class TZRhySubDrillForm : public TDrillForm
{
    Q_OBJECT

public:
    TZRhySubDrillForm(TDrill *drill, QWidget *parent = nullptr);
    ~TZRhySubDrillForm() override;

    QString isAnswerComplete() override;
    void showDrill() override;
    void scrapeDrill() override;

protected:
    void retranslateUi() override;

private:
    TButtonGroup *answerGroup;
    TZRhySubDrill *subDrill;
    std::unique_ptr<Ui::TZRhySubDrillForm> ui;
};
