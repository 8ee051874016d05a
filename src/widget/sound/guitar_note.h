#pragma once

#include "content/music/pitch.h"
#include "content/music/spelling_map.h"

#include <QtCore/QString>

// A note on the guitar neck: a string (0 the high E at the top, 5 the low E) and a fret
// (0 the open string, up to 20). Strings and frets are -1 when the record holds no note.
struct TGuitarNote
{
    static constexpr int kStrings = 6;
    static constexpr int kFrets = 21; // frets 0..20
    // MIDI numbers of the open strings, standard tuning E4 B3 G3 D3 A2 E2.
    static int openString(int string);

    bool holdsNote() const { return string >= 0 && fret >= 0; }
    int midiNum() const { return holdsNote() ? openString(string) + fret : -1; }
    void clear();
    // On the highest string that can play the pitch; no note outside MIDI 40..84.
    void setFromPitch(const TPitch &value);
    // Spells the note at its string and fret; no note when the fret is not below fretCount.
    void respell(bool treatAsSharp, const TSpellingMap &spellings, int fretCount);

    bool editable = true;
    int string = -1;
    int fret = -1;
    TPitch pitch;
    QString name;
};
