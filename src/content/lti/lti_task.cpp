/*
 * Ties a task's fields to its row in G_LTI_TASK and answers what the task opens and whether it has
 * results. setAttachment and taskType are two sides of one rule: the kind is not stored but
 * derived from which of the five numbers is above 0. hasResults relies on that kind to decide
 * whether the database needs asking at all.
 */
#include "content/lti/lti_task.h"

#include "core/task_result.h"
#include "database/sql/sql_query.h"

// With deleted set, the key is the one value bound; otherwise the other columns follow it.
void TLtiTask::bindValues(TSqlQuery &query, bool deleted) const
{
    query.bindString(QStringLiteral(":LTI_RESOURCE_LINK_ID"), ltiResourceLinkId);
    if (deleted)
        return;
    query.bindString(QStringLiteral(":LTI_RESOURCE_LINK_TITLE"), ltiResourceLinkTitle);
    query.bindString(QStringLiteral(":LTI_CONTEXT_TITLE"), ltiContextTitle);
    query.bindInt(QStringLiteral(":COURSE_NUM"), courseNum, TSqlQuery::nmEmptyIsNull);
    query.bindInt(QStringLiteral(":TEST_NUM"), testNum, TSqlQuery::nmEmptyIsNull);
    query.bindInt(QStringLiteral(":LEVEL_DEF_NUM"), levelDefNum, TSqlQuery::nmEmptyIsNull);
    query.bindInt(QStringLiteral(":TOPIC_NUM"), topicNum, TSqlQuery::nmEmptyIsNull);
    query.bindInt(QStringLiteral(":LESSON_NUM"), lessonNum, TSqlQuery::nmEmptyIsNull);
    query.bindInt(QStringLiteral(":ATTACHED_BY_USER_NUM"), attachedByUserNum, TSqlQuery::nmEmptyIsNull);
    query.bindDateTime(QStringLiteral(":ATTACHED_AT"), attachedAt);
    query.bindBool(QStringLiteral(":HIDDEN"), hidden);
    query.bindInt(QStringLiteral(":RESULT_ATTEMPT_TYPE"), resultAttemptType);
}

QString TLtiTask::keyString() const
{
    return ltiResourceLinkId;
}

QString TLtiTask::tableName() const
{
    return QStringLiteral("G_LTI_TASK");
}

bool TLtiTask::hasResults(TTaskResult &result, const QSqlDatabase &database, bool &hasResults) const
{
    // Set before any return, so the caller finds a definite no even when the check fails.
    hasResults = false;
    const int kind = taskType();
    if (kind != ttCourse && kind != ttTest)
        return true;
    TSqlQuery query(database);
    // The query yields a single constant row at most, so the presence of a row is the whole
    // answer.
    if (!query.prepare(result, QStringLiteral("select first 1 1 from G_LTI_RESULT lr "
                                              "where lr.lti_resource_link_id = :LTI_RESOURCE_LINK_ID")))
        return false;
    query.bindString(QStringLiteral(":LTI_RESOURCE_LINK_ID"), ltiResourceLinkId);
    if (!query.exec(result))
        return false;
    // next() is false both for no row and for a failed fetch, which is why the error is asked for
    // separately.
    hasResults = query.next();
    if (query.hasError()) {
        // An unreadable answer must not pass for "no results": the task could be reattached.
        hasResults = false;
        result.setDatabaseError(query.lastError().text(), query.lastQuery(), 0);
        return false;
    }
    return true;
}

void TLtiTask::setAttachment(int kind, int number)
{
    if (kind < ttNone || kind > ttLesson)
        return;
    // Writing all five at once keeps at most one set: kind ttTest with number 12 leaves testNum 12
    // and the rest 0. ttNone matches no line and so clears them all.
    courseNum = kind == ttCourse ? number : 0;
    testNum = kind == ttTest ? number : 0;
    levelDefNum = kind == ttLevel ? number : 0;
    topicNum = kind == ttTopic ? number : 0;
    lessonNum = kind == ttLesson ? number : 0;
}

int TLtiTask::taskType() const
{
    // Should several numbers be set directly on the fields, the first in this order decides. A
    // number of 0 or below counts as not attached.
    if (courseNum > 0)
        return ttCourse;
    if (testNum > 0)
        return ttTest;
    if (levelDefNum > 0)
        return ttLevel;
    if (topicNum > 0)
        return ttTopic;
    if (lessonNum > 0)
        return ttLesson;
    return ttNone;
}
