/*
 * Loads fixtures, turns raw bytes or a source's frames into lists of float samples, and compares
 * such lists. A decoder test reads a source with readAllFrames and holds the outcome against a
 * reference file through maxDifference. TSequentialBuffer serves bytes without random access,
 * keeping its own offset.
 */
#include "audio_test_support.h"

#include "core/task_result.h"
#include "sound/media/pcm_source.h"
#include "test_paths.h"

#include <QtCore/QFile>
#include <QtCore/QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

QString fixturePath(const QString &name)
{
    return kdTestPath(KD_AUDIO_FIXTURES "/") + name;
}

QByteArray fixtureBytes(const QString &name)
{
    QFile file(fixturePath(name));
    // A file that will not open gives empty bytes, just as an empty file does.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<float> readAllFrames(TPcmSource *source, TTaskResult *result)
{
    QList<float> samples;
    TTaskResult own;
    TTaskResult *into = result ? result : &own;
    while (source->read(into))
        samples.append(source->frame().mid(0, source->channels()));
    return samples;
}

QList<float> rawFloats(const QByteArray &bytes)
{
    QList<float> samples(bytes.size() / 4);
    for (qsizetype i = 0; i < samples.size(); ++i)
        samples[i] = qFromLittleEndian<float>(bytes.constData() + 4 * i);
    return samples;
}

QList<float> rawShorts(const QByteArray &bytes, int skipBytes)
{
    // After a 44-byte header, 52 bytes give (52 - 44) / 2 = 4 samples.
    QList<float> samples((bytes.size() - skipBytes) / 2);
    for (qsizetype i = 0; i < samples.size(); ++i)
        samples[i] = float(qFromLittleEndian<qint16>(bytes.constData() + skipBytes + 2 * i)) / 32768.0f;
    return samples;
}

float maxDifference(const QList<float> &a, const QList<float> &b, float scaleA)
{
    float worst = 0.0f;
    // Samples past the shorter list are not looked at, so callers must compare the sizes
    // themselves.
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
        worst = std::max(worst, std::fabs(a[i] * scaleA - b[i]));
    return worst;
}

TSequentialBuffer::TSequentialBuffer(const QByteArray &bytes, qint64 piece)
    : mBytes(bytes)
    , mPiece(piece)
{
}

qint64 TSequentialBuffer::readData(char *data, qint64 maxSize)
{
    // With piece 0 only maxSize and the bytes left limit a read.
    const qint64 count = std::min({maxSize, mPiece > 0 ? mPiece : maxSize, qint64(mBytes.size()) - mOffset});
    // A read of nothing may come with no buffer at all, which memcpy must not be given.
    if (count <= 0)
        return 0;
    std::memcpy(data, mBytes.constData() + mOffset, size_t(count));
    mOffset += count;
    return count;
}
