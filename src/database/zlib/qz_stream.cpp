#include "database/zlib/qz_stream.h"

QZStream::QZStream(QObject *parent)
    : QIODevice(parent)
    , m_buffer(std::make_unique<char[]>(BufferSize))
{
}

QZStream::~QZStream() = default;

// A negative zlib result is an error. The first failure's text is kept: a later
// zlib call (such as the final end call) only reports that the stream was cut.
bool QZStream::checkZResult(int result)
{
    if (result < 0 && !m_error) {
        m_error = true;
        setErrorString(m_zStream.msg ? QString::fromLatin1(m_zStream.msg) : QString());
    }
    return !m_error;
}

QIODevice *QZStream::device() const
{
    return m_device;
}

bool QZStream::openDevice(OpenMode mode)
{
    const bool positionsAtOpen = mode & (Append | Truncate);
    OpenMode deviceMode = mode & ~(Text | Unbuffered);
    if (positionsAtOpen)
        deviceMode |= WriteOnly;

    if (!m_device->isOpen()) {
        // Callers report why the stream did not open; the device knows.
        if (!m_device->open(deviceMode)) {
            setStreamError(m_device->errorString());
            return false;
        }
        if (positionsAtOpen)
            m_startPosition = m_device->pos();
        return true;
    }
    if ((m_device->openMode() & deviceMode) != deviceMode) {
        setStreamError(tr("Different open modes."));
        return false;
    }
    return true;
}

// Others may move the device between our calls, so every transfer starts here.
bool QZStream::seekDevice()
{
    if (m_device && !m_device->isTextModeEnabled()
        && (m_device->isSequential() || m_device->pos() == m_devicePosition
            || m_device->seek(m_devicePosition))) {
        return true;
    }
    setStreamError(tr("IO device seek failed."));
    return false;
}

void QZStream::setDevice(QIODevice *device)
{
    if (device == m_device)
        return;
    close();
    m_device = device;
    m_startPosition = device ? device->pos() : 0;
}

void QZStream::setStreamError(const QString &text)
{
    m_error = true;
    setErrorString(text);
}

bool QZStream::waitForBytesWritten(int msecs)
{
    return isWritable() && m_device && m_device->waitForBytesWritten(msecs);
}

bool QZStream::waitForReadyRead(int msecs)
{
    return isReadable() && m_device && m_device->waitForReadyRead(msecs);
}
