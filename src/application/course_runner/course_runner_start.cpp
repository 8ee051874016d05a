/*
 * Takes a course from its number to its first running entry: it reads the course, builds a
 * run-time entry for each stored one, checks tests and level content, and then resumes the stored
 * attempt or opens a new one. The steps depend on their order, because each works on members that
 * earlier ones filled, first course, then entries, then the attempt numbers and the current entry.
 * A step that fails returns false with the reason in taskResult, and the later steps do not run.
 */
#include "application/course_runner/course_runner.h"

#include "application/course_runner/activity_tool_bar.h"
#include "application/course_runner/content_problems_p.h"
#include "application/course_runner/course_timer.h"
#include "application/course_runner/course_tree.h"
#include "application/course_runner/question_runner_base.h"
#include "application/course_runner/test_runner.h"
#include "application/session/app_session.h"
#include "content/course/records/course_entry_list.h"
#include "content/course/records/course_list.h"
#include "content/topics/syllabus_list.h"
#include "content/topics/topic_manager.h"
#include "content/users/user.h"
#include "core/drill_settings.h"
#include "core/task_result.h"
#include "database/topic_levels/topic_level_batch.h"
#include "widget/progress/long_running_task.h"

#include <QtCore/QDateTime>

using namespace TCourseEnumsNS;
using TCourseTypeEnumNS::TCourseEntryType;

bool TCourseRunner::startCourse(int courseNum, bool resumeLatest, bool previewMode)
{
    this->previewMode = previewMode;
    mResumeLatest = resumeLatest;
    // Comes before the checks because startChecks assigns a new timer to courseTimer without
    // looking at the old one.
    clearCourseTimer();
    {
        // The block ends the progress display's life before startChecks, so it covers only reading
        // and preparing.
        TLongRunningTask progress(parentWidget, tr("Loading course"), true, 0);
        if (!loadCourse(courseNum) || !prepareCourse())
            return false;
    }
    if (!startChecks(resumeLatest))
        return false;
    requestedEntry = 0;
    return startEntry();
}

bool TCourseRunner::loadCourse(int courseNum)
{
    // Read into a local first, so a failed read leaves the previous course in place.
    const TCoursePtr read = TCourseList::readOneCourse(taskResult, database, courseNum);
    if (!read) {
        taskResult.wrapError(tr("Unable to read course %1.").arg(courseNum));
        return false;
    }
    course = read;
    return readCourseContents(tr("Unable to read drill options for course %1.").arg(courseNum),
                              tr("Unable to read entries for course %1.").arg(courseNum));
}

bool TCourseRunner::prepareCourse()
{
    if (!course) {
        taskResult.setError(tr("Course object is null."), TErrorTypeNS::etGeneralError);
        return false;
    }
    const QString name = course->COURSE_NAME.text();
    entryCount = int(course->entries.size());
    if (entryCount == 0) {
        taskResult.setError(tr("Course %1 does not have any entries or questions yet.").arg(name),
                            TErrorTypeNS::etSoftError);
        return false;
    }

    entries.clear();
    for (int i = 1; i <= entryCount; ++i) {
        const TCourseEntryPtr &record = course->entries.at(i - 1);
        // Code throughout the runner finds entry n at index n - 1, which holds only if the stored
        // numbers run from 1 without gaps. With stored numbers 1, 2, 4 the loop stops at i = 3 and
        // reports 4 as found.
        if (record->ENTRY_NUM != i) {
            taskResult.setError(tr("Course %1 has gaps in the sequence of entries at %2, found %3.")
                                    .arg(name)
                                    .arg(i)
                                    .arg(record->ENTRY_NUM),
                                TErrorTypeNS::etGeneralError);
            return false;
        }
        auto entry = TCourseRunnerEntryPtr::create(record);
        entries.append(entry);
        // Only a test needs a nested runner; every entry, tests included, still goes through the
        // preparation loop further down.
        if (record->ENTRY_TYPE != TCourseEntryType::cetTest)
            continue;
        if (!entry->testRunner) {
            auto *testRunner = new TCourseTestRunner(appSession, parentWidget, questionRunner->resultWidget(),
                                                     toolBar, TLtiTaskPtr(), false);
            entry->testRunner = testRunner;
            // The nested runner's request for the toolbar is passed on as this runner's own
            // signal, so listeners need to connect to the outer runner only.
            connect(testRunner, &TCourseRunnerBase::showActivityToolBar, this, &TCourseRunnerBase::showActivityToolBar);
            connect(testRunner, &TAsyncTask::taskFinished, this, &TCourseRunner::testFinished);
        }
        if (!entry->testRunner->loadTest(record->TEST_NUM, -1, course->COURSE_NUM, record->ENTRY_NUM, name,
                                         course->RESUME)) {
            // The nested runner reports into its own taskResult, so the error is copied over
            // before the course name is wrapped around it.
            taskResult = entry->testRunner->taskResult;
            taskResult.wrapError(tr("Course %1 uses a test that has a problem.").arg(name));
            return false;
        }
    }

    // One batch is handed to createDrill for all drill entries, run once, and then used by
    // checkLevelContent. The content checks therefore have to wait until the run has succeeded.
    TTopicLevelBatch batch(database);
    const QSharedPointer<TSyllabusList> syllabi = appSession ? appSession->syllabi() : QSharedPointer<TSyllabusList>();
    const QSharedPointer<TTopicManager> topics = appSession ? appSession->topicManager()
                                                            : QSharedPointer<TTopicManager>();
    bool needsMicSetup = false;
    for (const TCourseRunnerEntryPtr &entry : std::as_const(entries)) {
        const bool prepared = entry->courseEntry->isDrill()
            ? entry->createDrill(taskResult, batch, syllabi, topics, &needsMicSetup)
            : entry->findLesson(taskResult);
        if (!prepared) {
            taskResult.wrapError(tr("Course %1 uses a level that has a problem.").arg(name));
            return false;
        }
    }

    const QSharedPointer<TUser> user = appSession ? appSession->currentUser() : QSharedPointer<TUser>();
    // Set before the content checks, which take the range as an argument; without a user it is a
    // default range.
    vocalRange = user ? user->vocalRange() : TPitchRange();

    QString problems;
    if (!batch.levelNums().isEmpty()) {
        if (!batch.run(taskResult, TDrillSettings::current().readSuppliedLocally)) {
            taskResult.wrapError(tr("Course %1 unable to read levels.").arg(name));
            return false;
        }
        int problemCount = 0;
        for (int i = 0; i < entryCount; ++i) {
            const TCourseRunnerEntryPtr &entry = entries.at(i);
            if (!entry->courseEntry->isDrill())
                continue;
            // Each entry is checked into a result of its own, so one failure neither ends the loop
            // nor touches taskResult, and the user gets the problems of several entries in one
            // message.
            TTaskResult checked;
            if (entry->checkLevelContent(checked, batch, vocalRange))
                continue;
            problems += tr("Entry %1:").arg(i + 1) + QLatin1Char(' ') + checked.fullMessage() + QLatin1Char('\n');
            // Counted after the text is added, so the entry that reaches the limit is still listed
            // before the closing line.
            if (++problemCount == MaxContentProblems) {
                problems += tr("Too many problems in the entries, not checking the remainder.");
                break;
            }
        }
    }
    if (!problems.isEmpty()) {
        taskResult.setError(
            tr("Course %1 has one or more drills with levels that do not have enough content.\n\n"
               "It is most likely that the levels have not yet had content added.  It is also possible that "
               "customisable content (such as chords and scales) that has been added to these levels, might have "
               "been deleted using one of the editors.\n\n"
               "The course CANNOT be used until all the levels have enough content.\n\n")
                .arg(name),
            TErrorTypeNS::etSoftError, problems);
        return false;
    }

    return restartAtStoredEntry(
        0, needsMicSetup, tr("Unable to restart course %1.").arg(name),
        tr("Course '%1' has changed since your last attempt, and the current entry number %2 is invalid.").arg(name),
        TErrorTypeNS::etSoftError);
}

// Chooses between resuming and a new attempt, draws the library questions, and sets up the
// toolbar, course tree and countdown. It needs the course, entries and stored attempt values to be
// in place already.
bool TCourseRunner::startChecks(bool resumeLatest)
{
    const QString name = course->COURSE_NAME.text();
    // Seconds left for the whole course; the time already used is subtracted only when an attempt
    // is resumed.
    int remaining = course->TIME_LIMIT;

    bool resume = resumeLatest;
    // In a learning-platform launch a finished or expired attempt turns into a new one, subject to
    // the attempt limit. Elsewhere an expired attempt stays a resume and is refused below. An
    // expired entry counts as the end only when it is the last, since otherwise there are entries
    // left to go on to.
    if (ltiTask) {
        const TCourseEntryResult overall = courseResult();
        if (attemptNum < 1 || overall == cerCompletedAndPassed || overall == cerCourseExpired
            || (overall == cerEntryExpired && curEntryNum == entryCount))
            resume = false;
    }
    // There is nothing to go on with without a stored attempt.
    if (!currentEntry)
        resume = false;

    // A preview counts as a new attempt even when a stored one could be resumed.
    const bool newAttempt = previewMode || !resume;
    if (!newAttempt) {
        const TCourseEntryResult overall = courseResult();
        if (overall == cerCourseExpired || (overall == cerEntryExpired && curEntryNum == entryCount)) {
            taskResult.setError(
                tr("Your previous attempt of '%1' exceeded the time limit.  You cannot resume this attempt.").arg(name),
                TErrorTypeNS::etSoftError);
            return false;
        }
        // A passed entry is not offered again while another follows: at entry 2 of 5, the number
        // becomes 3 and currentEntry becomes index 2. The number and the pointer must move
        // together. At the last entry both stay.
        if (currentEntry->entryResult(false, true) == cerCompletedAndPassed && curEntryNum < entryCount) {
            ++curEntryNum;
            currentEntry = entries.at(curEntryNum - 1);
        } else if (currentEntry->courseEntry->ENTRY_TYPE == TCourseEntryType::cetTest) {
            // A test that was not passed goes on from its stored state instead of being reset when
            // it starts.
            currentEntry->setResetOnStart(false);
        }
        // Used time is rounded up to whole seconds: 61001 ms counts as 62, so a limit of 120
        // leaves 58. The 64-bit addition keeps a large timeSpentMs from overflowing.
        remaining -= int((qint64(timeSpentMs) + 999) / 1000);
    } else {
        // Compared before the counter goes up: with RETAKE at 3, a count of 2 passes and becomes
        // 3, and a count of 3 is refused. Without limitAttempts the count does not matter.
        if (attemptsMade >= course->RETAKE && limitAttempts) {
            QString message = tr("You have already attempted '%1' the maximum number of times!").arg(name);
            if (!ltiTask)
                message += QStringLiteral("\n\n")
                    + tr("You may not repeat it again unless the number of times you may take the test is "
                         "increased, or the results are reset.");
            taskResult.setError(message, TErrorTypeNS::etSoftError);
            return false;
        }
        ++attemptsMade;
        attemptNum = nextAttemptNum;
        attemptResult = carIncomplete;
        curEntryNum = 1;
        highwater = 1;
        timeSpentMs = 0;
        resetEntries();
    }

    if (!allocateLibraryQuestions()) {
        taskResult.wrapError(tr("Course %1 uses a library that has a problem.").arg(name));
        return false;
    }
    // The limit is tested as well because remaining is also 0 for a course without a time limit,
    // which must not count as out of time.
    if (course->TIME_LIMIT > 0 && remaining <= 0) {
        taskResult.setError(tr("Course '%1' has run out of time.").arg(name), TErrorTypeNS::etSoftError);
        return false;
    }
    if (toolBar) {
        TActivityStatus status;
        status.title = name;
        status.subtitle = tr("Starting");
        toolBar->setStatus(status);
    }
    Q_EMIT showActivityToolBar();

    // The outcome is read from taskResult, so this relies on no earlier step having left an error
    // there.
    prepareUsedQuestions(true);
    if (!taskResult.isOk()) {
        taskResult.wrapError(tr("Course %1 uses a library question that has a problem.").arg(name));
        return false;
    }
    // Set on a resume too, so it marks this sitting, while earlier time is carried in timeSpentMs.
    // setStartTime later fills attemptStarted only when it is null and so keeps this value.
    if (!isGrading())
        attemptStarted = QDateTime::currentDateTime();
    // Placed after the checks that can refuse the start, so a refused attempt leaves no entry
    // headers behind.
    if (newAttempt && !previewMode && !writeEmptyEntries()) {
        taskResult.wrapError(tr("Course '%1' unable to pre-write entry headers.").arg(name));
        return false;
    }

    startEntryNum = curEntryNum;
    lastEntryAction = cdaContinue;
    ensureCourseTree();
    if (courseTree) {
        // Given its rows and its size before it shows: a window resized while it is being
        // mapped is placed by its inner corner, and its title bar then covers the toolbar.
        courseTree->setRunner(this);
        courseTree->show();
    }

    if (course->needsTimer()) {
        courseTimer = new TCourseTimer(this);
        if (toolBar) {
            // The setter is also called without arguments below, so qOverload picks the form that
            // takes the tick's text. The connections are made before startTimer so that its first
            // signals are not missed.
            connect(courseTimer, &TCourseTimer::wholeTicking, toolBar,
                    qOverload<const QString &>(&TActivityToolBar::setWholeTimer));
            connect(courseTimer, &TCourseTimer::entryTicking, toolBar,
                    qOverload<const QString &>(&TActivityToolBar::setEntryTimer));
        }
        connect(courseTimer, &TCourseTimer::expired, this, &TCourseRunner::countdownExpired);
        // Queued, so the warning is handled from the event loop after the timer's own code has
        // returned, not in the middle of its signal.
        connect(courseTimer, &TCourseTimer::showWarning, this, &TCourseRunner::countdownShowWarning,
                Qt::QueuedConnection);
        if (courseTree)
            connect(courseTimer, &TCourseTimer::entryTicking, courseTree, &TCourseTree::entryTimerTick);
        // A limited course with no time left has already been refused, so the other branch serves
        // courses that need the timer without an overall limit.
        if (remaining > 0)
            courseTimer->startTimer(1, remaining, course->WARNING_TIME_SECS, int(course->TIMER_ALERT_TYPE));
        else if (toolBar)
            toolBar->setWholeTimer();
    } else if (toolBar) {
        toolBar->setWholeTimer();
        toolBar->setEntryTimer();
    }
    return true;
}
