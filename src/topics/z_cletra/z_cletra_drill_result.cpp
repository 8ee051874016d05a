// The clef-transposition drill's result page: the question, the correct answer when it
// was missed, and the student's answer on one score.

#include "topics/z_cletra/z_cletra_drill.h"

#include "forms/results/result_form.h"
#include "notation/widget/notation_widget.h"

namespace {

constexpr int FiveLines = 5;

} // namespace

// Score blocks are numbered in the order they are added: the question is 0, and a missed answer
// adds the correct one as 1. The student's block comes last, so the order of the calls must match
// the playback indices.
QWidget *TZCleTraDrill::resultForm(QWidget *parent)
{
    TResultForm *page = TResultForm::getForDrill(this, parent);
    page->showScoreOnePage(timeSig, 0, grouping, groupingLabel);
    TNotation *view = page->scoreOne();

    page->setScoreOneScore(tr("Question"), melody, questionClef, key.keySignature, FiveLines);
    page->setQuestionPlayback(view, 0);
    if (!correct) {
        page->setScoreOneScore(tr("Correct answer"), answer, targetClef, key.keySignature, FiveLines);
        page->setCorrectAnswerPlayback(view, 1);
    }

    TMidiPlayList user;
    if (questionType == ChoiceType) {
        // Without a valid choice the play list stays empty, and the student's staff is still
        // added, so the index below holds.
        if (chosenChoice >= 0 && chosenChoice < ChoiceCount)
            user = choices[std::size_t(chosenChoice)];
        page->setScoreOneScore(tr("Your answer"), user, targetClef, key.keySignature, FiveLines);
    } else {
        page->setScoreOnePart(tr("Your answer"), enteredAnswer);
        // A written answer is a score part, so its notes are extracted here for playback.
        enteredAnswer.PlayNotesGet(user, 0);
    }
    // Correct: question 0, student 1. Missed: question 0, correct answer 1, student 2.
    page->setUserAnswerPlayback(view, correct ? 1 : 2);
    view->Relayout();
    page->setPlayNotes(&user, &melody, correct ? nullptr : &answer);
    return page;
}
