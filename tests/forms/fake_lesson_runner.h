#pragma once

#include "core/async_task.h"
#include "core/task_result.h"

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtSql/QSqlDatabase>

// A lesson runner as the level forms reach it: loadLessons through the meta-object, its
// task result and taskFinished. It keeps the topic and user of every call and fails when
// told to.
class TFakeLessonRunner : public TAsyncTask
{
    Q_OBJECT

public:
    Q_INVOKABLE bool loadLessons(int topicNum, int userNum, const QSqlDatabase &database)
    {
        Q_UNUSED(database);
        calls.append({topicNum, userNum});
        if (!fails)
            return true;
        taskResult.setError(QStringLiteral("Lessons 9 does not have any entries yet."), TErrorTypeNS::etGeneralError);
        return false;
    }

    QList<QPair<int, int>> calls;
    bool fails = false;
};
