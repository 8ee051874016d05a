#pragma once

#include "content/music/key_signature.h"
#include "sound/midi/midi_play_list.h"

#include <QtCore/QString>

#include <optional>

class TNotationScore;

// How a tapping question's rhythm is drawn: its notes as the one part of a score, on a
// staff of their own. The drills build their question scores with it and the forms their
// views, so that the two draw the rhythm alike. The optional settings are left as the
// score has them when they are not given.
struct TTappingStaff
{
    int clef = 4;
    TKeySignature keySignature;
    int staffLines = 5;
    int timeSig = 8;
    QString beatGrouping;
    QString beamGrouping;
    std::optional<int> justified;
    std::optional<int> minimumBelow;
    std::optional<bool> timeSigDraw;

    // Sets the score up and appends the part of the notes; the caller lays it out.
    void load(TNotationScore &score, const TMidiPlayList &notes) const;
};
