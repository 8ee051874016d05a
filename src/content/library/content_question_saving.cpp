// Writing the question library back in one transaction, and what the editors ask before
// they allow a change: whether a question has results and where it is used.

#include "content/library/content_question_data.h"

#include "core/task_result.h"
#include "database/records/record_change_tracker.h"
#include "database/records/record_list_undo.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"

#include <QtCore/QScopeGuard>

bool TContentQuestionData::saveQuestions(TTaskResult &result, const QSqlDatabase &database)
{
    // Deleted records leave the store with the write and come back when it rolls back:
    // counted once the transaction is over either way.
    const auto counted = qScopeGuard([this] { noteChange(); });
    TSqlTransaction transaction(database);
    TSqlQuery query(database);
    invalidateIndex();
    // The deleted records leave the store with the save; once it is committed their marks
    // no longer count for it.
    QList<QSharedPointer<TDataRecord>> removed;
    for (const TContentQuestionPtr &question : std::as_const(mQuestions)) {
        if (question->deletedFlag())
            removed.append(question);
    }
    // Every write registers how to put memory back when the transaction rolls back, so a
    // failed save leaves the store as it was and a retry writes everything again.
    if (!mQuestions.writeDB(result, query)) {
        result.wrapError(tr("We couldn't save question details."));
        return false;
    }
    for (auto it = mUserOverrides.begin(); it != mUserOverrides.end();) {
        const TContentQuestionUserOverridePtr userOverride = it.value();
        // The override of a held-back question would store its row (an update or insert).
        if (mHeldBack.contains(it.key())) {
            ++it;
            continue;
        }
        const bool deleted = userOverride->deletedFlag();
        if (!userOverride->writeDB(result, query)) {
            result.wrapError(tr("We couldn't save question details."));
            return false;
        }
        if (!deleted) {
            ++it;
            continue;
        }
        const int number = it.key();
        removed.append(userOverride);
        it = mUserOverrides.erase(it);
        TRecordListUndo::addUndoAction(query, [life = mUndoLife.weak(), map = &mUserOverrides, number, userOverride] {
            if (!life.expired())
                map->insert(number, userOverride);
        });
    }
    if (!transaction.commit(result)) {
        result.wrapError(tr("We couldn't commit question details."));
        return false;
    }
    // Every record is written: nothing is left to look at.
    mChanges->restart();
    for (const QSharedPointer<TDataRecord> &record : std::as_const(removed))
        mChanges->untrack(*record);
    mQuestions.sortByName();
    return true;
}

bool TContentQuestionData::isModified() const
{
    if (!mChanges->isComplete()) {
        // A record the tracking does not reach was marked (of another store, or one put into
        // the library without its tracking): every record is looked at and tracked again.
        mChanges->restart();
        for (const TContentQuestionPtr &question : std::as_const(mQuestions)) {
            if (!question->heldBack)
                mChanges->track(*question);
        }
        for (auto it = mUserOverrides.cbegin(); it != mUserOverrides.cend(); ++it) {
            if (it.value() && !mHeldBack.contains(it.key()))
                mChanges->track(*it.value());
        }
    }
    return mChanges->anyQueuedModified();
}

bool TContentQuestionData::getHasResults(TTaskResult &result, const QSqlDatabase &database, int appNum, int questionNum)
{
    QHash<int, TContentQuestion *> loaded;
    for (const TContentQuestionPtr &question : std::as_const(mQuestions)) {
        if (questionNum != 0 && question->questionNum != questionNum)
            continue;
        question->hasResults = false;
        question->hasPracticeResults = false;
        question->usedByCourses = false;
        question->usedByLevels = false;
        loaded.insert(question->questionNum, question.data());
    }
    QString condition;
    if (questionNum >= 1)
        condition = QStringLiteral(" where cq.question_num = %1").arg(questionNum);
    else if (appNum == 0 || appNum == 3 || appNum == 4)
        condition = QStringLiteral(" where 1 = 1");
    else
        condition = QStringLiteral(" where (cq.APP_NUM = %1)").arg(appNum);
    const QString sql = QStringLiteral("\n\t\t-- hasResults\n\t\tselect cq.question_num, 1\n\t\tfrom C_CONTENT_QUESTION cq\n\t\t%1"
                                       "\n\t\tand cq.question_num in (select question_num from G_COURSE_RESULT_QUESTION crq)"
                                       "\n\n\t\tUNION\n\n\t\t-- hasPracticeResults\n\t\tselect cq.question_num, 2\n\t\tfrom "
                                       "C_CONTENT_QUESTION cq\n\t\t%1\n\t\tand cq.question_num in (select question_num "
                                       "from G_STATS_QUESTION sq)\n\n\t\tUNION\n\n\t\t-- usedByCourses or tests\n\t\tselect "
                                       "cq.question_num, 3\n\t\tfrom C_CONTENT_QUESTION cq\n\t\t%1\n\t\tand cq.question_num "
                                       "in (select question_num from G_COURSE_ENTRY_QUESTION ceq)\n\n\t\tUNION\n\n\t\t-- "
                                       "usedByLevels\n\t\tselect cq.question_num, 4\n\t\tfrom C_CONTENT_QUESTION cq\n\t\t%1"
                                       "\n\t\tand cq.question_num in (select question_num from L_CONTENT_QUESTION lcq)"
                                       "\n\n\t\torder by 1")
                              .arg(condition);
    TSqlQuery query(database);
    if (!query.exec(result, sql))
        return false;
    while (query.next()) {
        TContentQuestion *question = loaded.value(query.valueIntAt(0));
        if (!question)
            continue;
        switch (query.valueIntAt(1)) {
        case 1:
            question->hasResults = true;
            break;
        case 2:
            question->hasPracticeResults = true;
            break;
        case 3:
            question->usedByCourses = true;
            break;
        case 4:
            question->usedByLevels = true;
            break;
        default:
            break;
        }
    }
    if (query.hasError()) {
        result.setDatabaseError(query.lastError().text(), sql, 0);
        return false;
    }
    return true;
}

bool TContentQuestionData::getSingleUsage(TTaskResult &result, const QSqlDatabase &database, TQuestionUsage &usage)
{
    usage.levels.clear();
    usage.tests.clear();
    usage.courses.clear();
    const QString where = QStringLiteral(" where cq.question_num = %1").arg(usage.questionNum);
    // Lesson collections (course type 2) are never listed.
    const QString entriesSql =
        QStringLiteral("select cq.course_num, cq.entry_num, c.course_type, ce.entry_title, ced.plays from "
                       "G_COURSE_ENTRY_QUESTION cq join G_COURSE c on c.course_num = cq.course_num join G_COURSE_ENTRY "
                       "ce on ce.course_num = cq.course_num and ce.entry_num = cq.entry_num join G_COURSE_ENTRY_DRILL ced "
                       "on ced.course_num = cq.course_num and ced.entry_num = cq.entry_num")
        + where + QStringLiteral(" and c.course_type <> %1").arg(2) + QStringLiteral(" order by cq.course_num, cq.entry_num");
    TSqlQuery query(database);
    if (!query.exec(result, entriesSql))
        return false;
    while (query.next()) {
        TCourseEntryUsage entry;
        entry.courseNum = query.valueIntAt(0);
        entry.entryNum = query.valueIntAt(1);
        entry.entryTitle = QString::fromUtf8(query.valueByteArrayAt(3));
        entry.plays = query.valueIntAt(4);
        (query.valueIntAt(2) != 0 ? usage.tests : usage.courses).append(entry);
    }
    if (query.hasError()) {
        result.setDatabaseError(query.lastError().text(), entriesSql, 0);
        return false;
    }
    const QString levelsSql = QStringLiteral("select distinct cq.level_def_num from L_CONTENT_QUESTION cq") + where;
    if (!query.exec(result, levelsSql))
        return false;
    while (query.next()) {
        TLevelUsage level;
        level.levelDefNum = query.valueIntAt(0);
        usage.levels.append(level);
    }
    if (query.hasError()) {
        result.setDatabaseError(query.lastError().text(), levelsSql, 0);
        return false;
    }
    return true;
}
