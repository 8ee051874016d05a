#pragma once

#include "content/lti/lti_task.h"

#include <QtCore/QList>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

class QSqlDatabase;
class TTaskResult;

// The program's LTI tasks: read after sign-in in LTI sessions and kept for the run. Pages
// that attach items to a task share its record with the list.
class TLtiTaskList : public QList<TLtiTaskPtr>
{
public:
    // The one list of the program, empty until read.
    static QSharedPointer<TLtiTaskList> instance();

    // The resource link titles of the stored tasks, hidden ones too, attached to the same
    // test (a task of kind 2) or course (any other kind) as task; at most limit titles
    // when limit is 1 or more. Empty on failure, with result filled.
    static QStringList findAttachment(TTaskResult &result, const QSqlDatabase &database, const TLtiTask &task,
                                      int limit);

    // The first task with exactly that resource link id (case-sensitive), or null.
    TLtiTaskPtr findByResourceLinkId(const QString &resourceLinkId) const;
    // Replaces the list with the task of resourceLinkId, hidden or not, or with every task
    // that is not hidden when resourceLinkId is empty. On failure the list holds the tasks
    // read before it.
    bool readDB(TTaskResult &result, const QSqlDatabase &database, const QString &resourceLinkId);
};
