/*
 * Copies chosen entries of the page to the end of another course. The entries held in memory are
 * cloned, numbered on from the target's entries as read from the database, and written in one
 * transaction. Only after the commit are the target's entry count updated and courseEntriesChanged
 * emitted; each failure before that shows a message and returns false.
 */
#include "forms/admin/pages/course_entries_page.h"

#include "application/session/app_session.h"
#include "content/course/records/course.h"
#include "content/course/records/course_list.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"

#include <QtCore/QLoggingCategory>

#include <algorithm>

namespace {

Q_LOGGING_CATEGORY(lcCourseEntriesCopy, "kd.admin.course_entries_page_copy")

} // namespace

bool TCourseEntriesPage::copyEntriesToTask(int targetNum, QList<int> entryNums)
{
    // Sorting makes the copies follow the order of their sources, whatever order the caller gave:
    // for {4, 2} and a target with 5 entries, entry 2 becomes 6 and entry 4 becomes 7.
    std::sort(entryNums.begin(), entryNums.end());
    qCDebug(lcCourseEntriesCopy) << "copyEntriesToTask: targetNum" << targetNum << "entryNums" << entryNums;
    auto *session = qobject_cast<TAppSession *>(appSession());
    const QSharedPointer<TCourseList> courses = session ? session->courses() : QSharedPointer<TCourseList>();
    const TCoursePtr target = courses ? courses->findCourse(targetNum) : TCoursePtr();
    // A missing session ends here too, because courses and target are then null; that is why
    // session is used unchecked below.
    if (!target) {
        error(tr("Unable to find task to copy to."));
        return false;
    }
    TTaskResult result;
    TCourseEntryList targetEntries;
    {
        TSqlQuery query(session->database());
        if (!targetEntries.readDB(result, query, targetNum, true)) {
            errorResult(tr("Unable to read task entries."), result);
            return false;
        }
    }
    // The copies follow the destination's last entry, so that its numbers stay dense.
    int nextNum = int(targetEntries.size()) + 1;
    for (const int entryNum : std::as_const(entryNums)) {
        // Numbers outside 1 to the entry count are skipped before nextNum is raised, so they leave
        // no gap.
        if (entryNum < 1 || entryNum > mEntries.size())
            continue;
        auto copy = TCourseEntryPtr::create(*mEntries.at(entryNum - 1));
        copy->setKey(targetNum, nextNum++);
        targetEntries.append(copy);
    }
    TSqlTransaction transaction(session->database());
    TSqlQuery query(session->database());
    for (const TCourseEntryPtr &entry : std::as_const(targetEntries)) {
        if (entry->modified() && !entry->writeDB(result, query)) {
            errorResult(tr("Unable to write task entries."), result);
            return false;
        }
    }
    if (!transaction.commit(result)) {
        errorResult(tr("Unable to commit task entries."), result);
        return false;
    }
    target->initialEntryCount = int(targetEntries.size());
    Q_EMIT session->courseEntriesChanged(targetNum);
    return true;
}
