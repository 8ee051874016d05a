#pragma once

#include "content/music/duration.h"
#include "content/music/mel_sca_deg.h"
#include "content/music/note_name.h"

#include <QtCore/QString>

// One note of a melody bar: its duration (a rest when the duration says so) and the scale
// degree the generator gives it. A note built from a rhythm has no degree yet (degree -1,
// octave -1).
class TMel_Note
{
public:
    TMel_Note() = default;
    explicit TMel_Note(const TDuration &duration, int tag = 0);

    bool hasDegree() const { return degree.scaleDegree >= 1 && degree.scaleDegree <= 7; }
    bool isRest() const { return duration.rest; }

    TDuration duration{1};
    TMel_ScaDeg degree{-1, 0, -1};
    int tag = 0;
    TNoteName noteName = TNoteNameNS::nnNone;
    int octave = 5;
    // How the pitch was chosen: "PS", "PE", "LN" or a beat code with the motion type.
    QString choice;
};
