/*
 * Keeps the state that playback devices have in common: the progress of a play, its fade-in and
 * its level. The on... slots record each change of state and then report it through playProgress
 * with the position in milliseconds. For a fade-in, resetFadeIn sets up the curve for the current
 * sample rate and fadeInStep is then called once per frame.
 */
#include "sound/wave/wave_output.h"

#include "core/task_result.h"
#include "sound/media/audio_logging_p.h"
#include "sound/wave/volume_control.h"

#include <cmath>

TWaveOutput::TWaveOutput(const QString &name)
    : mName(name)
{
    setObjectName(QStringLiteral("TWaveOutput"));
}

TWaveOutput::~TWaveOutput()
{
    delete mVolumeControl;
    delete mSecondary;
}

bool TWaveOutput::playOnSecondary(TPcmSource *source, TTaskResult &result, float volume)
{
    if (mSecondary)
        return mSecondary->play(source, result, volume, false);
    result.setError(tr("Secondary has not been prepared."), TErrorTypeNS::etGeneralError);
    return false;
}

void TWaveOutput::setFadeUp(bool enabled, int ms)
{
    mFadeInEnabled = enabled;
    mFadeInMs = ms;
    // Full gain until resetFadeIn starts the curve, so a change of setting does not fade a sound
    // already playing.
    mFadeInGain = 1.0f;
}

void TWaveOutput::resetFadeIn()
{
    if (!mFadeInEnabled) {
        mFadeInGain = 1.0f;
        return;
    }
    mFadeInGain = 0.001f;
    const quint32 frames = quint32(mFadeInMs) * mSampleRate / 1000;
    const float exponent = frames == 0 ? 0.0f : 1.0f / float(frames);
    // Multiplying by this factor once per frame climbs from 0.001 to 1.0 in the given time: 100 ms
    // at 44,100 Hz are 4,410 frames and a factor of about 1.00157.
    mFadeInFactor = float(std::pow(1000.0, double(exponent)));
    mFadeInCount = 0;
    qCDebug(lcWave) << "TWaveOutput::resetFadeIn: numSamps = " << frames << ", mFadeInFactor = " << mFadeInFactor;
}

float TWaveOutput::fadeInStep()
{
    if (!mFadeInEnabled || mFadeInGain >= 1.0f)
        return 1.0f;
    mFadeInGain *= mFadeInFactor;
    if (mFadeInGain >= 1.0f) {
        mFadeInGain = 1.0f;
        return 1.0f;
    }
    ++mFadeInCount;
    // Ends the fade by count if rounding keeps the gain below 1.0: 100 ms allow 4,900 steps for
    // the planned 4,410. A fade of 0 ms ends here at its first frame.
    if (mFadeInCount <= quint32(mFadeInMs) * mSampleRate / 900)
        return mFadeInGain;
    mFadeInGain = 1.0f;
    return 1.0f;
}

float TWaveOutput::volume()
{
    return mVolumeControl ? mVolumeControl->volume() : 1.0f;
}

void TWaveOutput::setVolume(float level)
{
    if (mVolumeControl)
        mVolumeControl->setVolume(level);
}

void TWaveOutput::emitProgress(int progressType)
{
    // 64-bit arithmetic, because the product passes 32 bits after about 97 seconds at 44,100 Hz;
    // frame 22,050 gives 500 ms.
    const uint msecs = mSampleRate == 0 ? 0 : uint(qint64(mFrameOffset) * 1000 / qint64(mSampleRate));
    Q_EMIT playProgress(msecs, progressType);
}

void TWaveOutput::onPlayStarted(uint frameOffset)
{
    mFrameOffset = frameOffset;
    mIsPlaying = true;
    mIsPaused = false;
    emitProgress(ptStarted);
}

void TWaveOutput::onPlaying(uint frameOffset)
{
    if (!mIsPlaying)
        return;
    mFrameOffset = frameOffset;
    emitProgress(ptPlaying);
}

void TWaveOutput::onPaused()
{
    mIsPaused = true;
    emitProgress(ptPaused);
}

void TWaveOutput::onResumed()
{
    mIsPaused = false;
    mIsPlaying = true;
    emitProgress(ptResumed);
}

void TWaveOutput::onPlayFinished(uint frameOffset)
{
    mIsPlaying = false;
    mFrameOffset = frameOffset;
    emitProgress(ptFinished);
}

void TWaveOutput::onStopped()
{
    mIsPlaying = false;
    emitProgress(ptStopped);
}
