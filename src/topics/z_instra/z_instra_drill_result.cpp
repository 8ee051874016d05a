// The instrument transposition drill's result page: the question part, the correct part
// when the answer was wrong, and the student's part on one score.

#include "topics/z_instra/z_instra_drill.h"

#include "forms/results/result_form.h"
#include "notation/widget/notation_widget.h"

namespace {

constexpr int StaffLines = 5;

} // namespace

// Builds the page in score order: question, then the correct part if the answer was wrong, then
// the student's part. The playback indexes passed along must follow that order.
QWidget *TZInsTraDrill::resultForm(QWidget *parent)
{
    TResultForm *page = TResultForm::getForDrill(this, parent);
    page->showScoreOnePage(timeSig, 0, grouping, groupingLabel);
    TNotation *view = page->scoreOne();
    if (!melody)
        view->justified = TNotationJustifyNS::JustifySingleMiddle;

    // One flag swaps both sides together. For NotateWritten the question is concertPart in
    // concertKey and the correct answer is writtenPart in writtenKey; for the concert types it is
    // the reverse. Captions, notes and keys must switch together, or a part would appear under the
    // wrong name or signature.
    const bool writtenAnswer = questionType == ChooseWritten || questionType == NotateWritten;
    const QString concertCaption = tr("Concert pitch");
    const QString questionCaption = writtenAnswer ? concertCaption : displayName;
    const QString correctCaption = writtenAnswer ? displayName : concertCaption;
    const TMidiPlayList &question = writtenAnswer ? concertPart : writtenPart;
    const TMidiPlayList &right = writtenAnswer ? writtenPart : concertPart;
    const TKey &questionKeyShown = writtenAnswer ? concertKey : writtenKey;
    const TKey &rightKey = writtenAnswer ? writtenKey : concertKey;

    page->setScoreOneScore(questionCaption, question, clef, questionKeyShown.keySignature, StaffLines);
    page->setQuestionPlayback(view, 0);
    if (!correct) {
        page->setScoreOneScore(correctCaption, right, clef, rightKey.keySignature, StaffLines);
        page->setCorrectAnswerPlayback(view, 1);
    }
    page->setScoreOnePart(tr("Your answer"), answerPart);
    // The student's part is at index 1 after a right answer and at 2 after a wrong one, where the
    // correct part takes 1.
    page->setUserAnswerPlayback(view, correct ? 1 : 2);
    view->Relayout();
    TMidiPlayList user;
    answerPart.PlayNotesGet(user, 0);
    page->setPlayNotes(&user, &question, correct ? nullptr : &right);
    return page;
}
