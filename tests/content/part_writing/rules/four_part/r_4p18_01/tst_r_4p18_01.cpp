#include "../../four_part_check_scores.h"

#include "content/part_writing/rules/four_part/r_4p18_01.h"

#include <QtTest/QtTest>

using namespace TPartWriting;

namespace {

// I - V6: soprano C5 falls to B4 while the bass rises from C3 to B3, two octaves to one.
const QStringList outerVoices{"C6 B5", "G5 G5", "E5 D5", "C4 B4"};
// The same followed by I: the contrary octave is no longer the step into the final chord.
const QStringList outerVoicesInPhrase{"C6 B5 C6", "G5 G5 G5", "E5 D5 E5", "C4 B4 C5"};
// I - V: tenor C4 rises to G4 while the bass falls from C3 to G2, an octave to two.
const QStringList tenorAndBass{"E6 D6", "G5 B5", "C5 G5", "C4 G3"};

} // namespace

class tst_R_4P18_01 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void contraryOctaves_data();
    void contraryOctaves();
    void findingCarriesLinesAndPlaces();

private:
    TPackagedTestDatabase databases{QStringLiteral("r_4p18_01")};
};

void tst_R_4P18_01::initTestCase()
{
    const QStringList errors = loadCheckHarmony(databases);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

void tst_R_4P18_01::contraryOctaves_data()
{
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<QList<int>>("chords");
    // The key of the selected choice; empty for the default (a).
    QTest::addColumn<QString>("choice");
    // Pairs (S,A), (S,T), (S,B), (A,T), (A,B), (T,B) of the first chord.
    QTest::addColumn<QString>("pairStatuses");

    QTest::newRow("outer voices, disallowed") << outerVoices << QList{1, 14} << "" << "na na fail na na na";
    QTest::newRow("outer voices, allowed") << outerVoices << QList{1, 14} << "b" << "na na pass na na na";
    QTest::newRow("outer voices into the final chord, cadence only")
        << outerVoices << QList{1, 14} << "c" << "na na pass na na na";
    QTest::newRow("outer voices into the final chord, outer parts at the cadence")
        << outerVoices << QList{1, 14} << "d" << "na na pass na na na";
    QTest::newRow("outer voices in the phrase, cadence only")
        << outerVoicesInPhrase << QList{1, 14, 1} << "c" << "na na fail na na na";
    QTest::newRow("outer voices in the phrase, outer parts at the cadence")
        << outerVoicesInPhrase << QList{1, 14, 1} << "d" << "na na fail na na na";
    QTest::newRow("tenor and bass into the final chord, cadence only")
        << tenorAndBass << QList{1, 13} << "c" << "na na na na na pass";
    QTest::newRow("tenor and bass into the final chord, outer parts at the cadence")
        << tenorAndBass << QList{1, 13} << "d" << "na na na na na fail";
    // Soprano and alto a unison apart move apart to an octave.
    QTest::newRow("unison to octave") << QStringList{"G5 C6", "G5 C5", "E5 E5", "C4 C4"} << QList{1, 1} << ""
                                      << "fail na na na na na";
    // Tenor and bass held an octave apart: neither moves.
    QTest::newRow("octave held") << QStringList{"E6 F6", "G5 A5", "C5 C5", "C4 C4"} << QList{1, 12} << ""
                                 << "na na na na na na";
    // Soprano and bass move in parallel octaves: not contrary.
    QTest::newRow("parallel octaves") << QStringList{"C6 D6", "G5 A5", "E5 F5", "C4 D4"} << QList{1, 4} << ""
                                      << "na na na na na na";
}

void tst_R_4P18_01::contraryOctaves()
{
    QFETCH(QStringList, voices);
    QFETCH(QList<int>, chords);
    QFETCH(QString, choice);
    QFETCH(QString, pairStatuses);

    R_4P18_01 rule;
    if (!choice.isEmpty()) {
        const int index = rule.option1.indexOfKey(choice);
        QVERIFY(index >= 0);
        rule.option1.selectOrDefault(index);
    }
    const CheckScore answer = checkScore(voices, chords);
    const RuleResult result = rule.test(*answer.map);
    QCOMPARE(childStatuses(result.children.at(0)), pairStatuses);
    for (const RuleResult &pair : result.children.at(0).children) {
        if (pair.status == 0)
            QCOMPARE(pair.message, QStringLiteral(" - na"));
        else
            QCOMPARE(pair.feedbackItems.size(), pair.status == 2 ? 2 : 0);
    }
    QCOMPARE(result.children.last().message, QStringLiteral("chord %1: last chord").arg(chords.size()));
}

void tst_R_4P18_01::findingCarriesLinesAndPlaces()
{
    const CheckScore answer = checkScore(outerVoices, {1, 14});
    const R_4P18_01 rule;
    const RuleResult pair = rule.test(*answer.map).children.at(0).children.at(2);
    const QList<TNotationNote *> notes{answer.noteOf(0, 1), answer.noteOf(1, 1), answer.noteOf(0, 4),
                                       answer.noteOf(1, 4)};
    QCOMPARE(pair.notes, notes);
    QCOMPARE(pair.feedbackItems.size(), 2);
    for (const TNotationFeedbackItem &mark : pair.feedbackItems) {
        QCOMPARE(markLook(mark), (QList<int>{TNotationFeedbackKindNS::KindLineBetweenNotes, 56,
                                             TNotationLineStyleNS::LineSolid, TNotationFeedbackEndsNS::EndsNone}));
    }
    QCOMPARE(markPlaces(pair.feedbackItems), notePlaces(*answer.map, notes, true));
    QCOMPARE(pair.errorType, rule.errorType);
    QCOMPARE(pair.definition, rule.definition);
    QVERIFY(pair.message.isEmpty());
    QCOMPARE((QList<int>{pair.barIndex1, pair.precedingInBar1, pair.ordinalInBar1}), (QList<int>{0, 0, 1}));
    QCOMPARE((QList<int>{pair.barIndex2, pair.precedingInBar2, pair.ordinalInBar2}), (QList<int>{0, 1, 2}));
    QCOMPARE((QList<int>{pair.voice1, pair.voice2}), (QList<int>{0, 3}));
}

QTEST_MAIN(tst_R_4P18_01)
#include "tst_r_4p18_01.moc"
