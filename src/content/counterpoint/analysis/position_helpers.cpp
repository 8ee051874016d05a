/*
 * Answers questions about the mode and scale degrees of a key, keeping no state of its own.
 * Degrees are counted in two ways: from the key's first degree, as scaDegOfNote and degreeNoteName
 * do, and from the mode's first degree, as modalDegree returns them. modeFirstDegree is the link
 * between the two.
 */
#include "content/counterpoint/analysis/position_helpers.h"

#include "content/music/note_desc.h"
#include "content/music/tonality.h"
#include "content/music/tonality_data.h"

#include <algorithm>

namespace TCounterpoint {

// Holds for harmonic minor alone, while isMinorTonality leaves the answer to the tonality table.
bool isMinor(const TKey &key)
{
    return key.keyTonality == TTonalityNS::tonHarmonicMinor;
}

bool isMinorTonality(const TKey &key)
{
    return TTonalityData::instance().isMinor(key.keyTonality);
}

bool isDorian(const TKey &key)
{
    return key.keyTonality == TTonalityNS::tonDorian;
}

bool isPhrygian(const TKey &key)
{
    return key.keyTonality == TTonalityNS::tonPhrygian;
}

bool isLydian(const TKey &key)
{
    return key.keyTonality == TTonalityNS::tonLydian;
}

bool isMixolydian(const TKey &key)
{
    return key.keyTonality == TTonalityNS::tonMixolydian;
}

bool isLocrian(const TKey &key)
{
    return key.keyTonality == TTonalityNS::tonLocrian;
}

bool isRaisedDegree(const TKey &key, const TScaDeg &degree)
{
    // In harmonic minor the seventh degree is measured from the leading note: in A minor, G sharp
    // has accidental 0 and G natural has -1.
    if (isMinor(key) && degree.scaleDegree == 7)
        return degree.accidental == 0;
    return degree.accidental == 1;
}

bool isAlteredDegree(const TKey &key, const TScaDeg &degree)
{
    if (isMinor(key) && degree.scaleDegree == 7)
        return degree.accidental != -1;
    return degree.accidental != 0;
}

int modeFirstDegree(const TKey &key)
{
    switch (key.keyTonality) {
    case TTonalityNS::tonDorian:
        return 2;
    case TTonalityNS::tonPhrygian:
        return 3;
    case TTonalityNS::tonLydian:
        return 4;
    case TTonalityNS::tonMixolydian:
        return 5;
    case TTonalityNS::tonLocrian:
        return 7;
    default:
        return 1;
    }
}

TScaDeg modalDegree(const TKey &key, TNoteName noteName)
{
    const TScaDeg inKey = key.scaDegOfNote(noteName, false);
    if (!inKey.isValid())
        return inKey;
    // The remainder of a negative number is negative in C++, hence the added 7. In Dorian, degree
    // 1 gives (1 - 2) % 7 = -1, then 6, so modal degree 7; degree 2 gives modal degree 1.
    const int steps = ((inKey.scaleDegree - modeFirstDegree(key)) % 7 + 7) % 7;
    return TScaDeg(steps + 1, std::clamp(inKey.accidental, -1, 1));
}

TNoteName modeFinal(const TKey &key)
{
    return key.degreeNoteName(modeFirstDegree(key));
}

QString keyDescription(const TKey &key)
{
    return QStringLiteral("%1 First degree: %2").arg(key.name(), TNoteDesc::rawName(modeFinal(key), false));
}

} // namespace TCounterpoint
