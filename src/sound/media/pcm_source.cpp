/*
 * Holds what the PCM sources share: recognising a format from its first bytes, creating the
 * matching source, turning a play range into frames, counting progress and starting the encoders.
 * A subclass's open fills in rate, channels and frame count and then calls applyPlayRange, which
 * may call back into the subclass's seek and read. Each read leaves one frame in mFrame and moves
 * mPosition on through advanceFrame, and readFrames gathers such frames for the encoders.
 */
#include "sound/media/pcm_source.h"

#include "core/task_result.h"
#include "sound/media/audio_logging_p.h"
#include "sound/media/compressed_audio_source.h"
#include "sound/media/mp3_encoder.h"
#include "sound/media/ogg_vorbis_source.h"
#include "sound/media/opus_encoder.h"
#include "sound/media/opus_source.h"
#include "sound/media/wave_source.h"

#include <algorithm>
#include <cmath>

namespace {

// Must cover the furthest signature tested: "OpusHead" at offset 28 ends at byte 36.
constexpr int kSniffBytes = 40;
// A sequential device is never asked to hold more than this to look past an ID3 tag.
constexpr qint64 kMaxSequentialPeek = 1 << 20;
constexpr float kZeroThreshold = 30.0f / 32768.0f;

// Accepts only the headers of MPEG-1 Layer III, with or without a checksum; other MPEG versions
// are not recognised.
bool isMp3FrameHeader(const QByteArray &bytes, qint64 at)
{
    return bytes.size() >= at + 2 && quint8(bytes[at]) == 0xFF
        && (quint8(bytes[at + 1]) == 0xFA || quint8(bytes[at + 1]) == 0xFB);
}

// The two bytes that follow an ID3v2 tag of the given length (header included), without
// asking the device to buffer a length taken from the file.
QByteArray bytesAfterTag(QIODevice *device, const QByteArray &head, qint64 tagLength)
{
    if (head.size() >= tagLength + 2)
        return head.mid(tagLength, 2);
    if (!device->isSequential()) {
        // The position is put back afterwards, because the source created next reads from where
        // the device stands.
        const qint64 start = device->pos();
        QByteArray bytes;
        if (start + tagLength + 2 <= device->size() && device->seek(start + tagLength))
            bytes = device->read(2);
        device->seek(start);
        return bytes;
    }
    if (tagLength + 2 > kMaxSequentialPeek)
        return {};
    return device->peek(tagLength + 2).mid(tagLength, 2);
}

} // namespace

TPcmSource::TPcmSource(QIODevice *device, SourceKind kind, QObject *parent)
    : TMediaSource(device, parent)
    , mKind(kind)
    , mFrame(1, 0.0f)
{
}

TPcmSource::SourceKind TPcmSource::sniffType(QIODevice *device)
{
    if (!device || (!device->isOpen() && !device->open(QIODevice::ReadOnly)))
        return skOther;
    // Peeking leaves the position alone, so the chosen decoder still sees the stream from its
    // beginning.
    const QByteArray head = device->peek(kSniffBytes);
    const auto at = [&head](int offset, const char *text) {
        return head.size() >= offset + int(qstrlen(text)) && head.mid(offset).startsWith(text);
    };
    // An Ogg page header is 27 bytes plus its segment table; with one segment, the first packet
    // starts at 28.
    if (at(0, "OggS") && head.size() >= 35 && head[28] == 0x01 && at(29, "vorbis"))
        return skOggVorbis;
    if (at(0, "OggS") && at(28, "OpusHead"))
        return skOpus;
    if (at(0, "RIFF") && at(8, "WAVE"))
        return skWave;
    if (isMp3FrameHeader(head, 0))
        return skMp3;
    // The tag size has seven bits in each byte, so a byte of 0x80 or more means this is no valid
    // tag. A tag with flag 0x40 is not followed either.
    if (at(0, "ID3") && head.size() >= 10 && quint8(head[6]) < 0x80 && quint8(head[7]) < 0x80
        && quint8(head[8]) < 0x80 && quint8(head[9]) < 0x80 && !(quint8(head[5]) & 0x40)) {
        // Size bytes 0, 0, 2, 1 give 2 * 128 + 1 = 257, plus the 10-byte header: the audio is
        // looked for at 267.
        const qint64 tagLength = ((qint64(head[6]) << 21) | (qint64(head[7]) << 14) | (qint64(head[8]) << 7)
                                  | qint64(head[9])) + 10;
        return isMp3FrameHeader(bytesAfterTag(device, head, tagLength), 0) ? skMp3 : skOther;
    }
    if (at(4, "ftypM4A ") || at(4, "ftypmp42"))
        return skMp4;
    return skOther;
}

TPcmSource *TPcmSource::create(QIODevice *device, QObject *parent, bool useCompressedDecoder)
{
    // This way returns a source that is already open, or null; the sources made below still have
    // to be opened.
    if (useCompressedDecoder)
        return TMediaFoundationSource::createOpened(device, skOther, parent);
    switch (sniffType(device)) {
    case skWave:
        return new TWaveSource(device, parent);
    case skOggVorbis:
        return new TOggVorbisSource(device, parent);
    case skOpus:
        return new TOpusSource(device, parent);
    case skMp3:
        return new TMediaFoundationSource(device, skMp3, parent);
    case skMp4:
        return new TMediaFoundationSource(device, skMp4, parent);
    default:
        return nullptr;
    }
}

int TPcmSource::durationMsecs()
{
    if (mFrameCount == 0 || mSampleRate == 0)
        return 0;
    // Multiplied in 64 bits, as a long sound would overflow 32: 66150 frames at 44100 Hz give 1500
    // ms.
    return int(qint64(mFrameCount) * 1000 / qint64(mSampleRate));
}

bool TPcmSource::applyPlayRange(TTaskResult *result)
{
    mStartFrame = quint32(qint64(mStartPos) * qint64(mSampleRate) / 1000);
    if (mStartFrame > mFrameCount) {
        result->setError(tr("Start position %1 is beyond the end of the sound file at %2.")
                             .arg(mStartPos)
                             .arg(durationMsecs()),
                         TErrorTypeNS::etGeneralError);
        return false;
    }
    // An end position of 0 gives end frame 0, which stands for no limit; an end past the sound is
    // cut to its length.
    mEndFrame = quint32(qint64(mSampleRate) * qint64(mEndPos) / 1000);
    if (mEndFrame > mFrameCount)
        mEndFrame = mFrameCount;
    if (mEndFrame != 0 && mStartFrame >= mEndFrame) {
        result->setError(tr("End position %1 precedes Start position %2.").arg(mEndPos).arg(mStartPos),
                         TErrorTypeNS::etGeneralError);
        return false;
    }
    if (mAdjustStartToZero)
        return adjustStartFrameToZero(result);
    return true;
}

// Moves mStartFrame forward to a place where the first channel is near zero or changes sign,
// looking about 20 ms ahead. If none is found, the start stays as it was.
bool TPcmSource::adjustStartFrameToZero(TTaskResult *result)
{
    if (!mAdjustStartToZero)
        return result->isOk();
    if (!seek(result))
        return false;
    // At 44100 Hz this is 882 frames.
    const quint32 window = mSampleRate * 20 / 1000;
    float d = read(result) ? mFrame.value(0) : 0.0f;
    if (std::fabs(d) <= kZeroThreshold) {
        qCDebug(lcWave) << "adjustStartFrameToZero: no need to adjust, start (" << mStartFrame << ") already zero ("
                        << d << ")";
        // A failed first read counts as silence; its error is cleared so that it does not make the
        // whole adjustment fail.
        if (!result->isOk())
            result->clear();
    } else {
        for (;;) {
            if (!read(result)) {
                qCDebug(lcWave) << "adjustStartFrameToZero: **** not read ok";
                result->clear();
                break;
            }
            const float g = mFrame.value(0);
            // A product of zero or less means the signal touched or crossed zero between two
            // neighbouring frames.
            if (g * d <= 0.0f || std::fabs(g) <= kZeroThreshold) {
                const quint32 newStart = std::fabs(g) <= std::fabs(d) ? mPosition : mPosition - 1;
                const qint64 shifted = qint64(newStart) - qint64(mStartFrame);
                qCDebug(lcWave) << "adjustStartFrameToZero:  startFrame was " << mStartFrame << ", now " << newStart
                                << "(shifted " << shifted << " samples, " << shifted * 1000 / mSampleRate
                                << " millisecs)";
                mStartFrame = newStart;
                break;
            }
            d = g;
            if (mPosition > mStartFrame + window) {
                qCDebug(lcWave) << "adjustStartFrameToZero: ****** Never found a zero crossing";
                break;
            }
            if (mEndFrame != 0 && mPosition >= mEndFrame)
                break;
        }
    }
    // The search has read past the start, so the source is put back to the start frame, moved or
    // not.
    seek(result);
    return result->isOk();
}

// Only goes forward, by decoding frames and dropping them, which also works where the device
// cannot seek.
bool TPcmSource::skipToStart(TTaskResult *result)
{
    while (mPosition < mStartFrame) {
        if (!read(result))
            return false;
    }
    return true;
}

// The output needs room for maxFrames times mChannels floats. A count below maxFrames means a read
// failed, and result says why.
int TPcmSource::readFrames(float *out, int maxFrames, TTaskResult *result)
{
    int frames = 0;
    while (frames < maxFrames && read(result)) {
        out = std::copy_n(mFrame.constData(), qsizetype(mChannels), out);
        ++frames;
    }
    return frames;
}

void TPcmSource::advanceFrame()
{
    ++mPosition;
    if ((mPosition & mProgressMask) == 0)
        Q_EMIT readProgress(mFrameCount == 0 ? 0 : int(quint32(mPosition * 100u) / mFrameCount));
}

// Reports progress at the same positions as that many advanceFrame calls. With mask 1023, going
// from 1000 to 2100 reports at 1024 and 2048.
void TPcmSource::advanceFrames(quint32 frames)
{
    const quint64 end = quint64(mPosition) + frames;
    const quint64 mask = mProgressMask;
    // The test is zero for masks such as 7 (7 & 8), but not for 5 (5 & 6 = 4).
    if ((mask & (mask + 1)) != 0) {
        // Not a run of low bits: the reports fall unevenly, so step frame by frame.
        while (mPosition < end)
            advanceFrame();
        return;
    }
    // Each multiple of mask + 1 past the current position.
    for (quint64 at = (mPosition | mask) + 1; at <= end; at += mask + 1) {
        mPosition = quint32(at);
        Q_EMIT readProgress(mFrameCount == 0 ? 0 : int(quint32(mPosition * 100u) / mFrameCount));
    }
    mPosition = quint32(end);
}

// The message is empty and the type is etEndOfData, so callers can tell a normal end from a real
// failure. The frame is silenced so no old sample remains in it.
bool TPcmSource::failEndOfData(TTaskResult *result, const QString &detail)
{
    Q_EMIT readProgress(100);
    mFrame.fill(0.0f);
    result->setError(QString(), TErrorTypeNS::etEndOfData, detail);
    return false;
}

void TPcmSource::resizeFrame(quint32 channels)
{
    mFrame.resize(qsizetype(channels));
    mFrame.fill(0.0f);
}

namespace {

// Compares kinds by number, so renumbering SourceKind would change which sounds get encoded.
bool encodedByUs(TPcmSource::SourceKind kind)
{
    return kind == 0 || (kind >= 5 && kind <= 8);
}

template <typename Encoder>
bool runEncoder(TPcmSource *source, QIODevice *output, TTaskResult *result)
{
    // The encoder lives only for this call, and its progress connection ends with it.
    Encoder encoder(output, source);
    QObject::connect(&encoder, &TAudioEncoder::progress, source, &TPcmSource::encodingProgress);
    return encoder.encode(*result);
}

} // namespace

// Starts from the source's current position without seeking. For kinds not encoded here it writes
// nothing and still succeeds.
bool TPcmSource::encode(QIODevice *output, TTaskResult *result)
{
    result->clear();
    if (!encodedByUs(mKind)) {
        Q_EMIT encodingProgress(100);
        return true;
    }
    runEncoder<TOpusEncoder>(this, output, result);
    return result->isOk();
}

bool TPcmSource::encodeMp3(QIODevice *output, TTaskResult *result, bool force)
{
    result->clear();
    // The seek comes before the check of the kind, so a failed seek is reported even for a sound
    // that would not be encoded.
    if (!seek(result))
        return false;
    if (!encodedByUs(mKind) && !force) {
        Q_EMIT encodingProgress(100);
        return true;
    }
    runEncoder<TMP3Encoder>(this, output, result);
    return result->isOk();
}
