/*
 * Collects incoming samples in a queue and emits them as fixed-size blocks, removing one stepping
 * from the front after each. A start clears the queue and the block index, each buffer is appended
 * and then drained by sendBlocks, and the finish drains once more before it is passed on.
 */
#include "sound/analysis/wave_overlap_buffer.h"

#include "sound/media/audio_logging_p.h"

TWaveOverlapBuffer::TWaveOverlapBuffer(QObject *parent)
    : TWaveBufferSignalling(parent)
{
    setObjectName(QStringLiteral("TWaveOverlapBuffer"));
}

void TWaveOverlapBuffer::setBufferBlocks(int blockSize, int blockStepping)
{
    if (blockSize <= 0 || blockStepping <= 0) {
        // A stepping of 0 would cut the same block forever.
        qCWarning(lcWave) << "TWaveBuffer::setBufferBlocks WARNING block size and stepping must be positive, keeping"
                          << mBlockSize << mBlockStepping << "instead of" << blockSize << blockStepping;
        return;
    }
    if (blockSize < blockStepping) {
        qCWarning(lcWave).noquote() << QStringLiteral(
                                           "TWaveBuffer::setBufferBlocks WARNING blockStepping > blockSize, resetting to blocksize %1 %2")
                                           .arg(blockSize)
                                           .arg(blockStepping);
        // The stepping must not exceed the size, or the erase in sendBlocks could run past the end
        // of the queue.
        mBlockStepping = blockSize;
    } else {
        mBlockStepping = blockStepping;
    }
    mBlockSize = blockSize;
}

void TWaveOverlapBuffer::bufferingStartedIn(int sampleRate, int, int)
{
    mFinished = false;
    mQueue.clear();
    mBlockStart = 0;
    Q_EMIT bufferingStarted(sampleRate, mBlockSize, mBlockStepping);
}

void TWaveOverlapBuffer::bufferIn(const TWaveMono &buffer, int64_t)
{
    if (mFinished)
        qCDebug(lcWave) << "*** AFTER onFinished ***";
    mQueue.insert(mQueue.end(), buffer.constBegin(), buffer.constEnd());
    sendBlocks();
}

void TWaveOverlapBuffer::sendBlocks()
{
    // With size 1024 and stepping 350, 1400 queued samples give blocks at 0 and 350 and leave 700
    // waiting.
    while (mQueue.size() >= size_t(mBlockSize)) {
        mBlock.resize(mBlockSize);
        std::copy_n(mQueue.cbegin(), mBlockSize, mBlock.begin());
        Q_EMIT bufferOut(mBlock, int64_t(mBlockStart));
        mBlockStart += mBlockStepping;
        mQueue.erase(mQueue.begin(), mQueue.begin() + mBlockStepping);
    }
}

void TWaveOverlapBuffer::bufferingFinishedIn()
{
    mFinished = true;
    // A remainder shorter than one block is not sent or padded; it stays queued until the next
    // start clears it.
    sendBlocks();
    Q_EMIT bufferingFinished();
}
