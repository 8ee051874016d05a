#include "core/async_task.h"

TAsyncTask::TAsyncTask(QObject *parent)
    : QObject(parent)
{
}

TAsyncTask::~TAsyncTask() = default;
