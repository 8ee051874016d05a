// Running a test: the pending result of the current question or entry, what each result
// leads to, and the moves between questions and entries.

#include "application/course_runner/test_runner.h"

#include "application/course_runner/course_runner_log.h"
#include "application/course_runner/course_timer.h"
#include "application/course_runner/question_runner_base.h"
#include "core/task_result.h"
#include "forms/lesson_viewer.h"
#include "topics/drill/drill.h"
#include "widget/message/message_routines.h"


using namespace TCourseEnumsNS;

namespace {

const QString ParagraphBreak = QStringLiteral("\n\n");

} // namespace

bool TTestRunnerBase::hasCourseAndEntry() const
{
    return course && course->COURSE_NUM > 0 && currentEntry;
}

// The first nonzero result wins: once mDrillResult holds a code, the argument is just logged and
// the switch acts on the stored code. If a countdown has stored cdaCourseExpired and the form then
// ends with some other code, the question still goes to testTimeExpired.
void TTestRunnerBase::questionEnded(int drillResult)
{
    // A result that arrives after the end (a form's queued end of question) changes nothing.
    if (finished)
        return;
    if (mDrillResult != 0)
        qCDebug(lcCourseRunnerBase) << "TTestRunnerBase.questionEnded: drillResult" << drillResult
                                    << "but already have mDrillResult" << drillActionName(mDrillResult);
    else
        mDrillResult = drillResult;

    switch (mDrillResult) {
    case cdaContinue:
        continueAfterQuestion();
        break;
    case cdaUserQuit:
    case cdaUserClosedApp:
        confirmExit();
        break;
    case cdaCourseExpired:
        testTimeExpired();
        break;
    case cdaEntryExpired:
        entryTimeExpired();
        break;
    case cdaCourseNavigation:
        resultNavigate();
        break;
    case cdaSubmitted:
        confirmSubmit();
        break;
    default:
        taskResult.setError(tr("Unexpected result %1 when question ended.").arg(mDrillResult),
                            TErrorTypeNS::etGeneralError);
        finishWithDrillError();
        break;
    }
}

// Acts on the pending mDrillResult. While mHoldPending is set it does nothing and the code stays
// in mDrillResult, where the method that opened the box looks at it after the box closes.
void TTestRunnerBase::applyDrillResult()
{
    if (!currentEntry || finished || mHoldPending)
        return;
    if (currentIsDrillEntry()) {
        // The open form ends its question with the code; its end of question comes back here.
        if (currentDrillForm())
            questionRunner->submitCurrentForm(mDrillResult);
        else
            questionEnded(mDrillResult);
    } else if (currentEntry->courseEntry->ENTRY_TYPE == TCourseTypeEnumNS::TCourseEntryType::cetDisplay) {
        // The argument counts only when nothing is pending; questionEnded prefers a nonzero
        // mDrillResult, so an expiry or a navigation request on a display page takes its own path.
        if (lessonViewer && hasCourseAndEntry())
            questionEnded(cdaContinue);
    }
}

void TTestRunnerBase::lessonNext()
{
    if (hasCourseAndEntry())
        questionEnded(cdaContinue);
}

void TTestRunnerBase::lessonFinished(int dialogResult)
{
    // How the page was closed makes no difference: closing it moves on just as lessonNext does.
    Q_UNUSED(dialogResult);
    if (hasCourseAndEntry())
        questionEnded(cdaContinue);
}

void TTestRunnerBase::lessonPrevious()
{
    if (!hasCourseAndEntry())
        return;
    // From entry 3 this asks for entry 2; from entry 1 it asks for entry 1 again. The -1 becomes
    // question 0 in resultNavigate.
    requestedEntry = qMax(1, curEntryNum - 1);
    requestedQuestion = -1;
    if (mDrillResult == 0)
        mDrillResult = cdaCourseNavigation;
    applyDrillResult();
}

// entryNum counts from 1 and questionIndex from 0, with -1 for the first question. The values are
// stored unchecked, and resultNavigate tests them. A code that is already pending is kept, so an
// expiry is not replaced by a move.
void TTestRunnerBase::gotoEntry(int entryNum, int questionIndex)
{
    if (!hasCourseAndEntry())
        return;
    requestedEntry = entryNum;
    requestedQuestion = questionIndex;
    if (mDrillResult == 0)
        mDrillResult = cdaCourseNavigation;
    applyDrillResult();
}

void TTestRunnerBase::gotoEntry(int entryNum)
{
    gotoEntry(entryNum, -1);
}

void TTestRunnerBase::navigatorActivated(int entryNum, int questionIndex)
{
    gotoEntry(entryNum, questionIndex);
}

void TTestRunnerBase::submitTest()
{
    // Set without looking at an earlier code, unlike in gotoEntry. With a drill form open, the
    // form ends its question first and confirmSubmit then runs from questionEnded.
    mDrillResult = cdaSubmitted;
    applyDrillResult();
}

// Grades and stores the answer, shows feedback where the test allows it, then moves on. A test
// with review steps through questionIndex; the others follow the attempt counter.
void TTestRunnerBase::continueAfterQuestion()
{
    if (!currentIsDrillEntry()) {
        // A display page has no questions, so one attempt marks it as seen before nextEntry writes
        // its result.
        currentEntry->counters.att = 1;
        nextEntry();
        return;
    }
    TDrill *drill = currentTestDrill();
    if (!drill) {
        taskResult.setError(tr("Test %1, entry %2 has no drill.").arg(course->COURSE_NAME.text()).arg(curEntryNum),
                            TErrorTypeNS::etClientLogic);
        finishWithDrillError();
        return;
    }
    const bool reviewable = isReviewableTest();
    // The answer is checked before copyToEntry reads it from the drill. The returned flag tells
    // whether the record changed, which decides about feedback below.
    drill->checkAnswer();
    const bool stored = copyToEntry();
    updateStatusTexts();
    // In a test with review, leaving an answer as it was gives no second round of feedback.
    if (course->TEST_TELLANSWER && !drill->noFeedbackOrScore && (!reviewable || stored)) {
        const TCourseEntryDrillPtr settings = currentEntry->courseEntry->drill();
        const int marks = settings ? settings->MARKS_PER_QUESTION : 1;
        const bool showScore = course->COURSE_TYPE != TCourseTypeEnumNS::TCourseType::ctTest || course->TEST_SHOW_SCORE;
        {
            // A countdown that runs out behind the result must not end the question a second time.
            // Its code waits in mDrillResult and is handled right after this block, the whole test
            // before the entry.
            const PendingHold hold(*this);
            questionRunner->showResult(tr("Continue"), true, false, showScore,
                                       resultCounters.markedScoreText(marks, false, useStoredMarks),
                                       resultCounters.markedPercent(marks, useStoredMarks));
        }
        if (mDrillResult == cdaCourseExpired) {
            testTimeExpired();
            return;
        }
        if (mDrillResult == cdaEntryExpired) {
            entryTimeExpired();
            return;
        }
    }

    const qsizetype questionCount = currentEntry->questions.size();
    bool shown = true;
    // With 5 questions, index 3 moves on to 4, and index 4 falls through to nextEntry.
    if (reviewable && questionIndex + 1 < questionCount) {
        ++questionIndex;
        shown = copyFromEntry();
    } else if (reviewable || currentEntry->counters.att >= currentEntry->counters.drillQ) {
        nextEntry();
        return;
    } else {
        // No index is advanced here: copyToEntry has refreshed the counters, and copyFromEntry
        // takes the position of the next question from them.
        shown = copyFromEntry();
    }
    if (!shown) {
        taskResult.wrapError(tr("Test %1, entry %2, question index %3")
                                 .arg(course->COURSE_NAME.text())
                                 .arg(curEntryNum)
                                 .arg(questionNumber));
        finishWithDrillError();
    }
}

// Callers fill taskResult first. A pending code is kept, and cdaDrillError is stored only when
// there is none. The outcome of the write is not looked at, since the test ends either way.
void TTestRunnerBase::finishWithDrillError()
{
    if (mDrillResult == 0)
        mDrillResult = cdaDrillError;
    clearCourseTimer();
    writeCurrentEntryResult();
    finishTest();
}

bool TTestRunnerBase::writeCurrentEntryResult()
{
    // With no start time there is no attempt to store, and true lets the callers carry on.
    // startTest sets the time once the start box is confirmed, except when grading.
    if (attemptStarted.isNull())
        return true;
    if (writeEntryResult(TCourseDrillAction(mDrillResult), true))
        return true;
    taskResult.wrapError(tr("Unable to write test %1 results.").arg(course->COURSE_NAME.text()));
    return false;
}

void TTestRunnerBase::hideEntryWindows()
{
    questionRunner->hideForms();
    if (lessonViewer)
        lessonViewer->hide();
}

void TTestRunnerBase::nextEntry()
{
    hideEntryWindows();
    if (isReviewableTest()) {
        nextReviewableEntry();
        return;
    }
    if (curEntryNum < entryCount) {
        if (courseTimer)
            courseTimer->endEntryTimer();
        attemptResult = carIncomplete;
        // On failure curEntryNum stays at the entry that could not be stored, and the test ends
        // with the error in taskResult.
        if (!writeCurrentEntryResult()) {
            finishTest();
            return;
        }
        ++curEntryNum;
        startNextEntry();
        return;
    }
    // From here on the last entry is done. An earlier pending code or an expired attempt result is
    // kept; otherwise both are set to finished before the write that stores them.
    clearCourseTimer();
    if (mDrillResult == 0)
        mDrillResult = cdaCourseFinished;
    if (attemptResult != carCourseExpired)
        attemptResult = carComplete;
    // The task is marked completed only after the entry itself is stored, and the closing words
    // appear only when both writes succeed.
    if (writeCurrentEntryResult() && writeTaskCompleted())
        showTestFinished();
    else
        finishTest();
}

void TTestRunnerBase::nextReviewableEntry()
{
    if (courseTimer)
        courseTimer->endEntryTimer();
    if (!writeCurrentEntryResult()) {
        finishTest();
        return;
    }
    const QString name = course->COURSE_NAME.text();
    // Both calls return 0 for "none": no entry left unattempted, and no entry that can still be
    // opened. Leaving entry 4 of 4 makes the search start from 5.
    const int open = firstUnattemptedEntry(false);
    const int next = skipToAvailableEntry(curEntryNum + 1);
    if (next == 0) {
        {
            const PendingHold hold(*this);
            IMessageRoutines::informationBox(parentWidget, name,
                                             tr("All entries have timed-out, the test will be submitted."));
        }
        if (submitOrFinish(open == 0))
            showTestFinished();
        return;
    }
    // Shown once, when the last open entry has been attempted: attemptResult then becomes
    // carWaitingSubmit below, which keeps the box away on later passes.
    if (open == 0 && attemptResult != carWaitingSubmit) {
        {
            const PendingHold hold(*this);
            IMessageRoutines::informationBox(
                parentWidget, name,
                tr("Congratulations, you have completed all the questions.") + ParagraphBreak
                    + tr("Choose any question from the navigator to review your answer, and submit the test when "
                         "you are ready."));
        }
        // The whole test may have run out while the box was open.
        if (mDrillResult == cdaCourseExpired) {
            testTimeExpired();
            return;
        }
    }
    attemptResult = open == 0 ? carWaitingSubmit : carIncomplete;
    curEntryNum = next;
    startNextEntry();
}

void TTestRunnerBase::startNextEntry()
{
    questionIndex = 0;
    // Cleared before startEntry, because questionEnded would prefer an old code to the new entry's
    // results. It also lets finishWithDrillError record cdaDrillError if the start fails.
    mDrillResult = 0;
    if (!startEntry())
        finishWithDrillError();
}

// Stores the current answer before a move, with the same check and copy as continueAfterQuestion
// but without feedback.
void TTestRunnerBase::keepQuestionOnScreen()
{
    if (!currentIsDrillEntry()) {
        currentEntry->counters.att = 1;
        return;
    }
    if (TDrill *drill = currentTestDrill()) {
        drill->checkAnswer();
        copyToEntry();
    }
}

void TTestRunnerBase::resultNavigate()
{
    const bool reviewable = isReviewableTest();
    // The range test has to come before entries.at(requestedEntry - 1) below.
    if (!reviewable || requestedEntry < 1 || requestedEntry > entryCount) {
        taskResult.setError(tr("resultNavigate: not reviewable or invalid entry num %1.").arg(requestedEntry),
                            TErrorTypeNS::etGeneralError);
        finishTest();
        return;
    }
    if (requestedQuestion < 0)
        requestedQuestion = 0;

    // Must run while questionIndex still names the question on screen, because copyToEntry uses it
    // to pick the record.
    keepQuestionOnScreen();

    const TCourseRunnerEntry &target = *entries.at(requestedEntry - 1);
    const bool inTarget = requestedQuestion < target.questions.size();
    // A move within the entry restarts just the drill. Going through startEntry would count
    // another entry attempt and start the entry countdown again.
    if (requestedEntry == curEntryNum && currentIsDrillEntry() && inTarget) {
        questionIndex = requestedQuestion;
        requestedEntry = 0;
        requestedQuestion = -1;
        mDrillResult = 0;
        if (!startTestDrill())
            finishWithDrillError();
        return;
    }

    hideEntryWindows();
    if (courseTimer)
        courseTimer->endEntryTimer();
    if (!writeCurrentEntryResult()) {
        finishTest();
        return;
    }
    // The entry being left is already stored when a bad index ends the test. With 5 questions the
    // valid indexes are 0 to 4; a display entry has none to check.
    if (target.courseEntry->isDrill() && !inTarget) {
        taskResult.setError(tr("resultNavigate: Invalid question index %1.").arg(requestedQuestion),
                            TErrorTypeNS::etGeneralError);
        finishTest();
        return;
    }
    curEntryNum = requestedEntry;
    questionIndex = requestedQuestion;
    requestedEntry = 0;
    requestedQuestion = -1;
    mDrillResult = 0;
    if (!startEntry())
        finishWithDrillError();
}
