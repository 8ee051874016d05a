/*
 * Checks how the rule R_4P11_01 reports two voices that move in parallel octaves or fifteenths.
 * Each row spells four voices, soprano to bass, and checkScore turns them with the chord numbers
 * into the map that rule.test() reads. The result is a tree: one child per chord, and under a
 * chord that has a successor one child per voice pair. The harmony databases are loaded once in
 * initTestCase, before any row runs.
 */
#include "../../four_part_check_scores.h"

#include "content/part_writing/rules/four_part/r_4p11_01.h"

#include <QtTest/QtTest>

using namespace TPartWriting;

class tst_R_4P11_01 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void parallelOctaves_data();
    void parallelOctaves();
    void findingCarriesLinesAndPlaces();

private:
    TPackagedTestDatabase databases{QStringLiteral("r_4p11_01")};
};

// When this function fails, Qt Test skips the test functions, so a failed load shows up as one
// list of errors.
void tst_R_4P11_01::initTestCase()
{
    const QStringList errors = loadCheckHarmony(databases);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

void tst_R_4P11_01::parallelOctaves_data()
{
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<QList<int>>("chords");
    QTest::addColumn<bool>("forbidden");
    // Pairs (S,A), (S,T), (S,B), (A,T), (A,B), (T,B) of the first chord.
    QTest::addColumn<QString>("pairStatuses");

    // I to ii, alto and bass rising from C to D two octaves apart.
    const QStringList fifteenths{"E6 F6", "C6 D6", "G5 A5", "C4 D4"};
    QTest::newRow("fifteenths forbidden") << fifteenths << QList{1, 4} << true << "na na na na fail na";
    // The same notes give pass instead of na: with option1 off the motion is still found, only no
    // longer forbidden.
    QTest::newRow("fifteenths allowed are passes") << fifteenths << QList{1, 4} << false << "na na na na pass na";
    // I6 to V, soprano and tenor falling from C to B an octave apart.
    QTest::newRow("octaves") << QStringList{"C6 B5", "G5 G5", "C5 B4", "E4 G4"} << QList{2, 13} << true
                             << "na fail na na na na";
    // Alto and tenor on one pitch, moving together: unisons are not this rule's.
    QTest::newRow("unisons") << QStringList{"E6 F6", "C6 D6", "C6 D6", "A4 B4"} << QList{16, 19} << true
                             << "na na na na na na";
    // Soprano and bass stay an octave apart, but neither moves, so there is no parallel motion to
    // report.
    QTest::newRow("octave held") << QStringList{"C6 C6", "G5 A5", "E5 F5", "C5 C5"} << QList{1, 12} << true
                                 << "na na na na na na";
}

void tst_R_4P11_01::parallelOctaves()
{
    QFETCH(QStringList, voices);
    QFETCH(QList<int>, chords);
    QFETCH(bool, forbidden);
    QFETCH(QString, pairStatuses);

    const CheckScore answer = checkScore(voices, chords);
    R_4P11_01 rule;
    rule.option1.value = forbidden ? QStringLiteral("on") : QStringLiteral("off");
    const RuleResult result = rule.test(*answer.map);
    // QCOMPARE leaves the function on failure, which keeps the at() calls below within range.
    QCOMPARE(result.children.size(), 2);
    QCOMPARE(childStatuses(result.children.at(0)), pairStatuses);
    QCOMPARE(result.children.at(1).message, QStringLiteral("chord 2: last chord"));
}

void tst_R_4P11_01::findingCarriesLinesAndPlaces()
{
    const CheckScore answer = checkScore({"E6 F6", "C6 D6", "G5 A5", "C4 D4"}, {1, 4});
    const R_4P11_01 rule;
    // Copied by value because the tree returned by test() is a temporary; a reference into it
    // would dangle after this statement.
    const RuleResult octaves = rule.test(*answer.map).children.at(0).children.at(4);

    // noteOf takes the chord from 0 but the voice from 1, so 2 is the alto and 4 the bass. The
    // order is voice by voice, not chord by chord.
    const QList<TNotationNote *> notes{answer.noteOf(0, 2), answer.noteOf(1, 2), answer.noteOf(0, 4),
                                       answer.noteOf(1, 4)};
    QCOMPARE(octaves.notes, notes);
    QCOMPARE(octaves.feedbackItems.size(), 2);
    for (const TNotationFeedbackItem &mark : octaves.feedbackItems) {
        QCOMPARE(markLook(mark), (QList<int>{TNotationFeedbackKindNS::KindLineBetweenNotes, 56,
                                             TNotationLineStyleNS::LineSolid, TNotationFeedbackEndsNS::EndsNone}));
    }
    QCOMPARE(markPlaces(octaves.feedbackItems), notePlaces(*answer.map, notes, true));
    QCOMPARE(octaves.errorType, rule.errorType);
    QCOMPARE(octaves.definition, rule.definition);
    // Without this check the comparison above would also hold for two empty texts.
    QVERIFY(!octaves.definition.isEmpty());
    QCOMPARE((QList<int>{octaves.barIndex2, octaves.precedingInBar2, octaves.ordinalInBar2}), (QList<int>{0, 1, 2}));
    // Voices count from 0 here, so alto and bass are 1 and 3, against 2 and 4 in noteOf.
    QCOMPARE((QList<int>{octaves.voice1, octaves.voice2}), (QList<int>{1, 3}));
}

QTEST_MAIN(tst_R_4P11_01)
#include "tst_r_4p11_01.moc"
