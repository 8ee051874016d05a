/*
 * Checks NotePair and the builders that turn a list of notes into pairs and triples. A pair
 * derives the motion of each voice from two notes, and its conditions return a value together with
 * a text that explains it. The builders number the pairs they make, and triples are then made from
 * neighbouring pairs. Pairs refer to their notes and triples to their pairs, so the tests keep the
 * source objects alive for as long as they read the result. Rests run through the tests as the
 * main edge case, because a pair with a rest has no motion.
 */
#include "../note_records.h"

#include "content/counterpoint/helpers/interval_spec.h"
#include "content/counterpoint/helpers/note_pair.h"
#include "content/counterpoint/helpers/note_triple.h"
#include "content/counterpoint/helpers/pair_builders.h"
#include "content/counterpoint/rules/condition.h"

#include <QtTest/QtTest>

using namespace TCounterpoint;
using namespace TIntervalNameNS;
using namespace TNoteNameNS;
using CounterpointRecords::note;
using CounterpointRecords::pitch;
using CounterpointRecords::rest;

class tst_NotePairs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void moves();
    void restsDoNotMove_data();
    void restsDoNotMove();
    void barCrossing();
    void stepsCondition_data();
    void stepsCondition();
    void specMatch_data();
    void specMatch();
    void consecutiveLists();
    void beatPairs_data();
    void beatPairs();
    void tripleConditions();
};

void tst_NotePairs::moves()
{
    // Counterpoint above: C4 to D4 over one C3, then to B3 over the D3 of the next bar.
    const NoteAnalysis a = note(pitch(nnC, 4), pitch(nnC, 3), 1, 1);
    const NoteAnalysis b = note(pitch(nnD, 4), pitch(nnC, 3), 1, 3);
    const NoteAnalysis c = note(pitch(nnB, 3), pitch(nnD, 3), 2, 1);

    const NotePair sameBar(a, b);
    QCOMPARE(sameBar.cpMotion.interval, intMaj2);
    // Directions are held as int in the motion, hence the casts of the enumerators.
    QCOMPARE(sameBar.cpMotion.direction, int(Ascending));
    QCOMPARE(sameBar.cfMotion.direction, int(Stationary));
    // With the counterpoint above, the upper motion is that of the counterpoint and the lower one
    // that of the cantus firmus.
    QCOMPARE(sameBar.upperMotion.secondPitch, b.cpPitch);
    QCOMPARE(sameBar.lowerMotion.secondPitch, b.cfPitch);
    QVERIFY(sameBar.cpUpper);
    QVERIFY(sameBar.sameCfNote);
    // Contrary motion needs both voices to move; here the cantus firmus stays on C3.
    QVERIFY(!sameBar.isContrary());
    // A pair built directly has index -1. Only the list builders give it a place.
    QCOMPARE(sameBar.index, -1);

    const NotePair acrossBar(b, c);
    QVERIFY(!acrossBar.sameCfNote);
    QCOMPARE(acrossBar.cpMotion.direction, int(Descending));
    QCOMPARE(acrossBar.cfMotion.interval, intMaj2);
    // D4 falls to B3 while C3 rises to D3.
    QVERIFY(acrossBar.isContrary());

    // Counterpoint below: the cantus firmus is the upper voice.
    const NoteAnalysis low1 = note(pitch(nnC, 3), pitch(nnG, 4), 1, 1, false);
    // The last argument, false, puts the counterpoint below, which swaps the voices behind the
    // upper and lower motion.
    const NoteAnalysis low2 = note(pitch(nnE, 3), pitch(nnA, 4), 2, 1, false);
    const NotePair below(low1, low2);
    QVERIFY(!below.cpUpper);
    QCOMPARE(below.upperMotion.secondPitch, pitch(nnA, 4));
    QCOMPARE(below.lowerMotion.secondPitch, pitch(nnE, 3));

    // The first and last flags come from the first and the second record.
    NoteAnalysis first = a;
    // Both flags are set on this record and the first-note flag is cleared on the other one, so a
    // pair that read a flag from the wrong record would be noticed.
    first.isFirstNote = true;
    first.isLastNote = true;
    NoteAnalysis last = b;
    last.isLastNote = true;
    last.isFirstNote = false;
    const NotePair flags(first, last);
    QVERIFY(flags.firstIsFirstNote);
    QVERIFY(flags.secondIsLastNote);
    // With the records swapped, the first one has no first-note flag, although the second one
    // does.
    QVERIFY(!NotePair(last, first).firstIsFirstNote);
}

void tst_NotePairs::restsDoNotMove_data()
{
    QTest::addColumn<bool>("firstRest");
    QTest::addColumn<bool>("secondRest");
    QTest::addColumn<QString>("text");

    QTest::newRow("second is a rest") << false << true << "Has rest: true -> [First is rest: false, Second is rest: true]";
    // The text ends at the first rest found. The second note is listed only when the first is not
    // a rest.
    QTest::newRow("first is a rest") << true << false << "Has rest: true -> [First is rest: true]";
    QTest::newRow("no rest") << false << false << "Has rest: false -> [First is rest: false, Second is rest: false]";
}

void tst_NotePairs::restsDoNotMove()
{
    QFETCH(bool, firstRest);
    QFETCH(bool, secondRest);
    QFETCH(QString, text);

    const TPitch cf = pitch(nnC, 3);
    const NoteAnalysis first = firstRest ? rest(cf, 1, 1) : note(pitch(nnE, 4), cf, 1, 1);
    const NoteAnalysis second = secondRest ? rest(cf, 1, 3) : note(pitch(nnF, 4), cf, 1, 3);
    const NotePair pair(first, second);
    const Condition condition = pair.restCondition();
    QCOMPARE(condition.text(), text);
    QCOMPARE(condition.value, firstRest || secondRest);
    if (firstRest || secondRest) {
        // One rest in the counterpoint cancels the motion of both voices, even though the cantus
        // firmus has a pitch at both places. The number is then -1 and the direction stationary,
        // so a direction alone does not tell a rest from a repeated note.
        for (const PitchInterval &move : {pair.cpMotion, pair.cfMotion, pair.upperMotion, pair.lowerMotion}) {
            QCOMPARE(move.interval, intNone);
            QCOMPARE(move.number, -1);
            QCOMPARE(move.direction, int(Stationary));
        }
        // Both notes lie over the same C3 in bar 1, yet a rest makes this false as well.
        QVERIFY(!pair.sameCfNote);
        QVERIFY(!pair.isContrary());
    } else {
        QCOMPARE(pair.cpMotion.interval, intMin2);
        QVERIFY(pair.sameCfNote);
    }
}

void tst_NotePairs::barCrossing()
{
    const TPitch cf = pitch(nnC, 3);
    // The pair refers to temporary notes, which live until the end of this statement. Only the
    // finished condition is kept, so the pair must not be stored from such an expression.
    const Condition crossing = NotePair(note(pitch(nnE, 4), cf, 3, 3), note(pitch(nnF, 4), pitch(nnD, 3), 4, 1)).barCrossingCondition();
    QCOMPARE(crossing.text(), QStringLiteral("Crosses bar line (bar:3->bar:4): true -> [bars different: true]"));
    QVERIFY(crossing.value);

    const Condition within = NotePair(note(pitch(nnE, 4), cf, 3, 1), note(pitch(nnF, 4), cf, 3, 3)).barCrossingCondition();
    // Moving from beat 1 to beat 3 of bar 3 is no crossing: the bar numbers decide.
    QCOMPARE(within.text(), QStringLiteral("Crosses bar line (bar:3->bar:3): false -> [bars different: false]"));
    QVERIFY(!within.value);
}

void tst_NotePairs::stepsCondition_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<bool>("value");
    QTest::addColumn<QString>("text");

    // An eleventh followed by a tenth: display numbers 4 and 10.
    QTest::newRow("second differs") << 4 << 3 << false
                                    << "matches note steps 4-3: false -> [first is 4: true, second is 10: false]";
    QTest::newRow("match") << 4 << 10 << true
                           << "matches note steps 4-10is a match: true -> [first is 4: true, second is 10: true]";
    // The eleventh is shown as 4 but the tenth as 10, so asking for 11 fails on the first note,
    // just as asking for 3 fails on the second one above. The second note is not reported once the
    // first has failed.
    QTest::newRow("first differs") << 11 << 10 << false << "matches note steps 11-10: false -> [first is 4: false]";
}

void tst_NotePairs::stepsCondition()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(bool, value);
    QFETCH(QString, text);

    // F4 over C3 is the eleventh, E4 over C3 the tenth.
    const NoteAnalysis suspended = note(pitch(nnF, 4), pitch(nnC, 3), 2, 1);
    const NoteAnalysis resolution = note(pitch(nnE, 4), pitch(nnC, 3), 2, 3);
    const NotePair pair(suspended, resolution);
    const Condition condition = pair.stepsCondition(a, b);
    QCOMPARE(condition.value, value);
    QCOMPARE(condition.text(), text);
}

void tst_NotePairs::specMatch_data()
{
    QTest::addColumn<QList<int>>("intervals");
    QTest::addColumn<QList<int>>("directions");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<bool>("matches");
    QTest::addColumn<QString>("text");

    // The pair moves C4 up a major sixth to A4.
    QTest::newRow("match") << QList<int>{intMin6, intMaj6} << QList<int>{Ascending} << true << true
                           << "notes [C, A] match interval [ascending] [Min6, Maj6] allowed";
    // The flag changes only the last words of the text. A caller that cares whether the match is
    // allowed has to look at the flag itself.
    QTest::newRow("allowed flag not consulted") << QList<int>{intMaj6} << QList<int>{Ascending} << false << true
                                                << "notes [C, A] match interval [ascending] [Maj6] not allowed";
    QTest::newRow("other direction") << QList<int>{intMaj6} << QList<int>{Descending} << false << false
                                     << "notes [C, A] do not match interval [descending] [Maj6] not allowed";
    // The direction fits, but a minor sixth is not the major sixth that was sung: interval and
    // direction must both be listed.
    QTest::newRow("other interval") << QList<int>{intMin6} << QList<int>{Ascending, Descending} << true << false
                                    << "notes [C, A] do not match interval [ascending, descending] [Min6] allowed";
    // An empty list matches nothing; it does not stand for "any direction". The same holds for the
    // intervals in the next row.
    QTest::newRow("no directions") << QList<int>{intMaj6} << QList<int>{} << true << false
                                   << "notes [C, A] do not match interval [] [Maj6] allowed";
    QTest::newRow("no intervals") << QList<int>{} << QList<int>{Ascending} << true << false
                                  << "notes [C, A] do not match interval [ascending] [] allowed";
}

void tst_NotePairs::specMatch()
{
    QFETCH(QList<int>, intervals);
    QFETCH(QList<int>, directions);
    QFETCH(bool, allowed);
    QFETCH(bool, matches);
    QFETCH(QString, text);

    IntervalSpec spec;
    // The table holds plain int values, so each is converted to the enumeration here; directions
    // are int in the spec already.
    for (const int interval : intervals)
        spec.intervals.append(TIntervalName(interval));
    spec.directions = directions;
    spec.allowed = allowed;
    // The cantus firmus stays on F3, as only the motion of the counterpoint is matched.
    const NoteAnalysis from = note(pitch(nnC, 4), pitch(nnF, 3), 1, 1);
    const NoteAnalysis to = note(pitch(nnA, 4), pitch(nnF, 3), 1, 3);
    const NotePair pair(from, to);
    QCOMPARE(pair.cpMotionMatches(spec), matches);
    QCOMPARE(pair.specText(spec), text);
}

void tst_NotePairs::consecutiveLists()
{
    const TPitch cf = pitch(nnC, 3);
    const QList<NoteAnalysis> notes = {note(pitch(nnC, 4), cf, 1, 1), note(pitch(nnD, 4), cf, 1, 3),
                                       note(pitch(nnE, 4), pitch(nnD, 3), 2, 1), note(pitch(nnF, 4), pitch(nnD, 3), 2, 3)};
    // Four notes give three overlapping pairs, and pair i joins notes i and i + 1.
    const QList<NotePair> pairs = consecutivePairs(notes);
    QCOMPARE(pairs.size(), 3);
    for (int i = 0; i < pairs.size(); ++i) {
        QCOMPARE(pairs.at(i).index, i);
        QCOMPARE(pairs.at(i).first.cpPitch, notes.at(i).cpPitch);
        QCOMPARE(pairs.at(i).second.cpPitch, notes.at(i + 1).cpPitch);
    }
    // Triple i joins pairs i and i + 1, so three pairs give two triples. Triple 1 therefore covers
    // notes 1, 2 and 3 and starts with pair 1.
    const QList<NoteTriple> triples = consecutiveTriples(pairs);
    QCOMPARE(triples.size(), 2);
    QCOMPARE(triples.at(1).firstNote().cpPitch, notes.at(1).cpPitch);
    QCOMPARE(triples.at(1).middleNote().cpPitch, notes.at(2).cpPitch);
    QCOMPARE(triples.at(1).thirdNote().cpPitch, notes.at(3).cpPitch);
    QCOMPARE(triples.at(1).firstPair.index, 1);

    // Too short a list gives an empty result: one note or none makes no pair, and one pair makes
    // no triple.
    QVERIFY(consecutivePairs(notes.mid(0, 1)).isEmpty());
    QVERIFY(consecutivePairs({}).isEmpty());
    QVERIFY(consecutiveTriples(pairs.mid(0, 1)).isEmpty());
}

void tst_NotePairs::beatPairs_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<QList<int>>("indexes");

    // Second species over four bars: bar 3 starts with a rest, bar 4 has only beat 1
    // (indexes 0 1 | 2 3 | rest 4, 5 | 6).
    QTest::newRow("1 to 1") << 1 << 1 << QList<int>{0};
    // Index 1 leads to the downbeat at 2, and 5 leads to 6. Index 3 is dropped because bar 3 opens
    // with a rest; no later note is taken in its place.
    QTest::newRow("3 to 1, rest on the downbeat") << 3 << 1 << QList<int>{1, 5};
    // Index 1 pairs with 3, and 3 with 5. The note at 5 has no partner, since bar 4 holds only
    // beat 1.
    QTest::newRow("3 to 3, no beat 3 after bar 3") << 3 << 3 << QList<int>{1, 3};
    QTest::newRow("no such beat") << 4 << 1 << QList<int>{};
}

void tst_NotePairs::beatPairs()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(QList<int>, indexes);

    const TPitch cf = pitch(nnC, 3);
    const QList<NoteAnalysis> events = {
        note(pitch(nnC, 4), cf, 1, 1), note(pitch(nnD, 4), cf, 1, 3),
        note(pitch(nnE, 4), cf, 2, 1), note(pitch(nnF, 4), cf, 2, 3),
        rest(cf, 3, 1),                note(pitch(nnG, 4), cf, 3, 3),
        note(pitch(nnA, 4), cf, 4, 1),
    };
    // The qualification is needed: inside this class the plain name finds the test method
    // beatPairs, which hides the free function.
    const QList<NotePair> pairs = TCounterpoint::beatPairs(events, a, b);
    QList<int> found;
    for (const NotePair &pair : pairs) {
        // The index is the place of the first note in events, not the place of the pair in the
        // result, so the found numbers can have gaps.
        found.append(pair.index);
        QCOMPARE(pair.first.beat, a);
        QCOMPARE(pair.second.beat, b);
        // The second note comes from the bar right after the first, even when both beats are the
        // same.
        QCOMPARE(pair.second.bar, pair.first.bar + 1);
        QVERIFY(!pair.first.isRest && !pair.second.isRest);
    }
    QCOMPARE(found, indexes);
}

void tst_NotePairs::tripleConditions()
{
    const TPitch cf = pitch(nnC, 3);
    const NoteAnalysis c = note(pitch(nnC, 4), cf, 1, 1);
    const NoteAnalysis d = note(pitch(nnD, 4), cf, 1, 2);
    const NoteAnalysis e = note(pitch(nnE, 4), cf, 1, 3);
    const NoteAnalysis r = rest(cf, 1, 4);

    // The pairs and the triple refer to the notes and the pairs: each is read at once.
    const auto restText = [](const NoteAnalysis &x, const NoteAnalysis &y, const NoteAnalysis &z) {
        // The pairs are named locals so that they outlive the triple that refers to them. Only the
        // text leaves the lambda.
        const NotePair first(x, y);
        const NotePair second(y, z);
        return NoteTriple(first, second).restCondition().text();
    };
    const auto contrary = [](const NoteAnalysis &x, const NoteAnalysis &y, const NoteAnalysis &z) {
        const NotePair first(x, y);
        const NotePair second(y, z);
        // The condition is returned by value, so it can be read after the pairs are gone.
        return NoteTriple(first, second).cpContraryCondition();
    };
    QCOMPARE(restText(c, d, e),
             QStringLiteral("Has rest: false -> [First is rest: false, Second is rest: false, Third is rest: false]"));
    QCOMPARE(restText(c, d, r),
             QStringLiteral("Has rest: true -> [First is rest: false, Second is rest: false, Third is rest: true]"));
    // The middle rest ends the list; the third note is not reported.
    QCOMPARE(restText(c, r, e),
             QStringLiteral("Has rest: true -> [First is rest: false, Second is rest: true]"));
    QCOMPARE(restText(r, c, d), QStringLiteral("Has rest: true -> [First is rest: true]"));

    QCOMPARE(contrary(c, d, e).text(), QStringLiteral("is cp motion contrary: false"));
    // C4 up to E4, then down to D4: the line turns, and leaps count as well as steps.
    QCOMPARE(contrary(c, e, d).text(), QStringLiteral("is cp motion contrary: true"));
    // The turn is found in the other direction too, down and then up. The beats run backwards
    // here, which does not matter to the condition.
    QVERIFY(contrary(e, c, d).value);
    // A rest neither moves nor turns.
    QVERIFY(!contrary(c, r, e).value);
    // A repeated note followed by a rise is no turn, because a stationary move has no opposite.
    QVERIFY(!contrary(c, c, d).value);
}

QTEST_APPLESS_MAIN(tst_NotePairs)
#include "tst_note_pairs.moc"
