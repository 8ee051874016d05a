/*
 * Decodes Ogg Vorbis from a seekable device and delivers it one frame at a time. open sets up the
 * decoder, takes channels, rate and length from the stream and applies the play range; read hands
 * out frames from a block kept between calls and decodes another once that is used up; seek moves
 * the decoder and drops the block. The channel count and rate found at open hold for the whole
 * sound, so read fails on a section that differs.
 */
#include "sound/media/ogg_vorbis_source.h"

#include "core/task_result.h"
#include "sound/media/audio_logging_p.h"
#include "sound/media/ogg_callbacks_p.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>

namespace {

constexpr int kMaxBlockFrames = 4096;

} // namespace

TOggVorbisSource::TOggVorbisSource(QIODevice *device, QObject *parent)
    : TPcmSource(device, skOggVorbis, parent)
    , mFile(std::make_unique<OggVorbis_File>())
{
}

TOggVorbisSource::~TOggVorbisSource()
{
    release();
}

// Can be called repeatedly: mOpened guards ov_clear, and the block pointer is dropped because it
// points into memory the decoder owns.
void TOggVorbisSource::release()
{
    if (mOpened)
        ov_clear(mFile.get());
    mOpened = false;
    mInfo = nullptr;
    mBlock = nullptr;
    mBlockFrames = mBlockIndex = 0;
}

bool TOggVorbisSource::open(TTaskResult *result)
{
    const auto fail = [result](const QString &message) {
        result->setError(message, TErrorTypeNS::etGeneralError);
        return false;
    };
    QIODevice *device = mDevice.data();
    if (!device || (!device->isOpen() && !device->open(QIODevice::ReadOnly)))
        return fail(QStringLiteral("Unable to open ogg source for reading."));
    if (device->isSequential())
        return fail(QStringLiteral("OggVorbis: Sequential devices are supported, but cannot get length."));
    release();
    // There is no close callback: the source does not own the device, so ov_clear leaves it open.
    const ov_callbacks callbacks{oggReadCallback, oggSeekCallback, nullptr, oggTellCallback};
    const int code = ov_open_callbacks(device, mFile.get(), nullptr, 0, callbacks);
    mOpened = true;
    if (code != 0)
        return fail(QStringLiteral("Input does not appear to be an Ogg bitstream;  error %1.").arg(code));
    if (const vorbis_comment *comment = ov_comment(mFile.get(), -1)) {
        qCDebug(lcOggSource) << "OggVorbis encoded by:" << comment->vendor;
        for (int i = 0; i < comment->comments; ++i)
            qCDebug(lcOggSource) << "Comment:" << QString::fromUtf8(comment->user_comments[i], comment->comment_lengths[i]);
    }
    if (ov_streams(mFile.get()) > 1)
        qCDebug(lcOggSource) << "OggVorbis: More than section in this file!!!  links =" << ov_streams(mFile.get());
    mCurrentSection = 0;
    mInfo = ov_info(mFile.get(), 0);
    if (!mInfo)
        return fail(QStringLiteral("OggVorbis: Unable to get info for section 0."));
    qCDebug(lcOggSource) << "OggVorbis:" << mInfo->channels << "channels," << mInfo->rate << "Hz";
    mChannels = quint32(mInfo->channels);
    mSampleRate = quint32(mInfo->rate);
    resizeFrame(mChannels);
    mBlockFrames = mBlockIndex = 0;
    // A negative total is an error code, and a total above 32 bits would not fit mFrameCount.
    const ogg_int64_t total = ov_pcm_total(mFile.get(), -1);
    if (total <= 0 || total > ogg_int64_t(UINT32_MAX))
        return fail(QStringLiteral("OggVorbis: Unable to get total length;  error %1.").arg(total));
    mFrameCount = quint32(total);
    mPosition = 0;
    // This comes last because the range is converted with the sample rate and checked against the
    // frame count, and may already seek and read.
    return applyPlayRange(result);
}

bool TOggVorbisSource::read(TTaskResult *result)
{
    mFrame.fill(0.0f);
    if (mEndFrame != 0 && mPosition > mEndFrame)
        return failEndOfData(result);
    // After a failed ov_open_callbacks mOpened is true but mInfo is still null, so both are
    // tested.
    if (!mOpened || !mInfo) {
        result->setError(QStringLiteral("Unable to open ogg source for reading."), TErrorTypeNS::etGeneralError);
        return false;
    }
    if (mBlockIndex >= mBlockFrames) {
        // Preset to the current section, in case the call returns without naming one.
        int link = mCurrentSection;
        const long n = ov_read_float(mFile.get(), &mBlock, kMaxBlockFrames, &link);
        // An error leaves the block empty, so the next read decodes again instead of reusing old
        // samples.
        mBlockFrames = int(std::max(n, 0L));
        if (n == 0)
            return failEndOfData(result);
        if (n == OV_HOLE) {
            result->setError(QStringLiteral("OggVorbis: Corrupt bitstream section."), TErrorTypeNS::etGeneralError);
            return false;
        }
        if (n < 0) {
            result->setError(QStringLiteral("OggVorbis error: %1.").arg(n), TErrorTypeNS::etGeneralError);
            return false;
        }
        // The block has the channels of the section it came from, which may be another than
        // the one read before: every block is checked against the sound's channels and rate.
        if (link != mCurrentSection) {
            mCurrentSection = link;
            qCDebug(lcOggSource) << "OggVorbis: section" << link;
        }
        mInfo = ov_info(mFile.get(), link);
        if (!mInfo) {
            // Drops the block just decoded; otherwise a later read could deliver frames of a
            // section that was refused.
            mBlockFrames = 0;
            result->setError(QStringLiteral("OggVorbis: Invalid section %1.").arg(link), TErrorTypeNS::etGeneralError);
            return false;
        }
        if (quint32(mInfo->channels) != mChannels || quint32(mInfo->rate) != mSampleRate) {
            mBlockFrames = 0;
            result->setError(QStringLiteral("OggVorbis: section %1 has %2 channels at %3 Hz, but the sound "
                                            "began with %4 channels at %5 Hz.")
                                 .arg(link)
                                 .arg(mInfo->channels)
                                 .arg(mInfo->rate)
                                 .arg(mChannels)
                                 .arg(mSampleRate),
                             TErrorTypeNS::etGeneralError);
            return false;
        }
        mBlockIndex = 0;
    }
    // Samples are stored channel first, then frame. Vorbis decoding can overshoot full scale, so a
    // sample of 1.2 is delivered as 1.0.
    for (quint32 c = 0; c < mChannels; ++c)
        mFrame[c] = std::clamp(mBlock[c][mBlockIndex], -1.0f, 1.0f);
    ++mBlockIndex;
    advanceFrame();
    return true;
}

bool TOggVorbisSource::seek(TTaskResult *result)
{
    QIODevice *device = mDevice.data();
    if (device && device->isSequential())
        return skipToStart(result);
    // Without an open decoder the code is OV_EINVAL, so that case fails the same way as a seek
    // libvorbisfile refuses.
    const int code = mOpened ? ov_pcm_seek(mFile.get(), mStartFrame) : OV_EINVAL;
    if (code != 0) {
        result->setError(QStringLiteral("Unable to seek to ogg start position.  Error %1.").arg(code),
                         TErrorTypeNS::etGeneralError);
        return false;
    }
    // Frames decoded at the old position must go: with index 100 in a block of 1024, 924 stale
    // frames would come out first.
    mBlockFrames = mBlockIndex = 0;
    mPosition = mStartFrame;
    return true;
}
