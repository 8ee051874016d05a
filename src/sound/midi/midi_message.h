/*
 * Builds short MIDI messages and takes them apart again. The named builders turn their counting
 * from 1 into wire values, and the packing function masks each byte.
 */
#pragma once

#include <QtCore/QtGlobal>

// Short MIDI messages packed as status | data1 << 8 | data2 << 16; channels count 1-16
// and programs 1-128 in every argument.
inline quint32 midiShortMessage(int status, int data1, int data2)
{
    // Note 60 at velocity 100 on channel 1 packs to 0x643C90. Data bytes keep seven bits, so 128
    // wraps to 0.
    return quint32(status & 0xFF) | quint32(data1 & 0x7F) << 8 | quint32(data2 & 0x7F) << 16;
}

inline quint32 midiNoteOn(int channel, int note, int velocity)
{
    return midiShortMessage(0x90 + channel - 1, note, velocity);
}

inline quint32 midiNoteOff(int channel, int note, int velocity)
{
    return midiShortMessage(0x80 + channel - 1, note, velocity);
}

inline quint32 midiControlChange(int channel, int controller, int value)
{
    return midiShortMessage(0xB0 + channel - 1, controller, value);
}

inline quint32 midiAllNotesOff(int channel)
{
    return midiControlChange(channel, 123, 0);
}

inline quint32 midiProgramChange(int channel, int program)
{
    // Channel 10 with program 1 gives status 0xC9 and data byte 0.
    return midiShortMessage(0xC0 + channel - 1, program - 1, 0);
}

inline quint32 midiSongSelect(int value)
{
    return midiShortMessage(0xF3, value, 0);
}

inline void midiSplitShortMessage(quint32 message, int &status, int &data1, int &data2)
{
    status = int(message & 0xFF);
    data1 = int((message >> 8) & 0x7F);
    data2 = int((message >> 16) & 0x7F);
}

// 0-15, or -1 for system messages.
inline int midiChannelOf(quint32 message)
{
    const int status = int(message & 0xFF);
    // A channel message has its channel in the low four bits: 0x93 answers 3.
    return status >= 0xF0 ? -1 : status % 16;
}

inline bool midiIsNoteOff(quint32 message, int velocity)
{
    const int status = int(message & 0xFF);
    // A note-on with velocity 0 counts as a release; the velocity tested is the argument, not the
    // message's own byte.
    return (status >= 0x80 && status <= 0x8F) || (status >= 0x90 && status <= 0x9F && velocity == 0);
}
