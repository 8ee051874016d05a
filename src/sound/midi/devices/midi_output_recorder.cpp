/*
 * Keeps the messages sent to an open output in a list, each stamped with the time of mClock, and
 * drops those sent while it is closed. Short and long messages meet in record(), the one place
 * that appends, and mMutex lets one thread read the list while another sends.
 */
#include "sound/midi/devices/midi_output_recorder.h"

#include "sound/midi/timer/steady_clock.h"

// The clock is not owned and must outlive the recorder; null selects the system clock.
TMidiOutputRecorder::TMidiOutputRecorder(const QString &name, TSteadyClock *clock, QObject *parent)
    : TMidiOutput(name, parent)
    , mClock(clock ? clock : &TSteadyClock::system())
{
}

TMidiOutputRecorder::~TMidiOutputRecorder()
{
    close();
}

void TMidiOutputRecorder::sendShortMessage(quint32 message)
{
    if (!isOpen())
        return;
    trackNote(message);
    record(message, QByteArray());
}

QString TMidiOutputRecorder::open()
{
    if (isOpen())
        return QString();
    if (!mOpenError.isEmpty())
        return mOpenError;
    clearSounding();
    setOpened(true);
    return QString();
}

void TMidiOutputRecorder::close()
{
    if (!isOpen())
        return;
    allNotesOff();
    setOpened(false);
}

void TMidiOutputRecorder::reset()
{
    if (!isOpen())
        return;
    allNotesOff();
    ++mResets;
}

void TMidiOutputRecorder::sendLongMessage(const QByteArray &bytes)
{
    if (isOpen())
        record(0, bytes);
}

void TMidiOutputRecorder::clearMessages()
{
    std::lock_guard lock(mMutex);
    mMessages.clear();
}

QList<TMidiOutputRecorder::Message> TMidiOutputRecorder::messages() const
{
    std::lock_guard lock(mMutex);
    return mMessages;
}

QList<quint32> TMidiOutputRecorder::shortMessages() const
{
    QList<quint32> result;
    // messages() returns a copy, so this loop runs without holding the mutex.
    for (const Message &message : messages()) {
        if (message.longMessage.isEmpty())
            result.append(message.shortMessage);
    }
    return result;
}

void TMidiOutputRecorder::record(quint32 shortMessage, const QByteArray &longMessage)
{
    // Read before locking, so that waiting for the mutex does not make the time later.
    const qint64 now = mClock->nowNsecs();
    std::lock_guard lock(mMutex);
    mMessages.append({ now, shortMessage, longMessage });
}
