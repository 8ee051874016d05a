#pragma once

#include <QtCore/QBuffer>
#include <QtCore/QList>
#include <QtCore/QString>

class TPcmSource;
class TTaskResult;

// A fixture made at build time.
QString fixturePath(const QString &name);
QByteArray fixtureBytes(const QString &name);
// Every frame the opened source delivers from its seek on, interleaved; the result of the
// read that ended it goes to result when given.
QList<float> readAllFrames(TPcmSource *source, TTaskResult *result = nullptr);
// Samples of a raw little-endian file: 32-bit floats or 16-bit integers (scaled to +-1).
QList<float> rawFloats(const QByteArray &bytes);
QList<float> rawShorts(const QByteArray &bytes, int skipBytes = 0);
// The largest difference between the two lists over their common length.
float maxDifference(const QList<float> &a, const QList<float> &b, float scaleA = 1.0f);

// A buffer that reads as a sequential device, as a socket or a pipe would; with a piece size,
// a read hands out at most that many bytes, as a pipe or socket may.
class TSequentialBuffer : public QIODevice
{
public:
    explicit TSequentialBuffer(const QByteArray &bytes, qint64 piece = 0);
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return mBytes.size() - mOffset + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray mBytes;
    qint64 mPiece = 0;
    qint64 mOffset = 0;
};
