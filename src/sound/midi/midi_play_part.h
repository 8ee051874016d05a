#pragma once

#include "sound/midi/midi_play_list.h"

#include <QtCore/QString>

// One part of a score played on one channel, with what the MIDI file needs of its
// notation part.
class TMidiPlayPart
{
public:
    static constexpr int PercussionChannel = 10;

    TMidiPlayPart(int channel = 1, int instrument = 1, int partNumber = 0);

    int channel() const { return mChannel; }
    // The better of treble and bass for the notes, stored and answered.
    int chooseClef();
    int clef() const { return mClef; }
    // 100 for the default volume (-1), otherwise the volume capped at 120.
    int effectiveVolume() const;
    int instrument() const { return mInstrument; }
    const QString &label() const { return mLabel; }
    // Lengths of tied chains: lengths add up while entries are tied, and a chain closes at
    // its first untied entry. Markers and chord members (code 0) take no part.
    int longestNoteLength() const;
    const QString &name() const { return mName; }
    TMidiPlayList &notes() { return mNotes; }
    const TMidiPlayList &notes() const { return mNotes; }
    int partNumber() const { return mPartNumber; }
    // Instrument 1, except on the percussion channel.
    void resetInstrument();
    // Sets the channel of the part and of every entry.
    void setChannel(int channel);
    void setClef(int clef) { mClef = clef; }
    // On the percussion channel the instrument is the drum's MIDI number, which every
    // note then sounds.
    void setInstrument(int instrument);
    void setLabel(const QString &label) { mLabel = label; }
    void setName(const QString &name) { mName = name; }
    void setNotes(const TMidiPlayList &notes) { mNotes = notes; }
    void setNotesChannel(int channel);
    void setPartNumber(int partNumber) { mPartNumber = partNumber; }
    void setTranspose(int semitones) { mTranspose = semitones; }
    void setVolume(int volume) { mVolume = volume; }
    int shortestNoteLength() const;
    int shortestTiedLength() const;
    int transpose() const { return mTranspose; }
    int volume() const { return mVolume; }

private:
    TMidiPlayList mNotes;
    int mChannel = 1;
    int mVolume = -1;    // -1 the default volume
    int mClef = 0;       // 0 treble, 1 bass, 2 alto, 3 tenor
    int mTranspose = 0;  // semitones
    int mInstrument = 1; // program 1-128; on the percussion channel a MIDI number
    QString mName;       // of the notation part
    QString mLabel;
    int mPartNumber = 0;
};
