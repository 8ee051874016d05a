/*
 * Judges how the four voices of a slot move from the slots before it. checkVoiceLeadingRules wraps
 * the slot and its predecessors in one TRuleContext, then runs the switched-on tests in a fixed
 * order and returns the code of the first that fails. The tests are free functions that answer
 * true when the rule holds; one that needs more voiced slots than lie behind the current one
 * passes. They read pitches and degrees and leave the slots unchanged. The scan for consecutives
 * also serves movesInParallelWithPrescribedNote, which asks about pairs that ruleConsecutives
 * excuses.
 */
#include "content/harmony/har_db_chord.h"
#include "content/progression/har_chord_slot.h"
#include "content/progression/har_voice_rules.h"

#include <algorithm>
#include <cstdlib>

// The voice-leading rules. Pitches are MIDI numbers; the class of a move or interval is its
// size in semitones reduced to the octave (0 unison or octave, 7 fifth).

namespace {

using namespace THar_ReasonNS;

// The numbers index the voices array and rise from the lowest voice to the highest; loops such as
// Tenor to Soprano or Bass to Alto depend on that order.
constexpr int Bass = 0;
constexpr int Tenor = 1;
constexpr int Alto = 2;
constexpr int Soprano = 3;

// Gives 1 up, -1 down and 0 still, so two moves go the same way when their results are equal.
int direction(int from, int to)
{
    return (to > from) - (to < from);
}

// The sign is dropped before the remainder is taken: 19 semitones up or down both give 7, and 24
// gives 0.
int intervalClass(int semitones)
{
    return std::abs(semitones) % 12;
}

// Works on the reduced interval, so a move of 13 or 14 semitones counts as a step as well as one
// of 1 or 2.
bool isStep(int from, int to)
{
    const int c = intervalClass(to - from);
    return c == 1 || c == 2;
}

// An octave reduces to 0 and therefore counts as still here, which ends a chain of leaps in
// upperLeaps.
bool isStepOrStill(int from, int to)
{
    return intervalClass(to - from) <= 2;
}

// Numbers the slots backwards from the current one, so that a test can speak of move k or pitch k.
// It holds references only and must not outlive the slot and the array it was built from.
class TRuleContext
{
public:
    TRuleContext(const THar_ChordSlot &current, const THar_PreviousSlots &previous)
        : mCurrent(current)
        , mPrevious(previous)
    {
        // The count stops at the first slot that is null or has no bass pitch; a voiced slot
        // behind such a gap is not counted. The null test has to come before the pitch is read.
        while (mVoiced < int(previous.size()) && previous[size_t(mVoiced)] && previous[size_t(mVoiced)]->voices[Bass].pitch != 0)
            ++mVoiced;
    }

    // P0 .. Pn-1 all exist and are voiced.
    bool has(int n) const { return n <= mVoiced; }
    // Slot k back: 0 is the current slot, 1 is P0, 2 is P1 ...
    const THar_ChordSlot &back(int k) const { return k == 0 ? mCurrent : *mPrevious[size_t(k - 1)]; }
    // Slot k may be read only after has(k) has answered true, since back dereferences the pointer
    // unchecked. A move needs one slot more: move(k, voice) reads slot k + 1.
    int pitch(int k, int voice) const { return back(k).voices[size_t(voice)].pitch; }
    // Direction of the move into slot k from slot k + 1.
    int move(int k, int voice) const { return direction(pitch(k + 1, voice), pitch(k, voice)); }

    const THar_ChordSlot &mCurrent;
    const THar_PreviousSlots &mPrevious;

private:
    int mVoiced = 0; // how many of the previous slots, nearest first, exist and are voiced
};

// Calls found (i, j) for each ordered pair of voices that moves from p0 into consecutive
// unisons, octaves or fifths (a fifth in contrary motion passes between any voices but the
// outer ones), prescribed notes or not; true as soon as found does. The pair (i, j) counts
// when voice i moves; found is symmetric, so each pair of voices is looked at once, and
// counts when either of its voices moves.
template<typename Found>
bool anyConsecutives(const THar_ChordSlot &cur, const THar_ChordSlot &p0, Found &&found)
{
    // The directions are worked out once per voice, because each voice takes part in three pairs.
    std::array<int, THar_ChordSlot::VoiceCount> moves{};
    for (int v = 0; v < THar_ChordSlot::VoiceCount; ++v)
        moves[size_t(v)] = direction(p0.voices[size_t(v)].pitch, cur.voices[size_t(v)].pitch);
    // The interval classes of intervalMatrix(false), worked out only where they are needed.
    const auto interval = [](const THar_ChordSlot &slot, int i, int j) {
        const int a = slot.voices[size_t(i)].pitch, b = slot.voices[size_t(j)].pitch;
        // Pitch 0 means no note. The -1 matches neither 0 nor 7, so a pair with a missing note
        // drops out below.
        return (a == 0 || b == 0) ? -1 : intervalClass(a - b);
    };
    for (int i = 0; i < THar_ChordSlot::VoiceCount; ++i) {
        for (int j = i + 1; j < THar_ChordSlot::VoiceCount; ++j) {
            if (moves[size_t(i)] == 0 && moves[size_t(j)] == 0)
                continue;
            const int c = interval(cur, i, j);
            // The class must be the same in both slots. Bass 48 to 50 under tenor 55 to 57 gives 7
            // and 7, a consecutive fifth; a fifth followed by an octave gives 7 and 0 and passes.
            if ((c != 0 && c != 7) || c != interval(p0, i, j))
                continue;
            const bool outer = i == Bass && j == Soprano;
            // Only fifths are excused by differing directions. Octaves are not: 48 and 60 moving
            // to 43 and 67 give class 0 twice and are still reported.
            if (c == 7 && moves[size_t(i)] != moves[size_t(j)] && !outer)
                continue;
            // When found declines a pair the scan goes on, so an excused pair does not hide a
            // later one.
            if (found(i, j))
                return true;
        }
    }
    return false;
}

// One of the pair's four notes, in either slot, was prescribed by a sequence.
bool touchesPrescribedNote(const THar_ChordSlot &cur, const THar_ChordSlot &p0, int i, int j)
{
    return cur.voices[size_t(i)].fixed || cur.voices[size_t(j)].fixed || p0.voices[size_t(i)].fixed
           || p0.voices[size_t(j)].fixed;
}

// Pairs that touch a prescribed note are declined, so this rule fails only on consecutives among
// four free notes.
bool ruleConsecutives(const TRuleContext &r)
{
    if (!r.has(1))
        return true;
    const THar_ChordSlot &cur = r.back(0);
    const THar_ChordSlot &p0 = r.back(1);
    return !anyConsecutives(cur, p0, [&](int i, int j) { return !touchesPrescribedNote(cur, p0, i, j); });
}

// Fails when soprano and bass have kept the same distance in degree numbers through slots 1 to 5
// and have gone the same way in all five moves up to the current slot. One differing distance or
// direction is enough to pass. The distance is absolute, so degrees 1 and 3 give 2 whichever voice
// has the higher number.
bool basicVoiceLeading(const TRuleContext &r)
{
    if (!r.has(5))
        return true;
    const auto spread = [&r](int k) {
        return std::abs(r.back(k).voices[Soprano].scaleDegree - r.back(k).voices[Bass].scaleDegree);
    };
    const int first = spread(1);
    if (first == 0)
        return true;
    for (int k = 2; k <= 5; ++k) {
        if (spread(k) != first)
            return true;
    }
    // The latest move must really go somewhere; the older moves below need only agree, and two
    // still voices agree.
    if (r.move(0, Bass) == 0 || r.move(0, Bass) != r.move(0, Soprano))
        return true;
    for (int k = 1; k <= 4; ++k) {
        if (r.move(k, Bass) != r.move(k, Soprano))
            return true;
    }
    return false;
}

// Bass below tenor and alto below soprano are strict, so a shared pitch fails as well. Alto below
// tenor is tolerated for a limited number of slots.
bool voiceCrossing(const TRuleContext &r, int maxAltoBelowTenor)
{
    const THar_ChordSlot &cur = r.back(0);
    if (!(cur.voices[Bass].pitch < cur.voices[Tenor].pitch) || !(cur.voices[Alto].pitch < cur.voices[Soprano].pitch))
        return false;
    if (cur.voices[Alto].pitch < cur.voices[Tenor].pitch) {
        // The current slot is the first one counted. With a limit of 2, two earlier crossed slots
        // bring the count to 3 and the voicing is refused.
        int count = 1;
        for (const THar_ChordSlot *slot : r.mPrevious) {
            if (!slot)
                break;
            // Unvoiced slots are skipped rather than ending the search, which is why this loop
            // reads the array itself and not has().
            if (slot->voices[Bass].pitch == 0)
                continue;
            if (slot->voices[Alto].pitch < slot->voices[Tenor].pitch)
                ++count;
        }
        if (count > maxAltoBelowTenor)
            return false;
    }
    return true;
}

// Compares each voice with where its neighbours were one slot earlier. Reaching the neighbour's
// old pitch is allowed, passing it is not: with the alto on 60 before, a tenor now on 60 passes
// and one on 62 fails.
bool ruleOverlapping(const TRuleContext &r)
{
    if (!r.has(1))
        return true;
    const auto now = [&r](int v) { return r.pitch(0, v); };
    const auto before = [&r](int v) { return r.pitch(1, v); };
    return !(now(Tenor) > before(Alto) || now(Alto) < before(Tenor) || now(Alto) > before(Soprano)
             || now(Soprano) < before(Alto) || now(Bass) > before(Tenor) || now(Tenor) < before(Bass));
}

// Outer voices going the same way into a fifth or octave are accepted only if the soprano moves by
// step, or if the chord repeats the previous one. Without a chord in both slots the repeat
// exemption cannot apply.
bool ruleParallelApproaches(const TRuleContext &r)
{
    if (!r.has(1))
        return true;
    const THar_ChordSlot &cur = r.back(0);
    if (cur.chord && r.back(1).chord && cur.chord->isRepeatOf(r.back(1).chord))
        return true;
    if (r.move(0, Soprano) != r.move(0, Bass))
        return true;
    // The outer interval is taken from the lowest and highest pitches, not from bass and soprano,
    // so it stays right when voices cross. For 48 and 67 it is 19 semitones, class 7.
    int lowest = cur.voices[0].pitch;
    int highest = lowest;
    for (const THar_VoiceNote &note : cur.voices) {
        lowest = std::min(lowest, note.pitch);
        highest = std::max(highest, note.pitch);
    }
    const int c = intervalClass(highest - lowest);
    if (c != 7 && c != 0)
        return true;
    return isStep(r.pitch(1, Soprano), r.pitch(0, Soprano));
}

// Looks at two successive leaps in one direction in each upper voice, with p the class of the
// first and c that of the second. The larger the second leap, the smaller the first one may be.
// 60, 64, 67 gives p 4 and c 3 and passes; 60, 64, 68 gives 4 twice and fails.
bool leaps(const TRuleContext &r)
{
    if (!r.has(2))
        return true;
    for (int v = Tenor; v <= Soprano; ++v) {
        const int a = r.pitch(2, v), b = r.pitch(1, v), n = r.pitch(0, v);
        const int previousDirection = direction(a, b);
        if (previousDirection == 0 || previousDirection != direction(b, n) || isStep(a, b) || isStep(b, n))
            continue;
        const int c = intervalClass(n - b);
        const int p = intervalClass(b - a);
        if ((c == 3 || c == 4) && (p == c || p > 10))
            return false;
        if (c == 5 && (p == c || p > 7))
            return false;
        if (c == 7 && (p == c || p >= 6))
            return false;
        if ((c == 8 || c == 9) && p >= 5)
            return false;
    }
    return true;
}

// Fails when one upper voice has leapt in every one of the last moves. The oldest of them starts
// from slot number moves, hence the has(moves) guard.
bool upperLeaps(const TRuleContext &r, int moves, bool sameDirection)
{
    if (!r.has(moves))
        return true;
    for (int v = Tenor; v <= Soprano; ++v) {
        // Every one of the moves leaps (and, when asked, the way the last one goes).
        const int last = r.move(0, v);
        bool leapsOnly = true;
        for (int k = 0; k < moves && leapsOnly; ++k)
            leapsOnly = !isStepOrStill(r.pitch(k + 1, v), r.pitch(k, v)) && (!sameDirection || r.move(k, v) == last);
        if (leapsOnly)
            return false;
    }
    return true;
}

// The three lower voices fail on six slots that alternate between two pitches, the soprano already
// on four, such as 62, 60, 62, 60. The two pitches are not required to differ, so a note held that
// long matches too.
bool twoNotesRepeated(const TRuleContext &r)
{
    if (r.has(5)) {
        for (int v = Bass; v <= Alto; ++v) {
            const auto p = [&r, v](int k) { return r.pitch(k, v); };
            if (p(0) == p(2) && p(2) == p(4) && p(1) == p(3) && p(3) == p(5))
                return false;
        }
    }
    if (r.has(3)) {
        const auto p = [&r](int k) { return r.pitch(k, Soprano); };
        if (p(0) == p(2) && p(1) == p(3))
            return false;
    }
    return true;
}

// True means that the run is broken, false that all the moves were steps in one direction. The
// caller must have checked has(moves).
bool stepwiseRun(const TRuleContext &r, int voice, int moves)
{
    const int dir = r.move(0, voice);
    for (int k = 0; k < moves; ++k) {
        if (!isStep(r.pitch(k + 1, voice), r.pitch(k, voice)) || r.move(k, voice) != dir)
            return true;
    }
    return false;
}

// Five steps in one direction are too many for bass, tenor and alto; four are for the soprano.
bool stepwise(const TRuleContext &r)
{
    if (r.has(5)) {
        for (int v = Bass; v <= Alto; ++v) {
            if (!stepwiseRun(r, v, 5))
                return false;
        }
    }
    return !r.has(4) || stepwiseRun(r, Soprano, 4);
}

// A pitch may sound three times running in the lower voices and twice in the soprano; the next
// repetition fails.
bool noRepeat(const TRuleContext &r)
{
    const auto same = [&r](int voice, int count) {
        for (int k = 1; k <= count; ++k) {
            if (r.pitch(k, voice) != r.pitch(0, voice))
                return false;
        }
        return true;
    };
    if (r.has(3)) {
        for (int v = Bass; v <= Alto; ++v) {
            if (same(v, 3))
                return false;
        }
    }
    return !(r.has(2) && same(Soprano, 2));
}

// Tells intervals of equal size apart by their spelling: s is the size in semitones, d the
// distance in scale degrees. Three semitones are refused when they span one degree, an augmented
// second, but pass as a third. An octave, 12, is the largest move allowed.
bool melodicIntervals(const TRuleContext &r, const THar_VoiceRules &rules, int tonality)
{
    if (!r.has(1))
        return true;
    const THar_ChordSlot &cur = r.back(0);
    const THar_ChordSlot &p0 = r.back(1);
    for (int v = Bass; v <= Soprano; ++v) {
        const int from = p0.voices[size_t(v)].pitch;
        const int to = cur.voices[size_t(v)].pitch;
        const int s = std::abs(to - from);
        const int lowerDegree = to >= from ? p0.voices[size_t(v)].scaleDegree : cur.voices[size_t(v)].scaleDegree;
        const int higherDegree = to >= from ? cur.voices[size_t(v)].scaleDegree : p0.voices[size_t(v)].scaleDegree;
        // Lower and higher go by pitch, so d does not depend on the direction of the move. The
        // added 7 mends a negative remainder: from degree 7 up to degree 1 gives -6, then 1.
        const int d = ((higherDegree - lowerDegree) % 7 + 7) % 7;
        // Four semitones over three degrees, a diminished fourth, are refused only when rising;
        // the other cases hold both ways.
        if ((s == 3 && d == 1) || (s == 4 && d == 3 && to > from) || (s == 6 && d == 3) || (s == 8 && d == 4)
            || (s == 9 && d == 6) || s == 10 || s == 11 || s > 12)
            return false;
        if (s != 6)
            continue;
        // A diminished fifth.
        if (v == Tenor || v == Alto) {
            // A missing chord in either slot counts as a different root, so the diminished fifth
            // is refused.
            const bool sameRoot = cur.chord && p0.chord && cur.chord->rootChordNum == p0.chord->rootChordNum;
            // Tonality 1 consults the major permission and 2 the minor one; with another value
            // nothing is allowed.
            const bool allowed = cur.chord
                                 && ((tonality == 1 && cur.chord->allowDim5Major)
                                     || (tonality == 2 && cur.chord->allowDim5Minor));
            if (!sameRoot) {
                rules.write(QStringLiteral("      Dim 5th disallowed in non-repeating chord"));
                return false;
            }
            if (!allowed) {
                rules.write(QStringLiteral("      Dim 5th disallowed in this tonality"));
                return false;
            }
            // An allowed diminished fifth does not end the test, since the remaining voices still
            // have to be checked.
            rules.write(QStringLiteral("      Dim 5th allowed in voice %1").arg(v));
        } else {
            rules.write(QStringLiteral("      Dim 5th disallowed in voice %1").arg(v));
            return false;
        }
    }
    return true;
}

// Applies only when the previous slot is in group 2 and holds degree 7 unaltered. A leading note
// that the slot's own items laid on that voice is exempt.
bool leadingNoteResolves(const TRuleContext &r)
{
    if (!r.has(1))
        return true;
    const THar_ChordSlot &cur = r.back(0);
    const THar_ChordSlot &p0 = r.back(1);
    if (p0.group != 2)
        return true;
    const TScaDeg leadingNote(7, 0);
    const int v = p0.voiceWithDegree(leadingNote);
    if (v < 0 || THar_VLItem::listHasVoiceDegree(p0.vlItems, v, leadingNote))
        return true;
    // While the group stays 2 the leading note may pass to another voice. On leaving the group,
    // the voice that had it must itself take degree 1.
    if (cur.group == 2)
        return cur.voiceWithDegree(leadingNote) >= 0;
    return cur.voices[size_t(v)] == TScaDeg(1, 0);
}

// Follows the voice that held the previous chord's seventh, unless an item of that slot put it
// there. In a new group that voice must take the resolution; within the same group the resolution
// may wait as long as the chord has the same seventh and some voice sounds it.
bool seventhResolvesDown(const TRuleContext &r)
{
    if (!r.has(1))
        return true;
    const THar_ChordSlot &cur = r.back(0);
    const THar_ChordSlot &p0 = r.back(1);
    if (!p0.chord || !p0.chord->seventh)
        return true;
    const int v = p0.voiceWithDegree(p0.chord->seventhNote);
    if (v < 0 || THar_VLItem::listHasVoiceDegree(p0.vlItems, v, p0.chord->seventhNote))
        return true;
    // The bass gets no such delay: its seventh must resolve in the very next slot, even if the
    // group stays the same.
    if (v == Bass && !(cur.voices[Bass] == p0.chord->seventhResolution))
        return false;
    if (cur.group != p0.group)
        return cur.voices[size_t(v)] == p0.chord->seventhResolution;
    return cur.chord && cur.chord->seventhNote == p0.chord->seventhNote
           && cur.voiceWithDegree(p0.chord->seventhNote) >= 0;
}

// The voice that now has the seventh must have had the same degree, or the one a step above or
// below, in the previous slot. A chord voiced without its seventh passes.
bool seventhPrepared(const TRuleContext &r, int tonality)
{
    if (!r.has(1))
        return true;
    const THar_ChordSlot &cur = r.back(0);
    const THar_ChordSlot &p0 = r.back(1);
    if (!cur.chord || !cur.chord->seventh)
        return true;
    if (p0.chord && p0.chord->rootChordNum == cur.chord->rootChordNum) {
        // Over an unchanged root the preparation is waived if the chord's permission for the
        // tonality is set, and for tonalities other than 1 and 2 without a permission.
        if (tonality == 1 ? cur.chord->allowDim5Major : tonality == 2 ? cur.chord->allowDim5Minor : true)
            return true;
    }
    const int v = cur.voiceWithDegree(cur.chord->seventhNote);
    if (v < 0)
        return true;
    const TScaDeg &before = p0.voices[size_t(v)];
    return before == cur.chord->seventhNote || before == cur.chord->seventhStepUp || before == cur.chord->seventhStepDown;
}

// A degree with an accidental in one slot must not meet its unaltered form in a different voice of
// the other slot. If the alto has the raised 4, a plain 4 next in the tenor fails, while one in
// the alto passes.
bool falseRelation(const TRuleContext &r)
{
    if (!r.has(1))
        return true;
    const auto clash = [](const THar_ChordSlot &altered, const THar_ChordSlot &plain) {
        for (int a = 0; a < THar_ChordSlot::VoiceCount; ++a) {
            const THar_VoiceNote &note = altered.voices[size_t(a)];
            // A prescribed altered note is excused; a prescribed plain note can still clash with a
            // free altered one.
            if (note.fixed || note.accidental == 0)
                continue;
            for (int b = 0; b < THar_ChordSlot::VoiceCount; ++b) {
                if (b != a && plain.voices[size_t(b)] == TScaDeg(note.scaleDegree, 0))
                    return true;
            }
        }
        return false;
    };
    // Run both ways round, because the altered note may come first or second.
    return !clash(r.back(1), r.back(0)) && !clash(r.back(0), r.back(1));
}

// After a move of 7 semitones or more, a voice must stay or turn back, by no more than 4
// semitones. 60, 67, 65 passes; 60, 67, 69 goes on upwards and 60, 67, 62 turns back too far.
bool changeOfDirection(const TRuleContext &r, int firstVoice)
{
    if (!r.has(2))
        return true;
    for (int v = firstVoice; v <= Soprano; ++v) {
        if (std::abs(r.pitch(1, v) - r.pitch(2, v)) <= 6)
            continue;
        if ((r.move(0, v) != 0 && r.move(0, v) == r.move(1, v)) || std::abs(r.pitch(0, v) - r.pitch(1, v)) > 4)
            return false;
    }
    return true;
}

// Soprano and bass may go the same way once, but not in two successive moves.
bool outerVoices(const TRuleContext &r)
{
    if (!r.has(2))
        return true;
    return !(r.move(0, Soprano) == r.move(0, Bass) && r.move(1, Soprano) == r.move(1, Bass));
}

// True as soon as one voice has a new pitch; false only if all four repeat the previous slot
// exactly.
bool repeatedVoicing(const TRuleContext &r)
{
    if (!r.has(1))
        return true;
    for (int v = Bass; v <= Soprano; ++v) {
        if (r.pitch(0, v) != r.pitch(1, v))
            return true;
    }
    return false;
}

} // namespace

int THar_ChordSlot::checkVoiceLeadingRules(const THar_PreviousSlots &previous, const THar_VoiceRules &rules,
                                           int tonality) const
{
    const TRuleContext r(*this, previous);
    // The switches are indexed by the same codes that are returned, so a test must use one code
    // for both. The order of the tests decides which code is reported when several would fail.
    const auto on = [&rules](int code) { return rules.ruleSwitches[size_t(code)]; };
    if (on(consecutives) && !ruleConsecutives(r))
        return consecutives;
    if (on(basic_voiceleading) && !basicVoiceLeading(r))
        return basic_voiceleading;
    if (on(voicecrossing) && !voiceCrossing(r, rules.maxAltoBelowTenor))
        return voicecrossing;
    if (on(overlapping) && !ruleOverlapping(r))
        return overlapping;
    if (on(parallelApproaches) && !ruleParallelApproaches(r))
        return parallelApproaches;
    if (on(mel_leaps) && !leaps(r))
        return mel_leaps;
    // Four leaps in any direction fail here; the next rule already fails on three if they all go
    // the same way.
    if (on(mel_SATleap3) && !upperLeaps(r, 4, false))
        return mel_SATleap3;
    if (on(mel_SATleapdir2) && !upperLeaps(r, 3, true))
        return mel_SATleapdir2;
    if (on(mel_2notesrepeated) && !twoNotesRepeated(r))
        return mel_2notesrepeated;
    if (on(mel_stepwise) && !stepwise(r))
        return mel_stepwise;
    if (on(mel_norepeat) && !noRepeat(r))
        return mel_norepeat;
    if (on(mel_interval) && !melodicIntervals(r, rules, tonality))
        return mel_interval;
    if (on(mel_leadingNoteResolve) && !leadingNoteResolves(r))
        return mel_leadingNoteResolve;
    if (on(mel_seventhResolveDown) && !seventhResolvesDown(r))
        return mel_seventhResolveDown;
    if (on(mel_seventhPrepared) && !seventhPrepared(r, tonality))
        return mel_seventhPrepared;
    // The dominant-seventh exception has no test of its own yet: the plain preparation test
    // stands in for it.
    if (on(mel_seventhPrepared_exceptDom7) && !seventhPrepared(r, tonality))
        return mel_seventhPrepared_exceptDom7;
    if (on(false_relation) && !falseRelation(r))
        return false_relation;
    if (on(mel_changeDirection) && !changeOfDirection(r, Tenor))
        return mel_changeDirection;
    if (on(mel_changeDirection_sopOnly) && !changeOfDirection(r, Soprano))
        return mel_changeDirection_sopOnly;
    if (on(mel_sopBassMotion) && !outerVoices(r))
        return mel_sopBassMotion;
    if (on(mel_noRepeatChordVoicing) && !repeatedVoicing(r))
        return mel_noRepeatChordVoicing;
    return voicing_OK;
}

std::array<std::array<int, 4>, 4> THar_ChordSlot::intervalMatrix(bool sorted) const
{
    std::array<int, VoiceCount> pitches{};
    for (int v = 0; v < VoiceCount; ++v)
        pitches[size_t(v)] = voices[size_t(v)].pitch;
    // After sorting, rows and columns stand for pitch order and no longer for voices. Missing
    // notes, being 0, come first.
    if (sorted)
        std::sort(pitches.begin(), pitches.end());
    std::array<std::array<int, 4>, 4> matrix{};
    for (int i = 0; i < VoiceCount; ++i) {
        for (int j = 0; j < VoiceCount; ++j) {
            const int a = pitches[size_t(i)], b = pitches[size_t(j)];
            int c = (a == 0 || b == 0) ? -1 : intervalClass(a - b);
            // Keeps the octave apart from the unison in the sorted matrix: 60 and 72 give 12, two
            // notes on 60 give 0. Wider octaves such as 24 semitones also give 12.
            if (sorted && c == 0 && a != b)
                c = 12;
            matrix[size_t(i)][size_t(j)] = c;
        }
    }
    return matrix;
}

// Picks up the pairs that ruleConsecutives lets through, provided that at least one of the two
// notes in this slot is free. If both are prescribed, no other voicing could change them, so the
// pair is ignored.
bool THar_ChordSlot::movesInParallelWithPrescribedNote(const THar_ChordSlot &before) const
{
    if (before.voices[Bass].pitch == 0)
        return false;
    return anyConsecutives(*this, before, [&](int i, int j) {
        const bool freeVoice = !voices[size_t(i)].fixed || !voices[size_t(j)].fixed;
        return freeVoice && touchesPrescribedNote(*this, before, i, j);
    });
}
