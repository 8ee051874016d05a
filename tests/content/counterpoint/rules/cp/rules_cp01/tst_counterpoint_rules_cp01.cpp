/*
 * Runs two rules over short written-out exercises and compares the steps they return with expected
 * places, texts or trace lines. Each data row holds a cantus firmus, one counterpoint string per
 * bar and a species. The matching test function passes these to analyse(), stops if that reports
 * an error, and hands the resulting analysis to the rule's check(). Qt calls initTestCase() first,
 * because the reference data has to be loaded before an exercise is analysed, and a failure there
 * keeps the other tests from running.
 */
#include "counterpoint_rule_check.h"

#include "content/counterpoint/rules/cp/r_cp01_01.h"
#include "content/counterpoint/rules/cp/r_cp01_02.h"

#include <QtTest/QtTest>

using namespace TCounterpoint;
using namespace CounterpointRuleCheck;

// The rhythm rules: note values by species and place in the exercise, and the share of
// bar lines that a fourth-species answer ties over.
class tst_CounterpointRulesCp01 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void rhythm_data();
    void rhythm();
    void rhythmLeavesThirdAndFifthSpeciesEvents();
    void tiesOverBarLines_data();
    void tiesOverBarLines();

private:
    // Filled once in initTestCase() and held as a member, so the data lasts as long as the test
    // object. The tests do not pass it to analyse() themselves.
    TPackagedTimeSignatures mMetres;
};

namespace {
// Six notes for six bars, so bar 5 is the penultimate bar and bar 6 the final one in the rows that
// use it.
const QString cf6 = QStringLiteral("C5 D5 F5 E5 D5 C5");
// The trailing space matters: the texts for a species and place are appended directly to this
// string.
const QString desc = QStringLiteral("Incorrect rhythmic value. ");
}

void tst_CounterpointRulesCp01::initTestCase()
{
    // An empty string means success; otherwise the text becomes the failure message.
    const QString error = loadReferenceData(mMetres);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

// Qt runs this before rhythm() and then calls rhythm() once per row. Column names and types must
// match the QFETCH lines there. Places are written "bar:beat" and pair up by index with texts, in
// the order in which the rule returns its steps.
void tst_CounterpointRulesCp01::rhythm_data()
{
    QTest::addColumn<QString>("cantus");
    QTest::addColumn<QStringList>("counterpoint");
    QTest::addColumn<QString>("species");
    QTest::addColumn<int>("meter");
    QTest::addColumn<QStringList>("places");
    QTest::addColumn<QStringList>("texts");

    // Built only to read its public texts, so the rows follow the rule's wording instead of
    // repeating it.
    const R_CP01_01 rule;
    // The column is declared int and a streamed value must have exactly that type, so the enum
    // value is converted first.
    const int m44 = TTimeSigNS::ts44;
    QTest::newRow("first: whole notes") << cf6 << QStringList{"G5:1", "F5:1", "A5:1", "G5:1", "B5:1", "C6:1"}
                                        << "first" << m44 << QStringList{} << QStringList{};
    QTest::newRow("first: a rest fails at its place")
        << cf6 << QStringList{"G5:1", "F5:1", "r:1", "G5:1", "B5:1", "C6:1"} << "first" << m44 << QStringList{"3:1"}
        << QStringList{desc};
    // The halves add up to a full bar, so the bar-length step passes and only the two events fail.
    // The second half starts two quarters in, hence beat 3.
    QTest::newRow("first: two halves fill the bar but fail as values")
        << cf6 << QStringList{"G5:1", "F5:2 G5:2", "A5:1", "G5:1", "B5:1", "C6:1"} << "first" << m44
        << QStringList{"2:1", "2:3"} << QStringList{desc, desc};
    // The length sum takes the dotted half as 2 quarters, giving 2 + 1 = 3 of 4, so the bar-length
    // step fails at 2:1. The place of the quarter does include the dot: 1 + 3 is beat 4. The
    // bar-length failure comes first because bar steps precede event steps.
    QTest::newRow("first: a dotted half and a quarter are a bar short, dots not counted")
        << cf6 << QStringList{"G5:1", "F5:2. G5:4", "A5:1", "G5:1", "B5:1", "C6:1"} << "first" << m44
        << QStringList{"2:1", "2:1", "2:4"} << QStringList{rule.firstSpeciesText, desc, desc};
    // The "~" after a note ties it to the next one; a tied whole note keeps its value and passes.
    QTest::newRow("first: bar 1 tied into bar 2") << cf6 << QStringList{"G5:1~", "G5:1", "A5:1", "G5:1", "B5:1", "C6:1"}
                                                  << "first" << m44 << QStringList{} << QStringList{};
    QTest::newRow("second: half rest then half note") << cf6
        << QStringList{"r:2 G5:2", "F5:2 A5:2", "A5:2 B5:2", "C6:2 G5:2", "F5:2 B5:2", "C6:1"} << "second" << m44
        << QStringList{} << QStringList{};
    // Bar 1 opens with a note here and passes, so the opening half rest is optional in second
    // species, unlike in fourth.
    QTest::newRow("second: a whole penultimate bar passes") << cf6
        << QStringList{"G5:2 E5:2", "F5:2 A5:2", "A5:2 B5:2", "C6:2 G5:2", "B5:1", "C6:1"} << "second" << m44
        << QStringList{} << QStringList{};
    QTest::newRow("second: a half rest on beat 3 of bar 1 fails") << cf6
        << QStringList{"G5:2 r:2", "F5:2 A5:2", "A5:2 B5:2", "C6:2 G5:2", "F5:2 B5:2", "C6:1"} << "second" << m44
        << QStringList{"1:3"} << QStringList{desc + rule.secondSpeciesBar1Text};
    QTest::newRow("second: a whole note in an interior bar fails") << cf6
        << QStringList{"r:2 G5:2", "F5:2 A5:2", "A5:1", "C6:2 G5:2", "F5:2 B5:2", "C6:1"} << "second" << m44
        << QStringList{"3:1"} << QStringList{desc + rule.secondSpeciesInteriorText};
    QTest::newRow("second: halves in the final bar fail") << cf6
        << QStringList{"r:2 G5:2", "F5:2 A5:2", "A5:2 B5:2", "C6:2 G5:2", "F5:2 B5:2", "C6:2 C6:2"} << "second" << m44
        << QStringList{"6:1", "6:3"} << QStringList{desc + rule.secondSpeciesFinalText, desc + rule.secondSpeciesFinalText};
    // The bar is full (2 + 1 + 1 quarters) and the half on beat 1 passes, so only the two quarters
    // fail, at beats 3 and 4.
    QTest::newRow("second: a quarter is no value of the species") << cf6
        << QStringList{"r:2 G5:2", "F5:2 A5:4 G5:4", "A5:2 B5:2", "C6:2 G5:2", "F5:2 B5:2", "C6:1"} << "second" << m44
        << QStringList{"2:3", "2:4"} << QStringList{desc + rule.secondSpeciesInteriorText, desc + rule.secondSpeciesInteriorText};
    QTest::newRow("fourth: model answer") << cf6
        << QStringList{"r:2 G5:2~", "G5:2 F5:2~", "F5:2 A5:2~", "A5:2 G5:2~", "G5:2 B5:2", "C6:1"} << "fourth" << m44
        << QStringList{} << QStringList{};
    // Differs from the model answer in the tie out of bar 5. The half on beat 3 of the penultimate
    // bar has to be released before the final whole note.
    QTest::newRow("fourth: penultimate half tied onwards into the final whole")
        << cf6 << QStringList{"r:2 G5:2~", "G5:2 F5:2~", "F5:2 A5:2~", "A5:2 G5:2~", "G5:2 C6:2~", "C6:1"} << "fourth"
        << m44 << QStringList{"5:3"} << QStringList{desc + rule.fourthSpeciesPenultimateText};
    // This rule accepts untied halves; how many bar lines are tied over is measured separately by
    // R_CP01_02.
    QTest::newRow("fourth: interior beat-3 halves pass untied") << cf6
        << QStringList{"r:2 G5:2", "G5:2 F5:2", "F5:2 A5:2~", "A5:2 G5:2~", "G5:2 B5:2", "C6:1"} << "fourth" << m44
        << QStringList{} << QStringList{};
    // In bar 3 the first half is tied forward to beat 3 but not back to bar 2, and it fails. The
    // beat-3 half, tied on into bar 4, passes.
    QTest::newRow("fourth: an interior beat-1 half tied onwards only fails") << cf6
        << QStringList{"r:2 G5:2~", "G5:2 F5:2", "A5:2~ A5:2~", "A5:2 G5:2~", "G5:2 B5:2", "C6:1"} << "fourth" << m44
        << QStringList{"3:1"} << QStringList{desc + rule.fourthSpeciesInteriorText};
    QTest::newRow("fourth: bar 1 must open with a half rest") << cf6
        << QStringList{"E5:2 G5:2~", "G5:2 F5:2~", "F5:2 A5:2~", "A5:2 G5:2~", "G5:2 B5:2", "C6:1"} << "fourth" << m44
        << QStringList{"1:1"} << QStringList{desc + rule.fourthSpeciesBar1Text};
    QTest::newRow("fourth: final bar halves fail") << cf6
        << QStringList{"r:2 G5:2~", "G5:2 F5:2~", "F5:2 A5:2~", "A5:2 G5:2~", "G5:2 B5:2", "C6:2 C6:2"} << "fourth"
        << m44 << QStringList{"6:1", "6:3"}
        << QStringList{desc + rule.fourthSpeciesFinalText, desc + rule.fourthSpeciesFinalText};
    // In 2/2 the second half note falls on the second beat of the metre but on beat 3 counted in
    // quarters. The row expects the same empty result as the 4/4 model answer.
    QTest::newRow("fourth 2/2: model answer counts beats in quarters") << cf6
        << QStringList{"r:2 G5:2~", "G5:2 F5:2~", "F5:2 A5:2~", "A5:2 G5:2~", "G5:2 B5:2", "C6:1"} << "fourth"
        << int(TTimeSigNS::ts22) << QStringList{} << QStringList{};
}

void tst_CounterpointRulesCp01::rhythm()
{
    QFETCH(QString, cantus);
    QFETCH(QStringList, counterpoint);
    QFETCH(QString, species);
    QFETCH(int, meter);
    QFETCH(QStringList, places);
    QFETCH(QStringList, texts);

    // The third argument places the counterpoint above the cantus firmus.
    const Checked checked = analyse(cantus, counterpoint, true, species, meter);
    // QVERIFY2 returns from the function on failure, so an exercise with an error does not reach
    // the dereference of the analysis below.
    QVERIFY2(checked.error.isEmpty(), qPrintable(checked.error));
    const R_CP01_01 rule;
    const QList<RuleResult> results = rule.check(*checked.analysis);
    // List comparison checks order and count as well as content, so an extra failure breaks the
    // test too.
    QCOMPARE(failedPlaces(results), places);
    QCOMPARE(failedTexts(results), texts);
    // One bar-length step a bar before the event steps, each at its bar and beat 1.
    for (int bar = 0; bar < checked.analysis->barCount; ++bar) {
        // The index counts from 0 and bars count from 1. The loop covers passing and failing bars
        // alike, so even a bar of the wrong length carries no mark.
        QCOMPARE(results.at(bar).bar, bar + 1);
        QCOMPARE(results.at(bar).beat, 1);
        QVERIFY(results.at(bar).marks.isEmpty());
        QVERIFY(results.at(bar).message().contains(QStringLiteral("Expected bar length: %1").arg(checked.analysis->ticksPerBar)));
    }
    // Events that pass leave a step as well, so the total does not depend on how many fail.
    QCOMPARE(results.size(), checked.analysis->barCount + checked.analysis->cpPositions.size());
    // An event's failure is marked on the event and costs all its marks.
    for (const RuleResult &result : failed(results.mid(checked.analysis->barCount))) {
        QCOMPARE(result.marks.size(), 1);
        QCOMPARE(result.errorPenalty, -1);
    }
}

void tst_CounterpointRulesCp01::rhythmLeavesThirdAndFifthSpeciesEvents()
{
    for (const QString &species : {QStringLiteral("third"), QStringLiteral("fifth")}) {
        // Bar 4 sums to 2 + 1 = 3 quarters because the dot is left out; the other bars come to a
        // full 4.
        const Checked checked = analyse(cf6, {"G5:1", "F5:2 A5:2", "A5:4 B5:4 C6:2", "G5:2. A5:4", "B5:1", "C6:1"},
                                        true, species);
        QVERIFY2(checked.error.isEmpty(), qPrintable(checked.error));
        const QList<RuleResult> results = R_CP01_01().check(*checked.analysis);
        // Only the bar lengths are judged: bar 4 misses the dot's length.
        QCOMPARE(failedPlaces(results), QStringList{"4:1"});
        QCOMPARE(failedTexts(results), QStringList{desc});
        // Six bar-length steps plus one closing step that says the events were not judged. That
        // step belongs to no place and reports bar 0, beat 0.
        QCOMPARE(results.size(), 7);
        QCOMPARE(results.last().message(), QStringLiteral("CP01.01, Bar: 0, Beat: 0, na, not checking any other species yet"));
    }
}

// Each trace is the whole message of the single expected step. The bar line into the final bar is
// not counted, so six bars give 4 bar lines, seven give 5 and nine give 7.
void tst_CounterpointRulesCp01::tiesOverBarLines_data()
{
    QTest::addColumn<QString>("cantus");
    QTest::addColumn<QStringList>("counterpoint");
    QTest::addColumn<QString>("species");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<QString>("trace");

    const QString cf7 = QStringLiteral("D5 F5 E5 D5 G5 E5 D5");
    const QString cf9 = QStringLiteral("D5 F5 E5 D5 G5 F5 A5 E5 D5");
    QTest::newRow("every bar line tied")
        << cf6 << QStringList{"r:2 G5:2~", "G5:2 F5:2~", "F5:2 A5:2~", "A5:2 G5:2~", "G5:2 B5:2", "C6:1"} << "fourth" << 60
        << "CP01.02, Bar: 0, Beat: 0, pass, numBarLines: 4, numTiesOver: 4, tiesPercent: 100, minTiesPercent: 60";
    // Bars 1, 2 and 4 are tied onwards: 3 / 5 = 60 percent. Equal to the minimum passes, so the
    // limit is inclusive.
    QTest::newRow("3 of 5 is the minimum")
        << cf7 << QStringList{"r:2 A5:2~", "A5:2 G5:2~", "G5:2 A5:2", "F5:2 A5:2~", "A5:2 B5:2", "G5:2 C#6:2", "D6:1"}
        << "fourth" << 60
        << "CP01.02, Bar: 0, Beat: 0, pass, numBarLines: 5, numTiesOver: 3, tiesPercent: 60, minTiesPercent: 60";
    // Bars 1, 2, 4 and 5 are tied onwards: 4 / 7 = 57.1429 percent, just under 60.
    QTest::newRow("4 of 7 is below it")
        << cf9
        << QStringList{"r:2 A5:2~", "A5:2 G5:2~", "G5:2 A5:2", "F5:2 A5:2~", "A5:2 G5:2~", "G5:2 F5:2", "E5:2 C6:2",
                       "B5:2 C#6:2", "D6:1"}
        << "fourth" << 60
        << "CP01.02, Bar: 0, Beat: 0, fail, numBarLines: 7, numTiesOver: 4, tiesPercent: 57.1429, minTiesPercent: 60";
    // The same exercise as the row above passes at 50, which shows that the verdict follows the
    // option and not a fixed number.
    QTest::newRow("4 of 7 with the minimum lowered")
        << cf9
        << QStringList{"r:2 A5:2~", "A5:2 G5:2~", "G5:2 A5:2", "F5:2 A5:2~", "A5:2 G5:2~", "G5:2 F5:2", "E5:2 C6:2",
                       "B5:2 C#6:2", "D6:1"}
        << "fourth" << 50
        << "CP01.02, Bar: 0, Beat: 0, pass, numBarLines: 7, numTiesOver: 4, tiesPercent: 57.1429, minTiesPercent: 50";
    // Bars 2 to 5 open with a rest, so no bar line remains to count. The rule then passes without
    // a percentage instead of dividing by zero.
    QTest::newRow("rests on every downbeat count no bar line")
        << cf6 << QStringList{"r:2 G5:2", "r:2 F5:2", "r:2 A5:2", "r:2 G5:2", "r:2 B5:2", "C6:1"} << "fourth" << 60
        << "CP01.02, Bar: 0, Beat: 0, pass, numBarLines: 0, numTiesOver: 0, score too short to count bar lines";
    QTest::newRow("other species are not judged")
        << cf6 << QStringList{"r:2 G5:2", "F5:2 A5:2", "A5:2 B5:2", "C6:2 G5:2", "F5:2 B5:2", "C6:1"} << "second" << 60
        << QString();
}

void tst_CounterpointRulesCp01::tiesOverBarLines()
{
    QFETCH(QString, cantus);
    QFETCH(QStringList, counterpoint);
    QFETCH(QString, species);
    QFETCH(int, minimum);
    QFETCH(QString, trace);

    const Checked checked = analyse(cantus, counterpoint, true, species);
    QVERIFY2(checked.error.isEmpty(), qPrintable(checked.error));
    R_CP01_02 rule;
    // Sets the minimum percentage on this rule object only; it has to happen before check().
    rule.option1.value = minimum;
    const QList<RuleResult> results = rule.check(*checked.analysis);
    // An empty trace stands for a rule that returns no step at all, not even a "not applicable"
    // one.
    if (trace.isEmpty()) {
        QVERIFY(results.isEmpty());
        return;
    }
    QCOMPARE(results.size(), 1);
    QCOMPARE(results.first().message(), trace);
    // The share concerns the whole exercise, so the step has no bar, beat or mark of its own.
    QVERIFY(results.first().isGeneral());
    QVERIFY(results.first().generalRule);
    QVERIFY(results.first().marks.isEmpty());
}

// Supplies main(). The .moc include after it is needed because the Q_OBJECT class is defined in a
// .cpp file.
QTEST_MAIN(tst_CounterpointRulesCp01)
#include "tst_counterpoint_rules_cp01.moc"
