/*
 * Builds the drill's result page, fills in its texts and runs it as a modal dialog, reducing the
 * outcome to whether the student continued.
 */
#include "application/course_runner/question_runner_base.h"

#include "application/session/app_session.h"
#include "content/scoring_band.h"
#include "forms/result_desktop_form.h"
#include "forms/results/result_form.h"
#include "topics/drill/drill.h"
#include "topics/drill/drill_form.h"
#include "widget/message/scripted_answers.h"

#include <QtWidgets/QDialog>

bool TQuestionRunnerBase::showResult(const QString &continueText, bool playSound, bool withCloseButton,
                                     bool showBand, const QString &scoreText, int percent)
{
    hideControllers();
    TDrillForm *form = currentForm();
    // A missing drill, no page or a page of another class all give null, and the run then goes on
    // as if the student had continued.
    auto *page = drill ? qobject_cast<TResultForm *>(drill->createResultForm(form)) : nullptr;
    if (!page)
        return true;
    page->setYesButtonText(continueText);
    page->setPlayAnswerSound(playSound);

    QString bandText;
    QString message;
    // Without showBand both texts stay empty, even if the caller passed a scoreText. With it, a
    // session without scoring bands loses only the band text and still shows the score.
    if (showBand) {
        message = scoreText;
        const QSharedPointer<TScoringBandList> bands = appSession ? appSession->scoringBands() : nullptr;
        if (bands)
            bandText = bands->bandText(percent);
    }
    page->showResult(bandText, message);
    // The dialog has no title of its own; a blank keeps the window system from naming it.
    const QString title = QStringLiteral(" ");
    // The callback turns the boolean of showPage into a dialog code, so that the comparison below
    // works on one kind of value; any code but Accepted means not continued.
    const int outcome = TScriptedAnswers::runDialog(
        {QStringLiteral("TResultDesktopForm"), title, bandText, message}, [&] {
            return TResultDesktopForm::showPage(title, page, withCloseButton, form) ? QDialog::Accepted
                                                                                    : QDialog::Rejected;
        });
    return outcome == QDialog::Accepted;
}
