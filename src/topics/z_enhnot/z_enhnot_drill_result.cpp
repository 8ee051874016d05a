// The enharmonic-notes drill's result page: the question note, the right spelling or
// spellings and, after a wrong answer, the student's note, on one score.

#include "topics/z_enhnot/z_enhnot_drill.h"

#include "forms/results/result_form.h"
#include "notation/widget/notation_widget.h"
#include "topics/z_enhnot/z_enhnot_score.h"

namespace {

constexpr int NoMetre = 42;

} // namespace

QWidget *TZEnhNotDrill::resultForm(QWidget *parent)
{
    TResultForm *page = TResultForm::getForDrill(this, parent);
    page->showScoreOnePage(NoMetre, 0, QString(), QString());
    TNotation *view = page->scoreOne();
    view->defaultClefValue = clef;
    const TNoteName chosen = chosenChoice >= 0 && chosenChoice < ChoiceCount ? choiceNotes[std::size_t(chosenChoice)]
                                                                             : TNoteNameNS::nnNone;
    buildEnharmonicScore(*view, questionType, questionPitch(), allowDoubleFlat, allowDoubleSharp, correct, answerNote,
                         chosen, enteredPitch);
    page->setQuestionPlayback(view, 0);
    page->setCorrectAnswerPlayback(view, 1);
    page->setUserAnswerPlayback(correct ? nullptr : view, correct ? -1 : 2);
    return page;
}
