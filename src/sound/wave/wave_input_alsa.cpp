/*
 * Captures 16-bit samples from an ALSA PCM device. deviceOpen() negotiates format, channels, rate
 * and buffering; starting and stopping reset the stream without closing the handle. Reads do not
 * block: they give the frames at hand, 0 when there are none yet and -1 when the device cannot go
 * on. The level is set in the card's mixer where it has one, otherwise by a gain in the program.
 */
#include "sound/wave/wave_input_alsa.h"

#include "sound/media/audio_logging_p.h"
#include "sound/wave/alsa_error_p.h"
#include "sound/wave/volume_control_alsa.h"

#include <alsa/asoundlib.h>

#include <cerrno>

namespace {

constexpr int kBufferBlocks = 8;

} // namespace

TWaveInputAlsa::TWaveInputAlsa(const QString &name, const QString &pcmName)
    : TWaveInputStreamed(name)
    , mPcmName(pcmName)
{
    routeAlsaMessagesToLog();
    mVolumeControl = TVolumeControlAlsaMixer::create(pcmName);
    mProgramGain = !mVolumeControl;
    if (mProgramGain)
        mVolumeControl = new TVolumeControlGain;
}

TWaveInputAlsa::~TWaveInputAlsa()
{
    shutDown();
    if (mPcm)
        snd_pcm_close(mPcm);
}

float TWaveInputAlsa::captureGain()
{
    // A mixer has already scaled the samples, so applying its level here would count it twice.
    return mProgramGain ? mVolumeControl->volume() : 1.0f;
}

QString TWaveInputAlsa::deviceOpen(int rate, int *channels)
{
    int code = snd_pcm_open(&mPcm, mPcmName.toLocal8Bit().constData(), SND_PCM_STREAM_CAPTURE, SND_PCM_NONBLOCK);
    if (code < 0) {
        mPcm = nullptr;
        return alsaCallError("snd_pcm_open", code);
    }
    snd_pcm_hw_params_t *hw;
    snd_pcm_hw_params_alloca(&hw);
    // Names the step being tried: the comma expressions below set it before each call, so the
    // error text tells which one failed.
    const char *call = "snd_pcm_hw_params_any";
    // The "near" calls write back what the device chose, which may differ from the request.
    unsigned int actualRate = unsigned(rate);
    snd_pcm_uframes_t buffer = snd_pcm_uframes_t(BlockFrames) * kBufferBlocks;
    snd_pcm_uframes_t period = BlockFrames;
    code = snd_pcm_hw_params_any(mPcm, hw);
    if (code >= 0 && (call = "snd_pcm_hw_params_set_access", code = snd_pcm_hw_params_set_access(mPcm, hw, SND_PCM_ACCESS_RW_INTERLEAVED)) >= 0
        && (call = "snd_pcm_hw_params_set_format", code = snd_pcm_hw_params_set_format(mPcm, hw, SND_PCM_FORMAT_S16_LE)) >= 0) {
        // Stereo where the device gives it, else mono; the first channel is kept.
        *channels = 2;
        if (snd_pcm_hw_params_test_channels(mPcm, hw, 2) < 0) {
            qCDebug(lcWaveAlsa) << "TWaveInputAlsa::open: no stereo, trying mono";
            *channels = 1;
        }
        if ((call = "snd_pcm_hw_params_set_channels", code = snd_pcm_hw_params_set_channels(mPcm, hw, unsigned(*channels))) >= 0
            && (call = "snd_pcm_hw_params_set_rate_near", code = snd_pcm_hw_params_set_rate_near(mPcm, hw, &actualRate, nullptr)) >= 0
            && (call = "snd_pcm_hw_params_set_buffer_size_near", code = snd_pcm_hw_params_set_buffer_size_near(mPcm, hw, &buffer)) >= 0
            && (call = "snd_pcm_hw_params_set_period_size_near", code = snd_pcm_hw_params_set_period_size_near(mPcm, hw, &period, nullptr)) >= 0)
            call = "snd_pcm_hw_params", code = snd_pcm_hw_params(mPcm, hw);
    }
    // A half-configured handle is closed and cleared, so the null tests elsewhere hold and the
    // next open starts afresh.
    if (code < 0) {
        snd_pcm_close(mPcm);
        mPcm = nullptr;
        return alsaCallError(call, code);
    }
    qCDebug(lcWaveAlsa) << "capture" << mPcmName << actualRate << "Hz," << *channels << "channels";
    return {};
}

void TWaveInputAlsa::deviceClose()
{
    if (mPcm)
        snd_pcm_close(mPcm);
    mPcm = nullptr;
}

QString TWaveInputAlsa::deviceStart()
{
    if (!mPcm)
        return alsaCallError("snd_pcm_start", -EBADFD);
    // Discards what an earlier run left before the stream is prepared again.
    snd_pcm_drop(mPcm);
    int code = snd_pcm_prepare(mPcm);
    if (code >= 0)
        code = snd_pcm_start(mPcm);
    return code < 0 ? alsaCallError("snd_pcm_start", code) : QString();
}

void TWaveInputAlsa::deviceStop()
{
    if (mPcm)
        snd_pcm_drop(mPcm);
}

qint64 TWaveInputAlsa::deviceRead(qint16 *samples, qint64 maxFrames)
{
    if (!mPcm)
        return -1;
    // Counts frames, not samples: 1024 stereo frames fill 2048 values, so the buffer must hold
    // maxFrames times the channels.
    const snd_pcm_sframes_t got = snd_pcm_readi(mPcm, samples, snd_pcm_uframes_t(maxFrames));
    if (got == -EAGAIN)
        return 0;
    if (got == -EPIPE || got == -ESTRPIPE) {
        // An overrun: the samples lost are skipped.
        snd_pcm_prepare(mPcm);
        // Preparing alone leaves the stream idle.
        snd_pcm_start(mPcm);
        return 0;
    }
    if (got < 0) {
        qCDebug(lcWaveAlsa) << alsaCallError("snd_pcm_readi", int(got));
        return -1;
    }
    return got;
}
