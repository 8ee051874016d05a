/*
 * Deflates the bytes written to it through one 32768-byte buffer into the target device. open
 * prepares the device and the zlib state, writeData feeds input and hands on the buffer whenever
 * it fills, and close finishes the stream. Output may stay inside zlib or the buffer until then,
 * so the result is complete only after close. An error is kept in m_error, which stops later
 * writes.
 */
#include "database/zlib/qz_compressor.h"

#include <QFileDevice>
#include <QtGlobal>

#include <algorithm>
#include <limits>

QZCompressor::QZCompressor(QObject *parent)
    : QZStream(parent)
{
}

// Closing must happen here: once the base destructors run, a virtual call no longer reaches this
// class's close.
QZCompressor::~QZCompressor()
{
    close();
}

qint64 QZCompressor::bytesAvailable() const
{
    qWarning("QZCompressionStream is write only!");
    return -1;
}

qint64 QZCompressor::bytesToWrite() const
{
    return isOpen() ? qint64(m_zStream.avail_out) : 0;
}

bool QZCompressor::canReadLine() const
{
    qWarning("QZCompressionStream is write only!");
    return false;
}

bool QZCompressor::checkOpenMode(OpenMode mode)
{
    if (!(mode & WriteOnly)) {
        setStreamError(tr("Cannot open compression stream whith no write mode."));
        return false;
    }
    if (!openDevice(mode))
        return false;
    if (!m_device->isWritable()) {
        setStreamError(tr("Target IO device is not writable."));
        return false;
    }
    if (m_device->isTextModeEnabled()) {
        setStreamError(tr("Target IO device is not binary."));
        return false;
    }
    m_error = false;
    setErrorString(QString());
    m_devicePosition = m_startPosition;
    resetOutput();
    return true;
}

void QZCompressor::close()
{
    if (!isOpen())
        return;
    if (m_device)
        disconnect(m_device, &QIODevice::aboutToClose, this, &QZCompressor::close);
    // The compressor is marked closed before the final writes, so a nested call to close returns
    // at once.
    QIODevice::close();
    m_zStream.next_in = nullptr;
    m_zStream.avail_in = 0;

    if (!m_error && seekDevice()) {
        // Z_FINISH is repeated while the output overflows the buffer. With 40000 bytes left to
        // emit, the loop writes 32768 and the block after it the last 7232.
        for (;;) {
            const int result = deflate(&m_zStream, Z_FINISH);
            if (!checkZResult(result) || result == Z_STREAM_END)
                break;
            if (!writeBuffer(BufferSize - m_zStream.avail_out))
                break;
        }
    }
    if (!m_error) {
        const qint64 pending = BufferSize - m_zStream.avail_out;
        if (pending > 0)
            writeBuffer(pending);
    }
    checkZResult(deflateEnd(&m_zStream));

    if (auto *file = qobject_cast<QFileDevice *>(m_device.data()); file && !m_error && !file->flush())
        setStreamError(file->errorString());
}

bool QZCompressor::isSequential() const
{
    return true;
}

bool QZCompressor::open(OpenMode mode)
{
    if (isOpen())
        return false;
    if (!m_device) {
        setStreamError(tr("Target IO device is not set."));
        return false;
    }
    // Clearing comes first, because checkOpenMode then points the output at the buffer.
    // checkOpenMode also resets m_error, without which checkZResult would report an old failure
    // after a good deflateInit.
    m_zStream = z_stream {};
    if (!checkOpenMode(mode) || !checkZResult(deflateInit(&m_zStream, m_level)))
        return false;
    QIODevice::open((mode & ~(ReadOnly | Append)) | Truncate);
    // The end of the stream has to be written while the device is still open.
    connect(m_device, &QIODevice::aboutToClose, this, &QZCompressor::close);
    return true;
}

qint64 QZCompressor::readData(char *, qint64)
{
    qWarning("QZCompressionStream is write only!");
    return -1;
}

void QZCompressor::resetOutput()
{
    m_zStream.next_out = reinterpret_cast<Bytef *>(m_buffer.get());
    m_zStream.avail_out = uInt(BufferSize);
}

qint64 QZCompressor::size() const
{
    return isOpen() ? qint64(m_zStream.total_in) : 0;
}

bool QZCompressor::writeBuffer(qint64 count)
{
    if (m_device->write(m_buffer.get(), count) != count) {
        setStreamError(m_device->errorString());
        return false;
    }
    m_devicePosition += count;
    resetOutput();
    return true;
}

qint64 QZCompressor::writeData(const char *data, qint64 size)
{
    if (!m_device || !m_device->isOpen() || !seekDevice()) {
        setStreamError(tr("Target IO device seek failed."));
        return -1;
    }
    if (m_error)
        return -1;

    qint64 taken = 0;
    while (taken < size) {
        const auto chunk = uInt(std::min(size - taken, MaxZlibChunk));
        m_zStream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data + taken));
        m_zStream.avail_in = chunk;
        while (m_zStream.avail_in > 0) {
            const bool ok = checkZResult(deflate(&m_zStream, Z_NO_FLUSH))
                && (m_zStream.avail_out > 0 || writeBuffer(BufferSize));
            if (!ok) {
                // Input that zlib already took counts as written: with a first chunk of 1000 and
                // 200 left, 800 is returned, and -1 only when nothing was taken.
                const qint64 handled = taken + (chunk - m_zStream.avail_in);
                return handled > 0 ? handled : -1;
            }
        }
        taken += chunk;
    }
    return size;
}
