#pragma once

#include "content/music/interval_name.h"

#include <QtCore/QString>

#include <array>

// One of the twelve clef pairs of the clef-transposition topic, indexed as in the level's
// TRA_n and TRA_OCT_n columns, the level editor and the drill. The distractor interval and
// direction build the wrong melodies offered beside the right one; a pair without the
// octave-correct option may place its answer an octave away.
struct TZCleTraTransposition
{
    const char *label; // the editor's label, translated in the context of TZCleTraEditForm
    int fromClef;      // a TClefType
    int toClef;
    TIntervalName distractorInterval;
    int direction; // 0 up, 1 down
    bool octaveCorrectOffered;
};

inline constexpr int CleTraTranspositionCount = 12;

extern const std::array<TZCleTraTransposition, CleTraTranspositionCount> cleTraTranspositions;
