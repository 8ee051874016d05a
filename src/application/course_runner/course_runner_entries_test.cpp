// Starting or resuming the test of a course's test entry on the entry's own test runner.

#include "application/course_runner/test_runner.h"

#include "application/session/app_session.h"
#include "core/clock.h"
#include "core/task_result.h"
#include "widget/message/message_routines.h"

#include <QtWidgets/QMessageBox>

using namespace TCourseEnumsNS;

namespace {

const QString TwoBlanks = QStringLiteral("  ");

} // namespace

// Sizes up to 1024 are told in kB; larger ones are rounded up to whole MB. For example, 1025 gives
// (1025 + 1023) / 1024 = 2MB.
QString TCourseTestRunner::entryMediaText(int kB)
{
    const QString size = kB <= 1024
        ? tr("The next entry needs to download %L1kB of media content.").arg(kB)
        : tr("The next entry needs to download %L1MB of media content.").arg((kB + 1023) / 1024);
    return size + TwoBlanks + tr("Depending on the speed of your internet connection, this may take some time.")
        + TwoBlanks + tr("You will not be able to begin the task until all the media has downloaded.");
}

// Settles first whether to resume, then draws the questions, prepares them, asks about the
// download, writes the entries and fetches the media. A step that fails or is cancelled here
// returns false with the reason in taskResult.
bool TCourseTestRunner::startCourseEntry(TCourseRunnerEntry &courseEntry, bool previewMode)
{
    taskResult.clear();
    this->previewMode = previewMode;
    updateStatusTexts();
    Q_EMIT showActivityToolBar();
    const QString name = course->COURSE_NAME.text();
    int remaining = course->TIME_LIMIT;

    // Resuming needs an attempt that both this runner and the parent's entry know by the same
    // number, and an entry result of 0 so far. A preview begins anew each time.
    const bool resume = !previewMode && attemptNum > 0 && courseEntry.entryAttemptNum == attemptNum && parentResume
        && courseEntry.entryResult(false, true) == 0;
    if (resume) {
        if (!IMessageRoutines::questionBox(
                parentWidget, name,
                tr("You have already started %1.  Would you like to resume from where you left off?").arg(name),
                TTaskResult(), tr("Resume"), tr("Cancel"), QMessageBox::Yes, QString(), QString(), nullptr)) {
            taskResult.setError(tr("Course test cancelled."), TErrorTypeNS::etUserCancelled);
            return false;
        }
        // A passed current entry is left behind, so entry 3 of 5 resumes at 4. Otherwise, or on
        // the last entry, the next start keeps the restored progress instead of resetting it.
        if (currentEntry && currentEntry->entryResult(false, true) == cerCompletedAndPassed && curEntryNum < entryCount)
            ++curEntryNum;
        else if (currentEntry)
            currentEntry->setResetOnStart(false);
        // The limit is in seconds and the time spent in milliseconds. Part seconds are dropped:
        // 90500 ms takes off 90.
        remaining -= timeSpentMs / 1000;
    } else {
        beginNewAttempt();
    }
    // Recorded so that a later start can match the two numbers and offer to resume.
    courseEntry.entryAttemptNum = attemptNum;
    courseEntry.resetQuestionCount();

    if (!allocateLibraryQuestions()) {
        taskResult.wrapError(tr("Test %1 uses a library that has a problem.").arg(name));
        return false;
    }
    const int kB = prepareUsedQuestions(course->TEST_TELLANSWER);
    // The call above returns a size, so its failure shows only in taskResult.
    if (!taskResult.isOk()) {
        taskResult.wrapError(tr("Test %1 uses a library question that has a problem.").arg(name));
        return false;
    }
    // Asked only when the database is reached over HTTP and there is something to download.
    if (appSession && appSession->isHttpDatabase() && kB > 0) {
        updateStatusTexts();
        Q_EMIT showActivityToolBar();
        if (!IMessageRoutines::questionBox(parentWidget, name, entryMediaText(kB), TTaskResult(), tr("Continue"),
                                           tr("Cancel"), QMessageBox::Yes, QString(), QString(), nullptr)) {
            taskResult.setError(tr("Cancelled."), TErrorTypeNS::etUserCancelled);
            return false;
        }
    }
    if (!isGrading())
        attemptStarted = TClock::now();
    // This comes after the download question, so a student who cancels there leaves no entries
    // pre-written by this call.
    if (!previewMode && !resume && !writeEmptyEntries()) {
        taskResult.wrapError(tr("Test %1: unable to pre-write entries.").arg(name));
        return false;
    }
    return fetchTestMedia(remaining, isReviewableTest());
}
