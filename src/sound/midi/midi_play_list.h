#pragma once

#include "content/music/note_name.h"

#include <QtCore/QList>
#include <QtCore/QMetaType>

// One entry of a play list: a note, a rest or a callback marker with its duration.
struct TMidiPlayNote
{
    int duration = 0;        // note-value code (1 whole, 2 half, 4 quarter, ...; 5 breve; 0 none)
    int dotted = 0;
    bool rest = false;
    int tupletBase = -1;     // note-value code of the tuplet unit; -1 none
    int tupletLeft = 0;      // the 3 of 3:2
    int tupletRight = 0;     // the 2 of 3:2
    int tupletPosition = 0;  // 0 not in a tuplet, 1 alone, 2 first, 3 inner, 4 last
    int durationExtra = -1;  // carried with the duration, never read here
    bool callBack = false;
    int channel = 1;         // 1-16
    int noteNum = 0;         // MIDI number; 0 for rests and markers
    TNoteName noteName = TNoteNameNS::nnNone;
    int octave = 5;
    bool courtesy = false;
    bool tied = false;
    int velocity = 80;
};

// The ordered list of notes to play, known to the type system by its own name
// "TMidiPlayList". It has no JSON form.
class TMidiPlayList : public QList<TMidiPlayNote>
{
};

Q_DECLARE_METATYPE(TMidiPlayList)
