/*
 * Feeds bytes from an in-memory QBuffer to a parser through the QIODevice interface. The overrides
 * for position, size and end ask the inner buffer, so the base class keeps no read-ahead of its
 * own. Every read passes through readData, which also calls the wait hook and ends the data once
 * the watched result holds an error.
 */
#include "database/http_ibase/xml_input_buffer.h"

#include "core/task_result.h"
#include "database/http_ibase/cloud_interaction.h"

namespace THttpIBase {

TXmlInputBuffer::TXmlInputBuffer(const QByteArray &data, const TTaskResult *watched,
                                 QEventLoop::ProcessEventsFlags eventFlags, QObject *parent)
    : QIODevice(parent)
    , mWatched(watched)
    , mEventFlags(eventFlags)
{
    mBuffer.setData(data);
}

TXmlInputBuffer::~TXmlInputBuffer() = default;

bool TXmlInputBuffer::open(OpenMode mode)
{
    if (!mBuffer.open(QIODevice::ReadOnly)) {
        setErrorString(mBuffer.errorString());
        return false;
    }
    // Unbuffered: position and size are the buffer's, so the device must not read ahead.
    return QIODevice::open(mode | QIODevice::Unbuffered);
}

void TXmlInputBuffer::close()
{
    mBuffer.close();
    QIODevice::close();
}

qint64 TXmlInputBuffer::pos() const
{
    return mBuffer.pos();
}

qint64 TXmlInputBuffer::size() const
{
    return mBuffer.size();
}

bool TXmlInputBuffer::seek(qint64 position)
{
    QIODevice::seek(position);
    return mBuffer.seek(position);
}

bool TXmlInputBuffer::atEnd() const
{
    return mBuffer.atEnd();
}

bool TXmlInputBuffer::canReadLine() const
{
    return mBuffer.canReadLine();
}

qint64 TXmlInputBuffer::readData(char *data, qint64 maxSize)
{
    // Checked before each read, so an error recorded during a hook call takes effect on the next
    // read.
    if (mWatched && !mWatched->isOk())
        return 0;
    const qint64 count = mBuffer.read(data, maxSize);
    if (count > 0) {
        mBytesSinceEvents += count;
        if (mBytesSinceEvents > BytesBetweenEvents) {
            if (ICloudWaitHook *hook = TCloudInteraction::waitHook())
                hook->keepResponsive(mEventFlags);
            // Keeps the remainder: 900 bytes counted plus a read of 250 gives 1150, one hook call
            // and 150 carried over. A single large read also makes just one call.
            mBytesSinceEvents %= BytesBetweenEvents;
        }
    }
    return count;
}

qint64 TXmlInputBuffer::writeData(const char *data, qint64 maxSize)
{
    return mBuffer.write(data, maxSize);
}

} // namespace THttpIBase
