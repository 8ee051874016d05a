#pragma once

#include <QIODevice>
#include <QPointer>

#include <limits>
#include <memory>

#include <zlib.h>

// Common ground of the zlib filters: the underlying device (not owned), the one
// transfer buffer and the zlib state. An error stays set until the next open.
class QZStream : public QIODevice
{
    Q_OBJECT

public:
    static constexpr qint64 BufferSize = 32768;
    // zlib counts in uInt, so longer transfers go in pieces of this size.
    static constexpr qint64 MaxZlibChunk = std::numeric_limits<uInt>::max();

    ~QZStream() override;

    QIODevice *device() const;
    void setDevice(QIODevice *device);

    bool waitForBytesWritten(int msecs) override;
    bool waitForReadyRead(int msecs) override;

protected:
    explicit QZStream(QObject *parent);

    bool checkZResult(int result);
    bool openDevice(OpenMode mode);
    bool seekDevice();
    void setStreamError(const QString &text);

    QPointer<QIODevice> m_device;
    qint64 m_startPosition = 0;
    qint64 m_devicePosition = 0;
    std::unique_ptr<char[]> m_buffer;
    z_stream m_zStream {};
    bool m_error = false;
};
