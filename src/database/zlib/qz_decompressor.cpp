#include "database/zlib/qz_decompressor.h"

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <limits>

namespace {

constexpr qint64 SkipChunk = 4096;

} // namespace

QZDecompressor::QZDecompressor(QObject *parent)
    : QZStream(parent)
{
}

QZDecompressor::QZDecompressor(QIODevice *device, qint64 uncompressedSize, QObject *parent)
    : QZStream(parent)
    , m_uncompressedSize(uncompressedSize < 0 ? -1 : uncompressedSize)
{
    setDevice(device);
}

QZDecompressor::~QZDecompressor()
{
    close();
}

bool QZDecompressor::atEnd() const
{
    return bytesAvailable() == 0;
}

qint64 QZDecompressor::bytesAvailable() const
{
    if (!isOpen() || m_error)
        return 0;
    // Without a known size, promise no more than the stream may ever yield, so
    // that readers sizing a buffer from this (QIODevice::readAll) stay bounded.
    const qint64 size = m_uncompressedSize < 0 ? MaxUncompressedSize : m_uncompressedSize;
    return std::max<qint64>(0, size - outputPosition());
}

qint64 QZDecompressor::bytesToWrite() const
{
    return 0;
}

bool QZDecompressor::checkOpenMode(OpenMode mode)
{
    if (!(mode & ReadOnly)) {
        setStreamError(tr("Cannot open decompression stream whith no read mode."));
        return false;
    }
    if (!openDevice(mode))
        return false;
    if (!m_device->isReadable()) {
        setStreamError(tr("Source IO device is not readable."));
        return false;
    }
    if (m_device->isTextModeEnabled()) {
        setStreamError(tr("Source IO device is not binary."));
        return false;
    }
    m_error = false;
    setErrorString(QString());
    m_devicePosition = m_startPosition;
    m_zStream.next_in = reinterpret_cast<Bytef *>(m_buffer.get());
    m_zStream.avail_in = 0;
    return true;
}

void QZDecompressor::close()
{
    if (!isOpen())
        return;
    if (m_device)
        disconnect(m_device, nullptr, this, nullptr);
    QIODevice::close();
    // Hand back what was read ahead, so the device continues right after the stream.
    m_devicePosition -= m_zStream.avail_in;
    m_zStream.avail_in = 0;
    seekDevice();
    checkZResult(inflateEnd(&m_zStream));
}

// Called when the output has reached its limit: the stream must end right
// there, checksum included, or the data is not what the sender declared.
bool QZDecompressor::confirmStreamEnd()
{
    const qint64 limit = outputLimit();
    char probe = 0;
    while (!m_streamEnded) {
        m_zStream.next_out = reinterpret_cast<Bytef *>(&probe);
        m_zStream.avail_out = 1;
        if (!inflateStep())
            return false;
        if (m_zStream.avail_out == 0) {
            setStreamError(tr("compressed data inflates beyond %1 bytes").arg(limit));
            return false;
        }
    }
    m_uncompressedSize = limit;
    return true;
}

qint64 QZDecompressor::inflateData(char *data, qint64 count)
{
    if (!isOpen() || m_error || !seekDevice())
        return -1;

    const qint64 limit = outputLimit();
    qint64 produced = 0;
    while (produced < count && !m_streamEnded && qint64(m_zStream.total_out) < limit) {
        const qint64 room = limit - qint64(m_zStream.total_out);
        const auto chunk = uInt(std::min({count - produced, room, MaxZlibChunk}));
        m_zStream.next_out = reinterpret_cast<Bytef *>(data + produced);
        m_zStream.avail_out = chunk;
        const bool ok = inflateStep();
        produced += chunk - m_zStream.avail_out;
        if (!ok)
            return produced > 0 ? produced : -1;
        if (m_streamEnded)
            m_uncompressedSize = qint64(m_zStream.total_out);
    }
    if (!m_streamEnded && qint64(m_zStream.total_out) == limit && !confirmStreamEnd())
        return -1;
    return produced;
}

// One inflate call, reading the next block of compressed input first when none
// is held. Running out of input before the stream's end is an error.
bool QZDecompressor::inflateStep()
{
    if (m_zStream.avail_in == 0) {
        const qint64 got = m_device->read(m_buffer.get(), BufferSize);
        if (got <= 0) {
            setStreamError(got < 0 ? m_device->errorString() : tr("unexpected end of compressed data"));
            return false;
        }
        m_zStream.next_in = reinterpret_cast<Bytef *>(m_buffer.get());
        m_zStream.avail_in = uInt(got);
        m_devicePosition += got;
    }
    const int result = inflate(&m_zStream, Z_NO_FLUSH);
    // Not an error code to zlib, but no dictionary is ever agreed on, and asking
    // again would spin forever.
    if (result == Z_NEED_DICT) {
        setStreamError(tr("compressed data needs a preset dictionary"));
        return false;
    }
    if (!checkZResult(result))
        return false;
    m_streamEnded = result == Z_STREAM_END;
    return true;
}

bool QZDecompressor::isSequential() const
{
    return m_device && m_device->isSequential();
}

bool QZDecompressor::open(OpenMode mode)
{
    if (isOpen())
        return false;
    if (!m_device) {
        setStreamError(tr("Source IO device is not set."));
        return false;
    }
    if (m_uncompressedSize > MaxUncompressedSize) {
        setStreamError(tr("uncompressed size %1 is above the limit of %2 bytes")
                           .arg(m_uncompressedSize)
                           .arg(MaxUncompressedSize));
        return false;
    }
    m_zStream = z_stream {};
    if (!checkOpenMode(mode) || !checkZResult(inflateInit(&m_zStream)))
        return false;
    m_streamEnded = false;
    // Unbuffered: every read reaches readData at the caller's position.
    QIODevice::open((mode & ~(WriteOnly | Append | Truncate)) | Unbuffered);
    connect(m_device, &QIODevice::readyRead, this, &QIODevice::readyRead);
    connect(m_device, &QIODevice::aboutToClose, this, &QZDecompressor::close);
    return true;
}

qint64 QZDecompressor::outputLimit() const
{
    return m_uncompressedSize < 0 ? MaxUncompressedSize : m_uncompressedSize;
}

// A sequential stream has no position of its own to go by; what has been
// inflated is how far it got.
qint64 QZDecompressor::outputPosition() const
{
    return isSequential() ? qint64(m_zStream.total_out) : pos();
}

qint64 QZDecompressor::readData(char *data, qint64 maxSize)
{
    if (!isOpen() || m_error)
        return -1;
    if (!isSequential()) {
        const qint64 position = pos();
        qint64 skip = position - qint64(m_zStream.total_out);
        if (skip < 0) {
            if (!restartInflate())
                return -1;
            skip = position;
        }
        std::array<char, SkipChunk> scratch;
        while (skip > 0) {
            const qint64 piece = std::min(skip, SkipChunk);
            if (inflateData(scratch.data(), piece) < piece)
                return -1;
            skip -= piece;
        }
    }
    return inflateData(data, maxSize);
}

bool QZDecompressor::restartInflate()
{
    if (!checkZResult(inflateReset(&m_zStream)))
        return false;
    m_devicePosition = m_startPosition;
    m_zStream.next_in = reinterpret_cast<Bytef *>(m_buffer.get());
    m_zStream.avail_in = 0;
    m_streamEnded = false;
    return true;
}

qint64 QZDecompressor::size() const
{
    if (!isOpen())
        return 0;
    return m_uncompressedSize < 0 ? bytesAvailable() : m_uncompressedSize;
}

qint64 QZDecompressor::writeData(const char *, qint64)
{
    qWarning("QZDecompressionStream is read only!");
    return -1;
}
