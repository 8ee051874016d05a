#pragma once

#include "core/task_result.h"

#include <QtCore/QObject>

// A piece of work that runs on from the event loop after the call that starts it: it keeps
// the outcome of its run and says when it is over.
class TAsyncTask : public QObject
{
    Q_OBJECT

public:
    explicit TAsyncTask(QObject *parent = nullptr);
    ~TAsyncTask() override;

    const TTaskResult &result() const { return mResult; }
    // After a change of language: re-applies the translated texts of what the task shows.
    // A task that shows nothing of its own has nothing to do.
    virtual void retranslate() {}

Q_SIGNALS:
    // The work is over, whatever its outcome; result() tells how it went.
    void taskFinished();

protected:
    TTaskResult mResult;
};
