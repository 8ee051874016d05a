/*
 * Plays 16-bit interleaved frames through an ALSA PCM handle opened in non-blocking mode. The
 * output's worker asks deviceWritable for room, writes with deviceWrite and learns from
 * deviceDelay how much is still unheard. An underrun or a suspend is met by preparing the handle
 * again, while codes that mean a lost device mark the output as removed. A null mPcm means that
 * the device is closed.
 */
#include "sound/wave/wave_output_alsa.h"

#include "sound/media/audio_logging_p.h"
#include "sound/wave/alsa_error_p.h"

#include <alsa/asoundlib.h>

#include <cerrno>

namespace {

// These codes end the use of the device; after others deviceWritable reports no room and the next
// pump asks again.
bool deviceHasGone(snd_pcm_sframes_t code)
{
    return code == -ENODEV || code == -EBADFD || code == -ENOTTY || code == -EIO;
}

} // namespace

TWaveOutputAlsa::TWaveOutputAlsa(const QString &name, const QString &pcmName)
    : TWaveOutputStreamed(name)
    , mPcmName(pcmName)
{
    routeAlsaMessagesToLog();
}

TWaveOutputAlsa::~TWaveOutputAlsa()
{
    shutDown();
    // When the device was removed, shutDown skips the worker's closeDevice, so the handle can
    // still be open here.
    if (mPcm)
        snd_pcm_close(mPcm);
}

QString TWaveOutputAlsa::deviceOpen(quint32 rate, int channels)
{
    if (mPcm)
        deviceClose();
    // In non-blocking mode a write to a full buffer returns -EAGAIN instead of holding the output
    // thread.
    int code = snd_pcm_open(&mPcm, mPcmName.toLocal8Bit().constData(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
    if (code < 0) {
        mPcm = nullptr;
        return alsaCallError("snd_pcm_open", code);
    }
    snd_pcm_hw_params_t *hw;
    snd_pcm_hw_params_alloca(&hw);
    // The buffer has room for the blocks the worker writes ahead, with one block as the period.
    snd_pcm_uframes_t buffer = snd_pcm_uframes_t(BlockFrames) * BlocksAhead;
    snd_pcm_uframes_t period = BlockFrames;
    unsigned int actualRate = rate;
    // Holds the name of the latest ALSA call, so that the error text names the step that failed.
    const char *call = "snd_pcm_hw_params_any";
    code = snd_pcm_hw_params_any(mPcm, hw);
    // Each step narrows the configuration left by the one before, and the chain stops at the first
    // failure. The near calls settle on the closest value the device offers and write it back to
    // their argument.
    if (code >= 0 && (call = "snd_pcm_hw_params_set_access", code = snd_pcm_hw_params_set_access(mPcm, hw, SND_PCM_ACCESS_RW_INTERLEAVED)) >= 0
        && (call = "snd_pcm_hw_params_set_format", code = snd_pcm_hw_params_set_format(mPcm, hw, SND_PCM_FORMAT_S16_LE)) >= 0
        && (call = "snd_pcm_hw_params_set_channels", code = snd_pcm_hw_params_set_channels(mPcm, hw, unsigned(channels))) >= 0
        && (call = "snd_pcm_hw_params_set_rate_near", code = snd_pcm_hw_params_set_rate_near(mPcm, hw, &actualRate, nullptr)) >= 0
        && (call = "snd_pcm_hw_params_set_buffer_size_near", code = snd_pcm_hw_params_set_buffer_size_near(mPcm, hw, &buffer)) >= 0
        && (call = "snd_pcm_hw_params_set_period_size_near", code = snd_pcm_hw_params_set_period_size_near(mPcm, hw, &period, nullptr)) >= 0
        && (call = "snd_pcm_hw_params", code = snd_pcm_hw_params(mPcm, hw)) >= 0) {
        mCanPause = snd_pcm_hw_params_can_pause(hw) != 0;
        snd_pcm_sw_params_t *sw;
        snd_pcm_sw_params_alloca(&sw);
        // Starts from the current software settings, which exist once the hardware ones are
        // installed, and changes two of them.
        snd_pcm_sw_params_current(mPcm, sw);
        // Playback starts with the first block, so that a short sound plays too.
        snd_pcm_sw_params_set_start_threshold(mPcm, sw, BlockFrames);
        // Makes snd_pcm_wait in deviceWrite report room when a whole block is free.
        snd_pcm_sw_params_set_avail_min(mPcm, sw, BlockFrames);
        call = "snd_pcm_sw_params";
        code = snd_pcm_sw_params(mPcm, sw);
    }
    if (code < 0) {
        // The handle is closed on failure, so mPcm stays null unless the device is fully
        // configured.
        snd_pcm_close(mPcm);
        mPcm = nullptr;
        return alsaCallError(call, code);
    }
    mFrameChannels = channels;
    qCDebug(lcWaveAlsa) << "opened" << mPcmName << actualRate << "Hz," << channels << "channels, buffer" << buffer
                        << "period" << period << "pause" << mCanPause;
    return {};
}

void TWaveOutputAlsa::deviceClose()
{
    if (mPcm) {
        snd_pcm_drop(mPcm);
        snd_pcm_close(mPcm);
    }
    mPcm = nullptr;
}

qint64 TWaveOutputAlsa::deviceWritable()
{
    if (!mPcm)
        return -1;
    snd_pcm_sframes_t avail = snd_pcm_avail_update(mPcm);
    // After an underrun (-EPIPE) or a suspend (-ESTRPIPE) the handle takes no frames until it is
    // prepared; the second query then gives the room of the emptied buffer.
    if (avail == -EPIPE || avail == -ESTRPIPE) {
        snd_pcm_prepare(mPcm);
        avail = snd_pcm_avail_update(mPcm);
    }
    if (avail < 0) {
        qCDebug(lcWaveAlsa) << alsaCallError("snd_pcm_avail_update", int(avail));
        return deviceHasGone(avail) ? -1 : 0;
    }
    return avail;
}

QString TWaveOutputAlsa::deviceWrite(const qint16 *samples, qint64 frames)
{
    while (frames > 0) {
        // ALSA may take fewer frames than offered: of 1,000 stereo frames it takes 600, say, so
        // the pointer moves on by 1,200 values and 400 frames remain for the next round.
        snd_pcm_sframes_t written = snd_pcm_writei(mPcm, samples, snd_pcm_uframes_t(frames));
        if (written == -EPIPE || written == -ESTRPIPE) {
            snd_pcm_prepare(mPcm);
            continue;
        }
        if (written == -EAGAIN) {
            // Waits up to 100 ms for room, then tries again, so the loop does not spin on a full
            // buffer.
            snd_pcm_wait(mPcm, 100);
            continue;
        }
        if (written < 0) {
            if (deviceHasGone(written))
                deviceRemoved();
            return alsaCallError("snd_pcm_writei", int(written));
        }
        samples += written * mFrameChannels;
        frames -= written;
    }
    return {};
}

qint64 TWaveOutputAlsa::deviceDelay()
{
    // After an underrun nothing is left to be heard; a delay of 0 lets the worker count everything
    // written as played.
    if (!mPcm || snd_pcm_state(mPcm) == SND_PCM_STATE_XRUN)
        return 0;
    snd_pcm_sframes_t delay = 0;
    if (snd_pcm_delay(mPcm, &delay) < 0)
        return 0;
    return delay;
}

bool TWaveOutputAlsa::devicePause(bool paused)
{
    // False makes the worker pause by dropping the unplayed frames and writing them again on
    // resume.
    if (!mPcm || !mCanPause)
        return false;
    const int code = snd_pcm_pause(mPcm, paused ? 1 : 0);
    if (code < 0)
        qCDebug(lcWaveAlsa) << alsaCallError("snd_pcm_pause", code);
    return code >= 0;
}

void TWaveOutputAlsa::deviceDrop()
{
    if (!mPcm)
        return;
    snd_pcm_drop(mPcm);
    // A dropped handle is stopped; preparing it lets the next play or the replay after a pause
    // write at once.
    snd_pcm_prepare(mPcm);
}

TWaveOutputStreamed *TWaveOutputAlsa::createSecondary()
{
    return new TWaveOutputAlsa(mName, mPcmName);
}
