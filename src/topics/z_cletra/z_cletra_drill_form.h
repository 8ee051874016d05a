#pragma once

#include "topics/drill/drill_answer_staffs.h"

#include <memory>

class TZCleTraDrill;

namespace Ui {
class TZCleTraDrillForm;
}

// The drill window of the clef-transposition topic: the instructions, one score and the
// note palette with its accidentals. For a written answer the score holds the question
// staff and, below it, the answer staff in the target clef with rests in the melody's
// rhythm that the student turns into notes; for a chosen answer it holds the question
// staff and three answer staffs, one of which the student clicks. Nothing is played.
class TZCleTraDrillForm : public TAnswerStaffsDrillForm
{
    Q_OBJECT

public:
    TZCleTraDrillForm(TDrill *drill, QWidget *parent);
    ~TZCleTraDrillForm() override;

    QString isAnswerComplete() override;
    void showDrill() override;
    void scrapeDrill() override;

protected:
    void retranslateUi() override;
    int *chosenAnswerStaff() override;

private:
    TZCleTraDrill *cleTraDrill;
    std::unique_ptr<Ui::TZCleTraDrillForm> ui;
};
