/*
 * Keeps the chosen answer staff and its highlight in step: a click on the score is turned into a
 * choice index, stored through the drill's own pointer, and shown. The score must be set first,
 * since the other methods use it unchecked.
 */
#include "topics/drill/drill_answer_staffs.h"

#include "notation/part/notation_part.h"
#include "notation/symbols/notation_colors.h"
#include "notation/widget/notation_widget.h"

namespace {

constexpr int AnswerPart = 1;

} // namespace

TAnswerStaffsDrillForm::TAnswerStaffsDrillForm(TDrill *drill, int choiceCount, QWidget *parent)
    : TDrillForm(drill, parent)
    , mChoiceCount(choiceCount)
{
}

void TAnswerStaffsDrillForm::setAnswerScore(TNotation *score)
{
    mScore = score;
}

void TAnswerStaffsDrillForm::retry()
{
    mScore->setFocus();
}

void TAnswerStaffsDrillForm::clearAnswer_clicked()
{
    if (mScore->PartCount() > AnswerPart)
        mScore->Part(AnswerPart)->Clear();
    mScore->Relayout();
}

void TAnswerStaffsDrillForm::on_notation_Clicked()
{
    int *chosen = chosenAnswerStaff();
    if (!chosen || !mScore->cursor.part)
        return;
    // Part 0 is the question staff, so a click there gives -1 and is ignored; part 3 gives choice
    // 2.
    const int clicked = mScore->cursor.partIndex - AnswerPart;
    if (clicked < 0 || clicked >= mChoiceCount || clicked == *chosen)
        return;
    const int before = *chosen;
    // With -1, nothing was chosen before and no highlight needs removing.
    if (before >= 0 && before + AnswerPart < mScore->PartCount())
        mScore->Part(before + AnswerPart)->backgroundColor = QColorConstants::Transparent;
    *chosen = clicked;
    mScore->Part(clicked + AnswerPart)->backgroundColor = notationHighlightColor();
    mScore->Relayout();
}
