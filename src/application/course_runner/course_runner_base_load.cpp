/*
 * Reads the contents of a course from the database and puts a run back at the entry where its
 * stored attempt stood. The first method fills course, the second works on the runner's attempt
 * state, and both leave a failure in taskResult under the texts their caller passes in.
 */
#include "application/course_runner/course_runner_base.h"

#include "application/session/app_session.h"
#include "content/lti/lti_launch.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"

bool TCourseRunnerBase::readCourseContents(const QString &drillOptionsFailed, const QString &entriesFailed)
{
    if (!course->drillOptionsLoaded && !course->readDrillOptions(taskResult, database)) {
        taskResult.wrapError(drillOptionsFailed);
        return false;
    }
    {
        TSqlQuery query(database);
        if (!course->entries.readDB(taskResult, query, course->COURSE_NUM, true)) {
            taskResult.wrapError(entriesFailed);
            return false;
        }
        // Set only after the whole read succeeded.
        course->entriesLoaded = true;
    }
    // A whole limit shorter than its entries' limits together is raised to their sum.
    course->updateTotalEntryTime();
    if (ltiTask && appSession) {
        course->COURSE_NAME.setText(appSession->ltiLaunch().resourceLinkTitle());
        course->RESUME = true;
    }
    return true;
}

bool TCourseRunnerBase::restartAtStoredEntry(int restartAttemptNum, bool needsMicSetup, const QString &restartFailed,
                                             const QString &entryInvalid, TErrorType changedType)
{
    // Cleared first, so that a failed load or a run without a stored attempt leaves no entry of an
    // earlier state behind.
    currentEntry.reset();
    if (!loadUserRestart(restartAttemptNum, ldFull)) {
        taskResult.wrapError(restartFailed);
        return false;
    }
    if (attemptNum > 0) {
        // A stored position outside the entries would point at no entry at all.
        if (curEntryNum > entryCount || curEntryNum < 1) {
            taskResult.setError(entryInvalid.arg(curEntryNum), changedType);
            return false;
        }
        // Entry numbers start at 1 and the list at 0, so entry 3 is at index 2.
        currentEntry = entries.at(curEntryNum - 1);
    }
    if (needsMicSetup)
        checkMicSetup();
    return true;
}
