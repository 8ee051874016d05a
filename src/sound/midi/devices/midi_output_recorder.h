#pragma once

#include "sound/midi/devices/midi_output.h"

#include <QtCore/QList>

#include <mutex>

class TSteadyClock;

// An output that keeps what it is sent, with the clock's time of each message: the
// ear of the tests and benchmarks of playback.
class TMidiOutputRecorder : public TMidiOutput
{
    Q_OBJECT

public:
    struct Message
    {
        qint64 nsecs = 0;
        quint32 shortMessage = 0; // 0 for a long message
        QByteArray longMessage;

        friend bool operator==(const Message &, const Message &) = default;
    };

    explicit TMidiOutputRecorder(const QString &name, TSteadyClock *clock = nullptr, QObject *parent = nullptr);
    ~TMidiOutputRecorder() override;

    void sendShortMessage(quint32 message) override;
    QString open() override;
    void close() override;
    void reset() override;
    void sendLongMessage(const QByteArray &bytes) override;
    bool acceptsSysex() const override { return true; }
    int latencyMsecs() const override { return 0; }

    void clearMessages();
    QList<Message> messages() const;
    QList<quint32> shortMessages() const;
    // The next open fails with this text (empty: opens).
    void setOpenError(const QString &error) { mOpenError = error; }
    int resetCount() const { return mResets; }

protected:
    int allNotesOffPauseMsecs() const override { return 0; }

private:
    void record(quint32 shortMessage, const QByteArray &longMessage);

    TSteadyClock *mClock;
    mutable std::mutex mMutex;
    QList<Message> mMessages;
    QString mOpenError;
    std::atomic<int> mResets{ 0 };
};
