#pragma once

#include "content/music/interval_name.h"
#include "content/music/pitch.h"

#include <QtCore/QString>

// A low and a high pitch: a singing range, a topic's default note range, the range start
// notes are drawn from.
class TPitchRange
{
public:
    TPitchRange() = default;
    TPitchRange(const TPitch &low, const TPitch &high);

    // Both ends with equal note names and octaves.
    friend bool operator==(const TPitchRange &a, const TPitchRange &b);

    // Both ends sound (MIDI 1..128) and the low end is not above the high one by octave
    // and then by note name.
    bool isValid() const;
    // See randomPitchInMidiRange; no note, with the reason, when an end is no note.
    TPitch randomPitch(int reserve, bool fromLow, int spelling, QString *errorText = nullptr) const;
    // MIDI of the high end minus MIDI of the low end; 0 unless the high end is above.
    int semitones() const;
    // The default singing range of a voice type: 0 bass, 1 tenor, 2 alto, 3 soprano;
    // another number leaves the range as it is.
    void setPreset(int preset);

    TPitch low;
    TPitch high;
};

// A random pitch between the two MIDI numbers, counted from the low end (or down from the
// high end) and keeping `reserve` semitones free at the other end; a span of fewer than
// five semitones draws up to two semitones either side of the end instead. Spelling:
// 0 sharps, 1 flats, 3 the usual chromatic spelling (preferredSpellingMap), 2 the same
// but only notes it spells with plainNoteNames. No note, with the reason in errorText,
// when the range holds nothing that can be spelled that way (it lies below MIDI 0, or
// holds only notes the plain names cannot spell).
TPitch randomPitchInMidiRange(int low, int high, int reserve, bool fromLow, int spelling,
                              QString *errorText = nullptr);

// The smallest singing range a user may set.
TIntervalName minimumVocalRangeInterval();
int minimumVocalRangeSemitones();
