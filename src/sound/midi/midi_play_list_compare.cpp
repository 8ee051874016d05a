// Comparing an answer list with the expected one.

#include "sound/midi/midi_play_list.h"

#include "sound/midi/note_compare_result.h"

#include <cmath>

namespace {

bool samePitchClass(int a, int b)
{
    // The remainder of a negative number is negative in C++, so 12 is added and the remainder
    // taken again: -1 gives 11. Notes 60 and 72 both give 0.
    return ((a % 12) + 12) % 12 == ((b % 12) + 12) % 12;
}

// Name and octave; the courtesy flag is how a note is shown, not what it is.
bool samePitch(const TMidiPlayNote &a, const TMidiPlayNote &b)
{
    const TPitch p = a.pitch();
    const TPitch q = b.pitch();
    return p.noteName == q.noteName && p.octave == q.octave;
}

bool isRight(const TNoteCompareResult &result)
{
    // Wrong, sound-alike and octave-error notes need no test of their own, as each of them leaves
    // correct short of expected.
    return result.extra == 0 && result.correct == result.expected;
}

} // namespace

bool TMidiPlayList::compareIntervals(const TMidiPlayList &answer, TNoteCompareResult &result) const
{
    // The shift is set afresh, but correct, wrong and soundAlike are only added to, so counts
    // already in the result carry over.
    result.octaveShift = 0;
    result.expected = int(size());
    if (answer.size() > size())
        result.extra = int(answer.size() - size());
    else
        result.wrong += int(size() - answer.size());

    // Only positions present in both lists are compared; notes missing from the answer were added
    // to wrong above.
    const qsizetype pairs = std::min(size(), answer.size());
    for (qsizetype i = 0; i < pairs; ++i) {
        const TMidiPlayNote &expected = at(i);
        const TMidiPlayNote &given = answer.at(i);
        // The shift is how far the answer sounds from the expected notes, so a respelling
        // across B and C (C flat 5 for B 4) moves no octave.
        if (i == 0)
            result.octaveShift = int(std::lround((given.noteNum - expected.noteNum) / 12.0));
        // For C5 E5 answered by C6 E6 the first pair sets the shift to 1, and both notes are then
        // right an octave higher. A later note that leaves this shift is wrong even with the right
        // name.
        if (given.noteName == expected.noteName) {
            if (expected.octave + result.octaveShift == given.octave)
                ++result.correct;
            else
                ++result.wrong;
        } else if (samePitchClass(given.noteNum, expected.noteNum)) {
            ++result.soundAlike;
        } else {
            ++result.wrong;
        }
    }
    return isRight(result);
}

bool TMidiPlayList::comparePitches(const TMidiPlayList &answer, TNoteCompareResult &result) const
{
    result.expected = int(size());
    if (answer.size() > size())
        result.extra = int(answer.size() - size());

    // With skipFirst the first note is not graded, yet it keeps its place in both lists, so
    // positions still match.
    for (qsizetype i = result.skipFirst ? 1 : 0; i < size(); ++i) {
        if (i >= answer.size()) {
            ++result.wrong;
            continue;
        }
        const TMidiPlayNote &expected = at(i);
        const TMidiPlayNote &given = answer.at(i);
        if (result.byNoteNumber) {
            if (given.noteNum == expected.noteNum) {
                ++result.correct;
            } else if (given.noteNum > 0 && samePitchClass(given.noteNum, expected.noteNum)) {
                // A given number of 0 does not get here, although it shares its pitch class with
                // 60 and every other C.
                ++result.octaveErrors;
                // The first octave error sets the shift and later ones leave it: 72 given for 60
                // makes 6 - 5 = 1.
                if (result.octaveShift == 0)
                    result.octaveShift = given.noteNum / 12 - expected.noteNum / 12;
            } else {
                ++result.wrong;
            }
        } else if (samePitch(given, expected)) {
            ++result.correct;
        } else if (given.noteNum == expected.noteNum) {
            // Same key, other name, such as C sharp for D flat.
            ++result.soundAlike;
        } else {
            ++result.wrong;
        }
    }
    // Takes the ungraded first note out of the total, so three correct notes out of four entries
    // pass. The test keeps an empty list at 0.
    if (result.skipFirst && result.expected > 0)
        --result.expected;
    return isRight(result);
}

bool TMidiPlayList::equals(const TMidiPlayList &other, bool byNumber) const
{
    if (size() != other.size())
        return false;
    for (qsizetype i = 0; i < size(); ++i) {
        if (at(i).compare(other.at(i), byNumber) != 0)
            return false;
    }
    return true;
}
