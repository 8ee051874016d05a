// The result page of a cadence question: the example asked above, the cadence chosen below.

#include "topics/z_cad/z_cad_drill.h"

#include "forms/results/result_form.h"
#include "notation/model/notation_enums.h"
#include "notation/widget/notation_widget.h"

namespace {

// A null score leaves the view's notation alone but still applies the layout settings. Relayout
// comes last because it has to see the score, the groupings and the margins together.
void showScore(TNotation *view, const TNotationScore *score, const TGroupingPair &grouping)
{
    if (score)
        view->Assign(*score, false, false, true);
    view->defaultBeamGrouping = grouping.beam;
    view->defaultBeatGrouping = grouping.beat;
    view->justified = TNotationJustifyNS::JustifySingle;
    view->systemsVAlign = TNotationVAlignNS::VAlignMiddle;
    view->measureMarginBottom = 0;
    view->systemMarginTop = 0;
    view->systemMarginBottom = 0;
    view->Relayout();
}

} // namespace

QWidget *TZCadDrill::resultForm(QWidget *parent)
{
    TResultForm *page = TResultForm::getForDrill(this, parent);
    page->showScoreTwoPage();
    showScore(page->scoreTwoTop(), questionScore.data(), questionGrouping);
    // A right answer passes no second score, so the lower view gets layout settings and nothing to
    // compare.
    showScore(page->scoreTwoBottom(), correct ? nullptr : answerScore.data(), answerGrouping);
    page->setPlaySources(correct ? nullptr : &answerSMF, &questionSMF, nullptr, true);
    page->setQuestionPlayback(page->scoreTwoTop(), -1);
    // Needs a wrong answer and a loaded score; otherwise null is passed, so the page is not
    // pointed at a view that showScore left without notation.
    page->setUserAnswerPlayback(correct || !answerScore ? nullptr : page->scoreTwoBottom(), -1);
    page->setScoreTwoCaptions(tr("Correct answer - %1").arg(correctAnswer), tr("Your answer - %1").arg(userAnswer));
    if (correct)
        page->setScoreTwoBottomMarks(false, false);
    return page;
}
