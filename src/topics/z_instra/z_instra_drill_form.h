#pragma once

#include "topics/drill/drill_answer_staffs.h"

#include <memory>

class TZInsTraDrill;

namespace Ui {
class TZInsTraDrillForm;
}

// The drill window of the instrument transposition topic: the instructions, one score and
// the note palette. For a choosing question the score holds the question part and three
// answer parts, one of which the student clicks; for a writing question it holds the
// question part and, below it, the answer part with the question's rhythm on rests that
// the student turns into notes. Nothing is played.
class TZInsTraDrillForm : public TAnswerStaffsDrillForm
{
    Q_OBJECT

public:
    TZInsTraDrillForm(TZInsTraDrill *drill, QWidget *parent);
    ~TZInsTraDrillForm() override;

    QString isAnswerComplete() override;
    void showDrill() override;
    void scrapeDrill() override;

protected:
    void retranslateUi() override;
    int *chosenAnswerStaff() override;

private:
    TZInsTraDrill *insTraDrill;
    std::unique_ptr<Ui::TZInsTraDrillForm> ui;
};
