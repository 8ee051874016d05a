/*
 * Runs a recording device from a capture thread while the input's owner controls it from another.
 * Open, start, stop and close hand their work to the worker with blocking calls, so they need that
 * thread's event loop running and must not be called from the capture thread itself. In between, a
 * timer pumps the device: raw frames go to mRaw, the first channel is scaled into mBlock, and full
 * blocks leave through bufferOut.
 */
#include "sound/wave/wave_input_streamed.h"

#include "sound/media/audio_logging_p.h"
#include "sound/wave/wave_input_worker_p.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>

namespace {

// At 44,100 Hz about 220 frames arrive between two pumps, so a block of 4,096 takes about 19 of
// them.
constexpr int kPumpIntervalMs = 5;

} // namespace

TWaveInputStreamed::TWaveInputStreamed(const QString &name)
    : TWaveInput(name)
    , mWorker(new TWaveInputWorker(this))
{
    mSampleRate = 44100;
    mThread.setObjectName(QStringLiteral("AudioInput-%1").arg(name));
    mWorker->moveToThread(&mThread);
}

TWaveInputStreamed::~TWaveInputStreamed()
{
    if (mWorker) {
        mThread.quit();
        mThread.wait();
        delete mWorker;
    }
}

void TWaveInputStreamed::shutDown()
{
    // Closing comes before quit, since its blocking calls would wait forever on a thread whose
    // event loop has ended.
    close();
    mThread.quit();
    mThread.wait();
    delete mWorker;
    // Tells the base destructor that the thread and the worker are already gone.
    mWorker = nullptr;
}

QString TWaveInputStreamed::open()
{
    if (mIsOpen || mDeviceRemoved)
        return {};
    if (!mThread.isRunning())
        mThread.start();
    QString error;
    const int rate = mSampleRate;
    QMetaObject::invokeMethod(
        mWorker, [this, rate] { return mWorker->openDevice(rate); }, Qt::BlockingQueuedConnection, &error);
    mIsOpen = error.isEmpty();
    return error;
}

void TWaveInputStreamed::close()
{
    if (!mIsOpen)
        return;
    stop();
    if (!mDeviceRemoved)
        QMetaObject::invokeMethod(mWorker, &TWaveInputWorker::closeDevice, Qt::BlockingQueuedConnection);
    mIsOpen = false;
}

QString TWaveInputStreamed::start()
{
    if (mIsStarted || mDeviceRemoved)
        return {};
    if (!mIsOpen) {
        const QString error = open();
        if (!error.isEmpty())
            return error;
    }
    QString error;
    QMetaObject::invokeMethod(mWorker, &TWaveInputWorker::startCapture, Qt::BlockingQueuedConnection, &error);
    if (!error.isEmpty())
        return error;
    // Set after the device has started; a pump that fires earlier finds isStarted false, reads
    // nothing and leaves the frames for the next one.
    mIsStarted = true;
    Q_EMIT bufferingStarted(mSampleRate, 0, 0);
    return {};
}

void TWaveInputStreamed::stop()
{
    if (!mIsStarted)
        return;
    // Cleared before the worker is called: the pump's loop tests it, so a device that keeps
    // delivering cannot hold the capture thread and delay the blocking call.
    mIsStarted = false;
    if (!mDeviceRemoved)
        QMetaObject::invokeMethod(mWorker, &TWaveInputWorker::stopCapture, Qt::BlockingQueuedConnection);
    // Blocks sent from the capture thread reach this thread's sinks before the run's end.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    Q_EMIT bufferingFinished();
}

void TWaveInputStreamed::deviceRemoved()
{
    qCDebug(lcWave) << "TWaveInput::deviceRemoved" << mName;
    // Set before stop, which then skips the call to the worker and just reports the end of the
    // run.
    mDeviceRemoved = true;
    stop();
}

TWaveInputWorker::TWaveInputWorker(TWaveInputStreamed *owner)
    : mOwner(owner)
{
}

QString TWaveInputWorker::openDevice(int rate)
{
    int channels = 1;
    const QString error = mOwner->deviceOpen(rate, &channels);
    // The count is the stride through the interleaved samples, so it is kept at 1 or more.
    mOwner->mChannels = std::max(channels, 1);
    return error;
}

void TWaveInputWorker::closeDevice()
{
    stopCapture();
    mOwner->deviceClose();
}

QString TWaveInputWorker::startCapture()
{
    const QString error = mOwner->deviceStart();
    if (!error.isEmpty())
        return error;
    mTotalFrames = 0;
    mBlock.clear();
    mBlock.reserve(TWaveInputStreamed::BlockFrames);
    if (!mPump) {
        mPump = new QTimer(this);
        mPump->setInterval(kPumpIntervalMs);
        connect(mPump, &QTimer::timeout, this, &TWaveInputWorker::pump);
    }
    mPump->start();
    return {};
}

void TWaveInputWorker::stopCapture()
{
    if (mPump)
        mPump->stop();
    // A block that is not yet full is discarded, so up to 4,095 samples at the end of a run are
    // not sent.
    mBlock.clear();
    mOwner->deviceStop();
}

void TWaveInputWorker::pump()
{
    const int channels = mOwner->mChannels;
    while (mOwner->isStarted() && !mOwner->mDeviceRemoved) {
        // Asks for what the block still lacks: with 1,000 samples gathered, 3,096 frames, which in
        // stereo take 6,192 values in mRaw.
        const qint64 wanted = TWaveInputStreamed::BlockFrames - mBlock.size();
        mRaw.resize(wanted * channels);
        const qint64 got = mOwner->deviceRead(mRaw.data(), wanted);
        if (got < 0) {
            // The device has gone: the input is marked removed in its own thread.
            mPump->stop();
            QMetaObject::invokeMethod(mOwner, &TWaveInputStreamed::deviceRemoved, Qt::QueuedConnection);
            return;
        }
        if (got == 0)
            return;
        const float gain = mOwner->captureGain();
        // Takes the first value of each frame, in stereo those at 0, 2, 4 and so on; 16,384
        // becomes about 0.5 before the gain.
        for (qint64 i = 0; i < got; ++i)
            mBlock.append(float(mRaw[i * channels]) / 32767.0f * gain);
        if (mBlock.size() == TWaveInputStreamed::BlockFrames) {
            // The second argument is the position of the block's first sample in the run: 0, then
            // 4,096, then 8,192.
            Q_EMIT mOwner->bufferOut(mBlock, mTotalFrames);
            mTotalFrames += mBlock.size();
            mBlock.resize(0);
        }
    }
}
