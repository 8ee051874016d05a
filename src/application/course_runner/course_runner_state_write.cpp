/*
 * Stores an attempt from its opening to its end. writeEmptyEntries lays down the rows;
 * writeSubmitted sets the final result and hands over to writeTaskCompleted, which stores it and
 * then reports it through postLtiResult. The CourseRunnerWrite helpers settle which course-user
 * row the attempt belongs to and create one if needed. courseUserNum and attemptNum key the
 * attempt's rows. Opening and closing each have their own transaction, and both write nothing in
 * preview mode and refuse to run while grading.
 */
#include "application/course_runner/course_runner_state.h"

#include "application/course_runner/course_runner_log.h"
#include "application/course_runner/course_runner_question.h"
#include "application/course_runner/course_runner_state_write_p.h"
#include "application/session/app_session.h"
#include "content/lti/lti_launch.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_schema.h"
#include "database/sql/sql_transaction.h"

// Creating, closing and submitting an attempt, and the attempt's row for the learning
// platform that launched it. The end of an entry attempt is in
// course_runner_state_write_entry.cpp.

namespace CourseRunnerWrite {

// Gives the key of the task's course-user row: test 30 as entry 4 of course 12 gives 12, 4 and 30,
// and a plain course gives only its own number. It also changes the state: resultsCourseNum is set
// for a course or a test on its own, and left alone for a test inside a course.
TaskIdentity taskIdentity(TCourseRunnerState &state)
{
    TaskIdentity identity;
    if (state.course->COURSE_TYPE == TCourseTypeEnumNS::TCourseType::ctTest) {
        identity.courseNum = state.parentCourseNum;
        identity.courseEntryNum = state.parentEntryNum;
        identity.testNum = state.course->COURSE_NUM;
        if (state.parentCourseNum == 0)
            state.resultsCourseNum = state.course->COURSE_NUM;
    } else {
        identity.courseNum = state.course->COURSE_NUM;
        state.resultsCourseNum = state.course->COURSE_NUM;
    }
    return identity;
}

// Numbers of 0 are bound with nmEmptyIsNull, because loadUserRestart finds the row with null
// tests, which a stored 0 would not meet.
void bindTaskIdentity(TSqlQuery &query, const TaskIdentity &identity)
{
    query.bindInt(QStringLiteral(":COURSE_NUM"), identity.courseNum, TSqlQuery::nmEmptyIsNull);
    query.bindInt(QStringLiteral(":COURSE_ENTRY_NUM"), identity.courseEntryNum, TSqlQuery::nmEmptyIsNull);
    query.bindInt(QStringLiteral(":TEST_NUM"), identity.testNum, TSqlQuery::nmEmptyIsNull);
}

bool stepFailed(TTaskResult &result, const char *step)
{
    result.wrapError(QLatin1String(step));
    return false;
}

// Returns a key of 1 or more, or 0 with an error in result. If no key came back and no error was
// reported, one is set here, so that a caller can rely on finding it.
int newCourseUserNum(TTaskResult &result, const QSqlDatabase &database)
{
    const int key = nextCourseUserNum(result, database);
    if (key >= 1)
        return key;
    if (result.isOk())
        result.setError(QStringLiteral("getCourseUserNum failed"), TErrorTypeNS::etDatabaseError);
    else
        result.wrapError(QStringLiteral("getCourseUserNum failed"));
    return 0;
}

// Leaves an insert prepared with the user and the task bound; the caller binds the remaining
// columns and executes it. courseUserNum is changed as soon as a key is obtained, before the row
// exists.
bool prepareNewCourseUser(TTaskResult &result, TSqlQuery &query, const QSqlDatabase &database, int &courseUserNum,
                          int userNum, const TaskIdentity &identity)
{
    const int key = newCourseUserNum(result, database);
    if (key < 1)
        return false;
    courseUserNum = key;
    if (!query.prepareInsert(result, QStringLiteral("G_COURSE_USER")))
        return false;
    query.bindInt(QStringLiteral(":USER_NUM"), userNum);
    bindTaskIdentity(query, identity);
    return true;
}

} // namespace CourseRunnerWrite

using namespace CourseRunnerWrite;

namespace {

bool refuseWhenGrading(TTaskResult &result, const char *operation)
{
    result.setError(QStringLiteral("%1: Attempt to write when grading.").arg(QLatin1String(operation)),
                    TErrorTypeNS::etGeneralError);
    return false;
}

QString number(int value)
{
    return QString::number(value);
}

} // namespace

// Lays down the rows of an attempt before anything is answered: course-user row, attempt, time and
// grading, and for a test also its entries and questions. attemptNum and the question lists must
// be set up beforehand. The attempt's rows go in with "update or insert", so a second call for the
// same attempt overwrites them instead of failing on a duplicate key.
bool TCourseRunnerState::writeEmptyEntries()
{
    if (previewMode)
        return true;
    if (isGrading())
        return refuseWhenGrading(taskResult, "writeEmptyEntries");

    // One transaction spans the writes up to the commit at the end, because the restart code reads
    // these rows as a set.
    TSqlTransaction transaction(database);
    const TaskIdentity identity = taskIdentity(*this);
    TSqlQuery query(database);

    // A key below 1 means that no course-user row is known yet. The zeros are placeholders: the
    // update that follows runs for new and existing rows alike and points them at this attempt.
    if (courseUserNum < 1) {
        if (!prepareNewCourseUser(taskResult, query, database, courseUserNum, userNum, identity))
            return false;
        query.bindInt(QStringLiteral(":COURSE_USER_NUM"), courseUserNum);
        query.bindInt(QStringLiteral(":LAST_ATTEMPT_NUM"), 0);
        query.bindInt(QStringLiteral(":LAST_ENTRY_NUM"), 0);
        query.bindInt(QStringLiteral(":LAST_ENTRY_ATTEMPT_NUM"), 0);
        if (!query.exec(taskResult))
            return stepFailed(taskResult, "execute insert on course user");
    }

    if (!query.prepare(taskResult, QStringLiteral("UPDATE G_COURSE_USER SET LAST_ATTEMPT_NUM = :LAST_ATTEMPT_NUM, "
                                                  "LAST_ENTRY_NUM = 1, LAST_ENTRY_ATTEMPT_NUM = 1 "
                                                  "WHERE COURSE_USER_NUM = :COURSE_USER_NUM")))
        return stepFailed(taskResult, "prepare update on course user");
    query.bindInt(QStringLiteral(":LAST_ATTEMPT_NUM"), attemptNum);
    query.bindInt(QStringLiteral(":COURSE_USER_NUM"), courseUserNum);
    if (!query.exec(taskResult))
        return stepFailed(taskResult, "execute update on course user");

    // The schema may lack the allowance columns, so both the statement and the binds below follow
    // this flag.
    const bool withAllowances =
        TSqlSchema::hasField(database, QStringLiteral("G_COURSE_ATTEMPT"), QStringLiteral("ALLOWANCE_CHECKS"));
    const QString attemptSql = withAllowances
        ? QStringLiteral("update or insert into G_COURSE_ATTEMPT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ATTEMPT_RESULT, "
                         "USE_STORED_MARKS, ALLOWANCE_CHECKS, ALLOWANCE_PLAYS, ALLOWANCE_TIME_LIMITS, "
                         "MAX_ATTEMPTS_OVERRIDE) values (:COURSE_USER_NUM, :COURSE_ATTEMPT_NUM, :ATTEMPT_RESULT, "
                         ":USE_STORED_MARKS, :ALLOWANCE_CHECKS, :ALLOWANCE_PLAYS, :ALLOWANCE_TIME_LIMITS, "
                         ":MAX_ATTEMPTS_OVERRIDE)")
        : QStringLiteral("update or insert into G_COURSE_ATTEMPT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ATTEMPT_RESULT, "
                         "USE_STORED_MARKS) values (:COURSE_USER_NUM, :COURSE_ATTEMPT_NUM, :ATTEMPT_RESULT, "
                         ":USE_STORED_MARKS)");
    if (!query.prepare(taskResult, attemptSql))
        return stepFailed(taskResult, "prepare insert on course attempt");
    query.bindInt(QStringLiteral(":COURSE_USER_NUM"), courseUserNum);
    query.bindInt(QStringLiteral(":COURSE_ATTEMPT_NUM"), attemptNum);
    query.bindInt(QStringLiteral(":ATTEMPT_RESULT"), TCourseEnumsNS::carIncomplete);
    query.bindInt(QStringLiteral(":USE_STORED_MARKS"), useStoredMarks ? 1 : 0);
    if (withAllowances) {
        query.bindFloat(QStringLiteral(":ALLOWANCE_CHECKS"), allowanceChecks);
        query.bindFloat(QStringLiteral(":ALLOWANCE_PLAYS"), allowancePlays);
        query.bindFloat(QStringLiteral(":ALLOWANCE_TIME_LIMITS"), allowanceTimeLimits);
        // The override is stored only if it raises the limit and this attempt lies past RETAKE.
        // With RETAKE 2 and an override of 5, attempt 3 stores 5 while attempt 2 stores none,
        // which loadCourseAttempt reads as no override.
        const bool overrides = maxAttemptsOverride && *maxAttemptsOverride > course->RETAKE
            && attemptNum > course->RETAKE;
        query.bindInt(QStringLiteral(":MAX_ATTEMPTS_OVERRIDE"), overrides ? *maxAttemptsOverride : 0,
                      TSqlQuery::nmEmptyIsNull);
    }
    if (!query.exec(taskResult))
        return stepFailed(taskResult, "execute insert on course attempt");

    if (!writeAttemptTime(query, attemptStarted))
        return false;

    // Only integers are formatted into this text, so nothing in it needs quoting.
    if (!query.exec(taskResult, QStringLiteral("update or insert into G_COURSE_ATTEMPT_GRADING (COURSE_USER_NUM, "
                                               "COURSE_ATTEMPT_NUM, GRADING_NUM, GRADING_STATUS) values (%1, %2, 0, %3)")
                                    .arg(number(courseUserNum), number(attemptNum), number(TCourseEnumsNS::cgsAuto))))
        return stepFailed(taskResult, "execute insert on course attempt grading");

    // Only a test has its entries laid out in advance, each as entry attempt 1; a course gets no
    // entry rows here.
    if (course->COURSE_TYPE == TCourseTypeEnumNS::TCourseType::ctTest) {
        if (!query.prepare(taskResult, QStringLiteral("update or insert into G_COURSE_RESULT (COURSE_USER_NUM, "
                                                      "COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM) values "
                                                      "(:COURSE_USER_NUM, :COURSE_ATTEMPT_NUM, :ENTRY_NUM, 1)")))
            return stepFailed(taskResult, "prepare insert on course result");
        for (int entryNum = 1; entryNum <= entries.size(); ++entryNum) {
            query.bindInt(QStringLiteral(":COURSE_USER_NUM"), courseUserNum);
            query.bindInt(QStringLiteral(":COURSE_ATTEMPT_NUM"), attemptNum);
            query.bindInt(QStringLiteral(":ENTRY_NUM"), entryNum);
            if (!query.exec(taskResult))
                return stepFailed(taskResult, "execute insert on course result");
        }

        // Questions go in unanswered, with zero time and plays. The null objects make
        // restoreObjects skip its decoding, and AUTO_GRADED 1 keeps loadQuestionsRestart from
        // marking them as needing grading.
        if (!query.prepare(taskResult,
                           QStringLiteral("update or insert into G_COURSE_RESULT_QUESTION (COURSE_USER_NUM, "
                                          "COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM, DRILL_QUESTION_NUM, "
                                          "QUESTION_NUM, AUTO_GRADED, ANSWER, ANSWER_JSON, QUESTION_ACTION, "
                                          "QUESTION_ATTEMPT_STARTED, TIME_SPENT_MSECS, USER_TEMPO, USER_TIMESIG, "
                                          "PLAYS_USED, PLAYS2_USED, QUESTION, QUESTION_JSON, ASSESSOR, ASSESSOR_JSON) "
                                          "values (:COURSE_USER_NUM, :COURSE_ATTEMPT_NUM, :ENTRY_NUM, 1, "
                                          ":DRILL_QUESTION_NUM, :QUESTION_NUM, 1, null, null, 0, null, 0, 0, 0, 0, 0, "
                                          "null, null, null, null)")))
            return stepFailed(taskResult, "prepare insert on course result question");
        for (int entryNum = 1; entryNum <= entries.size(); ++entryNum) {
            const QList<TCourseRunnerQuestionPtr> &questions = entries.at(entryNum - 1)->questions;
            for (int position = 1; position <= questions.size(); ++position) {
                query.bindInt(QStringLiteral(":COURSE_USER_NUM"), courseUserNum);
                query.bindInt(QStringLiteral(":COURSE_ATTEMPT_NUM"), attemptNum);
                query.bindInt(QStringLiteral(":ENTRY_NUM"), entryNum);
                // Positions start at 1, and loadQuestionsRestart uses them to put a question back
                // in the same place in the list.
                query.bindInt(QStringLiteral(":DRILL_QUESTION_NUM"), position);
                query.bindInt(QStringLiteral(":QUESTION_NUM"), questions.at(position - 1)->questionNum,
                              TSqlQuery::nmEmptyIsNull);
                if (!query.exec(taskResult))
                    return stepFailed(taskResult, "execute insert on course result question");
            }
        }

        // Grading 0 is the row that loadQuestionsRestart joins to a question for its marks.
        if (!query.prepare(taskResult, QStringLiteral("update or insert into G_COURSE_RESULT_Q_GRADE (COURSE_USER_NUM, "
                                                      "COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM, "
                                                      "DRILL_QUESTION_NUM, GRADING_NUM) values (:COURSE_USER_NUM, "
                                                      ":COURSE_ATTEMPT_NUM, :ENTRY_NUM, 1, :DRILL_QUESTION_NUM, 0)")))
            return stepFailed(taskResult, "prepare insert on course result question grade");
        for (int entryNum = 1; entryNum <= entries.size(); ++entryNum) {
            const int count = int(entries.at(entryNum - 1)->questions.size());
            for (int position = 1; position <= count; ++position) {
                query.bindInt(QStringLiteral(":COURSE_USER_NUM"), courseUserNum);
                query.bindInt(QStringLiteral(":COURSE_ATTEMPT_NUM"), attemptNum);
                query.bindInt(QStringLiteral(":ENTRY_NUM"), entryNum);
                query.bindInt(QStringLiteral(":DRILL_QUESTION_NUM"), position);
                if (!query.exec(taskResult))
                    return stepFailed(taskResult, "execute insert on course result question");
            }
        }
    }

    // Runs before the commit, so the link's result belongs to the same transaction as the attempt
    // it names.
    if (ltiTask && !writeLtiResult())
        return stepFailed(taskResult, "unable to record LTI result");

    if (!transaction.commit(taskResult))
        return stepFailed(taskResult, "commit insert/update on course result");
    return true;
}

// Records that this attempt was made through the LTI link; loadUserRestart reads these rows back
// as max and count. It opens no transaction of its own and works within the caller's.
bool TCourseRunnerState::writeLtiResult()
{
    TSqlQuery query(database);
    const QString linkId = ltiTask ? ltiTask->ltiResourceLinkId : QString();
    // Set by loadUserRestart when the link has results but the user has no course-user row. The
    // old results must go first, or their higher numbers would win the max: a leftover attempt 4
    // would hide the new attempt 1. Clearing the flag keeps a later call from deleting the row
    // written here.
    if (ltiResultReplace) {
        if (!query.prepare(taskResult, QStringLiteral("DELETE FROM G_LTI_RESULT WHERE USER_NUM = :USER_NUM "
                                                      "AND LTI_RESOURCE_LINK_ID = :LTI_RESOURCE_LINK_ID")))
            return stepFailed(taskResult, "prepare delete on lti result");
        query.bindInt(QStringLiteral(":USER_NUM"), userNum);
        query.bindString(QStringLiteral(":LTI_RESOURCE_LINK_ID"), linkId);
        qCDebug(lcCourseRunnerBase) << "writeEntryResult: delete g_lti_result " << userNum << linkId;
        if (!query.exec(taskResult))
            return stepFailed(taskResult, "execute delete on lti result");
        ltiResultReplace = false;
    }

    if (!query.prepareInsert(taskResult, QStringLiteral("G_LTI_RESULT"), TSqlQuery::uoiUpdateOrInsert))
        return false;
    query.bindInt(QStringLiteral(":USER_NUM"), userNum);
    query.bindString(QStringLiteral(":LTI_RESOURCE_LINK_ID"), linkId);
    query.bindInt(QStringLiteral(":ATTEMPT_NUM"), attemptNum);
    // The login token is bound only: it never goes into a log line or a message.
    query.bindString(QStringLiteral(":LTI_SESSION"), appSession ? appSession->loginToken() : QString(),
                     TSqlQuery::nmEmptyIsNull);
    if (!query.exec(taskResult))
        return stepFailed(taskResult, "execute insert/update on lti result");
    ltiResultWritten = true;
    return true;
}

// Stores attemptResult, which must be set before the call, as writeSubmitted does. A false return
// does not mean that nothing was stored: the result may be committed and only the report to the
// platform have failed.
bool TCourseRunnerState::writeTaskCompleted()
{
    if (previewMode)
        return true;
    if (isGrading())
        return refuseWhenGrading(taskResult, "writeTaskCompleted");
    // Without a course-user row there is no attempt row to update, and that counts as success.
    if (courseUserNum <= 0)
        return true;

    {
        // The block closes the transaction before the result is posted, so none stays open while
        // the platform is contacted, and a failed post does not undo the stored result.
        TSqlTransaction transaction(database);
        resultsCourseNum = course->COURSE_NUM;
        TSqlQuery query(database);
        if (!query.prepare(taskResult, QStringLiteral("UPDATE G_COURSE_ATTEMPT SET ATTEMPT_RESULT = %1, "
                                                      "TEST_SUBMITTED = :TEST_SUBMITTED "
                                                      "WHERE COURSE_USER_NUM = %2 AND COURSE_ATTEMPT_NUM = %3")
                                           .arg(number(attemptResult), number(courseUserNum), number(attemptNum))))
            return stepFailed(taskResult, "prepare update completed on task attempt");
        query.bindDateTime(QStringLiteral(":TEST_SUBMITTED"), QDateTime::currentDateTime());
        if (!query.exec(taskResult))
            return stepFailed(taskResult, "execute update completed on task attempt");
        if (!transaction.commit(taskResult))
            return stepFailed(taskResult, "commit update completed on task attempt");
    }

    if (ltiTask && !postLtiResult()) {
        // The name serves only the message; without a session it is empty.
        const QString lmsName = appSession ? appSession->ltiLaunch().lmsName() : QString();
        taskResult.wrapError(tr("A problem occurred reporting the result to %1.").arg(lmsName));
        return false;
    }
    return true;
}

// An expired course keeps carCourseExpired whatever complete says. Otherwise the new result must
// be set before writeTaskCompleted, which writes it, and the member keeps it even if the writing
// fails.
bool TCourseRunnerState::writeSubmitted(bool complete)
{
    if (attemptResult != TCourseEnumsNS::carCourseExpired)
        attemptResult = complete ? TCourseEnumsNS::carSubmittedComplete : TCourseEnumsNS::carSubmittedIncomplete;
    if (!writeTaskCompleted()) {
        taskResult.wrapErrorType(tr("Unable to write submitted."), TErrorTypeNS::etDatabaseError);
        return false;
    }
    return true;
}
