/*
 * Holds the out-of-line constructor and destructors of the task base classes.
 */
#include "core/async_task.h"

TTask::~TTask() = default;

TAsyncTask::TAsyncTask(QObject *parent)
    : QObject(parent)
{
}

TAsyncTask::~TAsyncTask() = default;
