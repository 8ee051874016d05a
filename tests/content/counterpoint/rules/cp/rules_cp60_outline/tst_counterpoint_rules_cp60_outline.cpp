/*
 * Checks two rules about the overall shape of the counterpoint. The outlining rule follows the
 * line between its turning points and judges the interval from the first to the last note of each
 * stretch; the climax rule looks for one extreme note that stands clear of the cantus firmus' own
 * climax. Both also report when nothing is wrong, so the tests compare pass and not-applicable
 * results as well as failures. Most rows match only a fragment of the trace, while
 * outliningWorkedTrace() pins one complete message together with its mark.
 */
#include "counterpoint_rule_check.h"

#include "content/counterpoint/rules/cp/r_cp60_08.h"
#include "content/counterpoint/rules/cp/r_cp60_09.h"

#include <QtTest/QtTest>

using namespace TCounterpoint;
using namespace CounterpointRuleCheck;

// The outlining and climax rules: intervals outlined by a line moving one way, and the
// single climax of the counterpoint.
class tst_CounterpointRulesCp60Outline : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void outlining_data();
    void outlining();
    void outliningWorkedTrace();
    void climax_data();
    void climax();

private:
    // Filled by initTestCase() before the other test functions run.
    TPackagedTimeSignatures mReference;
};

void tst_CounterpointRulesCp60Outline::initTestCase()
{
    // A failure here makes Qt Test skip the remaining functions.
    const QString error = loadReferenceData(mReference);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void tst_CounterpointRulesCp60Outline::outlining_data()
{
    QTest::addColumn<QString>("cantus");
    QTest::addColumn<QStringList>("counterpoint");
    // The greatest number of notes in which an illegal interval still fails; a stretch with more
    // notes passes whatever it outlines.
    QTest::addColumn<int>("longest");
    // Each entry is bar:beat and status, in the order of the results. Place 0:0 with na means that
    // there was nothing to judge.
    QTest::addColumn<QStringList>("statuses");
    QTest::addColumn<QString>("fragment");

    const QString cf5 = QStringLiteral("C4 D4 E4 D4 C4");
    // C5, E5, G5, B5 rises through a seventh in 4 notes, one more than the limit of 3, so it
    // passes. The closing step from B5 to A5 has just two notes and yields no result.
    QTest::newRow("a 7th in 4 notes, longer than 3") << cf5 << QStringList{"C5:1", "E5:1", "G5:1", "B5:1", "A5:1"} << 3
                                                     << QStringList{"4:1 pass"} << "outlined interval Maj7, seventh";
    // The same melody with the limit raised to 4: the stretch now falls within it and the seventh
    // fails.
    QTest::newRow("a 7th in 4 notes, at most 4") << cf5 << QStringList{"C5:1", "E5:1", "G5:1", "B5:1", "A5:1"} << 4
                                                 << QStringList{"4:1 fail"} << "actual contour length 4 notes";
    // D5 to G sharp 5 takes 3 notes and fails at the limit. The descent from G sharp 5 to E5
    // outlines a third and is listed as a pass at the last note.
    QTest::newRow("an augmented 4th in 3 notes") << cf5 << QStringList{"D5:1", "E5:1", "G#5:1", "F5:1", "E5:1"} << 3
                                                 << QStringList{"3:1 fail", "5:1 pass"} << "outlined interval Aug4, augmented";
    QTest::newRow("a diminished 5th in 4 notes, longer than 3")
        << cf5 << QStringList{"F5:1", "E5:1", "D5:1", "B4:1", "C5:1"} << 3 << QStringList{"4:1 pass"}
        << "outlined interval Dim5, diminished";
    QTest::newRow("a diminished 5th in 4 notes, at most 4")
        << cf5 << QStringList{"F5:1", "E5:1", "D5:1", "B4:1", "C5:1"} << 4 << QStringList{"4:1 fail"} << "diminished";
    // The repeated D5 cuts the rise from C5 to E5 into two single steps, and neither is long
    // enough to count as an outline.
    QTest::newRow("a repeated note breaks the line") << QString("C4 D4 E4 C4") << QStringList{"C5:1", "D5:1", "D5:1", "E5:1"}
                                                     << 3 << QStringList{"0:0 na"} << "no outlined intervals detected";
    // G5 ends the rise from C5 and also begins the fall back to it, so each stretch outlines a
    // full fifth.
    QTest::newRow("outlines share their turning note") << cf5 << QStringList{"C5:1", "E5:1", "G5:1", "E5:1", "C5:1"} << 3
                                                       << QStringList{"3:1 pass", "5:1 pass"} << "outlined interval Per5";
    // The last stretch has no turn after it and is closed by the end of the melody: G5 in bar 3 up
    // to C6 in bar 6 is a fourth.
    QTest::newRow("an outline into the final note")
        << QString("C4 D4 F4 E4 D4 C4") << QStringList{"D6:1", "B5:1", "G5:1", "A5:1", "B5:1", "C6:1"} << 3
        << QStringList{"3:1 pass", "6:1 pass"} << "detected contour between bar 3 and 6, outlined interval Per4";
    // The rest leaves two notes and so one move, which gives a different not-applicable message
    // from a line that has moves but no outline.
    QTest::newRow("one move") << QString("C4 D4 C4") << QStringList{"C5:1", "r:1", "E5:1"} << 3
                              << QStringList{"0:0 na"} << "score is too short to outline any intervals";
}

void tst_CounterpointRulesCp60Outline::outlining()
{
    QFETCH(QString, cantus);
    QFETCH(QStringList, counterpoint);
    QFETCH(int, longest);
    QFETCH(QStringList, statuses);
    QFETCH(QString, fragment);

    const Checked checked = analyse(cantus, counterpoint, true, "first");
    QVERIFY2(checked.error.isEmpty(), qPrintable(checked.error));
    R_CP60_08 rule;
    rule.option1.value = longest;
    const QList<RuleResult> results = rule.check(*checked.analysis);
    QStringList got;
    bool found = false;
    for (const RuleResult &result : results) {
        got.append(QStringLiteral("%1:%2 %3").arg(result.bar).arg(result.beat).arg(result.statusText()));
        // One result carrying the fragment is enough, because a row can yield several results and
        // the fragment describes just one of them.
        found = found || result.message().contains(fragment);
    }
    QCOMPARE(got, statuses);
    QVERIFY2(found, qPrintable(fragment));
}

void tst_CounterpointRulesCp60Outline::outliningWorkedTrace()
{
    const Checked checked = analyse(QStringLiteral("C4 D4 E4 D4 C4"), {"C5:1", "E5:1", "G5:1", "B5:1", "A5:1"}, true,
                                    "first");
    QVERIFY2(checked.error.isEmpty(), qPrintable(checked.error));
    R_CP60_08 rule;
    // The limit shows up in both texts: as the maximum contour length in the trace and as the
    // number of notes in the description.
    rule.option1.value = 4;
    const QList<RuleResult> results = rule.check(*checked.analysis);
    QCOMPARE(results.size(), 1);
    const RuleResult &result = results.first();
    QCOMPARE(result.message(), QStringLiteral("CP60.08, Bar: 4, Beat: 1, fail, detected contour between bar 1 and 4, "
                                            "outlined interval Maj7, seventh, max contour length: 4, actual contour "
                                            "length 4 notes"));
    QCOMPARE(result.errorDesc, QStringLiteral("The counterpoint outlines (ie. where the melodic line changes direction) "
                                              "an illegal interval within 4 consecutive notes."));
    // A dashed line from the first note of the outline to its arrow at the last.
    QCOMPARE(result.marks.size(), 1);
    // Notes 0 and 3 are C5 in bar 1 and B5 in bar 4, the ends of the outlined seventh; the notes
    // between them have no marks of their own.
    QCOMPARE(result.marks.first().start, checked.analysis->notes.at(0).cpPosition.indexes);
    QCOMPARE(result.marks.first().end, checked.analysis->notes.at(3).cpPosition.indexes);
    QCOMPARE(int(result.marks.first().lineType), 1);
    QCOMPARE(int(result.marks.first().arrowsType), 2);
}

void tst_CounterpointRulesCp60Outline::climax_data()
{
    QTest::addColumn<QStringList>("counterpoint");
    // True puts the counterpoint above the cantus, where only its highest note counts. When it is
    // below, a single lowest note can satisfy the rule too.
    QTest::addColumn<bool>("upper");
    QTest::addColumn<QString>("species");
    QTest::addColumn<QStringList>("places");
    QTest::addColumn<QString>("fragment");

    // D6 in bar 4 is the only highest note, is neither first nor last, and sounds over E5, while
    // the cantus reaches its own peak F5 a bar earlier.
    QTest::newRow("single climax in the middle")
        << QStringList{"G5:1", "A5:1", "C6:1", "D6:1", "B5:1", "C6:1"} << true << "first" << QStringList{}
        << "CP60.09, Bar: 0, Beat: 0, pass, Only one climax found: D6 at bar 4, beat 1, check climax position, neither "
           "first or last, climax cf pitch: E5 (bar:4,beat:1), cf climax: F5 (bar:3,beat:1), unique climax: true";
    QTest::newRow("climax with the cantus firmus' climax")
        << QStringList{"G5:1", "A5:1", "D6:1", "C6:1", "B5:1", "C6:1"} << true << "first" << QStringList{"3:1"}
        << "unique climax: false, bar:beat, 3:1";
    // D6 enters at 3:3 while the F5 that began at 3:1 still sounds. It passes because the starting
    // positions are compared, not the overlap.
    QTest::newRow("second species: the climax after the cantus firmus' starts")
        << QStringList{"r:2 G5:2", "A5:2 B5:2", "A5:2 D6:2", "C6:2 G5:2", "A5:2 B5:2", "C6:1"} << true << "second"
        << QStringList{} << "unique climax: true";
    QTest::newRow("climax on the first note") << QStringList{"D6:1", "A5:1", "B5:1", "G5:1", "B5:1", "C6:1"} << true
                                              << "first" << QStringList{"1:1"} << "first note, bar:beat, 1:1";
    QTest::newRow("climax on the last note") << QStringList{"G5:1", "F5:1", "A5:1", "G5:1", "B5:1", "C6:1"} << true
                                             << "first" << QStringList{"6:1"} << "last note, bar:beat, 6:1";
    // C6 is reached in bars 2 and 4. There is still a single failure, placed at the first of them,
    // and the trace lists both.
    QTest::newRow("climax twice") << QStringList{"G5:1", "C6:1", "A5:1", "C6:1", "B5:1", "A5:1"} << true << "first"
                                  << QStringList{"2:1"}
                                  << "Found 2 climaxes: C6 at, is cp lower: false, bar:beat(s), 2:1, 4:1";
    // D6 is attacked once at 2:3 and held to 3:1, but both written notes count. The repeated-pitch
    // rule CP60.01 differs here: in fourth species it counts a tied note once.
    QTest::newRow("fourth species: a tied climax counts twice")
        << QStringList{"r:2 G5:2~", "G5:2 D6:2~", "D6:2 C6:2~", "C6:2 B5:2~", "B5:2 A5:2", "B5:1"} << true << "fourth"
        << QStringList{"2:3"} << "Found 2 climaxes: D6 at, is cp lower: false, bar:beat(s), 2:3, 3:1";
    // The highest note, C5, comes three times, yet the row passes on its single lowest note: G4 in
    // bar 2, away from the cantus peak in bar 3.
    QTest::newRow("lower: a single low climax under an ordinary cantus-firmus note")
        << QStringList{"C5:1", "G4:1", "A4:1", "C5:1", "B4:1", "C5:1"} << false << "first" << QStringList{}
        << "single low climax: true, unique low climax: true";
    // D4 is the only lowest note but falls in bar 3 together with the cantus peak F5, so it cannot
    // make up for the repeated C5.
    QTest::newRow("lower: the low climax under the cantus firmus' climax")
        << QStringList{"C5:1", "A4:1", "D4:1", "C5:1", "B4:1", "C5:1"} << false << "first" << QStringList{"3:1"}
        << "unique low climax: false, bar:beat, 3:1";
    // C5 and G4 each occur twice, so neither end of the range has a single climax. The failure is
    // placed at the first C5.
    QTest::newRow("lower: neither climax single")
        << QStringList{"C5:1", "G4:1", "A4:1", "G4:1", "B4:1", "C5:1"} << false << "first" << QStringList{"1:1"}
        << "single low climax: false, bar:beat(s), 1:1, 6:1";
}

void tst_CounterpointRulesCp60Outline::climax()
{
    QFETCH(QStringList, counterpoint);
    QFETCH(bool, upper);
    QFETCH(QString, species);
    QFETCH(QStringList, places);
    QFETCH(QString, fragment);

    const Checked checked = analyse(QStringLiteral("C5 D5 F5 E5 D5 C5"), counterpoint, upper, species);
    QVERIFY2(checked.error.isEmpty(), qPrintable(checked.error));
    const R_CP60_09 rule;
    const QList<RuleResult> results = rule.check(*checked.analysis);
    // Unlike a rule that stays silent on success, this one gives exactly one result for each row,
    // so an empty places list stands for a pass.
    QCOMPARE(results.size(), 1);
    const RuleResult &result = results.first();
    QCOMPARE(failedPlaces(results), places);
    QVERIFY2(result.message().contains(fragment), qPrintable(result.message()));
    // The expected text is built from the rule's own strings, so this checks which wording is
    // chosen for each voice position and not the wording itself.
    QCOMPARE(result.errorDesc, upper ? rule.errorDesc.arg(rule.upperText, rule.highestText)
                                     : rule.errorDesc.arg(rule.lowerText, rule.highestOrLowestText));
    // Every coloured note is a position the failure covers.
    QCOMPARE(result.positions.size(), result.marks.size());
}

QTEST_MAIN(tst_CounterpointRulesCp60Outline)
#include "tst_counterpoint_rules_cp60_outline.moc"
