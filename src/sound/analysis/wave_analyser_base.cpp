/*
 * Each stream event is stored or converted and then handed to a virtual step, which runs only
 * while the analyser is enabled. The finish is a meeting of two conditions: the analyser's own
 * work is done, and so is that of the enabled children it waits for. Both setProcessingFinished
 * and onChildProcessingFinished test this under the mutex, so whichever comes last emits the
 * signal. A start resets the flags for the next run.
 */
#include "sound/analysis/wave_analyser_base.h"

#include "sound/analysis/wave_overlap_buffer.h"
#include "sound/media/audio_logging_p.h"

#include <QtCore/QMutexLocker>

void registerAnalyserMetaTypes()
{
    // Queued connections between threads look argument types up by name, so the aliases Float32
    // and Int32 need registering as well.
    registerWaveMetaTypes();
    qRegisterMetaType<float>("Float32");
    qRegisterMetaType<qint32>("Int32");
    qRegisterMetaType<ProcessingFinishedEvent>("ProcessingFinishedEvent");
}

TWaveAnalyserBase::TWaveAnalyserBase(QObject *parent)
    : TWaveBufferSignalling(parent)
{
    registerAnalyserMetaTypes();
    setObjectName(QStringLiteral("TWaveAnalyserBase"));
}

void TWaveAnalyserBase::addChild(TWaveAnalyserBase *child, bool waitFor, bool connectChain)
{
    QMutexLocker lock(&mMutex);
    connect(child, &TWaveAnalyserBase::processingFinished, this, &TWaveAnalyserBase::onChildProcessingFinished);
    mChildren.append(TChildEntry{child, waitFor, false, 0});
    if (connectChain)
        child->connectTo(this);
}

bool TWaveAnalyserBase::allChildrenFinished() const
{
    // Callers may already hold the lock, which is why the mutex is recursive.
    QMutexLocker lock(&mMutex);
    for (const TChildEntry &entry : mChildren) {
        // A child that has been destroyed leaves a null QPointer and no longer holds up the
        // finish.
        if (entry.waitFor && entry.child && entry.child->isEnabled() && !entry.finished)
            return false;
    }
    return true;
}

void TWaveAnalyserBase::resetFinishState()
{
    QMutexLocker lock(&mMutex);
    mProcessingFinished = false;
    mFinished = false;
    for (TChildEntry &entry : mChildren)
        entry.finished = false;
}

void TWaveAnalyserBase::bufferingStartedIn(int sampleRate, int bufferSize, int bufferStepping)
{
    mSampleRate = sampleRate;
    mBufferSize = bufferSize;
    mBufferStepping = bufferStepping;
    // The flags are cleared before startProcessing, so a finish reported from inside that step
    // counts for the new run.
    resetFinishState();
    if (isEnabled())
        startProcessing();
}

void TWaveAnalyserBase::bufferIn(const TWaveMono &buffer, int64_t bufferStartIndex)
{
    // Only logged: unlike in TWaveAnalyser, the buffer is still processed.
    if (mFinished)
        qCDebug(lcWave).noquote() << "TWaveAnalyserBase::onBufferIn-" + objectName() + " *** onBufferIn after finished ***";
    if (isEnabled())
        processBuffer(TFloat32Vect(buffer), Int32(bufferStartIndex));
}

void TWaveAnalyserBase::bufferingFinishedIn()
{
    // mFinished says that the input has ended; mProcessingFinished, set later, says that the
    // analysis has.
    mFinished = true;
    if (isEnabled())
        finishProcessing();
}

void TWaveAnalyserBase::startProcessing()
{
    Q_EMIT bufferingStarted(mSampleRate, mBufferSize, mBufferStepping);
}

void TWaveAnalyserBase::processBuffer(TFloat32Vect buffer, Int32 bufferStartIndex)
{
    Q_EMIT bufferOut(buffer, bufferStartIndex);
}

void TWaveAnalyserBase::finishProcessing()
{
    // Passes the end of the stream on first, so that children receive it; the analyser's own
    // finish then waits for theirs.
    Q_EMIT bufferingFinished();
    setProcessingFinished(0);
}

void TWaveAnalyserBase::setProcessingFinished(int result)
{
    QMutexLocker lock(&mMutex);
    mProcessingFinished = true;
    mResult = result;
    // With a child still at work nothing is emitted here; the child's own finish triggers the
    // signal later.
    if (allChildrenFinished())
        Q_EMIT processingFinished(ProcessingFinishedEvent{this, mResult});
}

void TWaveAnalyserBase::onChildProcessingFinished(ProcessingFinishedEvent event)
{
    QMutexLocker lock(&mMutex);
    for (TChildEntry &entry : mChildren) {
        if (entry.child == event.sender) {
            entry.finished = true;
            entry.result = event.result;
        }
    }
    // A child may finish before this analyser does, and then setProcessingFinished emits. The
    // result reported is the analyser's own; the children's are only stored.
    if (allChildrenFinished() && mProcessingFinished)
        Q_EMIT processingFinished(ProcessingFinishedEvent{this, mResult});
}

TBufferedWaveAnalyser::TBufferedWaveAnalyser(QObject *parent)
    : TWaveAnalyserBase(parent)
    , mOverlapBuffer(new TWaveOverlapBuffer(this))
{
}

void TBufferedWaveAnalyser::setBufferBlocks(int blockSize, int blockStepping)
{
    mOverlapBuffer->setBufferBlocks(blockSize, blockStepping);
}

void TBufferedWaveAnalyser::connectTo(QObject *source)
{
    // The stream runs source → overlap buffer → analyser.
    TWaveAnalyserBase::connectTo(mOverlapBuffer);
    mOverlapBuffer->connectTo(source);
}

void TBufferedWaveAnalyser::disconnectSink()
{
    mOverlapBuffer->disconnectSink();
    TWaveAnalyserBase::disconnectSink();
}
