#pragma once

#include "sound/midi/devices/midi_input.h"

// An input whose messages are handed in by its owner, as a keyboard would send them; it
// passes them on exactly as a port does (filtered, long ones in pieces), so tests see
// what the hub would see.
class TMidiInputScripted : public TMidiInput
{
    Q_OBJECT

public:
    using TMidiInput::TMidiInput;

    QString open() override;
    void close() override;
    QString startRecording() override;
    void stopRecording() override;

    void receiveShort(quint32 message, int msecSinceStarted) { deliverShort(message, msecSinceStarted); }
    void receiveLong(const QByteArray &bytes, int msecSinceStarted) { deliverLong(bytes, msecSinceStarted); }
    // Opening fails with this text (empty: opens).
    void setOpenError(const QString &error) { mOpenError = error; }

private:
    QString mOpenError;
};
