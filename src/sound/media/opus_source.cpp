/*
 * Decodes Ogg Opus from a seekable device into stereo frames at 48 kHz. open creates the decoder,
 * checks the length, sets the gain and applies the play range; read serves frames from an
 * interleaved buffer and refills it when it is used up; seek moves the decoder and empties the
 * buffer. The buffer's count and index must change together with the decoder's position, or old
 * samples would be delivered.
 */
#include "sound/media/opus_source.h"

#include "core/task_result.h"
#include "sound/media/audio_logging_p.h"
#include "sound/media/ogg_callbacks_p.h"

#include <opus/opusfile.h>

TOpusSource::TOpusSource(QIODevice *device, QObject *parent)
    : TPcmSource(device, skOpus, parent)
{
}

TOpusSource::~TOpusSource()
{
    if (mDecoder)
        op_free(mDecoder);
}

bool TOpusSource::open(TTaskResult *result)
{
    const auto fail = [result](const QString &message) {
        result->setError(message, TErrorTypeNS::etGeneralError);
        return false;
    };
    QIODevice *device = mDevice.data();
    if (!device || (!device->isOpen() && !device->open(QIODevice::ReadOnly)))
        return fail(QStringLiteral("Unable to open Opus source for reading."));
    if (device->isSequential())
        return fail(QStringLiteral("Sequential Opus devices are supported, but cannot get length."));
    // Reopening frees the earlier decoder. The open call below then overwrites the pointer, with
    // null on failure, so the destructor does not free it twice.
    if (mDecoder)
        op_free(mDecoder);
    // There is no close callback, since the source does not own the device.
    static const OpusFileCallbacks callbacks{opusReadCallback, oggSeekCallback, opusTellCallback, nullptr};
    int error = 0;
    mDecoder = op_open_callbacks(device, &callbacks, nullptr, 0, &error);
    if (!mDecoder)
        return fail(QStringLiteral("Input does not appear to be a valid Opus file;  error %1.").arg(error));
    // libopusfile decodes at 48 kHz whatever the rate of the original input, and read asks for
    // stereo, so neither value is taken from the file.
    mChannels = 2;
    mSampleRate = 48000;
    resizeFrame(2);
    mBufferFrames = mBufferIndex = 0;
    const ogg_int64_t total = op_pcm_total(mDecoder, -1);
    if (total <= 0 || total > ogg_int64_t(UINT32_MAX))
        return fail(QStringLiteral("Opus: Unable to get total length;  error %1.").arg(total));
    mFrameCount = quint32(total);
    mPosition = 0;
    qCDebug(lcOpusSource) << "OPUS:" << mChannels << "channels," << total << "samples";
    if (const OpusTags *tags = op_tags(mDecoder, -1)) {
        qCDebug(lcOpusSource) << "OPUS: Vendor:" << tags->vendor;
        for (int i = 0; i < tags->comments; ++i)
            qCDebug(lcOpusSource) << "OPUS: Comment:" << QString::fromUtf8(tags->user_comments[i], tags->comment_lengths[i]);
    }
    // The offset is in 1/256 dB, so -512 lowers the output by 2 dB on top of the header gain.
    op_set_gain_offset(mDecoder, OP_HEADER_GAIN, -512);
    return applyPlayRange(result);
}

bool TOpusSource::read(TTaskResult *result)
{
    mFrame.fill(0.0f);
    if (mEndFrame != 0 && mPosition > mEndFrame)
        return failEndOfData(result);
    if (!mDecoder) {
        result->setError(QStringLiteral("Unable to open Opus source for reading."), TErrorTypeNS::etGeneralError);
        return false;
    }
    if (mBufferIndex >= mBufferFrames) {
        // The size passed counts floats, but the return value counts frames per channel.
        const int n = op_read_float_stereo(mDecoder, mPcmBuffer.data(), int(mPcmBuffer.size()));
        mBufferFrames = std::max(n, 0);
        if (n == 0)
            return failEndOfData(result);
        if (n < 0) {
            result->setError(QStringLiteral("Opus: error: %1.").arg(n), TErrorTypeNS::etGeneralError);
            return false;
        }
        mBufferIndex = 0;
    }
    // Left and right alternate, so frame 3 is at 6 and 7.
    mFrame[0] = mPcmBuffer[2 * mBufferIndex];
    mFrame[1] = mPcmBuffer[2 * mBufferIndex + 1];
    ++mBufferIndex;
    advanceFrame();
    return true;
}

bool TOpusSource::seek(TTaskResult *result)
{
    QIODevice *device = mDevice.data();
    if (device && device->isSequential())
        return skipToStart(result);
    // A missing decoder is reported through the same error path as a refused seek.
    const int code = mDecoder ? op_pcm_seek(mDecoder, mStartFrame) : OP_EINVAL;
    if (code != 0) {
        result->setError(QStringLiteral("Opus: Unable to seek to start position.  Error %1.").arg(code),
                         TErrorTypeNS::etGeneralError);
        return false;
    }
    mBufferFrames = mBufferIndex = 0;
    mPosition = mStartFrame;
    return true;
}
