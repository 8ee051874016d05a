#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QPointer>

class QTimer;
class TPcmSource;
class TTaskResult;
class TWaveOutputStreamed;

// The playback loop of a streamed output, living in the output's worker thread.
class TWaveOutputWorker : public QObject
{
    Q_OBJECT

public:
    explicit TWaveOutputWorker(TWaveOutputStreamed *owner);

public Q_SLOTS:
    QString openDevice(quint32 rate, int channels);
    void closeDevice();
    // The play's number comes back with every report of it.
    bool startPlayback(TPcmSource *source, TTaskResult *result, quint64 play);
    void stopPlayback();
    bool pausePlayback();
    bool resumePlayback();

Q_SIGNALS:
    void playStarted(quint64 play, uint frameOffset);
    void playing(quint64 play, uint frameOffset);
    void playFinished(quint64 play, uint frameOffset);

private:
    // Writes blocks while the device has room; false on an error (set on the result).
    bool writeBlocks(TTaskResult *result);
    bool writeBytes(const QByteArray &bytes, TTaskResult *result);
    // Fills one block from the source; the frames read, -1 on a read error.
    int fillBlock(QByteArray &block, TTaskResult *result);
    void pump();
    void endPlayback();

    TWaveOutputStreamed *mOwner;
    QPointer<TPcmSource> mSource;
    QTimer *mPump = nullptr;
    quint64 mPlay = 0;
    bool mActive = false;
    bool mEndReached = false;
    bool mPaused = false;
    bool mDropPaused = false;
    qint64 mWritten = 0;
    qint64 mBlocksReported = 0;
    quint32 mStartOffset = 0;
    quint32 mEndOffset = 0;
    // The blocks most recently written, replayed after a pause the device cannot make.
    QByteArray mRecent;
    QByteArray mReplay;
};
