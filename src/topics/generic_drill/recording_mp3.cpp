/*
 * Encodes a recorded PCM sound to MP3 on a thread-pool worker while the calling thread keeps
 * processing events. The recording and the buffer are opened first, so a failure there returns
 * before the progress display or the worker exists. The worker reports through its own result
 * object, which is copied to the caller's once the wait is over.
 */
#include "topics/generic_drill/recording_mp3.h"

#include "core/task_result.h"
#include "sound/media/pcm_source.h"
#include "widget/progress/long_running_task.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QFutureWatcher>
#include <QtCore/QThreadPool>

bool convertRecordingToMp3(TTaskResult &result, TMediaSource *recording, QBuffer &output, QWidget *progressParent)
{
    result.clear();
    // The cast also gives null for a null recording, so both cases end in the same error.
    auto *source = qobject_cast<TPcmSource *>(recording);
    if (!source) {
        result.setError(QCoreApplication::translate("TGenericDrillForm", "Could not get recording"),
                        TErrorTypeNS::etGeneralError);
        return false;
    }
    if (!source->open(&result))
        return false;
    if (!output.isOpen() && !output.open(QIODevice::WriteOnly)) {
        result.setError(output.errorString(), TErrorTypeNS::etGeneralError);
        return false;
    }

    TLongRunningTask task(progressParent,
                          QCoreApplication::translate("TGenericDrillForm", "Converting recording"), true, 0);
    QObject::connect(source, &TMediaSource::encodingProgress, &task, &TLongRunningTask::setProgressPercent,
                     Qt::QueuedConnection);
    TTaskResult encodeResult;
    // The lambda refers to locals of this function and to the caller's buffer, so the function
    // must not return before the worker has finished.
    QFuture<bool> future = QtConcurrent::run(QThreadPool::globalInstance(), [source, &output, &encodeResult] {
        return source->encodeMp3(&output, &encodeResult, false);
    });
    // The watcher's report wakes the wait below once the worker has finished.
    QFutureWatcher<bool> watcher;
    watcher.setFuture(future);
    // WaitForMoreEvents sleeps until an event arrives, so the loop does not spin.
    while (!future.isFinished())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    QObject::disconnect(source, &TMediaSource::encodingProgress, &task, &TLongRunningTask::setProgressPercent);
    result = encodeResult;
    return future.result();
}
