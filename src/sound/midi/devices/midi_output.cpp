/*
 * Shared part of the MIDI outputs: trackNote records which notes sound, and allNotesOff uses that
 * record to silence them.
 */
#include "sound/midi/devices/midi_output.h"

#include <QtCore/QThread>

TMidiOutput::TMidiOutput(const QString &name, QObject *parent)
    : QObject(parent)
    , mName(name)
{
    clearSounding();
}

void TMidiOutput::allNotesOff()
{
    if (!isOpen())
        return;
    for (int channel = 0; channel < 16; ++channel) {
        for (int note = 0; note < 128; ++note) {
            // Note 60 on channel 2 gives 0x3C82. The entry is not cleared here but by the
            // trackNote call that the port's sendShortMessage makes.
            if (isSounding(channel, note))
                sendShortMessage(quint32(0x80 | channel) | quint32(note) << 8);
        }
        sendShortMessage(quint32(0xB0 | channel) | 120u << 8);
    }
    if (const int pause = allNotesOffPauseMsecs(); pause > 0)
        QThread::msleep(pause);
}

void TMidiOutput::setMasterVolume(int volume)
{
    if (volume < 0 || volume > 127)
        return;
    sendLongMessage(QByteArray::fromHex("f07f7f04017f") + char(volume) + char(0xF7));
}

void TMidiOutput::trackNote(quint32 message)
{
    if (!isOpen())
        return;
    const int status = int(message & 0xF0);
    if (status != 0x80 && status != 0x90)
        return;
    // In MIDI a note-on with velocity 0 means note-off, so it clears the entry.
    const bool on = status == 0x90 && ((message >> 16) & 0x7F) > 0;
    mSounding[index(int(message & 0x0F), int((message >> 8) & 0x7F))] = on ? 1 : 0;
}

void TMidiOutput::clearSounding()
{
    for (std::atomic<quint8> &entry : mSounding)
        entry = 0;
}
