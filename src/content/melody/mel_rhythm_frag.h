#pragma once

#include "content/music/time_sig.h"

#include <QtCore/QString>

// One bar of melody rhythm, in the rhythm letters of the note-string language, as a row of
// c_melody_rhythm holds it.
class TMel_RhythmFrag
{
public:
    enum RhythmType { AnacrusisStart = 1, AnacrusisEnd = 2, RegularEnd = 3, Regular = 4 };

    int melodyRhythmNum = 0;
    int rhythmType = 0;
    int rhythmLevel = 0;
    QString rhythm;
    // tsNone when the table's time-signature number is not loaded.
    int timeSig = TTimeSigNS::tsNone;
    bool tripletQuaver = false;
    bool rest = false;
};
