/*
 * Decodes RIFF/WAVE audio from a random-access or a sequential device, and writes 16-bit mono WAV
 * files. open walks the chunks until it meets the data chunk, having taken the sample layout from
 * the fmt chunk that must come before it. read then cuts frames out of a block that fillBlock tops
 * up from the device, and turns each sample into a float. The block continues at the frame
 * mPosition counts, so a jump on a random-access device has to drop it.
 */
#include "sound/media/wave_source.h"

#include "core/task_result.h"
#include "sound/media/audio_logging_p.h"

#include <QtCore/QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr qint64 kSkipStep = 64 * 1024;
constexpr qint64 kBlockBytes = 64 * 1024;

// Four printable ASCII characters pass as a chunk id, which tells a header from a zero pad byte.
// Fewer than four bytes, as near the end of the input, do not pass.
bool isChunkId(const QByteArray &bytes)
{
    return bytes.size() >= 4 && std::all_of(bytes.begin(), bytes.begin() + 4, [](char c) { return c >= 0x20 && c <= 0x7E; });
}

qint32 le32(const char *at)
{
    return qFromLittleEndian<qint32>(at);
}

qint16 le16(const char *at)
{
    return qFromLittleEndian<qint16>(at);
}

} // namespace

TWaveSource::TWaveSource(QIODevice *device, QObject *parent)
    : TPcmSource(device, skWave, parent)
{
}

// A sequential device only goes forward: for an offset already passed the loop does nothing and
// the last comparison gives false. A skip that yields nothing fails too, so input that stops early
// does not loop forever.
bool TWaveSource::moveTo(qint64 offset)
{
    QIODevice *device = mDevice.data();
    if (!device->isSequential()) {
        if (!device->seek(offset))
            return false;
        mOffset = offset;
        return true;
    }
    while (mOffset < offset) {
        const qint64 skipped = device->skip(std::min(offset - mOffset, kSkipStep));
        if (skipped <= 0)
            return false;
        mOffset += skipped;
    }
    return mOffset == offset;
}

// Counts the bytes that came, not those asked for, so mOffset stays right after a short read;
// callers compare the size to notice one.
QByteArray TWaveSource::readCounted(qint64 count)
{
    const QByteArray bytes = mDevice->read(count);
    mOffset += bytes.size();
    return bytes;
}

bool TWaveSource::open(TTaskResult *result)
{
    QIODevice *device = mDevice.data();
    const auto fail = [result](const QString &message) {
        result->setError(message, TErrorTypeNS::etGeneralError);
        return false;
    };
    if (!device)
        return fail(tr("Source device has disappeared."));
    dropBlock();
    if (!device->isOpen() && !device->open(QIODevice::ReadOnly))
        return fail(tr("Unable to open wav source for reading."));
    mOffset = device->isSequential() ? 0 : device->pos();
    bool haveFormat = false;

    QByteArray header = readCounted(8);
    if (header.size() < 8)
        return fail(tr("Unable to read wav RIFF header."));
    const qint32 riffLength = le32(header.constData() + 4);
    if (!header.startsWith("RIFF") || (!device->isSequential() && device->size() < riffLength))
        return fail(tr("Invalid wav RIFF header id or length."));
    header = readCounted(4);
    if (header.size() < 4)
        return fail(tr("Unable to read wav format header."));
    if (header != "WAVE")
        return fail(tr("Invalid wav WAV header id ") + QString::fromLatin1(header));

    // These values treat the RIFF header as a chunk at 0 with 4 bytes of content, so the first
    // step lands on 0 + 4 + 8 = 12, just past "WAVE".
    qint64 chunkLength = 4;
    qint64 chunkAt = 0;
    for (;;) {
        qint64 next = chunkAt + chunkLength + 8;
        if (!moveTo(next))
            return fail(tr("Unable to reposition to wav sub header at offset %1.").arg(next));
        // A chunk of odd length is followed by a pad byte; files written without it still
        // open, because the unpadded offset is taken when only it starts a chunk header.
        if (chunkLength % 2 == 1) {
            const QByteArray ahead = device->peek(9);
            // After a 5-byte chunk at 12 the next header may start at 25 or 26. When both places
            // look like an id, the padded offset 26 wins.
            if (isChunkId(ahead.mid(1)) || !isChunkId(ahead)) {
                ++next;
                if (!moveTo(next))
                    return fail(tr("Unable to reposition to wav sub header at offset %1.").arg(next));
            }
        }
        chunkAt = next;
        // riffLength leaves out the 8 bytes of the RIFF header, and this chunk's own 8-byte header
        // is not subtracted either, so the two cancel out. With 100 data bytes in a chunk at 36,
        // riffLength is 136 and remaining is 100, exactly the chunk's length.
        const qint64 remaining = qint64(riffLength) - chunkAt;
        if (remaining < 8)
            return fail(tr("Unable to find the wav 'data' sub header."));
        header = readCounted(8);
        if (header.size() < 8)
            return fail(tr("Unable to read the next wav chunk header."));
        chunkLength = le32(header.constData() + 4);
        if (chunkLength < 0 || chunkLength > remaining)
            return fail(tr("Invalid wav chunk header length %1, remaining %2.").arg(chunkLength).arg(remaining));
        if (header.startsWith("fmt ")) {
            if (!readFormatChunk(qint32(chunkLength), result))
                return false;
            haveFormat = true;
        } else if (header.startsWith("data")) {
            if (!haveFormat)
                return fail(tr("Invalid WAVE file format - could not read format block"));
            mDataStart = qint32(mOffset);
            // A partial frame at the end is dropped: 403 bytes at 4 per frame make 100 frames.
            mFrameCount = quint32(chunkLength / mBytesPerFrame);
            mPosition = 0;
            mFloatScale = 1.0f;
            // Four-byte integer containers may hold floats. Setting the tag to 3 sends read down
            // its float path, and mFloatScale brings the values into the nominal range: a stored
            // 16384.0 with scale 32768 becomes 0.5. Containers marked as 24-bit are taken as
            // floats without a look at the data, 32-bit ones only after the check.
            if (mFormatTag == 1 && mBytesPerSample == 4) {
                if (mBitsPerSample == 24) {
                    mFloatScale = 8388608.0f;
                    mFormatTag = 3;
                } else if (mBitsPerSample == 32 && checkIfPCMWaveDataIsFloat16Pt8()) {
                    mFloatScale = 32768.0f;
                    mFormatTag = 3;
                }
            }
            return applyPlayRange(result);
        }
    }
}

bool TWaveSource::readFormatChunk(qint32 chunkLength, TTaskResult *result)
{
    const auto fail = [result](const QString &message) {
        result->setError(message, TErrorTypeNS::etGeneralError);
        return false;
    };
    const QByteArray block = readCounted(16);
    if (block.size() < 16)
        return fail(tr("Unable to read wav fmt block."));
    mFormatTag = le16(block.constData());
    const qint16 channels = le16(block.constData() + 2);
    mSampleRate = qFromLittleEndian<quint32>(block.constData() + 4);
    const qint16 blockAlign = le16(block.constData() + 12);
    mBitsPerSample = le16(block.constData() + 14);
    mChannels = quint32(qint32(channels));
    mBytesPerFrame = quint32(qint32(blockAlign));
    // Only the declared extension is read here. Whatever else the chunk holds is passed over by
    // open, which finds the next header from the chunk length and not from where the device
    // stands.
    if (chunkLength > 16) {
        const QByteArray sizeBytes = readCounted(2);
        if (sizeBytes.size() < 2)
            return fail(tr("Unable to read wav format extension header."));
        const quint16 extension = qFromLittleEndian<quint16>(sizeBytes.constData());
        if (readCounted(extension).size() < extension)
            return fail(tr("Unable to read wav format extension."));
    }
    qCDebug(lcWave) << "  fmt_len       = " << chunkLength;
    qCDebug(lcWave) << "  format        = " << mFormatTag;
    qCDebug(lcWave) << "  channels      = " << mChannels;
    qCDebug(lcWave) << "  rate          = " << mSampleRate;
    qCDebug(lcWave) << "  bitsPerSample = " << mBitsPerSample;
    qCDebug(lcWave) << "  byteserFrame  = " << mBytesPerFrame;
    if (mFormatTag != 1 && mFormatTag != 3)
        return fail(tr("Unsupported Wave file format (%1)").arg(quint32(mFormatTag)));
    if (mChannels == 0)
        return fail(tr("Unexpected wav number of channels %1.").arg(mChannels));
    // The size comes from the frame, not from mBitsPerSample: a stereo frame of 8 bytes gives 4
    // even when 24 bits are declared. The range check that follows also rules out an
    // mBytesPerFrame of 0, which later code divides by.
    mBytesPerSample = mBytesPerFrame / mChannels;
    if (mBytesPerSample < 1 || mBytesPerSample > 4)
        return fail(tr("Unsupported wav bytes per sample %1.").arg(mBytesPerSample));
    if (mChannels > 100)
        return fail(tr("Unexpected wav number of channels %1.").arg(mChannels));
    // Rates divide later conversions.
    if (mSampleRate == 0)
        return fail(tr("Unexpected wav sample rate %1.").arg(mSampleRate));
    resizeFrame(mChannels);
    return true;
}

// Judges by the first telling samples whether 32-bit containers hold floats. Small integers read
// as floats come out tiny, 1000 as about 1.4e-42, while a magnitude between 1/256 and 32768 speaks
// for floats. Zeros and values in between decide nothing, so reading goes on; data without a
// telling sample counts as integer. The device must stand at mDataStart on entry and is put back
// there, which a sequential device could not do, so that one is left unread.
bool TWaveSource::checkIfPCMWaveDataIsFloat16Pt8()
{
    QIODevice *device = mDevice.data();
    if (!device || device->isSequential())
        return false;
    bool isFloat = false;
    for (;;) {
        const QByteArray bytes = device->read(mBytesPerFrame);
        if (bytes.size() < qsizetype(mBytesPerFrame))
            break;
        bool decided = false;
        for (quint32 c = 0; c < mChannels; ++c) {
            float x;
            std::memcpy(&x, bytes.constData() + c * mBytesPerSample, sizeof x);
            x = qFromLittleEndian(x);
            const float magnitude = std::fabs(x);
            if (std::isnan(x) || (magnitude > 0.0f && magnitude < 1e-10f) || magnitude > 32768.0f) {
                isFloat = false;
                decided = true;
            } else if (magnitude > 1.0f / 256.0f) {
                isFloat = true;
                decided = true;
            }
        }
        if (decided)
            break;
    }
    device->seek(mDataStart);
    return isFloat;
}

bool TWaveSource::read(TTaskResult *result)
{
    if (mPosition >= mFrameCount || (mEndFrame != 0 && mPosition >= mEndFrame))
        return failEndOfData(result, QStringLiteral("Tried to read data outside range"));
    QIODevice *device = mDevice.data();
    if (!device) {
        mFrame.fill(0.0f);
        result->setError(tr("Source device has disappeared."), TErrorTypeNS::etGeneralError);
        return false;
    }
    // Less than a whole frame is left in the block, so it is topped up. Data that stops before its
    // declared length is reported as the end of the data.
    if (mBlockAt + qsizetype(mBytesPerFrame) > mBlock.size() && !fillBlock()) {
        mFrame.fill(0.0f);
        result->setError(QString(), TErrorTypeNS::etEndOfData, QStringLiteral("No more data bytes to read"));
        return false;
    }
    const auto *bytes = reinterpret_cast<const uchar *>(mBlock.constData() + mBlockAt);
    mBlockAt += qsizetype(mBytesPerFrame);
    // Every channel of the frame is written below, so the frame is not cleared first.
    float *frame = mFrame.data();
    for (quint32 c = 0; c < mChannels; ++c) {
        const uchar *s = bytes + c * mBytesPerSample;
        float value = 0.0f;
        if (mFormatTag == 3) {
            if (mBytesPerSample == 4) {
                float x;
                std::memcpy(&x, s, sizeof x);
                value = qFromLittleEndian(x) / mFloatScale;
            }
        } else {
            switch (mBytesPerSample) {
            case 1:
                value = (float(s[0]) - 127.0f) / 127.0f;
                break;
            case 2:
                value = float(qFromLittleEndian<qint16>(s)) / 32768.0f;
                break;
            case 3: {
                // The three bytes go to the top of the word, and the shift back by 8 copies the
                // sign down: FF FF FF becomes 0xFFFFFF00 and then -1.
                const qint32 v = qint32(quint32(s[0]) << 8 | quint32(s[1]) << 16 | quint32(s[2]) << 24) >> 8;
                value = float(v) / 8388608.0f;
                break;
            }
            default:
                value = float(qFromLittleEndian<qint32>(s)) / 2147483648.0f;
                break;
            }
        }
        frame[c] = value;
    }
    advanceFrame();
    return true;
}

bool TWaveSource::fillBlock()
{
    // A read of the device per frame costs more than decoding the frame, so the data chunk
    // is read a block of frames at a time; never past the chunk's last frame.
    const qsizetype kept = mBlock.size() - mBlockAt;
    const quint32 framesLeft = mFrameCount > mPosition ? mFrameCount - mPosition : 0;
    const qint64 blockFrames = std::max<qint64>(1, kBlockBytes / mBytesPerFrame);
    // The kept bytes begin the frame at mPosition, which framesLeft still counts, so they are
    // subtracted. With 4-byte frames, 100 of them left and 2 bytes kept, 398 bytes are asked for.
    const qint64 wanted = std::min<qint64>(framesLeft, blockFrames) * mBytesPerFrame - kept;
    if (wanted <= 0)
        return false;
    mBlock.remove(0, mBlockAt);
    mBlockAt = 0;
    mBlock.resize(kept + qsizetype(wanted));
    const qint64 got = mDevice->read(mBlock.data() + kept, wanted);
    // A failed read returns -1 and counts as no bytes; a partial frame stays in the block for the
    // next call.
    mBlock.resize(kept + qsizetype(std::max<qint64>(got, 0)));
    if (got > 0)
        mOffset += got;
    return mBlock.size() >= qsizetype(mBytesPerFrame);
}

void TWaveSource::dropBlock()
{
    mBlock.clear();
    mBlockAt = 0;
}

bool TWaveSource::seek(TTaskResult *result)
{
    QIODevice *device = mDevice.data();
    if (!device) {
        result->setError(tr("Source device has disappeared."), TErrorTypeNS::etGeneralError);
        return false;
    }
    // The block is kept on this path: its bytes have already been taken from the device and cannot
    // be read again.
    if (device->isSequential())
        return skipToStart(result);
    dropBlock();
    if (!device->seek(qint64(mDataStart) + qint64(mStartFrame) * mBytesPerFrame)) {
        result->setError(tr("Unable to seek to wav start position."), TErrorTypeNS::etGeneralError);
        return false;
    }
    mPosition = mStartFrame;
    return true;
}

// The device is opened here and closed again even when a write fails.
bool writeWaveFile(const QList<float> &samples, QIODevice *device, quint32 rate)
{
    if (!device->open(QIODevice::WriteOnly))
        return false;
    const quint32 dataBytes = quint32(samples.size()) * 2;
    QByteArray header(44, '\0');
    char *h = header.data();
    std::memcpy(h, "RIFF", 4);
    // The RIFF length leaves out the first 8 of the 44 header bytes: 1000 samples give 2000 data
    // bytes and a length of 2036.
    qToLittleEndian<quint32>(dataBytes + 36, h + 4);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    qToLittleEndian<quint32>(16, h + 16);
    qToLittleEndian<quint16>(1, h + 20);
    qToLittleEndian<quint16>(1, h + 22);
    qToLittleEndian<quint32>(rate, h + 24);
    qToLittleEndian<quint32>(rate * 2, h + 28);
    qToLittleEndian<quint16>(2, h + 32);
    qToLittleEndian<quint16>(16, h + 34);
    std::memcpy(h + 36, "data", 4);
    qToLittleEndian<quint32>(dataBytes, h + 40);
    bool ok = device->write(header) == header.size();
    QByteArray data(qsizetype(dataBytes), '\0');
    // Scaling by 32767 keeps 1.0 within qint16, and the cast cuts toward zero, so 0.5 is stored as
    // 16383.
    for (qsizetype i = 0; i < samples.size(); ++i)
        qToLittleEndian<qint16>(qint16(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f), data.data() + 2 * i);
    ok = ok && device->write(data) == data.size();
    device->close();
    return ok;
}
