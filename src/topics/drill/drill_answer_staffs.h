#pragma once

#include "topics/drill/drill_form.h"

class TNotation;

// The drill forms whose score holds the question staff first and the answer staffs below
// it: the student clicks one of the offered staffs, or writes on the one answer staff. Nothing
// is played. A topic's form hands its score over once its designer form is set up.
class TAnswerStaffsDrillForm : public TDrillForm
{
    Q_OBJECT

public:
    void retry() override;

public Q_SLOTS:
    // A click on the score while the question offers staffs to choose among: the clicked
    // answer staff becomes the chosen one and is highlighted, and the one chosen before is no
    // longer; a click elsewhere, or on the chosen staff, changes nothing.
    void on_notation_Clicked();

protected:
    // choiceCount: how many answer staffs a choosing question offers.
    TAnswerStaffsDrillForm(TDrill *drill, int choiceCount, QWidget *parent);

    void setAnswerScore(TNotation *score);
    // Empties the answer staff below the question staff, where there is one.
    void clearAnswer_clicked() override;
    // The drill's index of the chosen answer staff (0 for the first below the question, -1
    // for none) while the question offers staffs to choose among; null otherwise.
    virtual int *chosenAnswerStaff() = 0;

private:
    int mChoiceCount;
    TNotation *mScore = nullptr;
};
