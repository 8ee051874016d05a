// The countdowns of a test: their warnings, and the end of the whole test or of the current
// entry when one runs out.

#include "application/course_runner/test_runner.h"

#include "application/course_runner/course_runner_log.h"
#include "application/course_runner/question_runner_base.h"
#include "content/course/time_limit_texts.h"
#include "core/task_result.h"
#include "forms/lesson_viewer.h"
#include "topics/drill/drill.h"
#include "topics/drill/drill_form.h"
#include "widget/message/message_routines.h"

using namespace TCourseEnumsNS;

// Level 1 is the whole test, any other level the current entry. The code is stored first and then
// applied, so under a hold it simply waits in mDrillResult.
void TTestRunnerBase::countdownExpired(int level)
{
    qCDebug(lcCourseRunnerBase).noquote()
        << (level == 1 ? "TestRunnerBase.countdownExpired Whole, drillResult was"
                       : "TestRunnerBase.countdownExpired Entry, drillResult was")
        << drillActionName(mDrillResult);
    if (finished)
        return;
    if (level == 1) {
        // A test that has already finished or failed keeps that result. Other pending codes,
        // navigation and submission among them, give way to the end of the whole test.
        if (mDrillResult == cdaCourseFinished || mDrillResult == cdaDrillError)
            return;
        mDrillResult = cdaCourseExpired;
        QString text = tr("The time limit for your test has expired.");
        if (isReviewableTest())
            text += QStringLiteral("\n\n") + tr("Your test has now been submitted.");
        taskResult.setError(text, TErrorTypeNS::etCourseExpired);
        applyDrillResult();
        return;
    }
    // The entry's expiry replaces only these codes. A pending submission, navigation or whole-test
    // expiry goes ahead unchanged.
    if (mDrillResult != cdaContinue && mDrillResult != cdaRepeatDrill && mDrillResult != cdaUserQuit
        && mDrillResult != cdaUserClosedApp)
        return;
    mDrillResult = cdaEntryExpired;
    taskResult.setError(tr("The time limit for this entry has expired."), TErrorTypeNS::etEntryExpired);
    applyDrillResult();
}

void TTestRunnerBase::countdownShowWarning(int level)
{
    const QString name = course->COURSE_NAME.text();
    if (level == 1) {
        // Only alert types that pop up open a message.
        if (TCourseTypeEnumNS::alertPopsUp(course->TIMER_ALERT_TYPE))
            showTimerWarning(tr("%1 Timer").arg(name), timeRemainingText(course->WARNING_TIME_SECS));
        return;
    }
    if (!currentEntry)
        return;
    const TCourseEntry &entry = *currentEntry->courseEntry;
    if (TCourseTypeEnumNS::alertPopsUp(entry.TIMER_ALERT_TYPE))
        showTimerWarning(tr("%1 Entry Timer").arg(name), timeRemainingText(entry.WARNING_TIME_SECS));
}

void TTestRunnerBase::showTimerWarning(const QString &title, const QString &text)
{
    // The question runner is asked first; a false return means it did not show the message, and a
    // plain box is used.
    if (!questionRunner->showMessage(title, text))
        IMessageRoutines::warningBox(parentWidget, title, text);
}

// The timer is cleared first, then the open answer is stored, and attemptResult is set before the
// write so that the entry is stored with the expired attempt.
void TTestRunnerBase::testTimeExpired()
{
    clearCourseTimer();
    storeOpenQuestion();
    attemptResult = carCourseExpired;
    writeCurrentEntryResult();
    finishTest();
}

// Tells the student, stores the open answer and moves to the next entry. A drill with
// noFeedbackOrScore moves on without a box.
void TTestRunnerBase::entryTimeExpired()
{
    const bool drillEntry = currentIsDrillEntry();
    TDrill *drill = drillEntry ? currentTestDrill() : nullptr;
    if (!drillEntry) {
        showExpiryBox(lessonViewer);
    } else if (!drill || !drill->noFeedbackOrScore) {
        showExpiryBox(currentDrillForm());
    }
    // The whole test may have run out while the box was open.
    if (mDrillResult == cdaCourseExpired) {
        testTimeExpired();
        return;
    }
    // The expiry text was needed by the box above. Expiry of one entry is no failure of the test,
    // so it is cleared before nextEntry.
    taskResult.clear();
    storeOpenQuestion();
    nextEntry();
}

void TTestRunnerBase::storeOpenQuestion()
{
    // After its result was shown a question is stored already, and the drill still holds
    // its answer: storing again would give that answer to the next question.
    TDrill *drill = currentIsDrillEntry() ? currentTestDrill() : nullptr;
    if (!drill || !mQuestionOpen)
        return;
    drill->checkAnswer();
    copyToEntry();
    updateStatusTexts();
}

void TTestRunnerBase::showExpiryBox(QWidget *widget)
{
    // Keeps a whole-test countdown from ending the test underneath the open box; entryTimeExpired
    // checks for it afterwards.
    const PendingHold hold(*this);
    IMessageRoutines::showErrorBox(widget ? widget : parentWidget, course->COURSE_NAME.text(), QString(), taskResult,
                                   false);
}
