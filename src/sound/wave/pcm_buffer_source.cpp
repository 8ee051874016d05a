/*
 * Reads one channel of a PCM source in a private thread and sends it on as equal blocks with
 * rising start indices. The object lives in that thread, so startBuffering() only queues the run
 * and returns. The run looks at the running flag before it sends a block, so the flag must be
 * raised first, and lowering it ends the run early.
 */
#include "sound/wave/pcm_buffer_source.h"

#include "core/task_result.h"
#include "sound/media/audio_logging_p.h"
#include "sound/media/pcm_source.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>

TPCMBufferSource::TPCMBufferSource()
    : mThread(new QThread)
{
    // From here on queued calls to this object are delivered in its own thread.
    moveToThread(mThread);
    // Inherits the creating thread's priority.
    mThread->start();
}

TPCMBufferSource::~TPCMBufferSource()
{
    // A thread cannot wait for itself, so here it is only told to quit.
    if (QThread::currentThread() == mThread) {
        qCDebug(lcWave) << "TPCMBufferSource quit thread";
        mThread->quit();
        // The thread object must outlive its own run: it deletes itself once finished.
        connect(mThread, &QThread::finished, mThread, &QObject::deleteLater);
    } else {
        qCDebug(lcWave) << "TPCMBufferSource quit and wait thread";
        mThread->quit();
        mThread->wait();
        delete mThread;
    }
    mSource = nullptr;
}

void TPCMBufferSource::startBuffering()
{
    QMetaObject::invokeMethod(this, &TPCMBufferSource::doBuffering, Qt::QueuedConnection);
}

void TPCMBufferSource::doBuffering()
{
    TPcmSource *source = mSource.data();
    if (!source)
        return;
    TTaskResult result;
    if (source->open(&result) && source->applyPlayRange(&result) && source->seek(&result)) {
        Q_EMIT bufferingStarted(int(source->sampleRate()), mBlockSize, 0);
        QCoreApplication::processEvents();
        // Channels count from 0: asking for channel 2 of a stereo source reads channel 1.
        if (mChannel > int(source->channels()) - 1)
            mChannel = int(source->channels()) - 1;
        int64_t startIndex = 0;
        for (;;) {
            TWaveMono block(mBlockSize, 0.0f);
            for (int i = 0; i < mBlockSize; ++i) {
                if (!source->read(&result))
                    break;
                block[i] = source->frame().value(mChannel);
            }
            if (!result.isOk() || !mRunning)
                break;
            Q_EMIT bufferOut(block, startIndex);
            QCoreApplication::processEvents();
            startIndex += block.size();
        }
        Q_EMIT bufferingFinished();
    }
    // Reaching the end of the data is the normal way to finish, not an error.
    if (result.errorType() == TErrorTypeNS::etEndOfData)
        result.clear();
    mDone = true;
}
