#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <atomic>

// A MIDI port that delivers what it receives while recording: short messages packed as
// status | data1 << 8 | data2 << 16 and system-exclusive bytes, each with the milliseconds
// since recording started. Signals come from the port's own thread.
class TMidiInput : public QObject
{
    Q_OBJECT

public:
    // System exclusive arrives in pieces of at most this many bytes.
    static constexpr int LongMessagePiece = 1024;

    explicit TMidiInput(const QString &name, QObject *parent = nullptr);

    const QString &name() const { return mName; }
    bool isOpen() const { return mOpened; }
    bool isRecording() const { return mRecording; }

    virtual QString open() = 0;
    virtual void close() = 0;
    virtual QString startRecording() = 0;
    virtual void stopRecording() = 0;

Q_SIGNALS:
    void msgShort(int msg, int msecSinceStarted);
    void msgLong(const QByteArray &msg, int msecSinceStarted);

protected:
    // Active sensing and timing clock are dropped; nothing is delivered unless recording.
    void deliverShort(quint32 message, int msecSinceStarted);
    void deliverLong(const QByteArray &bytes, int msecSinceStarted);
    void setOpened(bool opened) { mOpened = opened; }
    void setRecording(bool recording) { mRecording = recording; }

private:
    QString mName;
    std::atomic<bool> mOpened{ false };
    std::atomic<bool> mRecording{ false };
};
