/*
 * Keeps the open and recording states of an input driven by its owner: recording needs a
 * successful open, and closing ends it.
 */
#include "sound/midi/devices/midi_input_scripted.h"

QString TMidiInputScripted::open()
{
    if (!mOpenError.isEmpty())
        return mOpenError;
    setOpened(true);
    return QString();
}

void TMidiInputScripted::close()
{
    stopRecording();
    setOpened(false);
}

QString TMidiInputScripted::startRecording()
{
    if (!isOpen())
        return tr("The MIDI input is not open.");
    setRecording(true);
    return QString();
}

void TMidiInputScripted::stopRecording()
{
    setRecording(false);
}
