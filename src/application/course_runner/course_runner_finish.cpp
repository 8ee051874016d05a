// How an entry of a course ends: the end of each drill question, the leave and exit
// questions, the record of the entry's result, and where the course goes next: the next
// entry, the same entry again, an earlier lesson, the entry asked for, or the end of the
// course. Also the slots through which the navigator, the lesson viewer and an entry's test
// runner end the current entry.

#include "application/course_runner/course_runner.h"

#include "application/course_runner/course_runner_log.h"
#include "application/course_runner/course_timer.h"
#include "application/course_runner/question_runner_base.h"
#include "application/course_runner/test_runner.h"
#include "application/session/app_session.h"
#include "content/course/records/course_entry_drill.h"
#include "content/topics/class.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "forms/lesson_viewer.h"
#include "forms/results/retry_form.h"
#include "topics/drill/drill.h"
#include "topics/drill/drill_form.h"
#include "widget/message/message_routines.h"

#include <QtCore/QScopedValueRollback>
#include <QtCore/QTimer>
#include <QtWidgets/QMessageBox>

using namespace TCourseEnumsNS;
using TCourseTypeEnumNS::TCourseEntryType;

namespace {

// A test entry's form closes this long after a navigation, once the navigator's own event is over.
constexpr int TestFormCloseDelayMs = 10;

} // namespace

// Works in two passes over lastEntryAction. The first settles the action and may change it through
// feedback or the exit question; the result is then written, and the second pass acts on the
// settled value. The message boxes in the first pass let countdowns run, so lastEntryAction has to
// be read again after each of them.
void TCourseRunner::finishEntry(TCourseDrillAction entryResult)
{
    // While this is above zero, changeEntry and closeRequested refuse to end the entry a second
    // time. The rollback restores the previous depth on every return, including the early one
    // after a failed write.
    const QScopedValueRollback<int> finishing(mFinishingDepth, mFinishingDepth + 1);
    questionRunner->hideForms();
    QString message;
    const QString name = course->COURSE_NAME.text();

    // The lessons just before the current entry, for the drill feedback's review choice: the
    // first of the nearest run of ready lessons.
    int reviewEntryNum = 0;
    // Walks backward past entries that aren't ready lessons, then on through the run it meets.
    // With ready lessons at 2 and 3 and a drill at 4, entry 5 gets 2; without a ready lesson the
    // number stays 0.
    for (int n = curEntryNum - 1; n >= 1; --n) {
        if (entries.at(n - 1)->isLessonReady()) {
            reviewEntryNum = n;
        } else if (reviewEntryNum > 0) {
            break;
        }
    }

    // An action noted earlier wins over the argument. After gotoEntry has set cdaCourseNavigation,
    // changeEntry ends a lesson with cdaUserQuit, and the course still navigates instead of
    // quitting.
    if (lastEntryAction == cdaContinue) {
        lastEntryAction = entryResult;
    } else if (entryResult == lastEntryAction) {
        qCDebug(lcCourseRunnerBase) << "TCourseRunner.finishEntry: expected entryResult" << int(entryResult);
    } else {
        qCDebug(lcCourseRunnerBase) << "TCourseRunner.finishEntry: entryResult" << int(entryResult)
                                    << "but already have lastEntryAction" << drillActionName(lastEntryAction);
    }

    switch (lastEntryAction) {
    case cdaContinue: {
        // highwater limits how far navigation may jump ahead. It rises only on a forward band and
        // never falls here: passing entry 3 of 5 with highwater 3 makes it 4, while passing entry
        // 1 again later leaves it at 4.
        if (curEntryNum < entryCount && highwater <= curEntryNum && currentEntry->entryPassResult(-1) == TCourseRunnerEntry::BandForward)
            highwater = curEntryNum + 1;
        // Stopped before the feedback opens, so that reading it doesn't use up the entry's time.
        if (courseTimer)
            courseTimer->endEntryTimer();
        const TCourseDrillAction answer = currentEntry->entryFeedback(reviewEntryNum, parentWidget);
        // An entry expiry that arrives during the feedback is dropped in favour of the student's
        // answer, since the entry was already complete. Another action, such as a course expiry,
        // is kept.
        if (lastEntryAction == cdaContinue || lastEntryAction == cdaEntryExpired) {
            taskResult.clear();
            lastEntryAction = answer;
            // Changed before the result is written, so the record of the last entry carries
            // cdaCourseFinished.
            if (lastEntryAction == cdaContinue && curEntryNum >= entryCount)
                lastEntryAction = cdaCourseFinished;
        }
        break;
    }
    case cdaUserQuit:
    case cdaUserClosedApp:
        // The warning is needed only where leaving loses the progress; a preview, an LTI task and
        // a resumable course leave without a question.
        if (!previewMode && !ltiTask && !course->RESUME) {
            message = attemptsMade >= course->RETAKE && limitAttempts
                ? tr("You have reached the maximum number of attempts allowed.")
                : tr("You CANNOT resume this course and will have to start over if you exit before completing all "
                     "of the entries.");
            const bool exit = IMessageRoutines::questionBox(
                parentWidget, name, message + QStringLiteral("\n\n") + tr("Are you sure that you wish to exit?"),
                TTaskResult(), tr("Exit"), tr("Continue Course"), QMessageBox::No, QString(), QString(), nullptr);
            // A countdown that ran out meanwhile ends the entry its own way.
            if (!exit && (lastEntryAction == cdaUserQuit || lastEntryAction == cdaUserClosedApp))
                lastEntryAction = cdaRepeatDrill;
        }
        break;
    default:
        break;
    }

    // Written before curEntryNum moves and before a new start, while currentEntry is still the
    // entry that ended. When writing fails the course ends here rather than going on without a
    // record.
    if (!writeEntryResult(lastEntryAction, true)) {
        taskResult.wrapError(tr("Unable to write course %1 results.").arg(name));
        endCourse(QString());
        return;
    }

    questionRunner->clearForms();
    if (currentEntry->courseEntry->ENTRY_TYPE == TCourseEntryType::cetTest && currentEntry->testRunner)
        currentEntry->testRunner->clearCurrentDrill();

    switch (lastEntryAction) {
    case cdaContinue:
        ++curEntryNum;
        while (curEntryNum <= entryCount) {
            const TCourseRunnerEntryPtr &next = entries.at(curEntryNum - 1);
            // Skips drills whose last action already completed them; other entry types are always
            // shown again. If 3 and 4 are such drills and 5 is a lesson, finishing 2 leads to 5.
            // When nothing remains, curEntryNum ends at entryCount + 1 and the course is finished.
            if (!next->courseEntry->isDrill() || next->entryResult(false, true) != cerCompletedAndPassed)
                break;
            ++curEntryNum;
        }
        if (curEntryNum <= entryCount) {
            startEntry();
            break;
        }
        showCourseFinished();
        break;
    case cdaCourseFinished:
        showCourseFinished();
        break;
    case cdaRepeatDrill:
        currentEntry->resetQuestionCount();
        startEntry();
        break;
    case cdaReviewLesson:
        // Without a ready lesson before the entry, reviewEntryNum is 0 and the course goes back to
        // entry 1.
        curEntryNum = qMax(1, reviewEntryNum);
        // Reset before the start, or the next finishEntry could find the old review action and let
        // it win over its own argument.
        lastEntryAction = cdaContinue;
        startEntry();
        break;
    case cdaUserQuit:
    case cdaUserClosedApp: {
        clearCourseTimer();
        QString text = message;
        if (previewMode)
            text = tr("You have exited the course before completing it.");
        else if (ltiTask || course->RESUME)
            text = tr("You have exited the course before completing it, and you can resume from where you left off "
                      "at a later date.");
        endCourse(text);
        break;
    }
    case cdaCourseExpired:
        clearCourseTimer();
        taskResult.clear();
        // Set ahead of writeTaskCompleted so that the attempt is already marked as expired when
        // the task is written. A preview skips that write.
        attemptResult = carCourseExpired;
        if (!previewMode)
            writeTaskCompleted();
        endCourse(tr("The course has timed-out, and will now finish."));
        break;
    case cdaEntryExpired:
        showEntryTimedOut();
        break;
    case cdaCourseNavigation: {
        int target = requestedEntry;
        // A jump past the reachable part lands on its edge: asking for entry 6 with highwater 4
        // starts entry 4. Going back isn't limited, and anything below 1 becomes 1.
        if (requestedEntry > highwater && highwater <= entryCount)
            target = highwater;
        curEntryNum = qMax(1, target);
        requestedEntry = 0;
        startEntry();
        break;
    }
    case cdaTestError:
        endCourse(QString());
        break;
    case cdaDrillError:
        // The failure was told in its own box when the question could not start.
        taskResult.clear();
        endCourse(QString());
        break;
    case cdaNotAttempted:
    case cdaSubmitted:
        // Nothing can go on from here: the course ends, with the failure's box when there is one.
        endCourse(QString());
        break;
    }
}

// Ends the current entry without choosing the next one: callers set lastEntryAction, and
// requestedEntry for a navigation, beforehand. The move itself happens later in finishEntry.
void TCourseRunner::changeEntry()
{
    if (!currentEntry)
        return;
    if (mFinishingDepth > 0) {
        qCDebug(lcCourseRunnerBase) << "TCourseRunner.changeEntry: the entry is ending already with"
                                    << drillActionName(lastEntryAction);
        return;
    }
    switch (currentEntry->courseEntry->ENTRY_TYPE) {
    case TCourseEntryType::cetDrillLevel:
    case TCourseEntryType::cetDrillLibrary:
        // The open question takes the pending action with it and hands it back through
        // drillQuestionEnded, which may still ask whether to leave.
        questionRunner->submitCurrentForm(lastEntryAction);
        break;
    case TCourseEntryType::cetLesson:
    case TCourseEntryType::cetDisplay:
        if (lessonViewer)
            finishEntry(cdaUserQuit);
        break;
    case TCourseEntryType::cetTest:
        if (TCourseTestRunner *test = currentEntry->testRunner) {
            // The form is looked up now but closed later, and it may be gone by then; QPointer
            // turns null in that case. With this runner as the timer's context, the call is
            // dropped if the runner is destroyed first.
            QPointer<TDrillForm> form = test->questionRunner->currentForm();
            QTimer::singleShot(TestFormCloseDelayMs, this, [form] {
                if (form)
                    form->close();
            });
        }
        break;
    }
}

// Returns true when the window may close. Closing goes through the normal end of the entry, so the
// student can still refuse at the exit question, and the answer is then false.
bool TCourseRunner::closeRequested()
{
    if (mEnded || course->COURSE_NUM <= 0 || !currentEntry)
        return true;
    // An end already in progress has to complete first, as it may be waiting in one of its boxes.
    if (mFinishingDepth > 0)
        return false;
    // A pending navigation or expiry is kept and decides how the entry ends.
    if (lastEntryAction == cdaContinue)
        lastEntryAction = cdaUserClosedApp;
    switch (currentEntry->courseEntry->ENTRY_TYPE) {
    case TCourseEntryType::cetDrillLevel:
    case TCourseEntryType::cetDrillLibrary:
        // The open question ends with the code and comes back through drillQuestionEnded;
        // between questions the entry ends at once.
        if (!questionRunner->submitCurrentForm(lastEntryAction))
            finishEntry(lastEntryAction);
        break;
    case TCourseEntryType::cetLesson:
    case TCourseEntryType::cetDisplay:
        finishEntry(lastEntryAction);
        break;
    case TCourseEntryType::cetTest:
        // The entry's test ends its own way and its end comes back through testFinished.
        if (TCourseTestRunner *test = currentEntry->testRunner; test && !test->finished) {
            // The second check of finished is needed because the call can end the test, and its
            // end has then already gone through testFinished. Calling finishEntry again would end
            // an entry twice.
            if (test->closeRequested() && !test->finished)
                finishEntry(lastEntryAction);
        } else {
            finishEntry(lastEntryAction);
        }
        break;
    }
    // Read after the entry has ended: mEnded stays false when the student chose to continue the
    // course.
    return mEnded;
}

void TCourseRunner::gotoEntry(int entryNum, int questionIndex)
{
    Q_UNUSED(questionIndex);
    if (course->COURSE_NUM <= 0 || !currentEntry)
        return;
    // Stored even when another action is already pending; it takes effect only if finishEntry
    // reaches cdaCourseNavigation.
    requestedEntry = entryNum;
    if (lastEntryAction == cdaContinue)
        lastEntryAction = cdaCourseNavigation;
    changeEntry();
}

void TCourseRunner::gotoEntry(int entryNum)
{
    gotoEntry(entryNum, -1);
}

// Receives the end of a drill question and decides between asking again, the next question and the
// end of the entry. Each box shown here can be overtaken by a countdown, which changes
// lastEntryAction, so it is checked after every box. An answer must be counted exactly once on
// each path that ends or advances the entry.
void TCourseRunner::drillQuestionEnded(int drillResult)
{
    if (course->COURSE_NUM <= 0 || !currentEntry)
        return;
    auto *drill = qobject_cast<TDrill *>(currentDrill);
    const TCourseEntryDrillPtr settings = currentEntry->courseEntry->drill();

    // The answer is counted into the drill's totals, which the entry then takes over.
    const auto countAnswer = [&]() -> TResultCounters {
        if (!drill)
            return {};
        const TResultCounters running = drill->counters;
        // The totals are set aside and zeroed so that countAttempt leaves this answer alone in the
        // counters, which the feedback needs for its score. Then the totals are put back and the
        // answer is added.
        drill->counters = TResultCounters();
        drill->countAttempt(settings);
        const TResultCounters answer = drill->counters;
        drill->counters = running;
        drill->counters += answer;
        currentEntry->counters = drill->counters;
        updateStatus();
        return answer;
    };
    // For an expiry that arrives before the answer was checked. Paths that have already checked or
    // counted the answer must not use this, or it would count twice.
    const auto endByCourseExpiry = [&] {
        if (drill) {
            drill->checkAnswer();
            drill->countAttempt(settings);
            currentEntry->counters = drill->counters;
        }
        updateStatus();
        finishEntry(cdaCourseExpired);
    };

    if (drillResult == cdaCourseNavigation) {
        // With nothing answered there is no score to lose, so the entry is left without a
        // question.
        if (currentEntry->counters.att == 0) {
            finishEntry(cdaCourseNavigation);
            return;
        }
        const QString text = tr("You are leaving entry %1 before completing it.").arg(curEntryNum)
            + QStringLiteral("\n\n")
            + tr("If you leave, the current score will be recorded, and you will have to start this entry again if "
                 "you return.")
            + QStringLiteral("\n\n") + tr("Are you sure that you wish to leave the entry?");
        const bool leave = IMessageRoutines::questionBox(parentWidget, course->COURSE_NAME.text(), text, TTaskResult(),
                                                         tr("Leave"), tr("Continue Entry"), QMessageBox::No,
                                                         QString(), QString(), nullptr);
        if (lastEntryAction == cdaCourseExpired) {
            endByCourseExpiry();
            return;
        }
        // The entry's time ran out while the question was open. Choosing to leave still navigates;
        // choosing to stay drops the requested entry and falls through to the expiry handling
        // below, where the open answer is checked and counted.
        if (lastEntryAction == cdaEntryExpired) {
            if (leave) {
                qCDebug(lcCourseRunnerBase)
                    << "drillQuestionEnded/navigate: Ignoring entry timeout during navigate prompt";
                lastEntryAction = cdaCourseNavigation;
                taskResult.clear();
                finishEntry(cdaCourseNavigation);
                return;
            }
            qCDebug(lcCourseRunnerBase) << "drillQuestionEnded/navigate: Entry timeout during navigate prompt";
            requestedEntry = 0;
            refreshNavigator();
            drillResult = cdaEntryExpired;
        } else if (!leave) {
            qCDebug(lcCourseRunnerBase) << "drillQuestionEnded/navigate: Ignore navigate and stay on the entry";
            requestedEntry = 0;
            // Undoes the action set by gotoEntry. Left in place, it would keep the next answer
            // from leading on to another question and would end the entry as a navigation.
            lastEntryAction = cdaContinue;
            refreshNavigator();
            questionRunner->retryCurrentForm();
            return;
        } else {
            finishEntry(cdaCourseNavigation);
            return;
        }
    }

    if (drillResult == cdaContinue || drillResult == cdaEntryExpired) {
        // The current drill isn't a TDrill, so there is no answer to check or count.
        if (!drill) {
            finishEntry(TCourseDrillAction(drillResult));
            return;
        }
        drill->checkAnswer();
        const QSharedPointer<TClass> cls = appSession->currentClass();
        // Needs both the class setting and a drill that allows it. After an entry expiry the offer
        // is skipped, as no time is left for another try.
        const bool retryPossible = cls && cls->retryWrong && drill->canRetry();
        if (retryPossible && drillResult != cdaEntryExpired) {
            questionRunner->hideControllers();
            const bool retry = TRetryForm::ask(drill, drill->reviewQuestion != nullptr, questionRunner->currentForm());
            // The answer has been checked but not counted yet, so only the counting is done before
            // the course ends.
            if (lastEntryAction == cdaCourseExpired) {
                drill->countAttempt(settings);
                currentEntry->counters = drill->counters;
                updateStatus();
                finishEntry(cdaCourseExpired);
                return;
            }
            // A retry returns before countAnswer, so the wrong answer leaves no trace in the
            // totals. An entry expiry during the box overrides the wish to retry, and the answer
            // is counted as it stands.
            if (lastEntryAction == cdaContinue && retry) {
                questionRunner->restartCurrentForm();
                return;
            }
        }

        const TResultCounters answer = countAnswer();

        const QSharedPointer<TUser> user = appSession->currentUser();
        // A wrong answer is shown to everyone, a right one only to users who ask for it, and
        // neither when the drill gives no feedback.
        if (lastEntryAction == cdaContinue && !drill->noFeedbackOrScore
            && (!drill->correct || (user && user->showCorrectFeedback))) {
            questionRunner->showResult(tr("Continue course"), retryPossible, false, true,
                                       answer.complexScoreText(false), answer.complexPercent());
            // The answer is already in the totals here, so the entry ends without counting again.
            if (lastEntryAction == cdaCourseExpired) {
                finishEntry(cdaCourseExpired);
                return;
            }
        }

        if (lastEntryAction == cdaContinue) {
            if (currentEntry->counters.att < currentEntry->counters.drillQ) {
                // The number starts at 1: after 3 counted answers the next question is number 4.
                questionNumber = drill->counters.att + 1;
                updateStatus();
                if (!questionRunner->startQuestion(taskResult)) {
                    IMessageRoutines::showErrorBox(questionRunner->currentForm(), tr("Course question error"),
                                                   QString(), taskResult, false);
                    finishEntry(cdaDrillError);
                    return;
                }
                // An action that came in while the question was starting ends the entry now
                // instead of waiting for an answer.
                if (lastEntryAction == cdaContinue)
                    return;
                finishEntry(lastEntryAction);
                return;
            }
            finishEntry(cdaContinue);
            return;
        }
        if (lastEntryAction == cdaEntryExpired) {
            // The entry's score decides whether its last answer passed it before the time ran out.
            currentEntry->lastDrillAction = cdaContinue;
            if (currentEntry->entryResult(false, false) == cerCompletedAndPassed) {
                lastEntryAction = cdaContinue;
                taskResult.clear();
            } else {
                currentEntry->lastDrillAction = cdaEntryExpired;
            }
            finishEntry(lastEntryAction);
            return;
        }
        finishEntry(lastEntryAction);
        return;
    }

    if (drillResult == cdaCourseExpired) {
        endByCourseExpiry();
        return;
    }
    finishEntry(TCourseDrillAction(drillResult));
}

void TCourseRunner::lessonNext()
{
    if (course->COURSE_NUM <= 0 || !currentEntry)
        return;
    finishEntry(cdaContinue);
}

void TCourseRunner::lessonPrevious()
{
    if (course->COURSE_NUM <= 0 || !currentEntry)
        return;
    // Goes through gotoEntry, so it is handled as a navigation and not as a completed lesson. On
    // entry 1 it asks for entry 1 again.
    gotoEntry(qMax(1, curEntryNum - 1));
}

void TCourseRunner::lessonFinished(int dialogResult)
{
    if (course->COURSE_NUM <= 0 || !currentEntry)
        return;
    // Any result other than 1 counts as quitting, unless finishEntry finds an action already
    // pending.
    finishEntry(dialogResult == 1 ? cdaContinue : cdaUserQuit);
}

void TCourseRunner::testFinished()
{
    if (course->COURSE_NUM <= 0 || !currentEntry || !currentEntry->testRunner)
        return;
    // Only the test of the current entry ends it.
    if (sender() && sender() != currentEntry->testRunner)
        return;
    const TCourseTestRunner &test = *currentEntry->testRunner;
    TCourseDrillAction action = cdaContinue;
    // Translates the test's own result into an action of the outer course. The end of the test's
    // course time only expires this entry, matching what testEntryResult reports.
    switch (test.courseResult()) {
    case cerUserQuit:
        action = cdaUserQuit;
        break;
    case cerCourseExpired:
        action = cdaEntryExpired;
        break;
    default:
        // A failed test also continues: the pass mark is applied later through entryPassResult,
        // while cdaTestError is kept for a test that reported an error.
        action = test.taskResult.isOk() ? cdaContinue : cdaTestError;
        break;
    }
    finishEntry(action);
}
