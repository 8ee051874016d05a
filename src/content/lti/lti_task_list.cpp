/*
 * Loads LTI tasks from the database into one shared list and looks things up in it. readDB fills
 * the list, joining each task with the user who attached it, and findByResourceLinkId then
 * searches what was loaded. findAttachment does not use the list at all: it queries the table
 * directly, so it also sees tasks that readDB leaves out. Both queries report failure through the
 * TTaskResult.
 */
#include "content/lti/lti_task_list.h"

#include "core/task_result.h"
#include "database/sql/sql_query.h"

#include <QtSql/QSqlRecord>

namespace {

// Last name, ", " and first name when either is set, else the login name.
QString attachedByName(const QString &loginName, const QString &firstName, const QString &lastName)
{
    if (firstName.isEmpty() && lastName.isEmpty())
        return loginName;
    return lastName + QStringLiteral(", ") + firstName;
}

} // namespace

QSharedPointer<TLtiTaskList> TLtiTaskList::instance()
{
    // Created on the first call and shared by all callers, so a later readDB on it changes what
    // each holder sees.
    static const QSharedPointer<TLtiTaskList> list = QSharedPointer<TLtiTaskList>::create();
    return list;
}

QStringList TLtiTaskList::findAttachment(TTaskResult &result, const QSqlDatabase &database, const TLtiTask &task,
                                         int limit)
{
    const bool isTest = task.taskType() == TLtiTask::ttTest;
    // A limit below 1 leaves the clause out, and all matching titles come back.
    const QString first = limit >= 1 ? QStringLiteral("FIRST %1").arg(limit) : QString();
    // Both markers are replaced in one arg call. For a test and limit 3 the text is "select FIRST
    // 3 LTI_RESOURCE_LINK_TITLE from G_LTI_TASK WHERE TEST_NUM = :ID". The column is one of two
    // fixed names, and the number is bound rather than written in.
    const QString sql = QStringLiteral("select %1 LTI_RESOURCE_LINK_TITLE from G_LTI_TASK WHERE %2 = :ID")
                            .arg(first, isTest ? QStringLiteral("TEST_NUM") : QStringLiteral("COURSE_NUM"));
    TSqlQuery query(database);
    if (!query.prepare(result, sql))
        return {};
    query.bindInt(QStringLiteral(":ID"), isTest ? task.testNum : task.courseNum);
    if (!query.exec(result))
        return {};
    QStringList titles;
    while (query.next())
        titles.append(query.valueStringAt(0));
    // The loop also ends on a failed fetch; the titles gathered so far are then dropped, so a
    // partial list is not taken for the full one.
    if (query.hasError()) {
        result.setDatabaseError(query.lastError().text(), sql, 0);
        return {};
    }
    return titles;
}

// Searches from front to back. The pointer returned shares the record with the list, so changes
// made through it show in the list as well.
TLtiTaskPtr TLtiTaskList::findByResourceLinkId(const QString &resourceLinkId) const
{
    for (const TLtiTaskPtr &task : *this) {
        if (task->ltiResourceLinkId == resourceLinkId)
            return task;
    }
    return TLtiTaskPtr();
}

bool TLtiTaskList::readDB(TTaskResult &result, const QSqlDatabase &database, const QString &resourceLinkId)
{
    // Earlier tasks leave the list even if the query then fails. A record that someone else still
    // holds lives on through its shared pointer.
    clear();
    // The left join keeps a task whose attaching user has no row in G_USER; an inner join would
    // lose it.
    QString sql = QStringLiteral("select T.*, U.LOGIN_NAME, U.FIRST_NAME, U.LAST_NAME from G_LTI_TASK T "
                                 "left join G_USER U on T.ATTACHED_BY_USER_NUM = U.USER_NUM");
    // HIDDEN may be NULL in a row, which counts as not hidden. The placeholder exists in the
    // second form alone, hence the same test again before binding.
    sql += resourceLinkId.isEmpty() ? QStringLiteral(" where (T.HIDDEN = 0 or T.HIDDEN is null)")
                                    : QStringLiteral(" where T.LTI_RESOURCE_LINK_ID = :LTI_RESOURCE_LINK_ID");
    TSqlQuery query(database);
    if (!query.prepare(result, sql))
        return false;
    if (!resourceLinkId.isEmpty())
        query.bindString(QStringLiteral(":LTI_RESOURCE_LINK_ID"), resourceLinkId);
    if (!query.exec(result))
        return false;

    // T.* leaves the column order to the table, so positions are looked up by name, once before
    // the loop instead of for each row.
    const QSqlRecord columns = query.record();
    const int linkId = columns.indexOf(QStringLiteral("LTI_RESOURCE_LINK_ID"));
    const int linkTitle = columns.indexOf(QStringLiteral("LTI_RESOURCE_LINK_TITLE"));
    const int contextTitle = columns.indexOf(QStringLiteral("LTI_CONTEXT_TITLE"));
    const int course = columns.indexOf(QStringLiteral("COURSE_NUM"));
    const int test = columns.indexOf(QStringLiteral("TEST_NUM"));
    const int level = columns.indexOf(QStringLiteral("LEVEL_DEF_NUM"));
    const int topic = columns.indexOf(QStringLiteral("TOPIC_NUM"));
    const int lesson = columns.indexOf(QStringLiteral("LESSON_NUM"));
    const int attachedBy = columns.indexOf(QStringLiteral("ATTACHED_BY_USER_NUM"));
    const int attachedAt = columns.indexOf(QStringLiteral("ATTACHED_AT"));
    const int hidden = columns.indexOf(QStringLiteral("HIDDEN"));
    const int attemptType = columns.indexOf(QStringLiteral("RESULT_ATTEMPT_TYPE"));
    const int loginName = columns.indexOf(QStringLiteral("LOGIN_NAME"));
    const int firstName = columns.indexOf(QStringLiteral("FIRST_NAME"));
    const int lastName = columns.indexOf(QStringLiteral("LAST_NAME"));
    while (query.next()) {
        auto task = TLtiTaskPtr::create();
        task->ltiResourceLinkId = query.valueStringAt(linkId);
        task->ltiResourceLinkTitle = query.valueStringAt(linkTitle);
        task->ltiContextTitle = query.valueStringAt(contextTitle);
        task->courseNum = query.valueIntAt(course);
        task->testNum = query.valueIntAt(test);
        task->levelDefNum = query.valueIntAt(level);
        task->topicNum = query.valueIntAt(topic);
        task->lessonNum = query.valueIntAt(lesson);
        task->attachedByUserNum = query.valueIntAt(attachedBy);
        task->attachedAt = query.valueDateTimeAt(attachedAt);
        task->hidden = query.valueBoolAt(hidden);
        task->resultAttemptType = query.valueIntAt(attemptType);
        task->attachedByName = attachedByName(query.valueStringAt(loginName), query.valueStringAt(firstName),
                                              query.valueStringAt(lastName));
        append(task);
    }
    // Rows appended before a failed fetch stay in the list; the false return is what tells the
    // caller that it is incomplete.
    if (query.hasError()) {
        result.setDatabaseError(query.lastError().text(), sql, 0);
        return false;
    }
    return true;
}
