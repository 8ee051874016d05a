// What the runners and the sign-in store about one user as it goes: the level last
// practised per syllabus and topic, the time of the first result, the welcome page, the
// agreements accepted, and the clearing of results from the users page.

#include "content/users/user.h"

#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/records/record_list_undo.h"
#include "database/sql/sql_transaction.h"

#include <QtCore/QLoggingCategory>

#include <algorithm>

// The category has the same name as the one in the user list code, so one logging rule switches
// both.
Q_LOGGING_CATEGORY(lcUserProgress, "kd.content.user_list")

namespace {

// Orders by syllabus first and topic second, so (2, 9) stands before (3, 1). Each search in the
// progress list has to use this same order, since a binary search fails on a list sorted in
// another way.
bool pairBefore(const TUser::TProgressEntry &entry, std::pair<int, int> key)
{
    return std::pair(entry.syllabusNum, entry.topicNum) < key;
}

// Sets the level of the syllabus and topic in the list sorted by them, adding the entry
// in its place when there is none.
void setProgressEntry(QList<TUser::TProgressEntry> &progress, int syllabusNum, int topicNum, int levelDefNum)
{
    // Finds the first entry not before the key, which is either the entry itself or the place to
    // insert it. With (1, 4) and (2, 1) in the list, the key (1, 7) gives the position of (2, 1),
    // and inserting there keeps the list sorted.
    const auto at = std::lower_bound(progress.begin(), progress.end(), std::pair(syllabusNum, topicNum), pairBefore);
    if (at != progress.end() && at->syllabusNum == syllabusNum && at->topicNum == topicNum)
        at->levelDefNum = levelDefNum;
    else
        progress.insert(at, TUser::TProgressEntry{syllabusNum, topicNum, levelDefNum});
}

// The user's rows of G_LTI_RESULT for the resource links whose task matches the condition.
QString ltiResultDelete(const char *taskCondition)
{
    // The condition becomes part of the statement and may hold a placeholder of its own, which
    // runForUser binds as the extra value. In it T stands for G_LTI_TASK.
    return QStringLiteral("DELETE FROM G_LTI_RESULT WHERE USER_NUM = :USER_NUM AND LTI_RESOURCE_LINK_ID IN "
                          "(SELECT T.LTI_RESOURCE_LINK_ID FROM G_LTI_TASK T WHERE %1)")
        .arg(QLatin1String(taskCondition));
}

// Runs the statements in turn, each with the user and the extra value bound, and stops at
// the first failure.
bool runForUser(TTaskResult &result, const QSqlDatabase &database, const QStringList &statements, int userNum,
                const QString &extraName = QString(), int extraValue = 0)
{
    TSqlQuery query(database);
    for (const QString &sql : statements) {
        if (!query.prepare(result, sql))
            return false;
        query.bindInt(QStringLiteral(":USER_NUM"), userNum);
        // The extra value is bound in each statement of the list, so when a name is given all of
        // them must contain that placeholder.
        if (!extraName.isEmpty())
            query.bindInt(extraName, extraValue);
        if (!query.exec(result))
            return false;
    }
    return true;
}

} // namespace

bool TUser::progressLoad(TTaskResult &result, const QSqlDatabase &database)
{
    mProgress.clear();
    // A user without a number yet has no stored rows, so empty progress is its correct state and
    // not a failure.
    if (userNum < 1)
        return true;
    TSqlQuery query(database);
    if (!query.exec(result, QStringLiteral("SELECT * FROM G_PROGRESS WHERE USER_NUM = ") + QString::number(userNum)))
        return false;
    const QSqlRecord columns = query.record();
    const int syllabusColumn = columns.indexOf(QStringLiteral("SYLLABUS_NUM"));
    const int topicColumn = columns.indexOf(QStringLiteral("TOPIC_NUM"));
    const int levelColumn = columns.indexOf(QStringLiteral("LEVEL_DEF_NUM"));
    // The statement selects all columns, so their positions are looked up by name. indexOf gives
    // -1 for a missing one, and this stops the load before such a position is used.
    if (syllabusColumn < 0 || topicColumn < 0 || levelColumn < 0) {
        result.setDatabaseError(QStringLiteral("progressLoad: G_PROGRESS lacks a column"), query.lastQuery(), 0);
        return false;
    }
    while (query.next()) {
        // The query asks for no order, so each row is put in its sorted place, which the later
        // binary searches rely on.
        setProgressEntry(mProgress, query.valueIntAt(syllabusColumn), query.valueIntAt(topicColumn),
                         query.valueIntAt(levelColumn));
    }
    // A failed fetch also ends the loop. The entries read up to then stay in the list although the
    // load reports failure.
    if (query.hasError()) {
        result.setDatabaseError(query.lastError().text(), query.lastQuery(), 0);
        return false;
    }
    return true;
}

// Changes the list in memory first, then registers the way back, and writes the row last with the
// caller's query. For a user without a number it does nothing and reports success.
bool TUser::progressUpdate(TTaskResult &result, TSqlQuery &query, int syllabusNum, int topicNum, int levelDefNum)
{
    if (userNum < 1)
        return true;
    // Has to be taken before the entry is overwritten, because the undo action below puts it back.
    // The value 0 stands for no entry.
    const int before = progressLevel(syllabusNum, topicNum);
    setProgressEntry(mProgress, syllabusNum, topicNum, levelDefNum);
    // Rolled back, the user's last level of the topic is the stored one again.
    TRecordListUndo::addUndoAction(query, [this, life = mLife.weak(), syllabusNum, topicNum, before] {
        // The action may run after this user object is gone. The weak reference tells that, and no
        // member may be touched before it has been checked.
        if (life.expired())
            return;
        // If the level went from 4 to 6, a rollback sets 4 again. If there was no entry, the new
        // one is removed, so that progressLevel returns 0 as before.
        if (before != 0) {
            setProgressEntry(mProgress, syllabusNum, topicNum, before);
            return;
        }
        // The place is searched again, as other entries may have been added or removed since the
        // update and a position kept from then would no longer hold.
        const auto at = std::lower_bound(mProgress.begin(), mProgress.end(), std::pair(syllabusNum, topicNum), pairBefore);
        if (at != mProgress.end() && at->syllabusNum == syllabusNum && at->topicNum == topicNum)
            mProgress.erase(at);
    });

    // The undo action is already registered here, so a failure of the write is covered by a
    // rollback as well.
    if (!query.prepareInsert(result, QStringLiteral("G_PROGRESS"), TSqlQuery::uoiUpdateOrInsert))
        return false;
    query.bindInt(QStringLiteral(":USER_NUM"), userNum);
    query.bindInt(QStringLiteral(":TOPIC_NUM"), topicNum);
    query.bindInt(QStringLiteral(":SYLLABUS_NUM"), syllabusNum);
    query.bindInt(QStringLiteral(":LEVEL_DEF_NUM"), levelDefNum);
    return query.exec(result);
}

int TUser::progressLevel(int syllabusNum, int topicNum) const
{
    const auto key = std::pair(syllabusNum, topicNum);
    const auto at = std::lower_bound(mProgress.cbegin(), mProgress.cend(), key, pairBefore);
    if (at != mProgress.cend() && at->syllabusNum == syllabusNum && at->topicNum == topicNum)
        return at->levelDefNum;
    // A pair without an entry gives 0, which progressUpdate reads as nothing to restore.
    return 0;
}

bool TUser::updateFirstResultTime(TTaskResult &result, TSqlQuery &query, const QDateTime &time)
{
    // Only the first result is recorded. Once a time is set, later calls return true without
    // running a statement.
    if (!firstResultTime.isNull() || userNum < 1)
        return true;
    qCDebug(lcUserProgress) << "updateFirstResultTime: updating";
    // Set before the write, so further results in the same transaction already find a time and
    // leave the row alone.
    firstResultTime = time;
    // Rolled back, the user has no first result again, so the next write records it.
    TRecordListUndo::addUndoAction(query, [this, life = mLife.weak()] {
        // The field was null before, as the test at the start requires, so a null time is the
        // right state to return to.
        if (!life.expired())
            firstResultTime = QDateTime();
    });
    if (!query.prepare(result, QStringLiteral("UPDATE G_USER SET FIRST_RESULT_TIME = :FIRST_RESULT_TIME "
                                              "WHERE USER_NUM = :USER_NUM")))
        return false;
    query.bindDateTime(QStringLiteral(":FIRST_RESULT_TIME"), time);
    query.bindInt(QStringLiteral(":USER_NUM"), userNum);
    return query.exec(result);
}

// Changes only the stored row. A user already loaded keeps its showFirstLoginScreen until it is
// read again.
bool TUser::updateUserShowFirstLogin(TTaskResult &result, int userNum, bool show, const QSqlDatabase &database)
{
    TSqlQuery query(database);
    if (!query.prepare(result, QStringLiteral("UPDATE G_USER SET SHOW_FIRST_LOGIN_SCREEN = :FIRST_LOGIN "
                                              "WHERE USER_NUM = :USER_NUM")))
        return false;
    query.bindBool(QStringLiteral(":FIRST_LOGIN"), show);
    query.bindInt(QStringLiteral(":USER_NUM"), userNum);
    return query.exec(result);
}

bool TUser::acceptLicense(TTaskResult &result, int userNum, const QSqlDatabase &database)
{
    // Clearing the flag and recording the agreement belong together: both take effect with the
    // commit at the end, which each failing step returns before.
    TSqlTransaction transaction(database);
    // Taken once, so that the user's row and the agreement row carry the same time, in UTC.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    TSqlQuery query(database);
    if (!query.prepare(result, QStringLiteral("UPDATE G_USER SET SHOW_LICENSE = 0, LICENSE_TIMESTAMP = "
                                              ":LICENSE_TIMESTAMP WHERE USER_NUM = :USER_NUM")))
        return false;
    query.bindDateTime(QStringLiteral(":LICENSE_TIMESTAMP"), now);
    query.bindInt(QStringLiteral(":USER_NUM"), userNum);
    // Agreement number 0 is the license; acceptPrivacyPolicy uses 1. The numbers are stored in
    // G_USER_AGREEMENT, so they must not change for existing data.
    if (!query.exec(result) || !recordAgreement(result, userNum, 0, now, database))
        return false;
    return transaction.commit(result);
}

bool TUser::acceptPrivacyPolicy(TTaskResult &result, int userNum, const QSqlDatabase &database)
{
    // Works as acceptLicense does, but the user's row gets no time of its own here: the time of
    // acceptance is only in the agreement row.
    TSqlTransaction transaction(database);
    TSqlQuery query(database);
    if (!query.prepare(result, QStringLiteral("UPDATE G_USER SET SHOW_PRIVACY_POLICY = 0 WHERE USER_NUM = :USER_NUM")))
        return false;
    query.bindInt(QStringLiteral(":USER_NUM"), userNum);
    if (!query.exec(result) || !recordAgreement(result, userNum, 1, QDateTime::currentDateTimeUtc(), database))
        return false;
    return transaction.commit(result);
}

// Adds a row and leaves earlier ones alone. It opens no transaction and does not commit, so both
// callers can join it with their change to the user's row.
bool TUser::recordAgreement(TTaskResult &result, int userNum, int agreementNum, const QDateTime &time,
                            const QSqlDatabase &database)
{
    TSqlQuery query(database);
    if (!query.prepare(result, QStringLiteral("INSERT INTO G_USER_AGREEMENT (USER_NUM, AGREEMENT_NUM, ACCEPTANCE_DATE) "
                                              "VALUES (:USER_NUM, :AGREEMENT_NUM, :ACCEPTANCE_DATE)")))
        return false;
    query.bindInt(QStringLiteral(":USER_NUM"), userNum);
    query.bindInt(QStringLiteral(":AGREEMENT_NUM"), agreementNum);
    query.bindDateTime(QStringLiteral(":ACCEPTANCE_DATE"), time);
    return query.exec(result);
}

bool TUser::clearUserPracResults(TTaskResult &result, int userNum, const QSqlDatabase &database)
{
    return runForUser(result, database, {QStringLiteral("DELETE FROM G_STATS WHERE USER_NUM = :USER_NUM")}, userNum);
}

bool TUser::clearUserCourseResults(TTaskResult &result, int userNum, const QSqlDatabase &database)
{
    // Both the course rows and the matching LTI results go, for all courses of the user. A row
    // that names a test as well as a course counts as a course row and is removed here.
    return runForUser(result, database,
                      {QStringLiteral("DELETE FROM G_COURSE_USER WHERE USER_NUM = :USER_NUM AND COURSE_NUM IS NOT NULL"),
                       ltiResultDelete("T.COURSE_NUM IS NOT NULL")},
                      userNum);
}

bool TUser::clearUserSingleCourseResults(TTaskResult &result, int userNum, int courseNum,
                                         const QSqlDatabase &database)
{
    // The course number is bound in both statements, since each has the :COURSE_NUM placeholder.
    return runForUser(result, database,
                      {QStringLiteral("DELETE FROM G_COURSE_USER WHERE USER_NUM = :USER_NUM AND COURSE_NUM = :COURSE_NUM"),
                       ltiResultDelete("T.COURSE_NUM = :COURSE_NUM")},
                      userNum, QStringLiteral(":COURSE_NUM"), courseNum);
}

bool TUser::clearUserTestResults(TTaskResult &result, int userNum, const QSqlDatabase &database)
{
    // Only rows without a course are tests in their own right. A row with course 3 and test 8
    // stays here and is removed by clearUserCourseResults instead.
    return runForUser(result, database,
                      {QStringLiteral("DELETE FROM G_COURSE_USER WHERE USER_NUM = :USER_NUM AND TEST_NUM IS NOT NULL "
                                      "AND COURSE_NUM IS NULL"),
                       ltiResultDelete("T.TEST_NUM IS NOT NULL")},
                      userNum);
}

bool TUser::clearUserSingleTestResults(TTaskResult &result, int userNum, int testNum, const QSqlDatabase &database)
{
    // Draws the same line between tests and courses as clearUserTestResults: results of this test
    // that belong to a course are kept in G_COURSE_USER.
    return runForUser(result, database,
                      {QStringLiteral("DELETE FROM G_COURSE_USER WHERE USER_NUM = :USER_NUM AND COURSE_NUM IS NULL "
                                      "AND TEST_NUM = :TEST_NUM"),
                       ltiResultDelete("T.TEST_NUM = :TEST_NUM")},
                      userNum, QStringLiteral(":TEST_NUM"), testNum);
}
