/*
 * Judges a melody one motion at a time: the interval limit comes first, then the rules of the
 * working key's tonality. Both rule sets first refuse certain two-note motions, then, once there
 * is a note before the previous one, check how the earlier leap continues. Nothing is stored here,
 * so the answer depends only on the notes passed in and on the key, limit and note set in the
 * parameters, which must be set beforehand.
 */
#include "content/melody/mel_motion_rules.h"

#include "content/melody/mel_note_set.h"
#include "content/melody/mel_params.h"

#include <cstdlib>

namespace {

// Up, Down and Same are compared directly with what directionTo answers, so their numbers must
// stay in line with it. Any is only a wildcard for moves.
enum Direction { Up = 0, Down = 1, Same = 3, Any = -1 };

// Compares degree numbers and direction only, not octaves or accidentals, so 4 up to 7 also
// matches when the 7 lies an octave further up.
bool moves(const TMel_ScaDeg &from, const TMel_ScaDeg &to, int fromDegree, int toDegree, int direction)
{
    return from.scaleDegree == fromDegree && to.scaleDegree == toDegree
        && (direction == Any || from.directionTo(to) == direction);
}

bool sameNote(const TMel_ScaDeg &a, const TMel_ScaDeg &b)
{
    return a.scaleDegree == b.scaleDegree && a.octave == b.octave;
}

// The scale step above (direction Up) or below the note.
bool isStep(const TMel_Params &params, const TMel_ScaDeg &from, const TMel_ScaDeg &to, int direction)
{
    return sameNote(from.stepped(params.workingKey.keyTonality, direction), to);
}

int distance(const TMel_Params &params, const TMel_ScaDeg &a, const TMel_ScaDeg &b)
{
    return std::abs(a.semitonesTo(params.workingKey, b));
}

} // namespace

// The limit is tested before the tonality is looked at, so it also binds keys that have no motion
// rules of their own.
bool TMel_MotionRules::allows(const TMel_Params &params, const TMel_ScaDeg *beforePrevious,
                              const TMel_ScaDeg &previous, const TMel_ScaDeg &candidate, bool beforeLast)
{
    const bool limited = params.maxInterval != TIntervalNameNS::intNone;
    if (limited && distance(params, previous, candidate) > params.maxIntervalSemitones)
        return false;
    // The closing tonic is worked out as if the candidate were already placed. With a limit of 4
    // semitones, degree 5 in major is refused here, because the tonic is 5 semitones above it and
    // 7 below.
    if (beforeLast && limited) {
        const TMel_ScaDeg tonic = lastNote(params, &candidate);
        if (distance(params, candidate, tonic) > params.maxIntervalSemitones)
            return false;
    }
    switch (params.workingKey.keyTonality) {
    case TTonalityNS::tonMajor:
        return allowsMajor(params, beforePrevious, previous, candidate);
    case TTonalityNS::tonHarmonicMinor:
        return allowsHarmonicMinor(params, beforePrevious, previous, candidate);
    default:
        return true;
    }
}

bool TMel_MotionRules::allowsHarmonicMinor(const TMel_Params &params, const TMel_ScaDeg *w, const TMel_ScaDeg &x,
                                           const TMel_ScaDeg &n)
{
    // These motions are refused whatever came before, so they are tested before w is needed.
    if (moves(x, n, 4, 7, Up) || moves(x, n, 7, 4, Down) || moves(x, n, 3, 7, Up) || moves(x, n, 7, 3, Any)
        || moves(x, n, 7, 4, Up) || moves(x, n, 2, 6, Down) || moves(x, n, 6, 2, Up)
        || makesAugmentedSecond(params, x, n))
        return false;
    if (!w)
        return true;
    // The same two degrees are refused upwards but allowed downwards, provided the 7 then rises by
    // step to the tonic. The checks below follow this pattern: the leap is accepted first, and its
    // resolution is enforced when the next note is chosen.
    if (moves(*w, x, 4, 7, Down) && !isStep(params, x, n, Up))
        return false;
    if (!sameDirectionAllowed(params, *w, x, n))
        return false;
    if (moves(*w, x, 3, 7, Down) && !isStep(params, x, n, Up))
        return false;
    if (moves(*w, x, 2, 6, Up) && !isStep(params, x, n, Down))
        return false;
    if (moves(*w, x, 6, 2, Down) && !isStep(params, x, n, Up))
        return false;
    if (moves(*w, x, 6, 7, Up) && !isStep(params, x, n, Down))
        return false;
    return true;
}

bool TMel_MotionRules::makesAugmentedSecond(const TMel_Params &params, const TMel_ScaDeg &from, const TMel_ScaDeg &to)
{
    return params.workingKey.keyTonality == TTonalityNS::tonHarmonicMinor
        && (moves(from, to, 6, 7, Up) || moves(from, to, 7, 6, Down));
}

bool TMel_MotionRules::allowsMajor(const TMel_Params &params, const TMel_ScaDeg *w, const TMel_ScaDeg &x,
                                   const TMel_ScaDeg &n)
{
    if (moves(x, n, 4, 7, Up) || moves(x, n, 7, 4, Down) || moves(x, n, 7, 3, Any) || moves(x, n, 3, 7, Up)
        || moves(x, n, 7, 1, Down))
        return false;
    if (!w)
        return true;
    // A leap of a fifth or more turns back by step or third.
    const int leap = distance(params, *w, x);
    // Sizes are in semitones. After 1 up to 5 (7 semitones), falling to 4 (2 back) or 3 (4 back)
    // passes, while falling to 2 (5 back) fails, as does repeating the 5 or climbing on.
    if (leap == 7 || leap == 8 || leap == 9 || leap == 12) {
        const int back = distance(params, x, n);
        const int leapDirection = w->directionTo(x);
        const int nextDirection = x.directionTo(n);
        if (nextDirection == Same || nextDirection == leapDirection || back < 1 || back > 4)
            return false;
    }
    if (!sameDirectionAllowed(params, *w, x, n))
        return false;
    // 7 up to 4 spans 6 semitones, which the leap test above does not cover, so it needs its own
    // resolution down to 3.
    if (moves(*w, x, 7, 4, Up) && !isStep(params, x, n, Down))
        return false;
    if (moves(*w, x, 4, 7, Down) && !isStep(params, x, n, Up))
        return false;
    return true;
}

// For degree 5 in octave 5 the tonics lie 7 semitones below and 5 above, so octave 6 is chosen if
// the set has it, otherwise octave 5. With no previous note or no note set the answer is octave 5.
TMel_ScaDeg TMel_MotionRules::lastNote(const TMel_Params &params, const TMel_ScaDeg *previous)
{
    int octave = 5;
    if (previous && params.noteSet) {
        const int o = previous->octave;
        const TMel_ScaDeg below(1, 0, o);
        const TMel_ScaDeg above(1, 0, o + 1);
        const int toBelow = distance(params, *previous, below);
        const int toAbove = distance(params, *previous, above);
        const bool belowExists = params.noteSet->hasDegree(1, o);
        const bool aboveExists = params.noteSet->hasDegree(1, o + 1);
        // A tie goes to the lower tonic.
        if (toBelow <= toAbove && belowExists)
            octave = o;
        else if (toAbove < toBelow && aboveExists)
            octave = o + 1;
        else if (belowExists)
            octave = o;
    }
    return TMel_ScaDeg(1, 0, octave);
}

// Limits how far two motions in one direction may carry the line. A second may join any other
// motion, and thirds may join thirds or a fourth, but two fourths (5 + 5 semitones) are refused. A
// note sounded three times running has both distances 0, fits no pair and is refused too.
bool TMel_MotionRules::sameDirectionAllowed(const TMel_Params &params, const TMel_ScaDeg &w, const TMel_ScaDeg &x,
                                            const TMel_ScaDeg &n)
{
    if (w.directionTo(x) != x.directionTo(n))
        return true;
    const int first = distance(params, w, x);
    const int second = distance(params, x, n);
    const auto isSecond = [](int semitones) { return semitones == 1 || semitones == 2; };
    const auto isThird = [](int semitones) { return semitones == 3 || semitones == 4; };
    const auto isFourth = [](int semitones) { return semitones == 5; };
    return isSecond(first) || isSecond(second) || (isThird(first) && isThird(second))
        || (isThird(first) && isFourth(second)) || (isFourth(first) && isThird(second));
}
