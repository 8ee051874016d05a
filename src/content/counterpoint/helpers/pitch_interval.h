#pragma once

#include "content/music/interval_name.h"
#include "content/music/pitch.h"
#include "content/music/pitch_range.h"

#include <QtCore/QList>
#include <QtCore/QString>

namespace TCounterpoint {

// Directions of a move, as PitchInterval::direction holds them.
enum MoveDirection {
    Ascending = 0,
    Descending = 1,
    Stationary = 2,
};

// The relation of two spelled pitches taken in a given order: which way the second lies,
// the interval between the lower and the upper one (reduced to at most a fifteenth) and its
// classes. Pitches compare by spelling, octave first, so B-sharp 3 lies below C 4.
// The default record is empty: no pitches, -1 in the counts, and an interval (intNone)
// and direction (stationary) that no interval set contains and no motion test counts, so
// that a rest never matches an interval and never moves.
class PitchInterval
{
public:
    PitchInterval() = default;
    PitchInterval(const TPitch &first, const TPitch &second);

    // The interval's enumeration key without "int": "Maj6", "Per5".
    QString intervalKey() const;

    TPitch firstPitch;
    TPitch secondPitch;
    TPitchRange pitchPair;
    qint32 firstMidi = -1;
    qint32 secondMidi = -1;
    qint32 direction = Stationary;
    bool firstIsLower = true;
    TPitch upperPitch;
    TPitch lowerPitch;
    TPitchRange span;
    TPitch reducedUpperPitch;
    qint32 letterSteps = -1;
    qint32 reducedLetterSteps = -1;
    bool beyondTwoOctaves = false;
    TIntervalNameNS::TIntervalName interval = TIntervalNameNS::intNone;
    bool isPerfectConsonance = false;
    bool isImperfectConsonance = false;
    bool isConsonance = false;
    bool isDissonance = false;
    qint32 steps = -1;
    qint32 spanSemitones = -1;
    qint32 semitones = -1;
    bool isLeap = false;
    bool isStep = false;
    qint32 qualityOffset = 0;
    bool isDiminished = false;
    bool isAugmented = false;
    qint32 number = -1;
    bool isCompound = false;
    qint32 displayNumber = -1;
    bool isSimple = false;
};

// The interval classes of two-part writing. Augmented and diminished spellings other than
// the tritone (and intNone) belong to none of them: neither consonant nor dissonant.
const QList<TIntervalNameNS::TIntervalName> &consonances();
const QList<TIntervalNameNS::TIntervalName> &dissonances();
const QList<TIntervalNameNS::TIntervalName> &perfectConsonances();
const QList<TIntervalNameNS::TIntervalName> &imperfectConsonances();

// Spelled order: the octave first, then the note name (letter, then accidental); -1, 0 or 1.
int compareBySpelling(const TPitch &a, const TPitch &b);

// Motion between two direction codes; a stationary code makes both false.
bool isContraryMotion(int firstDirection, int secondDirection);
bool isSimilarMotion(int firstDirection, int secondDirection);

// "[Min3, Per5]" for k = 3: the enumeration keys without their first k characters.
QString intervalNamesText(const QList<TIntervalNameNS::TIntervalName> &intervals, int k);

} // namespace TCounterpoint
