// The key-change drill's result page: the passage with the correct answer above, the
// student's wrong answer named below.

#include "topics/z_mod/modulation_drill.h"

#include "forms/results/result_form.h"
#include "notation/widget/notation_widget.h"

QWidget *TDrillModulation::resultForm(QWidget *parent)
{
    TResultForm *page = TResultForm::getForDrill(this, parent);
    page->showScoreTwoPage();
    const bool wrong = !correct;
    page->setScoreTwoCaptions(correctAnswerMessage, wrong ? tr("Your answer - %1").arg(isAnswerCorrect()) : QString());
    page->setScoreTwoBottomMarks(wrong, wrong);

    TNotation &upper = *page->scoreTwoTop();
    upper.Clear();
    fillScore(upper, TNotationJustifyNS::JustifySingle);
    page->setQuestionPlayback(&upper, -1);
    page->setPlaySources(nullptr, &questionSMF, nullptr, true);
    page->scoreTwoBottom()->Clear();
    page->scoreTwoBottom()->Relayout();
    return page;
}
