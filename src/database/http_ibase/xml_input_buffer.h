#pragma once

#include <QtCore/QBuffer>
#include <QtCore/QEventLoop>
#include <QtCore/QIODevice>

class TTaskResult;

namespace THttpIBase {

// Feeds a response body to the XML parser. Every 1000 bytes it calls the installed wait
// hook (TCloudInteraction), so that a long response can keep the interface painted and a
// Cancel press seen; once the watched task result holds an error (the user cancelled), it
// reports the end of the data and the parse stops.
class TXmlInputBuffer : public QIODevice
{
    Q_OBJECT

public:
    // How many bytes are read between two calls of the wait hook.
    static constexpr qint64 BytesBetweenEvents = 1000;

    TXmlInputBuffer(const QByteArray &data, const TTaskResult *watched, QEventLoop::ProcessEventsFlags eventFlags,
                    QObject *parent = nullptr);
    ~TXmlInputBuffer() override;

    bool open(OpenMode mode) override;
    void close() override;
    qint64 pos() const override;
    qint64 size() const override;
    bool seek(qint64 position) override;
    bool atEnd() const override;
    bool canReadLine() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    QBuffer mBuffer;
    const TTaskResult *mWatched;
    QEventLoop::ProcessEventsFlags mEventFlags;
    qint64 mBytesSinceEvents = 0;
};

} // namespace THttpIBase
