/*
 * Works out everything the rules read about two spelled pitches: direction, interval, size and
 * consonance class. The constructor orders the pitches by spelling, brings the upper one down to
 * within a fifteenth of the lower, names that interval and derives the remaining fields from the
 * name. The class flags come from a lookup table filled from the interval lists further down, so
 * changing a list changes the flags. The motion tests work on direction codes alone.
 */
#include "content/counterpoint/helpers/pitch_interval.h"

#include "content/music/interval.h"
#include "content/part_writing/rules/rule_wording.h"

#include <QtCore/QStringList>

#include <array>

using namespace TIntervalNameNS;

namespace TCounterpoint {

int compareBySpelling(const TPitch &a, const TPitch &b)
{
    if (a.octave != b.octave)
        return a.octave < b.octave ? -1 : 1;
    // Note names compare by their enumeration order, so that order decides which of two pitches in
    // one octave is the lower.
    if (a.noteName != b.noteName)
        return a.noteName < b.noteName ? -1 : 1;
    return 0;
}

namespace {

// The widest interval kept: a fifteenth, 14 letter steps.
constexpr int MAX_REDUCED_STEPS = 14;

int letterSteps(const TPitch &lower, const TPitch &upper)
{
    return letterStepsBetween(lower.noteName, upper.noteName, lower.octave, upper.octave);
}

// The classes of every interval, read once from the four lists below: a bit for each.
enum IntervalClass : quint8 {
    PerfectConsonance = 1,
    ImperfectConsonance = 2,
    Consonance = 4,
    Dissonance = 8,
};

quint8 intervalClasses(TIntervalName interval)
{
    // Built on the first call and kept. The index is shifted by one so that a value of -1 lands in
    // slot 0, and anything outside the table gets no class. An interval may carry several bits: a
    // perfect fifth has 1 + 4 = 5.
    static const auto table = [] {
        std::array<quint8, NUM_INTERVALS + 1> classes{};
        const auto mark = [&classes](const QList<TIntervalName> &set, quint8 bit) {
            for (const TIntervalName member : set)
                classes[std::size_t(member) + 1] |= bit;
        };
        mark(perfectConsonances(), PerfectConsonance);
        mark(imperfectConsonances(), ImperfectConsonance);
        mark(consonances(), Consonance);
        mark(dissonances(), Dissonance);
        return classes;
    }();
    const int index = int(interval) + 1;
    return index >= 0 && index < int(table.size()) ? table[std::size_t(index)] : 0;
}

} // namespace

PitchInterval::PitchInterval(const TPitch &first, const TPitch &second)
    : firstPitch(first)
    , secondPitch(second)
    , pitchPair(first, second)
{
    // A missing pitch (a rest) leaves the rest of the record empty.
    if (first.isNone() || second.isNone())
        return;

    firstMidi = first.midiNote();
    secondMidi = second.midiNote();
    // Spelling decides the direction, not the MIDI number: B-sharp 3 to C 4 is ascending although
    // both are the same key. Equal pitches are stationary and count the first as the lower.
    const int order = compareBySpelling(first, second);
    direction = order < 0 ? Ascending : order > 0 ? Descending : Stationary;
    firstIsLower = direction != Descending;
    lowerPitch = firstIsLower ? first : second;
    upperPitch = firstIsLower ? second : first;
    span = TPitchRange(lowerPitch, upperPitch);
    reducedUpperPitch = upperPitch;

    // The upper pitch never lies below the lower one by letter, so each octave taken off it
    // takes 7 letter steps off the distance.
    letterSteps = TCounterpoint::letterSteps(lowerPitch, upperPitch);
    beyondTwoOctaves = letterSteps > MAX_REDUCED_STEPS;
    reducedLetterSteps = letterSteps;
    // Lowers the octave and the step count together so that they keep describing the same pitch.
    // 16 letter steps become 9, a tenth, while 14 stay as they are.
    while (reducedLetterSteps > MAX_REDUCED_STEPS) {
        --reducedUpperPitch.octave;
        reducedLetterSteps -= 7;
    }
    // Measured on the pitches as given, before octaves are taken off, whereas semitones below
    // belongs to the reduced interval. The two differ once beyondTwoOctaves is set.
    spanSemitones = firstIsLower ? secondMidi - firstMidi : firstMidi - secondMidi;

    interval = lowerPitch.intervalTo(reducedUpperPitch, false);
    const quint8 classes = intervalClasses(interval);
    isPerfectConsonance = classes & PerfectConsonance;
    isImperfectConsonance = classes & ImperfectConsonance;
    isConsonance = classes & Consonance;
    isDissonance = classes & Dissonance;
    // A spelling the interval table cannot name has no size: it is neither a step nor a leap.
    if (interval == intNone)
        return;

    steps = intervalSteps(interval);
    semitones = intervalSemitones(interval);
    qualityOffset = intervalQualityOffset(interval);
    isLeap = steps > 1;
    // Zero steps count as well, so a unison has isStep set, and code that needs real movement must
    // also look at direction.
    isStep = steps < 2;
    isDiminished = qualityOffset < 0;
    isAugmented = qualityOffset > 0;
    number = steps + 1;
    // Only numbers above 10 are folded: a tenth stays 10 and counts as simple, a twelfth shows as
    // 5 and a fifteenth as 8, both compound.
    displayNumber = number > 10 ? number - 7 : number;
    isCompound = displayNumber != number;
    isSimple = displayNumber == number;
}

QString PitchInterval::intervalKey() const
{
    return TPartWriting::intervalEnumKey(interval, 3);
}

const QList<TIntervalName> &consonances()
{
    static const QList<TIntervalName> set = {
        intUnison, intMin3, intMaj3, intPer5, intMin6, intMaj6, intPer8,
        intMin10, intMaj10, intPer12, intMin13, intMaj13, intPer15,
    };
    return set;
}

// The perfect fourth and the eleventh are listed here. No interval may stand both here and in
// consonances(), or it would get both flags.
const QList<TIntervalName> &dissonances()
{
    static const QList<TIntervalName> set = {
        intMin2, intMaj2, intPer4, intAug4, intDim5, intMin7, intMaj7,
        intMin9, intMaj9, intPer11, intAug11, intDim12, intMin14, intMaj14,
    };
    return set;
}

// These five and the eight in imperfectConsonances() make up the thirteen of consonances(). The
// lists are written out separately, so a change to one must be carried over to the other.
const QList<TIntervalName> &perfectConsonances()
{
    static const QList<TIntervalName> set = {intUnison, intPer5, intPer8, intPer12, intPer15};
    return set;
}

const QList<TIntervalName> &imperfectConsonances()
{
    static const QList<TIntervalName> set = {
        intMin3, intMaj3, intMin6, intMaj6, intMin10, intMaj10, intMin13, intMaj13,
    };
    return set;
}

bool isContraryMotion(int firstDirection, int secondDirection)
{
    return (firstDirection == Ascending && secondDirection == Descending)
        || (firstDirection == Descending && secondDirection == Ascending);
}

bool isSimilarMotion(int firstDirection, int secondDirection)
{
    // Naming the two moving directions keeps out a pair of stationary codes, which are equal but
    // are no motion.
    return (firstDirection == Ascending || firstDirection == Descending) && firstDirection == secondDirection;
}

QString intervalNamesText(const QList<TIntervalName> &intervals, int k)
{
    QStringList keys;
    keys.reserve(intervals.size());
    for (const TIntervalName interval : intervals)
        keys.append(TPartWriting::intervalEnumKey(interval, k));
    return u'[' + keys.join(QStringLiteral(", ")) + u']';
}

} // namespace TCounterpoint
