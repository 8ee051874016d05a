// The end of a test run: the student's submission with its confirmations, leaving the test
// (closing the drill form or the main window), writing the submission, the closing message
// and the results form, and the one end that tells the user about a failure.

#include "application/course_runner/test_runner.h"

#include "application/course_runner/course_results_views.h"
#include "application/course_runner/course_tree.h"
#include "application/course_runner/question_runner_base.h"
#include "application/session/app_session.h"
#include "core/task_result.h"
#include "forms/lesson_viewer.h"
#include "topics/drill/drill.h"
#include "topics/drill/drill_form.h"
#include "widget/message/message_routines.h"

#include <QtWidgets/QMessageBox>

using namespace TCourseEnumsNS;

namespace {

const QString Paragraph = QStringLiteral("\n\n");

// What a run may end with in its task result besides a failure: the user's cancellation and
// the notices of a countdown.
bool isNoticeOrCancellation(const TTaskResult &result)
{
    switch (result.errorType()) {
    case TErrorTypeNS::etUserCancelled:
    case TErrorTypeNS::etEntryExpired:
    case TErrorTypeNS::etCourseExpired:
        return true;
    default:
        return false;
    }
}

// The boxes at the end of a run show over the current form when it is visible, else over
// the page of a display entry when visible, else over the main window.
QWidget *boxParent(TDrillForm *form, QWidget *viewer, QWidget *parent)
{
    // Both may be null here: the form when no drill is on screen, and the viewer until the first
    // display entry is shown. Each is therefore tested before isVisible().
    if (form && form->isVisible())
        return form;
    if (viewer && viewer->isVisible())
        return viewer;
    return parent;
}

} // namespace

bool TTestRunnerBase::closeRequested()
{
    // With no run in progress there is nothing to ask or store, so the program may close at once.
    if (finished || course->COURSE_NUM <= 0 || !currentEntry)
        return true;
    // A result already pending, such as a countdown's, is kept; closing counts as the user's
    // action only when the field is 0.
    if (mDrillResult == 0)
        mDrillResult = cdaUserClosedApp;
    // The pending result is acted on during this call, boxes included, so finished tells
    // afterwards whether the run ended. A student who chooses to stay leaves it false, and the
    // program stays open.
    applyDrillResult();
    return finished;
}

void TTestRunnerBase::confirmSubmit()
{
    // The whole test's countdown may run out while a box is open, and then wins; an entry's
    // countdown does not end a submission.
    const auto endedMeanwhile = [this] {
        // Must run after ask() has returned: by then the hold is lifted, and testTimeExpired can
        // act on the result that was only recorded while the box was open.
        if (!finished && mDrillResult == cdaCourseExpired)
            testTimeExpired();
        return finished;
    };
    const auto ask = [this](const QString &text) {
        // Lives exactly as long as the box. Its destructor puts the former hold state back, so a
        // hold set by a caller survives this one.
        const PendingHold hold(*this);
        return IMessageRoutines::askYesNoBox(boxParent(currentDrillForm(), lessonViewer, parentWidget),
                                             tr("Submit test?"), text, QMessageBox::No);
    };

    // The answer on screen is checked and stored before open questions are looked for. Otherwise a
    // question the student has just answered would still count as unanswered in the warning below.
    if (currentIsDrillEntry() && currentDrill) {
        static_cast<TDrill *>(currentDrill)->checkAnswer();
        copyToEntry();
        updateStatusTexts();
        if (courseTree)
            courseTree->runnerChanged(false);
    }
    if (!writeCurrentEntryResult()) {
        finishTest();
        return;
    }

    // Entries count from 1, so 0 means that nothing is open. If entry 3 is unattempted, open is 3:
    // the first box carries the extra warning, a second box follows, and the submission is written
    // with complete false.
    const int open = firstUnattemptedEntry(true);
    QString text = tr("Are you sure that you want to submit the test?");
    if (open != 0)
        text += QStringLiteral("  ") + tr("There is at least one question that has not been answered!");
    bool submit = ask(text);
    if (endedMeanwhile())
        return;
    // A No in the first box skips the second, and the second answer replaces the first, so an
    // incomplete test needs two confirmations.
    if (submit && open != 0) {
        submit = ask(tr("Are you REALLY sure that you want to submit the incomplete test?"));
        if (endedMeanwhile())
            return;
    }

    if (submit) {
        clearCourseTimer();
        // On failure submitOrFinish has already ended the run, so nothing may follow it but the
        // return.
        if (submitOrFinish(open == 0))
            showTestFinished();
        return;
    }
    // Since a pending result wins over later ones, it has to be cleared before the student goes
    // on; the next answer would be ignored otherwise.
    mDrillResult = 0;
    if (attemptStarted.isValid() && currentIsDrillEntry())
        questionRunner->retryCurrentForm();
}

bool TTestRunnerBase::submitOrFinish(bool complete)
{
    // The countdown stops before the write so that it cannot expire on a submission under way.
    clearCourseTimer();
    if (writeSubmitted(complete))
        return true;
    finishTest();
    return false;
}

// Asks at most one question before leaving. A test that cannot be resumed gets a warning first; a
// reviewable one with everything attempted gets the offer to submit. If neither applies, a message
// after the writes says what remains open. The order afterwards is fixed: entry result,
// submission, message or results form, then finishTest.
void TTestRunnerBase::confirmExit()
{
    const QString name = course->COURSE_NAME.text();
    const bool courseTest = isCourseTest();
    const bool reviewable = isReviewableTest();
    const QString slotSuffix = course->timeslotSuffix();
    // A countdown that ran out while a box was open wins over the answer. True when the run
    // was taken on by it, or finished meanwhile.
    const auto countdownWon = [this] {
        if (!finished && mDrillResult == cdaCourseExpired) {
            testTimeExpired();
        } else if (!finished && mDrillResult == cdaEntryExpired) {
            // Unlike the end of the whole test, an expired entry may lead on to another entry with
            // the run still going. True is returned regardless, because confirmExit must not carry
            // on with the exit.
            entryTimeExpired();
            return true;
        }
        return finished;
    };
    const auto ask = [&](const QString &text, const QString &yesText, const QString &noText,
                         QMessageBox::StandardButton defaultButton, const QString &cancelText, int *clicked) {
        const PendingHold hold(*this);
        return IMessageRoutines::questionBox(boxParent(currentDrillForm(), lessonViewer, parentWidget), name, text,
                                             TTaskResult(), yesText, noText, defaultButton, QString(), cancelText,
                                             clicked);
    };

    bool asked = false;
    bool leaving = true;
    // Leaving is final only for a stand-alone test without resume that is not a preview, hence the
    // warning before anything is written.
    if (!previewMode && !courseTest && !course->RESUME) {
        QString text;
        if (attemptResult != carWaitingSubmit)
            text += tr("You have not answered all of the questions.") + Paragraph;
        if (reviewable)
            text += tr("Your test will be submitted.");
        // An override replaces the test's own RETAKE. With RETAKE 3, an override of 1 and
        // attemptsMade 1, the check is 1 >= 1 and the student reads that no restart is possible.
        // Below the limit, an LTI task gets neither sentence.
        if (limitAttempts && attemptsMade >= maxAttemptsOverride.value_or(course->RETAKE))
            text += Paragraph + tr("You CANNOT resume or start again.");
        else if (!ltiTask)
            text += Paragraph + tr("You may start again from the beginning%1.").arg(slotSuffix);
        text += Paragraph + tr("Are you sure that you wish to exit?");
        leaving = ask(text, tr("&Yes, exit"), tr("&No, continue"), QMessageBox::No, QString(), nullptr);
        asked = true;
        if (countdownWon())
            return;
    }

    // Having confirmed the first box means submitting, even with questions open; a refusal returns
    // further down before submit is used.
    bool submit = asked;
    bool complete = attemptResult == carWaitingSubmit;
    if (leaving) {
        // The answer on screen must be in its record before firstUnattemptedEntry looks, or the
        // last question answered would hide that the test is complete.
        keepQuestionOnScreen();
        if (!courseTest && reviewable && firstUnattemptedEntry(true) == 0) {
            if (!asked) {
                int clicked = QMessageBox::NoButton;
                submit = ask(tr("You have not submitted this test.") + Paragraph + tr("Do you want to submit now?"),
                             tr("&Yes, submit and exit"), tr("&No, exit without submitting"), QMessageBox::Yes,
                             tr("&Cancel"), &clicked);
                asked = true;
                // The returned answer alone does not tell "exit without submitting" from Cancel,
                // so the clicked button decides whether the student leaves at all.
                leaving = clicked != QMessageBox::Cancel;
                if (countdownWon())
                    return;
            }
            complete = true;
        }
    }

    // Nothing has been submitted at this point, so the run can simply go on. A drill entry gets
    // its form back, while a display entry has no question form to retry and continues through
    // nextEntry.
    if (!leaving) {
        mDrillResult = 0;
        if (currentIsDrillEntry())
            questionRunner->retryCurrentForm();
        else
            nextEntry();
        return;
    }

    clearCourseTimer();
    questionRunner->hideForms();
    // The entry's result goes in before the submission, so that the submitted attempt includes the
    // entry the student is leaving.
    if (!writeCurrentEntryResult()) {
        finishTest();
        return;
    }
    if (submit && !submitOrFinish(complete))
        return;

    // A student who answered a box already knows the consequences. For a resumable test left
    // halfway, the text says that entries are incomplete and that resuming is possible.
    if (!courseTest && !asked) {
        QString text;
        if (attemptResult == carWaitingSubmit) {
            text = tr("You have not submitted the test.");
        } else {
            text = tr("You have not completed all of the entries.");
            if (reviewable)
                text += Paragraph + tr("Your test will not be submitted.");
        }
        if (!previewMode && (ltiTask || course->RESUME))
            text += Paragraph + tr("You may resume at a later date%1.").arg(slotSuffix);
        IMessageRoutines::informationBox(boxParent(currentDrillForm(), lessonViewer, parentWidget), name, text);
    }
    // Without resume the attempt is over, so its results can be shown now; a resumable one is
    // still open.
    if (!previewMode && !courseTest && !course->RESUME)
        showTestResults();
    finishTest();
}

void TTestRunnerBase::showTestFinished()
{
    // The closing words and the results belong to a stored end of the attempt only.
    if (!taskResult.isOk()) {
        finishTest();
        return;
    }
    // The call comes first in the condition because it opens the form as well as reporting it. A
    // test inside a course therefore still shows its results, but gets no closing message of its
    // own.
    if (!showTestResults() && parentCourseNum == 0) {
        QString text = tr("You have finished!");
        if (!previewMode && !ltiTask && course->RESULTS_USER_VIEW)
            text += Paragraph + tr("Use the Home page on the main screen to review your scores.");
        IMessageRoutines::informationBox(boxParent(currentDrillForm(), lessonViewer, parentWidget),
                                         course->COURSE_NAME.text(), text);
    }
    finishTest();
}

bool TTestRunnerBase::showTestResults()
{
    if (previewMode || !course->RESULTS_SHOW_END)
        return false;
    TCourseResultsViews::TestEntryResults results;
    if (appSession) {
        // Class and student are passed as raw pointers, so the session has to keep them alive
        // until the results call returns. Without a session these fields keep their defaults.
        results.studentClass = appSession->currentClass().get();
        results.student = appSession->currentUser().get();
        results.dbVersion = appSession->dbVersion();
        results.syllabusList = appSession->syllabi();
        results.countryCode = appSession->systemIso();
    }
    results.testNum = course->COURSE_NUM;
    results.testName = course->COURSE_NAME.text();
    results.translatable = course->TRANSLATE;
    results.courseNum = parentCourseNum;
    results.courseEntryNum = parentEntryNum;
    results.courseName = parentCourseName;
    results.scoreDisplay = int(course->SCORE_DISPLAY);
    results.attemptNum = attemptNum;
    results.showEntryNumbers = course->SHOW_ENTRY_NUMBER;
    return TCourseResultsViews::showTestEntryResults(results, parentWidget);
}

void TTestRunnerBase::finishTest()
{
    // Several paths can arrive here for the same run; this guard keeps the error box and
    // taskFinished from coming twice.
    if (finished)
        return;
    // Set before any box opens. A message box runs its own event loop, and a close request
    // arriving meanwhile must find the run finished.
    finished = true;
    mLastDrillAction = TCourseDrillAction(mDrillResult);
    clearCourseTimer();

    // Leaving, closing, the end of the last entry and an entry's expiry tell the user nothing
    // more, unless something could not be stored or reported.
    const bool quietEnd = mDrillResult == cdaUserQuit || mDrillResult == cdaUserClosedApp
        || mDrillResult == cdaCourseFinished || mDrillResult == cdaEntryExpired;
    // Quitting with etUserCancelled in the result ends silently, while quitting after a failed
    // write still shows the error. An expiry of the whole test is not a quiet end, so its notice
    // appears, as plain text without the administrator wording.
    if (!taskResult.isOk() && !(quietEnd && isNoticeOrCancellation(taskResult))) {
        QWidget *parent = boxParent(currentDrillForm(), lessonViewer, parentWidget);
        const QString name = course->COURSE_NAME.text();
        if (mDrillResult == cdaCourseExpired)
            IMessageRoutines::showErrorBox(parent, name, taskResult.message(), TTaskResult(), false);
        else
            IMessageRoutines::showErrorBox(
                parent, name, tr("An error has occurred while running the test.  Please contact your administrator."),
                taskResult, false);
    }

    if (courseTree)
        courseTree->hide();
    questionRunner->hideForms();
    questionRunner->clearForms();
    if (lessonViewer) {
        lessonViewer->hide();
        // The run may be ending from a slot called by the viewer itself, so deletion waits for the
        // event loop. The QPointer becomes null once the viewer is gone.
        lessonViewer->deleteLater();
    }
    // Comes last, so that receivers find the windows hidden and mLastDrillAction set.
    Q_EMIT taskFinished();
}
