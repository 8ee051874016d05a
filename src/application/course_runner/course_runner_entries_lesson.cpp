// Starting a lesson or display entry of a course in the course's lesson viewer, and a test
// entry through the entry's own test runner.

#include "application/course_runner/course_runner.h"

#include "application/course_runner/activity_tool_bar.h"
#include "application/course_runner/course_runner_log.h"
#include "application/course_runner/test_runner.h"
#include "core/task_result.h"
#include "forms/lesson_viewer.h"

using TCourseTypeEnumNS::TCourseEntryType;

bool TCourseRunner::startCourseLesson()
{
    // The viewer is built on the first lesson and reused for later ones, so its signals are
    // connected once. Connecting them on every start would run each slot several times per signal.
    if (!lessonViewer) {
        lessonViewer = new TLessonViewer(parentWidget, toolBar.data());
        // Queued delivery lets the viewer's code that emitted the signal return first, so the
        // runner does not change entries from inside a call of the viewer.
        connect(lessonViewer, &TLessonViewer::finished, this, &TCourseRunner::lessonFinished, Qt::QueuedConnection);
        connect(lessonViewer, &TLessonViewer::nextLesson, this, &TCourseRunner::lessonNext, Qt::QueuedConnection);
        connect(lessonViewer, &TLessonViewer::previousLesson, this, &TCourseRunner::lessonPrevious,
                Qt::QueuedConnection);
    }
    const TCourseEntry &entry = *currentEntry->courseEntry;
    const QString nextText = currentIsLastEntry() ? tr("&Finish Course") : tr("&Next");
    // The flag curEntryNum > 1 is false on entry 1, which has no entry before it. The last flag
    // tells a lesson from a display entry, as both come through here.
    lessonViewer->showLesson(currentEntry->entryKindText(rhythmUS), currentEntry->entryPageUrl(), entry.DISPLAY_DESC,
                             nextText, curEntryNum > 1, rhythmUS, entry.ENTRY_TYPE == TCourseEntryType::cetLesson);
    return true;
}

bool TCourseRunner::startCourseTest()
{
    TCourseTestRunner *testRunner = currentEntry->testRunner;
    qCDebug(lcCourseRunnerBase) << QString(55, QLatin1Char('-'));
    qCDebug(lcCourseRunnerBase) << "koldar_main: Starting course test"
                                << (testRunner ? testRunner->course->COURSE_NAME.text() : QString());
    Q_EMIT showActivityToolBar();
    if (!testRunner) {
        taskResult.setError(tr("Entry %1 has no test.").arg(curEntryNum), TErrorTypeNS::etClientLogic);
        taskResult.wrapError(tr("Problem while starting course test step."));
        return false;
    }
    const bool started = testRunner->startCourseEntry(*currentEntry, previewMode);
    // Copied before the outcome is tested, because the test's runner may already have begun a new
    // attempt when a later step fails.
    entryAttemptNum = currentEntry->entryAttemptNum;
    if (started)
        return true;
    // The test's runner keeps its own taskResult, so its error has to be brought over before this
    // runner wraps it.
    taskResult = testRunner->taskResult;
    taskResult.wrapError(tr("Problem while starting course test step."));
    return false;
}
