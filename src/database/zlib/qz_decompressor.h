#pragma once

#include "database/zlib/qz_stream.h"

// Read-only device that inflates a zlib-wrapped stream read from the device.
// The uncompressed size, when the caller knows it, bounds what may come out;
// a stream that stops before its end is a read error, never a short success.
class QZDecompressor : public QZStream
{
    Q_OBJECT

public:
    // Nothing inflates beyond this into memory, whatever size a sender claims.
    static constexpr qint64 MaxUncompressedSize = 256 * 1024 * 1024;

    explicit QZDecompressor(QObject *parent = nullptr);
    QZDecompressor(QIODevice *device, qint64 uncompressedSize, QObject *parent = nullptr);
    ~QZDecompressor() override;

    bool atEnd() const override;
    qint64 bytesAvailable() const override;
    qint64 bytesToWrite() const override;
    void close() override;
    bool isSequential() const override;
    bool open(OpenMode mode) override;
    qint64 size() const override;

protected:
    virtual bool checkOpenMode(OpenMode mode);
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    bool confirmStreamEnd();
    bool inflateStep();
    qint64 inflateData(char *data, qint64 count);
    qint64 outputLimit() const;
    qint64 outputPosition() const;
    bool restartInflate();

    qint64 m_uncompressedSize = -1;
    bool m_streamEnded = false;
};
