#include "../note_records.h"

#include "content/counterpoint/helpers/pair_builders.h"
#include "content/counterpoint/helpers/pair_filters.h"

#include <QtTest/QtTest>

using namespace TCounterpoint;
using namespace TIntervalNameNS;
using namespace TNoteNameNS;
using CounterpointRecords::note;
using CounterpointRecords::pitch;
using CounterpointRecords::rest;

namespace {

const IntervalSet FIFTHS = {intPer5, intPer12};
const IntervalSet PERFECT = {intUnison, intPer5, intPer8, intPer12, intPer15};
const IntervalSet IMPERFECT = {intMin3, intMaj3, intMin6, intMaj6, intMin10, intMaj10};

QList<int> indexesOf(const QList<NotePair> &pairs)
{
    QList<int> indexes;
    for (const NotePair &pair : pairs)
        indexes.append(pair.index);
    return indexes;
}

QList<NoteAnalysis> firstSpeciesNotes(const QList<std::pair<TPitch, TPitch>> &bars)
{
    QList<NoteAnalysis> notes;
    for (const auto &[cp, cf] : bars)
        notes.append(note(cp, cf, int(notes.size()) + 1, 1));
    return notes;
}

// Counterpoint above a cantus firmus, one note a bar, as (counterpoint, cantus firmus), with
// the pairs of its notes, which refer to them.
struct FirstSpecies
{
    explicit FirstSpecies(const QList<std::pair<TPitch, TPitch>> &bars)
        : notes(firstSpeciesNotes(bars))
        , pairs(consecutivePairs(notes))
    {
    }
    FirstSpecies(const FirstSpecies &) = delete;
    FirstSpecies &operator=(const FirstSpecies &) = delete;

    const QList<NoteAnalysis> notes;
    const QList<NotePair> pairs;
};

// The number of direct pairs into the perfect consonances from the first note to the second.
qsizetype directCount(const NoteAnalysis &first, const NoteAnalysis &second)
{
    const QList<NoteAnalysis> notes{first, second};
    return directPairs(consecutivePairs(notes), PERFECT).size();
}

} // namespace

class tst_PairFilters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parallel();
    void contrary();
    void direct();
    void similar();
    void crossedVoicesNeverMatch();
    void verticalRuns();
    void repeatedPitchRuns();
    void emptyLists();
};

void tst_PairFilters::parallel()
{
    // 0: fifth to fifth (D3-A3 to E3-B3); 1: fifth to twelfth; 2: twelfth to twelfth; 3: twelfth to third.
    const FirstSpecies line({
        {pitch(nnA, 3), pitch(nnD, 3)},
        {pitch(nnB, 3), pitch(nnE, 3)},
        {pitch(nnC, 5), pitch(nnF, 3)},
        {pitch(nnD, 5), pitch(nnG, 3)},
        {pitch(nnB, 3), pitch(nnG, 3)},
    });
    const QList<NotePair> &pairs = line.pairs;
    QCOMPARE(indexesOf(parallelPairs(pairs, FIFTHS)), (QList<int>{0, 2}));
    QCOMPARE(indexesOf(parallelPairs(pairs, {intPer5})), QList<int>{0});
    // A pair whose intervals match several entries is still listed once.
    QCOMPARE(indexesOf(parallelPairs(pairs, {intPer5, intPer5})), QList<int>{0});
}

void tst_PairFilters::contrary()
{
    const IntervalSet thirds = {intMin3, intMaj3, intMin10, intMaj10};
    // 0: third to diminished fifth, cp up and cf down; 1: back again, contrary; 2: third to
    // tenth, contrary; 3: tenth to tenth, both voices rising.
    const FirstSpecies line({
        {pitch(nnE, 4), pitch(nnC, 4)},
        {pitch(nnF, 4), pitch(nnB, 3)},
        {pitch(nnE, 4), pitch(nnC, 4)},
        {pitch(nnG, 4), pitch(nnE, 3)},
        {pitch(nnA, 4), pitch(nnF, 3)},
    });
    const QList<NotePair> &pairs = line.pairs;
    QCOMPARE(indexesOf(contraryPairs(pairs, thirds, {intDim5})), (QList<int>{0, 1}));
    QCOMPARE(indexesOf(contraryPairs(pairs, {intDim5}, thirds)), (QList<int>{0, 1}));
    QCOMPARE(indexesOf(contraryPairs(pairs, thirds, thirds)), QList<int>{2});
    QCOMPARE(indexesOf(contraryPairs(pairs, thirds, {intPer5})), QList<int>{});
    // The matches of each entry in turn; a pair that matches two entries is there twice.
    QCOMPARE(indexesOf(contraryPairsOf(pairs, {{thirds, thirds}, {thirds, {intDim5}}, {{intMaj3}, {intMin10}}})),
             (QList<int>{2, 0, 1, 2}));
}

void tst_PairFilters::direct()
{
    // A third (E3 over C3) to a fifth (A3 over D3), both rising, the upper voice leaping.
    QCOMPARE(directCount(note(pitch(nnE, 3), pitch(nnC, 3), 1), note(pitch(nnA, 3), pitch(nnD, 3), 2)), 1);
    // A sixth (A3 over C3) to a fifth (B3 over E3), both rising, the upper voice by step.
    QCOMPARE(directCount(note(pitch(nnA, 3), pitch(nnC, 3), 1), note(pitch(nnB, 3), pitch(nnE, 3), 2)), 0);
    // A fifth to a fifth is not a move into the set.
    QCOMPARE(directCount(note(pitch(nnG, 3), pitch(nnC, 3), 1), note(pitch(nnA, 3), pitch(nnD, 3), 2)), 0);
    // Contrary motion into a fifth is not direct.
    QCOMPARE(directCount(note(pitch(nnE, 4), pitch(nnC, 4), 1), note(pitch(nnF, 4), pitch(nnBfl, 3), 2)),
             0);

    // Counterpoint below: the cantus firmus is the upper voice and its move counts.
    const NoteAnalysis third = note(pitch(nnC, 3), pitch(nnE, 3), 1, 1, false);
    const NoteAnalysis fifthByLeap = note(pitch(nnD, 3), pitch(nnA, 3), 2, 1, false);
    QCOMPARE(directCount(third, fifthByLeap), 1);
    const NoteAnalysis sixth = note(pitch(nnF, 2), pitch(nnD, 3), 1, 1, false);
    const NoteAnalysis fifthByStep = note(pitch(nnA, 2), pitch(nnE, 3), 2, 1, false);
    QCOMPARE(directCount(sixth, fifthByStep), 0);
}

void tst_PairFilters::similar()
{
    // Both voices rise throughout: sixth, third, third, sixth.
    const FirstSpecies line({
        {pitch(nnA, 3), pitch(nnC, 3)},
        {pitch(nnB, 3), pitch(nnG, 3)},
        {pitch(nnD, 4), pitch(nnB, 3)},
        {pitch(nnA, 4), pitch(nnC, 4)},
    });
    const QList<NotePair> &pairs = line.pairs;
    const IntervalSet sixths = {intMin6, intMaj6};
    const IntervalSet thirds = {intMin3, intMaj3};
    QCOMPARE(indexesOf(similarPairs(pairs, sixths, thirds)), QList<int>{0});
    QCOMPARE(indexesOf(similarPairs(pairs, thirds, sixths)), QList<int>{2});
    QCOMPARE(indexesOf(similarPairs(pairs, thirds, thirds)), QList<int>{1});
    // Contrary motion from a sixth to a third is not similar.
    QVERIFY(similarPairs(FirstSpecies({{pitch(nnA, 3), pitch(nnC, 3)}, {pitch(nnF, 3), pitch(nnD, 3)}}).pairs, sixths, thirds)
                .isEmpty());
}

void tst_PairFilters::crossedVoicesNeverMatch()
{
    // Fifths, with the counterpoint below the cantus firmus it should lie above.
    NoteAnalysis crossed = note(pitch(nnC, 3), pitch(nnG, 3), 1, 1);
    QVERIFY(crossed.voicesCrossed);
    QCOMPARE(crossed.vertical.interval, intPer5);
    NoteAnalysis crossedToo = note(pitch(nnD, 3), pitch(nnA, 3), 2, 1);
    QVERIFY(!crossed.verticalIn(FIFTHS));
    QVERIFY(parallelPairs(consecutivePairs({crossed, crossedToo}), FIFTHS).isEmpty());
    crossed.voicesCrossed = false;
    crossedToo.voicesCrossed = false;
    QVERIFY(crossed.verticalIn(FIFTHS));
    QVERIFY(!crossed.verticalIn({intPer8, intPer4}));
    QVERIFY(!rest(pitch(nnC, 3)).verticalIn(PERFECT));
    QCOMPARE(parallelPairs(consecutivePairs({crossed, crossedToo}), FIFTHS).size(), 1);
}

void tst_PairFilters::verticalRuns()
{
    const IntervalSet allowed = IMPERFECT;
    QList<NoteAnalysis> notes = {
        note(pitch(nnE, 4), pitch(nnC, 4), 1), note(pitch(nnF, 4), pitch(nnD, 4), 2),
        note(pitch(nnG, 4), pitch(nnE, 4), 3), note(pitch(nnA, 4), pitch(nnF, 4), 4),
        note(pitch(nnD, 5), pitch(nnG, 4), 5), note(pitch(nnC, 5), pitch(nnA, 4), 6),
    };
    QCOMPARE(TCounterpoint::verticalRuns(notes, allowed, 4), (QList<Run>{{0, 4}}));
    QCOMPARE(TCounterpoint::verticalRuns(notes, allowed, 5), QList<Run>{});
    QCOMPARE(TCounterpoint::verticalRuns(notes, allowed, 1), (QList<Run>{{0, 4}, {5, 1}}));

    // A third with crossed voices ends a run.
    notes[2].voicesCrossed = true;
    QCOMPARE(TCounterpoint::verticalRuns(notes, allowed, 2), (QList<Run>{{0, 2}}));
    // A rest ends a run too.
    notes[2] = rest(pitch(nnE, 4), 3);
    notes.append(note(pitch(nnB, 4), pitch(nnG, 4), 7));
    QCOMPARE(TCounterpoint::verticalRuns(notes, allowed, 2), (QList<Run>{{0, 2}, {5, 2}}));
}

void tst_PairFilters::repeatedPitchRuns()
{
    const TPitch cf = pitch(nnC, 3);
    QList<NoteAnalysis> notes = {
        note(pitch(nnC, 4), cf), note(pitch(nnC, 4), cf), note(pitch(nnD, 4), cf),
        note(pitch(nnCsh, 4), cf), note(pitch(nnDfl, 4), cf),
    };
    // C-sharp 4 and D-flat 4 are different spellings.
    QCOMPARE(TCounterpoint::repeatedPitchRuns(notes, 2), (QList<Run>{{0, 2}}));
    QCOMPARE(TCounterpoint::repeatedPitchRuns(notes, 3), QList<Run>{});

    // The same name an octave apart is no repetition; runs are maximal and do not overlap.
    notes = {note(pitch(nnC, 4), cf), note(pitch(nnC, 5), cf), note(pitch(nnE, 4), cf), note(pitch(nnE, 4), cf),
             note(pitch(nnE, 4), cf), note(pitch(nnE, 4), cf), note(pitch(nnF, 4), cf), note(pitch(nnF, 4), cf)};
    QCOMPARE(TCounterpoint::repeatedPitchRuns(notes, 2), (QList<Run>{{2, 4}, {6, 2}}));

    // Rests have no pitch: two rests in a row repeat nothing.
    const QList<NoteAnalysis> rests = {rest(cf), rest(cf), note(pitch(nnC, 4), cf)};
    QCOMPARE(TCounterpoint::repeatedPitchRuns(rests, 2), QList<Run>{});
}

void tst_PairFilters::emptyLists()
{
    QVERIFY(parallelPairs({}, FIFTHS).isEmpty());
    QVERIFY(directPairs({}, PERFECT).isEmpty());
    QVERIFY(contraryPairsOf({}, {{FIFTHS, FIFTHS}}).isEmpty());
    QVERIFY(TCounterpoint::verticalRuns({}, IMPERFECT, 2).isEmpty());
    QVERIFY(TCounterpoint::repeatedPitchRuns({}, 2).isEmpty());
}

QTEST_APPLESS_MAIN(tst_PairFilters)
#include "tst_pair_filters.moc"
