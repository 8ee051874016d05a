/*
 * Takes a test from loading to its first entry on screen. startTest loads the course, decides
 * between resuming and a new attempt, collects the texts for one confirmation box, and writes the
 * empty entries of a new attempt before media is fetched and the countdown starts. The remaining
 * seconds pass from chooseAttempt through appendStartRules to fetchTestMedia, and attemptResult,
 * curEntryNum and currentEntry carry the chosen position. The order matters: the attempt must be
 * chosen before its questions are prepared, and the whole-test countdown starts only after the
 * download.
 */
#include "application/course_runner/test_runner.h"

#include "application/course_runner/activity_tool_bar.h"
#include "application/course_runner/course_timer.h"
#include "application/course_runner/course_tree.h"
#include "application/session/app_session.h"
#include "content/course/time_limit_texts.h"
#include "content/files/content_file_store.h"
#include "content/lti/lti_launch.h"
#include "core/task_result.h"
#include "widget/message/message_routines.h"
#include "widget/progress/long_running_task.h"

#include <QtCore/QMetaObject>
#include <QtWidgets/QMessageBox>

using namespace TCourseEnumsNS;
using TCourseTypeEnumNS::TCourseTimerAlertType;

namespace {

const QString TestIcon = QStringLiteral(":/images/coursenav_icons/btn_test.svg");
const QString StartParagraph = QStringLiteral("\n\n");

// Continue (true) or the other button.
bool askContinue(QWidget *parent, const QString &title, const QString &text, const QString &otherText)
{
    // True for the Yes button, which is labelled Continue here.
    return IMessageRoutines::questionBox(parent, title, text, TTaskResult(), TTestRunnerBase::tr("Continue"),
                                         otherText, QMessageBox::Yes, TestIcon, QString(), nullptr);
}

} // namespace

// False means the test is not running. Usually taskResult holds the reason, but chooseAttempt may
// also have submitted an attempt in which every entry had timed out.
bool TTestRunnerBase::startTest(int courseNum, bool resumeLatest, bool previewMode)
{
    this->previewMode = previewMode;
    clearCourseTimer();
    if (!loadTest(courseNum, 0, 0, 0, QString(), false))
        return false;
    mResumeLatest = resumeLatest;
    mLastDrillAction = cdaContinue;
    const QString name = course->COURSE_NAME.text();
    // The full limit in seconds; chooseAttempt takes off the time already spent when an attempt is
    // resumed.
    int remaining = course->TIME_LIMIT;

    bool resume = resumeLatest;
    // For an LTI task the stored attempt decides, and resumeLatest is ignored. An attempt whose
    // time ran out is not resumed. Without review, neither is one that was passed or that expired
    // in its last entry; with review, neither is one already submitted. In these cases a new
    // attempt is tried, subject to the attempt limit.
    if (ltiTask) {
        resume = attemptNum > 0;
        if (resume) {
            const TCourseEntryResult overall = courseResult();
            if (attemptResult == carCourseExpired || overall == cerCourseExpired)
                resume = false;
            else if (!course->isReviewableTest())
                resume = !(overall == cerCompletedAndPassed || (overall == cerEntryExpired && curEntryNum == entryCount));
            else
                resume = !(attemptResult == carSubmittedIncomplete || attemptResult == carSubmittedComplete);
        }
    }
    // A preview always starts a new attempt, whatever was found above.
    const bool resumed = !previewMode && resume;
    QString text;
    if (!chooseAttempt(resumed, text, remaining))
        return false;
    // Needs the attempt chosen above, since beginNewAttempt resets the entries.
    if (!allocateLibraryQuestions()) {
        taskResult.wrapError(tr("Test %1 uses a library that has a problem.").arg(name));
        return false;
    }
    if (!appendStartRules(text, remaining, resumed))
        return false;

    const int mediaKb = prepareUsedQuestions(course->TEST_TELLANSWER);
    // The call returns a size in kB and reports problems through taskResult, so the error has to
    // be checked separately.
    if (!taskResult.isOk()) {
        taskResult.wrapError(tr("Test %1 uses a library question that has a problem.").arg(name));
        return false;
    }
    if (appSession && appSession->isHttpDatabase() && !mediaToFetch.isEmpty()) {
        // appendStartRules can leave the text ending in a paragraph break, for example for an LTI
        // test with review, no RESUME and attempts left. The check avoids a double gap.
        if (!text.endsWith(StartParagraph))
            text += StartParagraph;
        text += mediaSizeText(mediaKb);
    }
    // The toolbar shows this test over its start box, not what a course before it left there.
    updateStatusTexts();
    Q_EMIT showActivityToolBar();

    // Cancelling here comes before the empty entries are written, so no new attempt is stored.
    if (!askContinue(parentWidget, name, text, tr("Cancel"))) {
        taskResult.setError(tr("Cancelled."), TErrorTypeNS::etUserCancelled);
        return false;
    }
    // From now on writeCurrentEntryResult really stores results; with a null start time it skips
    // the write.
    if (!isGrading())
        attemptStarted = QDateTime::currentDateTime();
    // Only a new attempt outside preview is written in advance.
    if (!previewMode && !resumed) {
        if (!writeEmptyEntries()) {
            taskResult.wrapError(tr("Test %1: unable to pre-write entries.").arg(name));
            return false;
        }
        // The LMS is told before the test opens, and a failed report stops the start.
        if (ltiTask && !postLtiResult()) {
            const QString lmsName = appSession ? appSession->ltiLaunch().lmsName() : QString();
            taskResult.wrapError(tr("A problem occurred reporting the result to %1.").arg(lmsName));
            return false;
        }
    }
    return fetchTestMedia(remaining, course->TEST_SHOW_NAVIGATOR);
}

// Resets the position, time and entries for attempt nextAttemptNum. currentEntry is not touched
// here; chooseAttempt sets it afterwards.
void TTestRunnerBase::beginNewAttempt()
{
    attemptNum = nextAttemptNum;
    attemptResult = carIncomplete;
    curEntryNum = 1;
    entryAttemptNum = 0;
    questionIndex = 0;
    timeSpentMs = 0;
    useStoredMarks = true;
    resetEntries();
    setEntriesValue(!isReviewableTest());
}

// Sets the attempt to run, its opening text and the remaining seconds. For a resumed test with
// review the text stays empty and appendStartRules writes it. False ends the start, with an error
// in taskResult or after the attempt has been submitted.
bool TTestRunnerBase::chooseAttempt(bool resume, QString &text, int &remaining)
{
    const QString name = course->COURSE_NAME.text();
    const bool reviewable = course->isReviewableTest();
    // An override for the student replaces the course's RETAKE limit completely, also when it is
    // lower.
    const int attemptLimit = maxAttemptsOverride.value_or(course->RETAKE);
    if (resume) {
        setEntriesValue(!reviewable);
        const TCourseEntryResult overall = courseResult();
        if (overall == cerCourseExpired) {
            taskResult.setError(
                tr("Your previous attempt of '%1' exceeded the time limit.  You cannot resume this attempt.").arg(name),
                TErrorTypeNS::etSoftError);
            return false;
        }
        // Entry numbers outside 1 to entryCount leave currentEntry null, which is reported just
        // below.
        if (!currentEntry && curEntryNum >= 1 && curEntryNum <= entryCount)
            currentEntry = entries.at(curEntryNum - 1);
        if (!currentEntry) {
            taskResult.setError(tr("Internal error on resume - questions remaining %1").arg(0), TErrorTypeNS::etSoftError);
            return false;
        }
        const TCourseEntryResult entryResult = currentEntry->entryResult(false, true);
        if (reviewable) {
            if (entryResult == cerEntryExpired) {
                // The search starts at the expired entry itself. If it returns 0, no entry can be
                // opened any more and the attempt is submitted.
                const int available = skipToAvailableEntry(curEntryNum);
                if (available == 0) {
                    IMessageRoutines::informationBox(parentWidget, name,
                                                     tr("All entries have timed-out, the test will be submitted."));
                    // Nothing is left to run: the attempt is submitted, complete when every
                    // entry was attempted, and the run ends here, with its closing words once
                    // the submission is stored or with the error of the write.
                    if (submitOrFinish(firstUnattemptedEntry(false) == 0))
                        showTestFinished();
                    return false;
                }
                curEntryNum = available;
                currentEntry = entries.at(available - 1);
                // The stored question index belonged to the expired entry, so the new one starts
                // at its first question.
                questionIndex = 0;
            }
        } else {
            // With no entry after the last one, nothing is left to resume. An expired entry before
            // it is skipped below instead.
            if (overall == cerEntryExpired && curEntryNum == entryCount) {
                taskResult.setError(tr("Your previous attempt of '%1' exceeded the time limit in the last entry.  "
                                       "You cannot resume this attempt.")
                                        .arg(name),
                                    TErrorTypeNS::etSoftError);
                return false;
            }
            if (ltiTask && overall == cerCompletedAndPassed) {
                taskResult.setError(tr("You have already finished '%1'.").arg(name), TErrorTypeNS::etSoftError);
                return false;
            }
            // A finished or expired entry is passed over: stopping after entry 2 of 5 resumes at
            // entry 3, question index 0. Otherwise the entry goes on, and resetOnStart is turned
            // off so that startTestDrill keeps the restored counts.
            if (curEntryNum < entryCount && (entryResult == cerCompletedAndPassed || entryResult == cerEntryExpired)) {
                ++curEntryNum;
                currentEntry = entries.at(curEntryNum - 1);
                questionIndex = 0;
            } else {
                currentEntry->setResetOnStart(false);
            }
            const QString kind = currentEntry->entryKindTextDefault();
            if (!currentEntry->courseEntry->isDrill()) {
                text = tr("You are resuming at %1 (entry %2 of %3).").arg(kind).arg(curEntryNum).arg(entryCount);
            } else {
                const int unattempted = currentEntry->counters.unattempted();
                // A drill entry that is resumed must have a question left; zero here means the
                // stored counts do not fit the entry's result.
                if (unattempted < 1) {
                    taskResult.setError(tr("Internal error on resume - questions remaining %1").arg(unattempted),
                                        TErrorTypeNS::etSoftError);
                    return false;
                }
                text = unattempted == 1
                    ? tr("You are resuming at %1 (entry %2 of %3) and have 1 question to attempt.")
                          .arg(kind)
                          .arg(curEntryNum)
                          .arg(entryCount)
                    : tr("You are resuming at %1 (entry %2 of %3) and have %4 questions to attempt.")
                          .arg(kind)
                          .arg(curEntryNum)
                          .arg(entryCount)
                          .arg(unattempted);
            }
        }
        // Spent milliseconds are rounded up to whole seconds: 61001 ms count as 62 s, so a limit
        // of 600 leaves 538. The qint64 keeps the addition from overflowing. For a test without a
        // limit the result is 0 or negative, and appendStartRules does not look at it.
        remaining -= int((qint64(timeSpentMs) + 999) / 1000);
        return true;
    }

    // With a limit of 2, a third attempt is refused because attemptsMade is already 2.
    if (limitAttempts && attemptsMade >= attemptLimit) {
        QString message = tr("You have already attempted '%1' the maximum number of times!").arg(name);
        if (!ltiTask)
            message += StartParagraph
                + tr("You may not repeat it again unless the number of times you may take the test is increased, "
                     "or the results are reset.");
        taskResult.setError(message, TErrorTypeNS::etSoftError);
        return false;
    }
    // Counted before the start texts are built, so that appendStartRules knows when this attempt
    // is the last: with a limit of 2 and 1 made before, it now sees 2.
    ++attemptsMade;
    beginNewAttempt();
    // A test without entries gets a null entry here, and startEntry later refuses it with an
    // error.
    currentEntry = entries.isEmpty() ? TCourseRunnerEntryPtr() : entries.first();
    // The texts for a single entry contain just %2. QString::arg fills the lowest numbered marker
    // present, so the question count lands there.
    const int questions = course->totalDrillQuestions();
    if (entryCount == 1 && questions == 1)
        text = tr("This test contains 1 entry with only 1 question.");
    else if (entryCount == 1)
        text = tr("This test contains 1 entry with %2 questions.").arg(questions);
    else
        text = tr("This test contains %1 entries and a total of %2 questions.").arg(entryCount).arg(questions);
    return true;
}

// Adds the feedback, time and resume rules to the text of the start box. Returns false only when a
// limited test has no time left.
bool TTestRunnerBase::appendStartRules(QString &text, int remaining, bool resumed)
{
    const QString name = course->COURSE_NAME.text();
    const bool reviewable = course->isReviewableTest();
    const bool attemptsUsed = limitAttempts && attemptsMade >= maxAttemptsOverride.value_or(course->RETAKE);
    // Replaces the text instead of adding to it, since chooseAttempt leaves it empty for a resumed
    // test with review.
    if (resumed && reviewable) {
        if (attemptResult == carWaitingSubmit) {
            text = tr("You have already completed all the questions.") + StartParagraph
                + tr("Choose any question from the navigator to review your answer, and submit the test when you are "
                     "ready.");
        } else if (currentEntry && !currentEntry->courseEntry->isDrill()) {
            text = tr("You are resuming at %1 (entry %2 of %3).")
                       .arg(currentEntry->entryKindTextDefault())
                       .arg(curEntryNum)
                       .arg(entryCount);
        } else if (currentEntry) {
            // questionIndex counts from 0, so index 4 is announced as question 5.
            text = tr("You are resuming at %1 (entry %2 of %3) at question %4.")
                       .arg(currentEntry->entryKindTextDefault())
                       .arg(curEntryNum)
                       .arg(entryCount)
                       .arg(questionIndex + 1);
        }
    }
    if (!course->TEST_TELLANSWER)
        text += StartParagraph + tr("No feedback will be given.");
    if (course->TIME_LIMIT > 0) {
        // Reached on a resume when the time already spent uses up the limit.
        if (remaining < 1) {
            taskResult.setError(tr("Test '%1' has run out of time.").arg(name), TErrorTypeNS::etSoftError);
            return false;
        }
        text += StartParagraph;
        const int warning = course->WARNING_TIME_SECS;
        // A warning is promised only if it can still come: with 200 seconds left and a warning
        // time of 300, the text says there will be none.
        if (course->TIMER_ALERT_TYPE != TCourseTimerAlertType::None && warning > 0 && warning < remaining)
            text += tr("There is a time limit of %1, and you will receive a %2 warning.")
                        .arg(timeSpanText(remaining), timeSpanText(warning, true));
        else
            text += tr("There is a time limit of %1.  You will not receive a warning.").arg(timeSpanText(remaining));
    }
    text += StartParagraph;
    const QString slotSuffix = course->timeslotSuffix();
    if (previewMode) {
        text += tr("You are running in preview mode.  No results will be stored and you cannot resume later.");
    } else if (reviewable) {
        // An attempt that is waiting to be submitted has already been told about reviewing, in the
        // text above.
        if (attemptResult != carWaitingSubmit)
            text += tr("You may review your answers before you submit the test.") + StartParagraph;
        // The first matching rule wins: resuming, then no attempts left, then starting over. An
        // LTI task that can do neither of the first two gets no sentence about it.
        if (course->RESUME)
            text += tr("You may resume later if you exit before submitting the test%1.").arg(slotSuffix);
        else if (attemptsUsed)
            text += tr("You CANNOT resume or start again if you exit before submitting the test.");
        else if (!ltiTask)
            text += tr("You may start the whole test from the beginning if you exit before submitting the test%1.")
                        .arg(slotSuffix);
    } else {
        if (course->RESUME)
            text += tr("You may resume later if you exit before completion%1.").arg(slotSuffix);
        else if (attemptsUsed)
            text += tr("You CANNOT resume or start again if you exit before completion.");
        else if (!ltiTask)
            text += tr("You may start again from the beginning if you exit before completion%1.").arg(slotSuffix);
    }
    return true;
}

QString TTestRunnerBase::mediaSizeText(int kB)
{
    // Sizes above 1024 kB are rounded up to whole MB: 1025 kB gives 2048 / 1024 = 2 MB, while 1024
    // kB is still shown in kB. %L1 formats the number for the user's locale.
    const QString size = kB <= 1024 ? tr("This test requires %L1kB of media content to be downloaded.").arg(kB)
                                    : tr("This test requires %L1MB of media content to be downloaded.")
                                          .arg((kB + 1023) / 1024);
    return size + QStringLiteral("  ") + tr("Depending on the speed of your internet connection, this may take some time.")
        + QStringLiteral("  ") + tr("You will not be able to begin the task until all the media has downloaded.");
}

// Downloads what the questions need, sets up the countdown and the navigator, and opens the entry
// at curEntryNum. remainingSecs below 1 means that no whole-test countdown is started.
bool TTestRunnerBase::fetchTestMedia(int remainingSecs, bool showNavigator)
{
    // Lets results through again: questionEnded, applyDrillResult and countdownExpired do nothing
    // while finished is set.
    finished = false;
    const QString name = course->COURSE_NAME.text();
    if (!mediaToFetch.isEmpty()) {
        TContentFileStore *store = TContentFileStore::global();
        if (!store) {
            taskResult.setError(tr("There is no content store to fetch media from."), TErrorTypeNS::etClientLogic);
            return false;
        }
        {
            // The block closes the progress display before the next question box opens.
            TLongRunningTask progress(parentWidget, tr("Fetching media"), false, 0);
            progress.setProgressRange(0, 100);
            const QMetaObject::Connection link = connect(store, &TContentFileStore::transferProgress, &progress,
                                                         &TLongRunningTask::setProgressValue);
            const bool fetched = store->fetchBlobs(mediaToFetch, taskResult);
            // Cut before the error check, so the store stops reporting to this progress display on
            // success and on failure.
            disconnect(link);
            if (!fetched)
                return false;
        }
        // A timed test asks once more after the download, so the countdown does not start while
        // the student is away waiting for it.
        if (!isGrading() && appSession && appSession->isHttpDatabase() && course->needsTimer()
            && !askContinue(parentWidget, name, tr("Media items have been downloaded and the test is ready to begin."),
                            tr("Start later"))) {
            taskResult.setError(tr("Cancelled."), TErrorTypeNS::etUserCancelled);
            return false;
        }
    }
    if (!isGrading()) {
        if (!validateDrillEntries()) {
            taskResult.wrapError(tr("Test %1 uses at least one library question that has a problem.").arg(name));
            return false;
        }
        // Also true when the test as a whole has no limit but an entry may need the timer; the
        // branch on remainingSecs below covers that.
        if (course->needsTimer()) {
            courseTimer = new TCourseTimer(this);
            if (mToolBar) {
                connect(courseTimer, &TCourseTimer::wholeTicking, mToolBar,
                        qOverload<const QString &>(&TActivityToolBar::setWholeTimer));
                // The signal's second argument is dropped here; the toolbar needs just the text.
                connect(courseTimer, &TCourseTimer::entryTicking, mToolBar,
                        [toolBar = QPointer<TActivityToolBar>(mToolBar)](const QString &html, bool) {
                            if (toolBar)
                                toolBar->setEntryTimer(html);
                        });
            }
            if (courseTree)
                connect(courseTimer, &TCourseTimer::entryTicking, courseTree, &TCourseTree::entryTimerTick);
            // The expiry reaches countdownExpired directly, so its code is pending at once even
            // behind an open box. Warnings are queued, because they can open a box themselves and
            // must not do so inside the timer's signal.
            connect(courseTimer, &TCourseTimer::expired, this, &TTestRunnerBase::countdownExpired);
            connect(courseTimer, &TCourseTimer::showWarning, this, &TTestRunnerBase::countdownShowWarning,
                    Qt::QueuedConnection);
            if (remainingSecs < 1) {
                if (mToolBar)
                    mToolBar->setWholeTimer();
            } else {
                // Level 1 marks the whole test; startEntry uses level 0 for the entry.
                courseTimer->startTimer(1, remainingSecs, course->WARNING_TIME_SECS, int(course->TIMER_ALERT_TYPE));
            }
        } else if (mToolBar) {
            mToolBar->setWholeTimer();
            mToolBar->setEntryTimer();
        }
    }
    startEntryNum = curEntryNum;
    mDrillResult = 0;
    // Grading shows no navigator, has no countdown and skips the validation above.
    if (isGrading()) {
        if (courseTree)
            courseTree->hide();
    } else {
        ensureCourseTree();
        if (courseTree) {
            // Sized before it shows, as the course runner's navigator is.
            if (showNavigator)
                courseTree->setRunner(this);
            courseTree->setVisible(showNavigator);
        }
    }
    // Comes last, because startEntry uses the timer, toolbar and navigator set up above. Its
    // failure is passed on to the caller with taskResult filled.
    return startEntry();
}
