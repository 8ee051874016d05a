// The result page of a chord progression question.

#include "topics/chopro/chopro_drill.h"

#include "forms/results/result_form.h"
#include "notation/widget/notation_widget.h"
#include "sound/midi/smf.h"
#include "widget/forms/dpi_scale.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int OnePageValue = 3;

} // namespace

// Shows two scores when putBackScore exists, which is when voices had to be entered, and otherwise
// one. The upper score is the feedback score if there is one, else the expected score.
QWidget *TChoProDrill::resultForm(QWidget *parent)
{
    TResultForm *page = TResultForm::getForDrill(this, parent);
    const QSharedPointer<TNotationScore> shown = feedbackScore ? feedbackScore : expectedScore;
    TNotation *upper = nullptr;
    TNotation *lower = nullptr;
    if (putBackScore) {
        page->showScoreTwoPage();
        upper = page->scoreTwoTop();
        lower = page->scoreTwoBottom();
        upper->Assign(*shown, true, false, true);
        lower->Assign(*putBackScore, true, false, true);
        lower->Relayout();
        page->setQuestionPlayback(upper, -1);
        page->setUserAnswerPlayback(lower, -1);
    } else {
        page->showScoreOnePage(generator.parameters().timeSignature, OnePageValue, QStringLiteral("S"),
                               QStringLiteral("S"));
        upper = page->scoreOne();
        upper->Assign(*shown, true, false, true);
        page->setQuestionPlayback(upper, -1);
    }
    upper->Relayout();
    // The student's file is offered only for a wrong answer with entered voices. The page gets
    // plain pointers; the drill remains the owner of both files.
    const bool playAnswer = voicesEnter > 0 && !correct && answerSMF;
    page->setPlaySources(playAnswer ? answerSMF.get() : nullptr, questionSMF.get(), nullptr, true);

    const double scale = dpiScaleForWidget(page);
    // At scale 1, preferred widths of 700 and 900 give 800, then 900, and 1000 with the margin.
    // Two scores 250 high give 300 + 150, then 250 + 100 more, 800 in all.
    int width = std::max(upper->PreferredWidth(false), int(std::lround(800 * scale)));
    if (lower)
        width = std::max(width, lower->PreferredWidth(false));
    width += int(std::lround(100 * scale));
    int height = std::max(upper->sizeHint().height(), int(std::lround(300 * scale))) + int(std::lround(150 * scale));
    if (lower)
        height += lower->sizeHint().height() + int(std::lround(100 * scale));
    page->setMinimumWidth(800);
    page->resize(width, height);
    return page;
}
