/*
 * Loads a test and proves it can run before anything is shown to the student. loadTest reads the
 * course and its contents, then passes the entries to validateTest, and finally lets
 * restartAtStoredEntry settle the attempt. validateTest works in passes: the structure of the
 * list, then a run-time entry with its drill for each course entry, then one batched read of the
 * levels and a content check against it. It is static and works on its arguments, so entries can
 * also be checked without a runner. Failures travel in the task result, with wrapError adding the
 * test's context to an error from below.
 */
#include "application/course_runner/test_runner.h"

#include "application/course_runner/content_problems_p.h"
#include "application/course_runner/test_check_progress_p.h"
#include "application/session/app_session.h"
#include "content/course/records/course_entry_list.h"
#include "content/course/records/course_list.h"
#include "content/music/pitch_range.h"
#include "content/topics/syllabus.h"
#include "content/topics/topic_manager.h"
#include "content/users/user.h"
#include "core/drill_settings.h"
#include "core/task_result.h"
#include "database/topic_levels/topic_level_batch.h"

using TCourseTypeEnumNS::TCourseEntryType;

namespace {

bool isRunnableEntry(const TCourseEntry &entry)
{
    // Display entries need no drill options, but drill entries do, so the course contents have to
    // be read before this check. Any other entry type is refused.
    if (entry.ENTRY_TYPE == TCourseEntryType::cetDisplay)
        return true;
    return (entry.ENTRY_TYPE == TCourseEntryType::cetDrillLevel || entry.ENTRY_TYPE == TCourseEntryType::cetDrillLibrary)
        && entry.drill();
}

void setProblem(int *problemEntry, int index)
{
    if (problemEntry)
        *problemEntry = index;
}

} // namespace

bool TTestRunnerBase::loadTest(int courseNum, int attemptNum, int parentCourseNum, int parentEntryNum,
                               const QString &parentCourseName, bool parentResume)
{
    taskResult.clear();
    // Values of 0 and below pass in every mode; a specific attempt is accepted while grading only.
    if (attemptNum >= 1 && !isGrading()) {
        taskResult.setError(tr("loadTest called with attemptNum set when not grading."), TErrorTypeNS::etGeneralError);
        return false;
    }
    const TCoursePtr read = TCourseList::readOneCourse(taskResult, database, courseNum);
    if (!read) {
        taskResult.wrapError(tr("Unable to read test %1.").arg(courseNum));
        return false;
    }
    // Replaced only after a successful read, so a failed read leaves the former course in place.
    // The failures below return with the new course already set.
    course = read;
    const QString name = course->COURSE_NAME.text();
    if (course->COURSE_TYPE != TCourseTypeEnumNS::TCourseType::ctTest) {
        taskResult.setError(tr("Course %1 is not type Test.").arg(name), TErrorTypeNS::etGeneralError);
        return false;
    }
    if (!readCourseContents(tr("Unable to read drill options for test %1.").arg(name),
                            tr("Unable to read entries for test %1.").arg(name)))
        return false;
    const QString courseName = course->COURSE_NAME.text();
    this->parentCourseNum = parentCourseNum;
    this->parentEntryNum = parentEntryNum;
    this->parentCourseName = parentCourseName;
    this->parentResume = parentResume;

    entryCount = int(course->entries.size());
    if (entryCount == 0) {
        taskResult.setError(tr("Test %1 does not have any entries or questions yet.").arg(courseName),
                            TErrorTypeNS::etSoftError);
        return false;
    }
    const QSharedPointer<TUser> user = appSession ? appSession->currentUser() : QSharedPointer<TUser>();
    // Without a session or a user, the content check works with a default range.
    vocalRange = user ? user->vocalRange() : TPitchRange();

    bool needsMicSetup = false;
    // validateTest appends to this list, so it must start empty. Entries left from an earlier load
    // would shift the indexes that the content check uses for its progress and its "Entry %1"
    // lines.
    entries.clear();
    // The null last argument makes the content check gather the problems of several entries into
    // one message instead of stopping at the first.
    if (!validateTest(taskResult, appSession, database, *course, course->entries, entries, vocalRange, needsMicSetup,
                      nullptr))
        return false;

    // Only %1 is filled in the second text; %2 stays in it for restartAtStoredEntry, which deals
    // with the stored entry number.
    return restartAtStoredEntry(
        attemptNum, needsMicSetup, tr("Unable to restart test %1.").arg(courseName),
        tr("Test %1 has changed since your last attempt, and the current entry number %2 is invalid.").arg(courseName),
        TErrorTypeNS::etGeneralError);
}

bool TTestRunnerBase::validateTest(TTaskResult &result, TAppSession *session, const QSqlDatabase &database,
                                   const TCourse &course, const TCourseEntryList &courseEntries,
                                   QList<TCourseRunnerEntryPtr> &runnerEntries, const TPitchRange &vocalRange,
                                   bool &needsMicSetup, int *problemEntry)
{
    const QString courseName = course.COURSE_NAME.text();
    // The whole list is checked before the first run-time entry is built, so a gap or an unusable
    // entry leaves runnerEntries untouched.
    for (qsizetype i = 0; i < courseEntries.size(); ++i) {
        setProblem(problemEntry, int(i));
        const TCourseEntry &entry = *courseEntries.at(i);
        // Entry numbers start at 1 and the index at 0. If the third entry has ENTRY_NUM 4, i is 2:
        // the message says position 3, found 4, and problemEntry receives 2.
        if (entry.ENTRY_NUM != i + 1) {
            result.setError(tr("Test '%1' has gaps in the sequence of entries at %2, found %3.")
                                .arg(courseName)
                                .arg(i + 1)
                                .arg(entry.ENTRY_NUM),
                            TErrorTypeNS::etGeneralError);
            return false;
        }
        if (!isRunnableEntry(entry)) {
            result.setError(tr("Test '%1' has entries that are not drills or text, or that are invalid.").arg(courseName),
                            TErrorTypeNS::etGeneralError);
            return false;
        }
    }

    // A step for each entry's drill and one for each entry's content.
    const int entryCount = int(courseEntries.size());
    TTestCheckProgress progress(tr("Checking test %1").arg(courseName), 2 * entryCount);
    QString problems;
    int problemCount = 0;
    needsMicSetup = false;
    const QSharedPointer<TSyllabusList> syllabi = session ? session->syllabi() : QSharedPointer<TSyllabusList>();
    const QSharedPointer<TTopicManager> topics = session ? session->topicManager() : QSharedPointer<TTopicManager>();
    TTopicLevelBatch batch(database);
    bool hasDrill = false;
    for (qsizetype n = 1; n <= courseEntries.size(); ++n) {
        setProblem(problemEntry, int(n - 1));
        progress.setStep(int(n));
        auto runnerEntry = TCourseRunnerEntryPtr::create(courseEntries.at(n - 1));
        // Appended before its drill is made, so after a failure here the list ends with the faulty
        // entry and is not fit to run.
        runnerEntries.append(runnerEntry);
        if (runnerEntry->courseEntry->isDrill()) {
            hasDrill = true;
            bool needsMicrophone = false;
            // Each drill is given the same batch, so the levels can be read together after the
            // loop rather than one by one.
            if (!runnerEntry->createDrill(result, batch, syllabi, topics, &needsMicrophone)) {
                result.wrapError(tr("Test %1 uses a level that has a problem at entry %2.").arg(courseName).arg(n));
                return false;
            }
            // One drill that needs the microphone is enough, and later entries cannot reset the
            // flag.
            needsMicSetup = needsMicSetup || needsMicrophone;
        } else {
            runnerEntry->findLesson(result);
        }
    }
    // The failures to find a drill or to read the levels belong to no single entry, so they return
    // false with -1 here. Callers must look at the return value and not take -1 for success.
    setProblem(problemEntry, -1);
    if (!hasDrill) {
        result.setError(tr("Test %1 does not have any drill entries.").arg(courseName), TErrorTypeNS::etGeneralError);
        return false;
    }

    // When no level was registered with the batch, there is no content to read or check, and the
    // second half of the progress is skipped.
    if (!batch.levelNums().isEmpty()) {
        if (!batch.run(result, TDrillSettings::current().readSuppliedLocally)) {
            result.wrapError(tr("Test %1 unable to read levels.").arg(courseName));
            return false;
        }
        // Not the course's check of the same content: this one steps the progress, can stop at
        // the first faulty entry for the entry editor, and words its list as tests always have.
        for (qsizetype i = 0; i < runnerEntries.size(); ++i) {
            // Continues where the first loop stopped: with 5 entries that one used steps 1 to 5,
            // and this one uses 6 to 10. Display entries take their step too, before they are
            // skipped.
            progress.setStep(entryCount + int(i) + 1);
            const TCourseRunnerEntryPtr &entry = runnerEntries.at(i);
            if (!entry->courseEntry->isDrill())
                continue;
            // A separate result for each entry keeps one faulty entry from marking the overall
            // result, so the loop can go on collecting.
            TTaskResult scratch;
            if (entry->checkLevelContent(scratch, batch, vocalRange))
                continue;
            if (problemEntry) {
                *problemEntry = int(i);
                result = scratch;
                return false;
            }
            // Tested only when a further entry fails. If the limit were 10, ten failing entries
            // would all be listed without this line, and the eleventh would add it and end the
            // loop.
            if (problemCount == MaxContentProblems) {
                problems += tr("Too many problems in the entries, not checking the remainder.") + QLatin1Char('\n');
                break;
            }
            ++problemCount;
            problems += tr("Entry %1:").arg(i + 1) + QLatin1Char(' ') + scratch.fullMessage() + QLatin1Char('\n');
        }
    }
    if (!problems.isEmpty()) {
        // The explanation is the message and the collected list goes along as its detail. It is a
        // soft error, unlike the structural faults above, because adding content to the levels
        // cures it.
        result.setError(
            tr("Test '%1' has one or more drills with levels that do not have enough content.\n\n"
               "It is most likely that the levels have not yet had content added.  It is also possible that "
               "customisable content (such as chords and scales) that has been added to these levels, might have "
               "been deleted using one of the editors.\n\n"
               "The test CANNOT be used until all the levels have enough content.\n\n")
                .arg(courseName),
            TErrorTypeNS::etSoftError, problems);
        return false;
    }
    setProblem(problemEntry, -1);
    return true;
}
