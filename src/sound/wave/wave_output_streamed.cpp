/*
 * Plays a PCM source through a thread of the output's own. The owner's calls go to the worker as
 * blocking calls, and the worker fills fixed-size blocks, writes them ahead of the device and
 * pumps every few milliseconds. Progress comes back as signals that carry the number of their
 * play, since they can arrive after that play has been stopped or replaced. mStopping,
 * mDeviceRemoved, mIsPlaying and mPlay tie the two sides together. Blocking calls must not be made
 * from the output thread itself.
 */
#include "sound/wave/wave_output_streamed.h"

#include "core/task_result.h"
#include "sound/media/audio_logging_p.h"
#include "sound/media/pcm_source.h"
#include "sound/wave/pcm16_p.h"
#include "sound/wave/volume_control.h"
#include "sound/wave/wave_output_worker_p.h"

#include <QtCore/QTimer>
#include <QtCore/QtEndian>

#include <algorithm>

namespace {

constexpr int kOutputPumpIntervalMs = 5;

} // namespace

TWaveOutputStreamed::TWaveOutputStreamed(const QString &name)
    : TWaveOutput(name)
    , mWorker(new TWaveOutputWorker(this))
{
    mVolumeControl = new TVolumeControlGain;
    mThread.setObjectName(QStringLiteral("AudioOutput-%1").arg(name));
    mWorker->moveToThread(&mThread);
    // With this object as context the handlers run in its own thread, from its event queue, so
    // each one checks that the play it reports is still the current one.
    connect(mWorker, &TWaveOutputWorker::playStarted, this, [this](quint64 play, uint frameOffset) {
        if (isCurrentPlay(play))
            onPlayStarted(frameOffset);
    });
    connect(mWorker, &TWaveOutputWorker::playing, this, [this](quint64 play, uint frameOffset) {
        if (isCurrentPlay(play))
            onPlaying(frameOffset);
    });
    connect(mWorker, &TWaveOutputWorker::playFinished, this, [this](quint64 play, uint frameOffset) {
        if (isCurrentPlay(play))
            onPlayFinished(frameOffset);
    });
}

TWaveOutputStreamed::~TWaveOutputStreamed()
{
    if (mWorker) {
        mThread.quit();
        mThread.wait();
        delete mWorker;
    }
}

void TWaveOutputStreamed::shutDown()
{
    // Closing needs the worker's event loop, so it comes before quit.
    close();
    delete mSecondary;
    // Cleared because the base destructor deletes mSecondary as well.
    mSecondary = nullptr;
    mThread.quit();
    mThread.wait();
    delete mWorker;
    mWorker = nullptr;
}

QString TWaveOutputStreamed::open()
{
    if (mIsOpen || mDeviceRemoved)
        return {};
    mIsPlaying = false;
    mStopping = false;
    if (!mThread.isRunning())
        mThread.start();
    QString error;
    const quint32 rate = mSampleRate;
    const int channels = mChannels;
    QMetaObject::invokeMethod(
        mWorker, [this, rate, channels] { return mWorker->openDevice(rate, channels); }, Qt::BlockingQueuedConnection,
        &error);
    mIsOpen = error.isEmpty();
    return error;
}

void TWaveOutputStreamed::close()
{
    if (mSecondary)
        mSecondary->close();
    if (mIsOpen) {
        stop(false);
        // With the device removed the worker is not asked to close it; a subclass releases what it
        // still holds.
        if (!mDeviceRemoved)
            QMetaObject::invokeMethod(mWorker, &TWaveOutputWorker::closeDevice, Qt::BlockingQueuedConnection);
    }
    mIsOpen = false;
    mIsPlaying = false;
}

void TWaveOutputStreamed::stop(bool alsoSecondary)
{
    if (alsoSecondary && mSecondary)
        mSecondary->stop(true);
    if (!mIsOpen)
        return;
    const bool wasPlaying = mIsPlaying;
    mIsPlaying = false;
    // Set before the blocking call, so that a worker busy writing ahead gives up after the block
    // in hand and the wait stays short.
    mStopping = true;
    // Retires the number of the stopped play, so its signals still in the queue no longer count as
    // current.
    ++mPlay;
    if (!mDeviceRemoved)
        QMetaObject::invokeMethod(mWorker, &TWaveOutputWorker::stopPlayback, Qt::BlockingQueuedConnection);
    // The stop is reported when something was playing, so stopping an idle output sends no
    // progress.
    if (wasPlaying)
        onStopped();
    mStopping = false;
}

bool TWaveOutputStreamed::play(TPcmSource *source, TTaskResult &result, float volume, bool prepareOnly)
{
    // The device runs in the format of its source: after a 44,100 Hz stereo sound, a 22,050 Hz
    // mono one closes it and opens it again.
    if (mIsOpen && (source->sampleRate() != mSampleRate || int(source->channels()) != mChannels))
        close();
    if (!mIsOpen) {
        mSampleRate = source->sampleRate();
        mChannels = int(source->channels());
        const QString error = open();
        if (!error.isEmpty()) {
            result.setError(error, TErrorTypeNS::etGeneralError);
            return false;
        }
    }
    if (mIsPlaying)
        stop(false);
    // The device is now open in the source's format, and nothing has been read from the source.
    if (prepareOnly)
        return true;
    // Volume, fade and position must be in place before the worker starts, since startPlayback
    // already fills the first blocks with them. The fade also needs the sample rate set on
    // opening.
    mVolume = volume;
    mStopping = false;
    mIsPaused = false;
    mFrameOffset = source->position();
    resetFadeIn();
    result.clear();
    TTaskResult *into = &result;
    bool started = false;
    const quint64 play = ++mPlay;
    // The worker writes its error into the caller's result; the pointer stays valid because the
    // call waits for it.
    QMetaObject::invokeMethod(
        mWorker, [this, source, into, play] { return mWorker->startPlayback(source, into, play); },
        Qt::BlockingQueuedConnection, &started);
    return result.isOk();
}

bool TWaveOutputStreamed::pause(bool alsoSecondary)
{
    if (alsoSecondary && mSecondary)
        mSecondary->pause(true);
    // Pausing needs a running play; a second pause returns false and leaves the first in force.
    if (!mIsOpen || mIsPaused || mDeviceRemoved || !mIsPlaying)
        return false;
    qCDebug(lcWave) << "going to pause now";
    bool paused = false;
    QMetaObject::invokeMethod(mWorker, &TWaveOutputWorker::pausePlayback, Qt::BlockingQueuedConnection, &paused);
    if (paused)
        onPaused();
    return paused;
}

bool TWaveOutputStreamed::resume()
{
    if (!mIsOpen || !mIsPaused || mDeviceRemoved || !mIsPlaying)
        return false;
    qCDebug(lcWave) << "going to restart now";
    bool resumed = false;
    QMetaObject::invokeMethod(mWorker, &TWaveOutputWorker::resumePlayback, Qt::BlockingQueuedConnection, &resumed);
    if (resumed)
        onResumed();
    return resumed;
}

void TWaveOutputStreamed::prepareSecondary()
{
    if (!mSecondary)
        mSecondary = createSecondary();
}

void TWaveOutputStreamed::deviceRemoved()
{
    // The worker calls this in the output thread, where a blocking call to the worker would wait
    // on itself, so it just sets the flag that the other methods test.
    mDeviceRemoved = true;
    qCDebug(lcWave) << "TWaveOutput::deviceRemoved" << mName;
}

float TWaveOutputStreamed::gain()
{
    // The play's own volume times the control's level: 0.5 and 0.8 give 0.4.
    return mVolume * volume();
}

TWaveOutputWorker::TWaveOutputWorker(TWaveOutputStreamed *owner)
    : mOwner(owner)
{
}

QString TWaveOutputWorker::openDevice(quint32 rate, int channels)
{
    return mOwner->deviceOpen(rate, channels);
}

void TWaveOutputWorker::closeDevice()
{
    endPlayback();
    mOwner->deviceClose();
}

bool TWaveOutputWorker::startPlayback(TPcmSource *source, TTaskResult *result, quint64 play)
{
    mPlay = play;
    mSource = source;
    mEndReached = false;
    mPaused = mDropPaused = false;
    mWritten = 0;
    mBlocksReported = 0;
    mStartOffset = mEndOffset = source ? source->position() : 0;
    mRecent.clear();
    mReplay.clear();
    if (mOwner->mDeviceRemoved)
        return true;
    mActive = true;
    // The first blocks are written before the timer runs, so an unreadable source or a failing
    // device is reported to the caller of play; errors in later pumps are logged.
    if (!writeBlocks(result)) {
        endPlayback();
        mOwner->deviceDrop();
        return false;
    }
    if (!mPump) {
        // Made in the output thread, because a timer must be started in the thread it lives in.
        mPump = new QTimer(this);
        mPump->setInterval(kOutputPumpIntervalMs);
        connect(mPump, &QTimer::timeout, this, &TWaveOutputWorker::pump);
    }
    if (mActive)
        mPump->start();
    return true;
}

// Returns the frames read from the source, 0 at its end, or -1 with the error in result. The block
// has its full size in either case.
int TWaveOutputWorker::fillBlock(QByteArray &block, TTaskResult *result)
{
    const int channels = mOwner->channels();
    // Starts from silence, so a source that ends after 1,000 frames leaves the rest of the block
    // at zero instead of old sound.
    block.fill('\0', qsizetype(TWaveOutputStreamed::BlockFrames) * channels * 2);
    TPcmSource *source = mSource.data();
    if (!source) {
        result->setError(tr("TWaveOutputWinmm::fillBuffer - source invalid"), TErrorTypeNS::etGeneralError);
        return -1;
    }
    // Read once per block: a change of level is heard from the next block filled, after those
    // already written. The fade moves on with each frame.
    const float gain = mOwner->gain();
    char *out = block.data();
    TTaskResult readResult;
    int frames = 0;
    while (frames < TWaveOutputStreamed::BlockFrames && source->read(&readResult)) {
        const float frameGain = gain * mOwner->fadeInStep();
        const QList<float> &frame = source->frame();
        // A frame with fewer values than channels gives 0 for the ones it lacks.
        for (int c = 0; c < channels; ++c, out += 2)
            qToLittleEndian(toPcm16(frame.value(c) * frameGain), out);
        ++frames;
    }
    mEndOffset = source->position();
    // The end of the data is the normal way out: the padded block is still written, and
    // mEndReached keeps writeBlocks from filling another.
    if (readResult.errorType() == TErrorTypeNS::etEndOfData) {
        mEndReached = true;
    } else if (!readResult.isOk()) {
        *result = readResult;
        return -1;
    }
    return frames;
}

bool TWaveOutputWorker::writeBytes(const QByteArray &bytes, TTaskResult *result)
{
    const qsizetype frameBytes = qsizetype(mOwner->channels()) * 2;
    const QString error = mOwner->deviceWrite(reinterpret_cast<const qint16 *>(bytes.constData()), bytes.size() / frameBytes);
    if (!error.isEmpty()) {
        result->setError(error, TErrorTypeNS::etGeneralError);
        return false;
    }
    mWritten += bytes.size() / frameBytes;
    mRecent.append(bytes);
    // Keeps the latest bytes, as many as the blocks written ahead, so a pause by dropping can
    // recover what the device had not played.
    const qsizetype keep = frameBytes * TWaveOutputStreamed::BlockFrames * TWaveOutputStreamed::BlocksAhead;
    if (mRecent.size() > keep)
        mRecent.remove(0, mRecent.size() - keep);
    return true;
}

bool TWaveOutputWorker::writeBlocks(TTaskResult *result)
{
    QByteArray block;
    while (mActive && !mEndReached) {
        const qint64 room = mOwner->deviceWritable();
        if (room < 0) {
            mOwner->deviceRemoved();
            return true;
        }
        // Whole blocks are written, so less room than one block waits for a later pump.
        if (room < TWaveOutputStreamed::BlockFrames)
            break;
        if (fillBlock(block, result) < 0)
            return false;
        // Filling a block can take time, so a stop or a removal is looked for again before it goes
        // to the device.
        if (mOwner->mStopping || mOwner->mDeviceRemoved) {
            mActive = false;
            return true;
        }
        if (!writeBytes(block, result))
            return false;
        if (mWritten == TWaveOutputStreamed::BlockFrames) {
            // Set here and not left to the signal's handler, so isPlaying is already true when
            // play returns and a pause or stop right after it takes effect.
            mOwner->mIsPlaying = true;
            Q_EMIT playStarted(mPlay, mStartOffset);
        }
    }
    return true;
}

void TWaveOutputWorker::pump()
{
    if (!mActive || mOwner->mDeviceRemoved) {
        // A device that has gone ends the playback without further progress.
        endPlayback();
        return;
    }
    if (mPaused)
        return;
    TTaskResult result;
    if (!writeBlocks(&result)) {
        qCWarning(lcWave) << "playback of" << mOwner->name() << "ends early:" << result.fullMessage();
        // A failure is treated as the end of the source: the blocks already written are played
        // out, and then the finish is reported.
        mEndReached = true;
    }
    if (mOwner->mDeviceRemoved)
        return;
    // What has been heard is what was written less what the device still holds, kept within 0 and
    // mWritten.
    const qint64 played = std::clamp<qint64>(mWritten - mOwner->deviceDelay(), 0, mWritten);
    for (;;) {
        const qint64 next = (mBlocksReported + 1) * TWaveOutputStreamed::BlockFrames;
        // With three blocks written and half a block still queued, two and a half are played: the
        // first two are reported and the third waits. The final block is left to playFinished.
        if (next > played || (mEndReached && next >= mWritten))
            break;
        ++mBlocksReported;
        // The padding of the last block counts as written, so the position is held to the source's
        // own end.
        Q_EMIT playing(mPlay, uint(std::min<qint64>(mStartOffset + next, mEndOffset)));
    }
    if (mEndReached && played >= mWritten) {
        endPlayback();
        // Empties the device and leaves it ready for the next play.
        mOwner->deviceDrop();
        Q_EMIT playFinished(mPlay, mEndOffset);
    }
}

void TWaveOutputWorker::endPlayback()
{
    mActive = false;
    if (mPump)
        mPump->stop();
}

void TWaveOutputWorker::stopPlayback()
{
    endPlayback();
    mPaused = mDropPaused = false;
    mReplay.clear();
    mOwner->deviceDrop();
}

bool TWaveOutputWorker::pausePlayback()
{
    if (!mActive || mPaused)
        return false;
    if (!mOwner->devicePause(true)) {
        // The device cannot pause: what it has not played is dropped and written again on
        // resume, so the position is kept.
        const qsizetype frameBytes = qsizetype(mOwner->channels()) * 2;
        // The delay is read before the drop that would clear it, and limited to what was written
        // and is still kept. With 10,000 frames written, all kept, and a delay of 3,000, the last
        // 3,000 go to mReplay and mWritten falls to 7,000.
        const qint64 unplayed = std::clamp<qint64>(mOwner->deviceDelay(), 0, std::min<qint64>(mWritten, mRecent.size() / frameBytes));
        mReplay = mRecent.right(unplayed * frameBytes);
        // Taken out of mRecent because writeBytes appends them again on resume; otherwise they
        // would be kept twice.
        mRecent.chop(unplayed * frameBytes);
        mOwner->deviceDrop();
        mWritten -= unplayed;
        mDropPaused = true;
    }
    mPaused = true;
    return true;
}

bool TWaveOutputWorker::resumePlayback()
{
    if (!mActive || !mPaused)
        return false;
    if (mDropPaused) {
        TTaskResult result;
        // Writing the kept frames raises mWritten again, in the example from 7,000 to 10,000, so
        // the progress goes on from where it paused. An empty replay is skipped, as everything had
        // been heard.
        const QByteArray replay = std::exchange(mReplay, QByteArray());
        mDropPaused = false;
        if (!replay.isEmpty() && !writeBytes(replay, &result))
            return false;
    } else if (!mOwner->devicePause(false)) {
        return false;
    }
    mPaused = false;
    return true;
}
