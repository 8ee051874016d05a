#pragma once

#include "content/counterpoint/counterpoint_keys.h"
#include "content/music/key.h"
#include "content/music/note_name.h"
#include "content/music/sca_deg.h"

#include <QtCore/QString>

// What the analysis and the rules read about the key, its mode and scale degrees.
namespace TCounterpoint {

bool isMinor(const TKey &key);
bool isMinorTonality(const TKey &key);
bool isDorian(const TKey &key);
bool isPhrygian(const TKey &key);
bool isLydian(const TKey &key);
bool isMixolydian(const TKey &key);
bool isLocrian(const TKey &key);

// The leading note of the harmonic minor scale, or any degree raised by a sharp.
bool isRaisedDegree(const TKey &key, const TScaDeg &degree);
// Any accidental against the scale, except that in minor only the natural seventh counts
// as unaltered.
bool isAlteredDegree(const TKey &key, const TScaDeg &degree);

// The degree of the key on which the mode starts: 1, or 2 (Dorian) to 7 (Locrian).
int modeFirstDegree(const TKey &key);
// The degree of the note counted from the mode's first degree, with its accidental in the
// key (-1..+1).
TScaDeg modalDegree(const TKey &key, TNoteName noteName);
TNoteName modeFinal(const TKey &key);
// "%1 First degree: %2": the key's name and the untranslated name of the mode's final.
QString keyDescription(const TKey &key);

// The interval-size name of a step count ("2nd", "3rd", "4th"; "unknown" otherwise).
inline QString intervalSizeKey(int steps)
{
    return intervalSizeName(steps);
}

} // namespace TCounterpoint
