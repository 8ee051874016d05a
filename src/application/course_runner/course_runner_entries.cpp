// Starting the current entry of a course: the entry's attempt, its question draw, its
// countdown and the start by kind, with the error boxes of a start that fails.

#include "application/course_runner/course_runner.h"

#include "application/course_runner/activity_tool_bar.h"
#include "application/course_runner/course_runner_log.h"
#include "application/course_runner/course_timer.h"
#include "application/course_runner/question_runner_base.h"
#include "application/course_runner/test_runner.h"
#include "core/clock.h"
#include "core/scaled_value.h"
#include "core/task_result.h"
#include "forms/lesson_viewer.h"
#include "topics/drill/drill_form.h"
#include "widget/message/message_routines.h"

#include <QtWidgets/QWidget>

using namespace TCourseEnumsNS;
using TCourseTypeEnumNS::TCourseEntryType;

// Starts the entry that curEntryNum points at. lastEntryAction still holds what led here and is
// read on the way, so it may be reset only at the end. False comes with taskResult set, and most
// failures also emit taskFinished() or end the course.
bool TCourseRunner::startEntry()
{
    taskResult.clear();
    const QString name = course->COURSE_NAME.text();
    if (curEntryNum < 1 || curEntryNum > entries.size()) {
        taskResult.setError(tr("Course %1 has no entry %2.").arg(name).arg(curEntryNum), TErrorTypeNS::etClientLogic);
        return false;
    }
    currentEntry = entries.at(curEntryNum - 1);
    // Going back does not lower it: after entry 5, a return to entry 2 leaves it at 5.
    highwater = qMax(highwater, curEntryNum);
    const TCourseEntry &entry = *currentEntry->courseEntry;
    const bool drillEntry = entry.isDrill();

    // A test entry counts its attempt only once the test has one and a result of it.
    const bool testKeepsAttempt = entry.ENTRY_TYPE == TCourseEntryType::cetTest
        && (currentEntry->entryAttemptNum == 0 || currentEntry->entryResult(false, true) == 0);
    // Every start of another kind of entry counts as a new attempt, a repeated drill included.
    // When a test keeps its attempt, the runner's own entryAttemptNum is left alone as well.
    if (!testKeepsAttempt) {
        ++currentEntry->entryAttemptNum;
        entryAttemptNum = currentEntry->entryAttemptNum;
    }
    if (toolBar)
        toolBar->setQuestionRunner(drillEntry ? questionRunner : nullptr);
    setStartTime(0);

    if (drillEntry) {
        currentEntry->counters.resetAfterDrillQuestions();
        currentEntry->setStartTime(TClock::now());
        // A repeated drill keeps the questions drawn for it before, so neither the draw nor the
        // loading is done again.
        if (lastEntryAction != cdaRepeatDrill && entry.usesLibraryQuestions()) {
            currentEntry->resetQuestions();
            currentEntry->chooseQuestions(taskResult, nullptr, false);
            if (!taskResult.isOkOrCancelled())
                IMessageRoutines::showErrorBox(parentWidget, tr("Course drill error"),
                                               tr("A problem occurred allocating library questions for a course drill."),
                                               taskResult, false);
            // A cancelled draw also stops the start, but without the error box above, which is for
            // real failures.
            if (!taskResult.isOk()) {
                Q_EMIT taskFinished();
                return false;
            }
            // The returned size is not needed here; whether the loading worked is read from
            // taskResult.
            prepareUsedQuestions(true);
            if (!taskResult.isOk()) {
                taskResult.wrapError(tr("Course %1 uses a library question that has a problem.").arg(name));
                // The main window reports a failure of the first start; a later one ends the course,
                // whose end shows the failure.
                if (mEntryStarted)
                    endCourse(QString());
                return false;
            }
        }
    }

    if (courseTimer) {
        // Level 0 is the entry's countdown, as countdownShowWarning() expects. Time left of 0 or
        // less is raised to 1 second, so a used-up entry still starts and then runs out through
        // the timer. An entry without a limit stops the countdown of the one before.
        if (entry.hasTimeLimit())
            courseTimer->startTimer(0, qMax(1, currentEntry->remainingSecs(TScaledValue(allowanceTimeLimits))),
                                    entry.WARNING_TIME_SECS, int(entry.TIMER_ALERT_TYPE));
        else
            courseTimer->endEntryTimer();
    }

    switch (entry.ENTRY_TYPE) {
    case TCourseEntryType::cetDrillLevel:
    case TCourseEntryType::cetDrillLibrary:
        if (lessonViewer)
            lessonViewer->hide();
        // False alone does not stop the start: if taskResult is still ok, it goes on as if the
        // drill had started. A cancellation ends the run without a box. The test below is handled
        // in the same way.
        if (!startCourseDrill()) {
            if (!taskResult.isOkOrCancelled())
                IMessageRoutines::showErrorBox(parentWidget, tr("Course drill error"),
                                               tr("A problem occurred setting up a course drill."), taskResult, false);
            if (!taskResult.isOk()) {
                Q_EMIT taskFinished();
                return false;
            }
        }
        break;
    case TCourseEntryType::cetLesson:
        qCDebug(lcCourseRunnerBase) << QString(55, QLatin1Char('-'));
        qCDebug(lcCourseRunnerBase) << "koldar_main: Starting course lesson"
                                    << (currentEntry->lesson ? currentEntry->lesson->name.text() : QString());
        // Chosen before the title is set, because the text for the kind of entry depends on it.
        rhythmUS = course->drillOptions.chooseRhythmUS();
        updateTitle(currentEntry->entryKindText(rhythmUS));
        Q_EMIT showActivityToolBar();
        startCourseLesson();
        break;
    case TCourseEntryType::cetTest:
        if (lessonViewer)
            lessonViewer->hide();
        if (!startCourseTest()) {
            if (!taskResult.isOkOrCancelled())
                IMessageRoutines::showErrorBox(parentWidget, tr("Course test error"),
                                               tr("A problem occurred starting a course test."), taskResult, false);
            if (!taskResult.isOk()) {
                Q_EMIT taskFinished();
                return false;
            }
        }
        break;
    // Runs through the lesson start as well, but its toolbar text does not name the kind of entry.
    case TCourseEntryType::cetDisplay:
        rhythmUS = course->drillOptions.chooseRhythmUS();
        updateCaption();
        Q_EMIT showActivityToolBar();
        startCourseLesson();
        break;
    }

    lastEntryAction = cdaContinue;
    // From now on, a problem with library questions at a later start ends the course here and is
    // not left to the main window.
    mEntryStarted = true;
    // The navigator may be shown by this call, so the entry's window is activated after it to end
    // up in front.
    refreshNavigator();
    activateEntryWindow();
    return true;
}

void TCourseRunner::activateEntryWindow()
{
    if (course->COURSE_NUM <= 0 || !currentEntry)
        return;
    switch (currentEntry->courseEntry->ENTRY_TYPE) {
    case TCourseEntryType::cetDrillLevel:
    case TCourseEntryType::cetDrillLibrary:
        // A hidden form is left alone, as there is no window to bring forward.
        if (TDrillForm *form = questionRunner->currentForm(); form && form->isVisible())
            form->activateWindow();
        break;
    case TCourseEntryType::cetLesson:
    case TCourseEntryType::cetDisplay:
        if (lessonViewer)
            lessonViewer->activateWindow();
        break;
    case TCourseEntryType::cetTest:
        // The test's own runner knows which of its windows belongs in front.
        if (currentEntry->testRunner)
            currentEntry->testRunner->activateEntryWindow();
        break;
    }
}
