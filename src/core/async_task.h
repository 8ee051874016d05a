#pragma once

#include "core/task_result.h"

#include <QtCore/QObject>

// What every runner offers its holder: the outcome of its last operation and a way to
// re-translate what it shows.
class TTask
{
public:
    virtual ~TTask();

    // After a change of the user-interface language: re-applies the translated texts of
    // what the task shows. A task that shows nothing of its own has nothing to do.
    virtual void languageChanged() {}

    // The outcome of the task's last operation; an operation that fails leaves its reason
    // here and returns false.
    TTaskResult taskResult;
};

// The interface id is the class name, so qt_metacast("TTask") answers the task part too.
Q_DECLARE_INTERFACE(TTask, "TTask")

// A piece of work that runs on from the event loop after the call that starts it: it keeps
// the outcome of its run and says when it is over. qobject_cast<TTask *> reaches the task
// part from a QObject pointer.
class TAsyncTask : public QObject, public TTask
{
    Q_OBJECT
    Q_INTERFACES(TTask)

public:
    explicit TAsyncTask(QObject *parent = nullptr);
    ~TAsyncTask() override;

Q_SIGNALS:
    // The work is over, whatever its outcome; taskResult tells how it went.
    void taskFinished();
};
