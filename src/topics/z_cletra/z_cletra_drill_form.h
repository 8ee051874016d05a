#pragma once

#include "topics/drill/drill_form.h"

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
class TZCleTraDrillForm : public TDrillForm
{
    Q_OBJECT

public:
    TZCleTraDrillForm(TDrill *drill, QWidget *parent);
    ~TZCleTraDrillForm() override;

    QString isAnswerComplete() override;
    void showDrill() override;
    void scrapeDrill() override;
    void retry() override;

public Q_SLOTS:
    // A click on the score: for a chosen answer, the clicked answer staff is chosen.
    void on_notation_Clicked();

protected:
    void retranslateUi() override;
    void clearAnswer_clicked() override;

private:
    TZCleTraDrill *cleTraDrill;
    std::unique_ptr<Ui::TZCleTraDrillForm> ui;
};
