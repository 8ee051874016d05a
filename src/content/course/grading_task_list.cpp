/*
 * Lists the test attempts that have a grading record, sorts them into grading states and writes
 * changed results and gradings back. getGradingTaskList runs the statement put together by listSql
 * and turns each row into a GradingTask, whose methods then work out its state and its text
 * without the database. Gradings are numbered per attempt and the highest number is the current
 * one: the list reads that row, and updateGradingStatus adds a new one above it. Both update
 * functions go through execForEachTask, so the tasks of one call share a transaction.
 */
#include "content/course/grading_task_list.h"

#include "content/course/course_enums.h"
#include "core/task_result.h"
#include "database/sql/sql_columns.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>
#include <QtCore/QMetaEnum>
#include <QtCore/QStringList>

namespace TCourseGrading {

namespace {

Q_LOGGING_CATEGORY(lcGradingTasks, "kd.content.course")

using namespace TCourseEnumsNS;

// The results of a handed-in attempt, as the statements write them.
const QString finishedResults = QStringLiteral("1,6,5,2");

// Adds up the marks of the latest try at each entry: the join looks for a later try of the same
// entry, and only rows without one are counted. With 4 and then 7 marks for one entry and 2 for
// another, the sum is 9. CU and CA are aliases from fromPart, so this text works only together
// with it.
const QString marksColumn = QStringLiteral(
    "(SELECT SUM(CR.COMPLEX_MARKS) FROM G_COURSE_RESULT CR"
    " LEFT JOIN G_COURSE_RESULT CRMAX ON CRMAX.COURSE_USER_NUM = CR.COURSE_USER_NUM"
    " AND CRMAX.COURSE_ATTEMPT_NUM = CR.COURSE_ATTEMPT_NUM AND CRMAX.ENTRY_NUM = CR.ENTRY_NUM"
    " AND CR.ENTRY_ATTEMPT_NUM < CRMAX.ENTRY_ATTEMPT_NUM"
    " WHERE CR.COURSE_USER_NUM = CU.COURSE_USER_NUM AND CR.COURSE_ATTEMPT_NUM = CA.COURSE_ATTEMPT_NUM"
    " AND CRMAX.COURSE_USER_NUM IS NULL) AS MARKS");

// 1 when a teacher's grading gave the attempt a grade. Asked with EXISTS, which stops at
// the first grade, in place of counting the grades of every graded attempt.
const QString manualGradesColumn = QStringLiteral(
    "IIF(EXISTS(SELECT 1 FROM G_COURSE_RESULT_Q_GRADE QG"
    " WHERE QG.COURSE_USER_NUM = CU.COURSE_USER_NUM AND QG.COURSE_ATTEMPT_NUM = CA.COURSE_ATTEMPT_NUM"
    " AND QG.GRADING_NUM > 0), 1, 0) AS HAS_MANUAL_GRADES");

// An attempt can have several time rows, of which the latest counts. Without any the column is
// NULL, which dateTimeAt turns into a null time.
const QString attemptLatestColumn = QStringLiteral(
    "(SELECT MAX(CAT.ATTEMPT_LATEST) FROM G_COURSE_ATTEMPT_TIME CAT"
    " WHERE CAT.COURSE_USER_NUM = CU.COURSE_USER_NUM AND CAT.COURSE_ATTEMPT_NUM = CA.COURSE_ATTEMPT_NUM)"
    " AS ATTEMPT_LATEST");

// GM finds the highest GRADING_NUM of each attempt and CAG fetches that very row, so status,
// grader and time come from the current grading. An attempt without a grading row is not listed.
// The grader and the LTI data are left joins, because an attempt must stay in the list when its
// grading names no known user or when it belongs to no LTI task.
const QString fromPart = QStringLiteral(
    " FROM (SELECT COURSE_USER_NUM, COURSE_ATTEMPT_NUM, MAX(GRADING_NUM) as MAX_GRADING"
    " FROM G_COURSE_ATTEMPT_GRADING GROUP BY COURSE_USER_NUM, COURSE_ATTEMPT_NUM) GM"
    " JOIN G_COURSE_USER CU ON CU.COURSE_USER_NUM = GM.COURSE_USER_NUM"
    " JOIN G_USER U ON U.USER_NUM = CU.USER_NUM"
    " JOIN G_COURSE C ON CU.TEST_NUM = C.COURSE_NUM"
    " JOIN G_COURSE_ATTEMPT CA ON CA.COURSE_USER_NUM = GM.COURSE_USER_NUM"
    " AND CA.COURSE_ATTEMPT_NUM = GM.COURSE_ATTEMPT_NUM"
    " JOIN G_COURSE_ATTEMPT_GRADING CAG ON CAG.COURSE_USER_NUM = GM.COURSE_USER_NUM"
    " AND CAG.COURSE_ATTEMPT_NUM = GM.COURSE_ATTEMPT_NUM AND CAG.GRADING_NUM = GM.MAX_GRADING"
    " LEFT JOIN G_USER GRADING_U ON GRADING_U.USER_NUM = CAG.GRADING_USER_NUM"
    " LEFT JOIN (SELECT T.*, R.USER_NUM, R.ATTEMPT_NUM FROM G_LTI_TASK T"
    " JOIN G_LTI_RESULT R ON R.LTI_RESOURCE_LINK_ID = T.LTI_RESOURCE_LINK_ID) LT"
    " ON CA.COURSE_ATTEMPT_NUM = LT.ATTEMPT_NUM AND CU.USER_NUM = LT.USER_NUM AND CU.TEST_NUM = LT.TEST_NUM");

// The order of a QSet is arbitrary, which does not matter inside IN. An empty set gives an empty
// text and so the invalid "IN ()"; listSql therefore tests each set before calling this.
QString joined(const QSet<int> &numbers)
{
    QStringList texts;
    texts.reserve(numbers.size());
    for (const int number : numbers)
        texts << QString::number(number);
    return texts.join(QLatin1Char(','));
}

QString statusCondition(GradingStatus status)
{
    switch (status) {
    case GradingStatus::Needed:
        // The attempt must be finished as well: a pending grading of an attempt still under way is
        // Incomplete, not Needed.
        return QStringLiteral("ATTEMPT_RESULT IN (%1) AND GRADING_STATUS IN (%2)")
            .arg(finishedResults, QStringLiteral("%1,%2").arg(int(cgsPending)).arg(int(cgsAppealed)));
    case GradingStatus::Graded:
        return QStringLiteral("GRADING_STATUS = %1").arg(int(cgsGraded));
    case GradingStatus::AutoGraded:
        return QStringLiteral("ATTEMPT_RESULT IN (%1) AND GRADING_STATUS = %2").arg(finishedResults).arg(int(cgsAuto));
    case GradingStatus::Ignore:
        return QStringLiteral("GRADING_STATUS = %1").arg(int(cgsIgnore));
    case GradingStatus::Incomplete:
        // Attempts set to be ignored are left out here, so an unfinished one shows up under Ignore
        // alone.
        return QStringLiteral("ATTEMPT_RESULT NOT IN (%1) AND GRADING_STATUS != %2")
            .arg(finishedResults)
            .arg(int(cgsIgnore));
    case GradingStatus::Any:
        break;
    }
    // Empty for Any, which listSql takes as no condition on the status.
    return QString();
}

// Puts the statement together from the fixed parts and the filters. Filters that are set must all
// hold, and an empty one does not restrict. All values written into the text are integers, so
// nothing needs quoting.
QString listSql(GradingStatus status, const QSet<int> &appNums, const GradingTaskFilter &filter)
{
    // CA.* and CAG.* both bring COURSE_USER_NUM and COURSE_ATTEMPT_NUM. The joins make the two
    // copies equal, so it does not matter which of them a lookup by name finds.
    QStringList columns{
        QStringLiteral("CU.USER_NUM, CU.TEST_NUM, CA.*, CAG.*"),
        QStringLiteral("U.LOGIN_NAME AS USER_LOGIN_NAME, U.FIRST_NAME AS USER_FIRST_NAME, "
                       "U.LAST_NAME AS USER_LAST_NAME"),
        QStringLiteral("GRADING_U.LOGIN_NAME AS GRADER_LOGIN_NAME, GRADING_U.FIRST_NAME AS GRADER_FIRST_NAME, "
                       "GRADING_U.LAST_NAME AS GRADER_LAST_NAME"),
        QStringLiteral("LT.LTI_RESOURCE_LINK_TITLE"),
        QStringLiteral("LT.LTI_CONTEXT_TITLE")};
    // The marks are a subquery per attempt and are asked for in these two lists only. In the
    // others the column is missing, and task.marks keeps its initial value.
    if (status == GradingStatus::Graded || status == GradingStatus::AutoGraded)
        columns << marksColumn;
    columns << manualGradesColumn << attemptLatestColumn;

    // Keeps to tests taken on their own, not as part of a course. Since this condition is always
    // there, the WHERE clause is never empty, even for Any without filters.
    QStringList conditions{QStringLiteral("CU.TEST_NUM IS NOT NULL AND CU.COURSE_NUM IS NULL")};
    if (!appNums.isEmpty())
        conditions << QStringLiteral("APP_NUM IN (%1)").arg(joined(appNums));
    const QString byStatus = statusCondition(status);
    if (!byStatus.isEmpty())
        conditions << byStatus;
    if (!filter.userNums.isEmpty())
        conditions << QStringLiteral("CU.USER_NUM IN (%1)").arg(joined(filter.userNums));
    if (!filter.classNums.isEmpty()) {
        // A user belongs to a class either by a row in G_USER_CLASS or by the CLASS_NUM of the
        // user record, and both count. The single arg call fills both places marked %1. Inside the
        // second subquery U is that subquery's own G_USER, not the outer one.
        conditions << QStringLiteral("(CU.USER_NUM IN (SELECT CLU.USER_NUM FROM G_USER_CLASS CLU WHERE CLU.CLASS_NUM "
                                     "IN (%1)) OR CU.USER_NUM IN (SELECT U.USER_NUM FROM G_USER U WHERE U.CLASS_NUM "
                                     "IN (%1)))")
                          .arg(joined(filter.classNums));
    }
    if (!filter.testNums.isEmpty())
        conditions << QStringLiteral("CU.TEST_NUM IN (%1)").arg(joined(filter.testNums));
    if (!filter.courseUserNums.isEmpty())
        conditions << QStringLiteral("CU.COURSE_USER_NUM IN (%1)").arg(joined(filter.courseUserNums));
    // The two numbers are matched as a pair. Separate IN lists for the attempts (10, 1) and (11,
    // 2) would also let (10, 2) and (11, 1) through. The outer parentheses keep the OR from
    // breaking up the AND conditions around it.
    if (!filter.attempts.isEmpty()) {
        QStringList pairs;
        for (const QPair<int, int> &attempt : filter.attempts) {
            pairs << QStringLiteral("(CU.COURSE_USER_NUM = %1 AND GM.COURSE_ATTEMPT_NUM = %2)")
                         .arg(attempt.first)
                         .arg(attempt.second);
        }
        conditions << QLatin1Char('(') + pairs.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }

    return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + fromPart + QStringLiteral(" WHERE ")
           + conditions.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY TEST_SUBMITTED DESC, ATTEMPT_LATEST DESC");
}

QString textAt(const TSqlQuery &query, int index)
{
    return index < 0 ? QString() : query.valueStringAt(index);
}

// A negative index stands for a column the statement did not select; the caller chooses the value
// to use then.
int intAt(const TSqlQuery &query, int index, int absent)
{
    return index < 0 ? absent : query.valueIntAt(index);
}

float floatAt(const TSqlQuery &query, int index, float absent)
{
    return index < 0 ? absent : query.valueFloatAt(index);
}

QDateTime dateTimeAt(const TSqlQuery &query, int index)
{
    // A missing column and a NULL value both give a null time.
    return index < 0 || query.isNull(index) ? QDateTime() : query.valueDateTimeAt(index);
}

// The text arrives in a variable, where the translation tools cannot find it. Callers therefore
// wrap each literal in QT_TRANSLATE_NOOP, with the same context name as here.
QString trGradingPage(const char *text)
{
    return QCoreApplication::translate("TAdminGradingPage", text);
}

// Runs the prepared statement once for each task, with the values bind gives it, in one
// transaction; a failed commit is wrapped in commitStep.
template<class Bind>
bool execForEachTask(TTaskResult &result, const QSqlDatabase &database, const QString &sql,
                     const QList<GradingTask> &tasks, Bind bind, const char *commitStep)
{
    // Opened before the first statement, so that it covers them all. A failed prepare or exec
    // returns without reaching the commit. With no tasks the statement is prepared, nothing runs
    // and the commit still decides the result.
    TSqlTransaction transaction(database);
    TSqlQuery query(database);
    if (!query.prepare(result, sql))
        return false;
    for (const GradingTask &task : tasks) {
        // The statement is prepared once and used again, so bind has to set every placeholder for
        // each task.
        bind(query, task);
        if (!query.exec(result))
            return false;
    }
    if (!transaction.commit(result)) {
        result.wrapError(QLatin1String(commitStep));
        return false;
    }
    return true;
}

} // namespace

// The counterpart in memory of finishedResults: the two must name the same results, or the lists
// and the states shown for their tasks drift apart.
bool isFinishedAttemptResult(int attemptResult)
{
    return attemptResult == carComplete || attemptResult == carSubmittedComplete
           || attemptResult == carSubmittedIncomplete || attemptResult == carCourseExpired;
}

bool GradingTask::completed() const
{
    return isFinishedAttemptResult(attemptResult);
}

// Automatic and pending gradings depend on whether the attempt is finished, while Ignore and
// Graded hold in either case.
GradingStatus GradingTask::statusClass() const
{
    switch (gradingStatus) {
    case cgsAuto:
        return completed() ? GradingStatus::AutoGraded : GradingStatus::Incomplete;
    case cgsPending:
        return completed() ? GradingStatus::Needed : GradingStatus::Incomplete;
    case cgsIgnore:
        return GradingStatus::Ignore;
    case cgsGraded:
        return GradingStatus::Graded;
    // An appealed grading ends up here, as does any status the switch does not name: both ask for
    // a grader's attention.
    default:
        return GradingStatus::Needed;
    }
}

QString GradingTask::gradingStatusTexts() const
{
    QString text;
    switch (gradingStatus) {
    case cgsAuto:
        text = completed() ? trGradingPage(QT_TRANSLATE_NOOP("TAdminGradingPage", "Automatic"))
                           : trGradingPage(QT_TRANSLATE_NOOP("TAdminGradingPage", "Incomplete"));
        break;
    case cgsPending:
        // Has to be tested before completed(), which is false for this result too and would make
        // the text "Incomplete".
        if (attemptResult == carWaitingSubmit)
            text = trGradingPage(QT_TRANSLATE_NOOP("TAdminGradingPage", "Not submitted"));
        else if (!completed())
            text = trGradingPage(QT_TRANSLATE_NOOP("TAdminGradingPage", "Incomplete"));
        else if (hasManualGrades)
            text = trGradingPage(QT_TRANSLATE_NOOP("TAdminGradingPage", "Partly graded"));
        else
            text = trGradingPage(QT_TRANSLATE_NOOP("TAdminGradingPage", "Needs grading"));
        break;
    case cgsIgnore:
        text = trGradingPage(QT_TRANSLATE_NOOP("TAdminGradingPage", "Don't grade"));
        break;
    case cgsAppealed:
        text = trGradingPage(QT_TRANSLATE_NOOP("TAdminGradingPage", "Appealed"));
        break;
    case cgsGraded:
        text = trGradingPage(QT_TRANSLATE_NOOP("TAdminGradingPage", "Graded"));
        break;
    default:
        break;
    }
    // An expired attempt counts as finished, so the addition follows the normal text: a pending
    // one without manual grades reads "Needs grading - time limit exceeded".
    if (attemptResult == carCourseExpired)
        text += QStringLiteral(" - ") + trGradingPage(QT_TRANSLATE_NOOP("TAdminGradingPage", "time limit exceeded"));
    return text;
}

bool getGradingTaskList(TTaskResult &result, const QSqlDatabase &database, GradingStatus status,
                        const QSet<int> &appNums, const GradingTaskFilter &filter, QList<GradingTask> &tasks)
{
    // Results of an earlier call are dropped even if this one fails.
    tasks.clear();
    qCDebug(lcGradingTasks) << "getGradingTaskList" << QMetaEnum::fromType<GradingStatus>().valueToKey(int(status));

    TSqlQuery query(database);
    if (!query.prepare(result, listSql(status, appNums, filter)) || !query.exec(result))
        return false;

    // The column positions are looked up once here, so that the loop can read each row by index
    // instead of searching by name.
    const TSqlColumns c(query);
    const int userNumAt = c["USER_NUM"];
    const int userLoginAt = c["USER_LOGIN_NAME"];
    const int userFirstAt = c["USER_FIRST_NAME"];
    const int userLastAt = c["USER_LAST_NAME"];
    const int courseUserAt = c["COURSE_USER_NUM"];
    const int testAt = c["TEST_NUM"];
    const int attemptAt = c["COURSE_ATTEMPT_NUM"];
    const int attemptResultAt = c["ATTEMPT_RESULT"];
    const int attemptLatestAt = c["ATTEMPT_LATEST"];
    const int submittedAt = c["TEST_SUBMITTED"];
    const int gradingStatusAt = c["GRADING_STATUS"];
    const int graderAt = c["GRADING_USER_NUM"];
    const int gradingTimeAt = c["GRADING_TIME"];
    const int marksAt = c["MARKS"];
    const int manualGradesAt = c["HAS_MANUAL_GRADES"];
    const int graderLoginAt = c["GRADER_LOGIN_NAME"];
    const int graderFirstAt = c["GRADER_FIRST_NAME"];
    const int graderLastAt = c["GRADER_LAST_NAME"];
    const int linkTitleAt = c["LTI_RESOURCE_LINK_TITLE"];
    const int contextTitleAt = c["LTI_CONTEXT_TITLE"];
    const int checksAt = c["ALLOWANCE_CHECKS"];
    const int playsAt = c["ALLOWANCE_PLAYS"];
    const int timeLimitsAt = c["ALLOWANCE_TIME_LIMITS"];
    const int maxAttemptsAt = c["MAX_ATTEMPTS_OVERRIDE"];

    while (query.next()) {
        GradingTask task;
        // Passing the field's own value as the fallback keeps the default of GradingTask when the
        // column is missing.
        task.userNum = intAt(query, userNumAt, task.userNum);
        task.userLoginName = textAt(query, userLoginAt);
        task.userFirstName = textAt(query, userFirstAt);
        task.userLastName = textAt(query, userLastAt);
        task.testNum = intAt(query, testAt, task.testNum);
        task.courseUserNum = intAt(query, courseUserAt, task.courseUserNum);
        task.courseAttemptNum = intAt(query, attemptAt, task.courseAttemptNum);
        task.gradingUserNum = intAt(query, graderAt, task.gradingUserNum);
        task.graderLoginName = textAt(query, graderLoginAt);
        task.graderFirstName = textAt(query, graderFirstAt);
        task.graderLastName = textAt(query, graderLastAt);
        task.marks = intAt(query, marksAt, task.marks);
        task.hasManualGrades = intAt(query, manualGradesAt, 0) != 0;
        task.ltiResourceLinkTitle = textAt(query, linkTitleAt);
        task.ltiContextTitle = textAt(query, contextTitleAt);
        task.attemptResult = intAt(query, attemptResultAt, task.attemptResult);
        task.gradingStatus = intAt(query, gradingStatusAt, task.gradingStatus);
        task.testSubmitted = dateTimeAt(query, submittedAt);
        task.gradingTime = dateTimeAt(query, gradingTimeAt);
        task.attemptLatest = dateTimeAt(query, attemptLatestAt);
        task.allowanceChecks = floatAt(query, checksAt, task.allowanceChecks);
        task.allowancePlays = floatAt(query, playsAt, task.allowancePlays);
        task.allowanceTimeLimits = floatAt(query, timeLimitsAt, task.allowanceTimeLimits);
        // A NULL column is no override; a valid QVariant for NULL would otherwise read as 0.
        if (maxAttemptsAt >= 0 && !query.isNull(maxAttemptsAt))
            task.maxAttemptsOverride = query.valueIntAt(maxAttemptsAt);
        tasks.append(task);
    }
    // The loop may also stop because a fetch failed, so tasks can hold part of the rows when this
    // returns false.
    return query.fetchEnded(result);
}

// Maps each COURSE_USER_NUM to its highest attempt number: attempts 1, 2 and 3 of one course user
// give a single entry with 3. Grouping makes the keys unique, so no insert replaces an earlier
// one.
bool readLatestAttempts(TTaskResult &result, const QSqlDatabase &database, QHash<int, int> &latest)
{
    latest.clear();
    TSqlQuery query(database);
    if (!query.prepare(result, QStringLiteral("SELECT COURSE_USER_NUM, MAX(COURSE_ATTEMPT_NUM) FROM G_COURSE_ATTEMPT "
                                              "GROUP BY COURSE_USER_NUM"))
        || !query.exec(result))
        return false;
    while (query.next())
        latest.insert(query.valueIntAt(0), query.valueIntAt(1));
    return true;
}

// Writes both columns from each task, even if just one of them changed, so the caller must have
// attemptResult and testSubmitted right beforehand. A task whose numbers match no row changes
// nothing and is not an error.
bool updateAttemptResult(TTaskResult &result, const QSqlDatabase &database, const QList<GradingTask> &tasks)
{
    return execForEachTask(
        result, database,
        QStringLiteral("UPDATE G_COURSE_ATTEMPT SET ATTEMPT_RESULT = :ATTEMPT_RESULT, "
                       "TEST_SUBMITTED = :TEST_SUBMITTED WHERE COURSE_USER_NUM = "
                       ":COURSE_USER_NUM AND COURSE_ATTEMPT_NUM = :COURSE_ATTEMPT_NUM"),
        tasks,
        [](TSqlQuery &query, const GradingTask &task) {
            query.bindInt(QStringLiteral(":COURSE_USER_NUM"), task.courseUserNum);
            query.bindInt(QStringLiteral(":COURSE_ATTEMPT_NUM"), task.courseAttemptNum);
            query.bindInt(QStringLiteral(":ATTEMPT_RESULT"), task.attemptResult);
            query.bindDateTime(QStringLiteral(":TEST_SUBMITTED"), task.testSubmitted);
        },
        "commit insert/update on attempt result");
}

// Leaves the earlier gradings in place and adds a row with the next number: after gradings 1 and 2
// the new one is 3, which the list then takes as current. The attempt needs a grading row already,
// because MAX over no rows is NULL and so is NULL + 1. Tasks from getGradingTaskList have one.
bool updateGradingStatus(TTaskResult &result, const QSqlDatabase &database, int gradingUserNum,
                         const QList<GradingTask> &tasks)
{
    return execForEachTask(
        result, database,
        QStringLiteral("INSERT INTO G_COURSE_ATTEMPT_GRADING (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, "
                       "GRADING_NUM, GRADING_USER_NUM, GRADING_TIME, GRADING_STATUS) VALUES "
                       "(:COURSE_USER_NUM, :COURSE_ATTEMPT_NUM, (SELECT MAX(GRADING_NUM) + 1 FROM "
                       "G_COURSE_ATTEMPT_GRADING WHERE COURSE_USER_NUM = :COURSE_USER_NUM AND "
                       "COURSE_ATTEMPT_NUM = :COURSE_ATTEMPT_NUM), :GRADING_USER_NUM, :GRADING_TIME, "
                       ":GRADING_STATUS)"),
        tasks,
        [gradingUserNum](TSqlQuery &query, const GradingTask &task) {
            // This name and the next each stand twice more in the subquery for the next number;
            // one binding serves all the places.
            query.bindInt(QStringLiteral(":COURSE_USER_NUM"), task.courseUserNum);
            query.bindInt(QStringLiteral(":COURSE_ATTEMPT_NUM"), task.courseAttemptNum);
            // Grader and time come from this call, not from the task. The tasks are const, so the
            // caller's copies keep their old grader and time until the list is read again.
            query.bindInt(QStringLiteral(":GRADING_USER_NUM"), gradingUserNum);
            query.bindDateTime(QStringLiteral(":GRADING_TIME"), QDateTime::currentDateTime());
            query.bindInt(QStringLiteral(":GRADING_STATUS"), task.gradingStatus);
        },
        "commit insert/update on grading status");
}

} // namespace TCourseGrading
