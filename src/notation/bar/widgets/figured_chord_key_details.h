#pragma once

#include <QtCore/QMetaType>

class TNotationBarChord;

// The key a figured chord stands in and the key change that may start at it, as the chord
// palettes show and edit it: the key's tonality and signature with the student's answers to
// them, whether a key (or modulation) starts here, over how many pivot chords, and whether
// the student may enter it.
struct TFiguredChordKeyDetails
{
    bool tonMinor = false;
    int keySig = 0;
    bool inPivot = false;
    bool tonMinorAnswered = false;
    bool keySigAnswered = false;
    bool isSet = false;
    int pivotChords = 0;
    bool enabled = true;
    bool editable = false;
    bool visible = true;

    friend bool operator==(const TFiguredChordKeyDetails &, const TFiguredChordKeyDetails &) = default;
};

Q_DECLARE_METATYPE(TFiguredChordKeyDetails)

// The key fields of a chord below the staff, and back.
TFiguredChordKeyDetails figuredKeyDetails(const TNotationBarChord &chord);
void figuredKeyDetailsSet(TNotationBarChord &chord, const TFiguredChordKeyDetails &details);
