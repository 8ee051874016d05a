/*
 * Filters incoming MIDI data and passes it on as signals while the recording flag is set.
 */
#include "sound/midi/devices/midi_input.h"

TMidiInput::TMidiInput(const QString &name, QObject *parent)
    : QObject(parent)
    , mName(name)
{
}

void TMidiInput::deliverShort(quint32 message, int msecSinceStarted)
{
    const quint32 status = message & 0xFF;
    if (!isRecording() || status == 0xFE || status == 0xF8)
        return;
    Q_EMIT msgShort(int(message), msecSinceStarted);
}

void TMidiInput::deliverLong(const QByteArray &bytes, int msecSinceStarted)
{
    if (!isRecording())
        return;
    // 2500 bytes go out as 1024, 1024 and 452, all with the same time; an empty array sends no
    // signal.
    for (qsizetype start = 0; start < bytes.size(); start += LongMessagePiece)
        Q_EMIT msgLong(bytes.mid(start, LongMessagePiece), msecSinceStarted);
}
