/*
 * Selects note pairs by their vertical intervals and the motion of the voices, and finds runs of
 * like entries in a note list. The pair filters pass a test to one shared loop, which copies the
 * pairs that pass and leaves the input as it was. The run finders walk the notes once, jumping
 * from the end of one group to the start of the next.
 */
#include "content/counterpoint/helpers/pair_filters.h"

namespace TCounterpoint {

namespace {

bool in(const NoteAnalysis &note, const IntervalSet &set)
{
    return note.verticalIn(set);
}

bool similar(const NotePair &pair)
{
    return isSimilarMotion(pair.cpMotion.direction, pair.cfMotion.direction);
}

bool contrary(const NotePair &pair)
{
    return isContraryMotion(pair.cpMotion.direction, pair.cfMotion.direction);
}

template<typename Test>
QList<NotePair> keep(const QList<NotePair> &pairs, Test passes)
{
    QList<NotePair> kept;
    kept.reserve(pairs.size());
    for (const NotePair &pair : pairs) {
        if (passes(pair))
            kept.append(pair);
    }
    return kept;
}

} // namespace

QList<NotePair> parallelPairs(const QList<NotePair> &pairs, const IntervalSet &intervals)
{
    return keep(pairs, [&](const NotePair &pair) {
        for (const TIntervalNameNS::TIntervalName interval : intervals) {
            // Each interval is tested as a set of its own. Testing the whole list at once would
            // let a fifth followed by a twelfth pass whenever both are listed. Motion plays no
            // part, so a pair in which neither voice moves can pass too.
            const IntervalSet one{interval};
            if (in(pair.first, one) && in(pair.second, one))
                return true;
        }
        return false;
    });
}

QList<NotePair> contraryPairs(const QList<NotePair> &pairs, const IntervalSet &a, const IntervalSet &b)
{
    return keep(pairs, [&](const NotePair &pair) {
        // Either order will do, so the two sets can be swapped without changing the result.
        const bool between = (in(pair.first, a) && in(pair.second, b)) || (in(pair.first, b) && in(pair.second, a));
        return between && contrary(pair);
    });
}

QList<NotePair> contraryPairsOf(const QList<NotePair> &pairs, const QList<std::pair<IntervalSet, IntervalSet>> &entries)
{
    QList<NotePair> found;
    for (const auto &[a, b] : entries)
        found.append(contraryPairs(pairs, a, b));
    return found;
}

QList<NotePair> directPairs(const QList<NotePair> &pairs, const IntervalSet &set)
{
    return keep(pairs, [&](const NotePair &pair) {
        // The test is for "not a step" and not for isLeap: a move whose spelling has no named
        // interval is neither of the two, and it passes here.
        return in(pair.second, set) && !in(pair.first, set) && similar(pair) && !pair.upperMotion.isStep;
    });
}

QList<NotePair> similarPairs(const QList<NotePair> &pairs, const IntervalSet &a, const IntervalSet &b)
{
    return keep(pairs, [&](const NotePair &pair) { return in(pair.first, a) && in(pair.second, b) && similar(pair); });
}

QList<Run> repeatedPitchRuns(const QList<NoteAnalysis> &notes, int n)
{
    // A rest has no pitch, so it repeats nothing and nothing repeats it.
    const auto samePitch = [](const NoteAnalysis &a, const NoteAnalysis &b) {
        return !a.isRest && !b.isRest && a.cpPitch.noteName == b.cpPitch.noteName && a.cpPitch.octave == b.cpPitch.octave;
    };
    QList<Run> runs;
    qsizetype start = 0;
    while (start < notes.size()) {
        qsizetype length = 1;
        // Comparing with the first entry of the run is enough, since equal spelling and octave
        // carry over from note to note. For C, C, C, D and n = 2 the run {0, 3} is stored, then D
        // starts a group of length 1 that is dropped.
        while (start + length < notes.size() && samePitch(notes.at(start), notes.at(start + length)))
            ++length;
        if (length >= n)
            runs.append({start, length});
        start += length;
    }
    return runs;
}

QList<Run> verticalRuns(const QList<NoteAnalysis> &notes, const IntervalSet &intervals, int n)
{
    QList<Run> runs;
    qsizetype start = 0;
    while (start < notes.size()) {
        qsizetype length = 1;
        const bool matches = in(notes.at(start), intervals);
        if (matches) {
            while (start + length < notes.size() && in(notes.at(start + length), intervals))
                ++length;
        }
        // An entry outside the set also has length 1, so without the matches test it would be
        // reported as a run when n is 1.
        if (matches && length >= n)
            runs.append({start, length});
        start += length;
    }
    return runs;
}

} // namespace TCounterpoint
