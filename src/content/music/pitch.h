#pragma once

#include "content/music/interval_name.h"
#include "content/music/note_name.h"
#include "content/music/spelling_map.h"

#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QString>

class QDebug;
class TTranspositionInterval;

// A spelled note in an octave (octave 5 holds middle C). A pitch whose note name is
// nnNone is no note, whatever its other fields hold.
class TPitch
{
    Q_GADGET
    Q_PROPERTY(TNoteNameNS::TNoteName noteName MEMBER noteName)
    Q_PROPERTY(int octave MEMBER octave)
    Q_PROPERTY(bool courtesyAcc MEMBER courtesyAcc)

public:
    TPitch() = default;
    TPitch(TNoteName noteName, int octave, bool courtesyAcc = false);

    friend bool operator==(const TPitch &a, const TPitch &b) = default;

    // The spelled note at the interval in the gadget's direction; no note when it cannot
    // be spelled.
    TPitch atInterval(const TTranspositionInterval &interval) const;
    TIntervalName intervalTo(const TPitch &other, bool absolute) const;
    bool isNone() const { return noteName == TNoteNameNS::nnNone; }
    // 0 for no note.
    int midiNote() const;
    // The pitch with the name nearest the reference (at most 6 semitones away), within
    // octaves 1..9; the step form moves at most one octave.
    static TPitch nearestWithName(const TPitch &reference, TNoteName noteName);
    static TPitch nearestWithNameStep(const TPitch &reference, TNoteName noteName);
    // Spelled with the map and sounding at the number; a negative number gives no note.
    void setFromMidi(int midiNote, bool sharps, const TSpellingMap &map);
    void setMidi(int midiNote, bool sharps);
    // The note name's text followed by the octave ("C#5"); "None" for no note.
    QString toString() const;

    TNoteName noteName = TNoteNameNS::nnNone;
    int octave = 0;
    bool courtesyAcc = false; // show the accidental even where it is not needed
};

QDebug operator<<(QDebug debug, const TPitch &pitch);

Q_DECLARE_METATYPE(TPitch)
