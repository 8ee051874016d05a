/*
 * Runs five rules that judge a melody as a whole, each with its own pair of slots. A _data() slot
 * declares the shared columns and gives complete exercises, cantus firmus and species included;
 * its partner builds the rule and hands it to run(), which analyses the row, applies the option
 * changes and returns the steps as strings. After comparing those, the slot lets anyContains()
 * look for a piece of text in the results. The reference data is loaded in initTestCase() before
 * any row is analysed.
 */
#include "counterpoint_rule_check.h"

#include "content/counterpoint/rules/cp/r_cp60_10.h"
#include "content/counterpoint/rules/cp/r_cp60_11.h"
#include "content/counterpoint/rules/cp/r_cp60_12.h"
#include "content/counterpoint/rules/cp/r_cp60_13.h"
#include "content/counterpoint/rules/cp/r_cp60_15.h"

#include <QtTest/QtTest>

using namespace TCounterpoint;
using namespace CounterpointRuleCheck;

// The rules of the line as a whole: its range, stagnation, leaps together with the cantus
// firmus, leaps across the bar line, and the proportion of steps and leaps.
class tst_CounterpointRulesCp60Shape : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void range_data();
    void range();
    void stagnation_data();
    void stagnation();
    void simultaneousLeaps_data();
    void simultaneousLeaps();
    void leapPlacement_data();
    void leapPlacement();
    void proportion_data();
    void proportion();

private:
    // Here the cantus firmus and the species are columns too, since the rules depend on line
    // length, on cantus leaps and on where the bar lines fall.
    void addColumns();
    // Runs the rule with the row's option changes on the row's exercise; "bar:beat status"
    // of every step, and the steps themselves.
    QStringList run(RuleBase &rule, QList<RuleResult> &results);

    // Held by the test object so that data loaded once in initTestCase() stays alive through all
    // slots.
    TPackagedTimeSignatures mReference;
};

void tst_CounterpointRulesCp60Shape::initTestCase()
{
    const QString error = loadReferenceData(mReference);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void tst_CounterpointRulesCp60Shape::addColumns()
{
    // Rows stream their values in this order. The changes apply to the rule under test only, and a
    // key such as 1 means whatever that rule has under it.
    QTest::addColumn<QString>("cantus");
    QTest::addColumn<QStringList>("counterpoint");
    QTest::addColumn<QString>("species");
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("fragment");
}

QStringList tst_CounterpointRulesCp60Shape::run(RuleBase &rule, QList<RuleResult> &results)
{
    QFETCH(QString, cantus);
    QFETCH(QStringList, counterpoint);
    QFETCH(QString, species);
    QFETCH(QStringList, changes);
    const Checked checked = analyse(cantus, counterpoint, true, species);
    // On this path results stays empty and so does the returned list. Each row expects at least
    // one step, so the slot's comparison fails and the warning names the cause.
    if (!checked.error.isEmpty()) {
        qWarning("%s", qPrintable(checked.error));
        return {};
    }
    for (const QString &change : changes) {
        const QString key = change.section(QLatin1Char('='), 0, 0);
        const QString value = change.section(QLatin1Char('='), 1);
        bool number = false;
        // Option values are typed in JSON: "1=0" must arrive as the number 0, "1=2nd" as text.
        // toInt() reports failure for 2nd, so that value stays a string.
        const int asNumber = value.toInt(&number);
        // The key must name an option the rule really has, because the returned option is used at
        // once.
        rule.option(key)->fromJson({{key, number ? QJsonValue(asNumber) : QJsonValue(value)}});
    }
    // Checked only after the changes are in place; the caller receives the full results as well as
    // the short strings.
    results = rule.check(*checked.analysis);
    QStringList got;
    for (const RuleResult &result : std::as_const(results))
        got.append(QStringLiteral("%1:%2 %3").arg(result.bar).arg(result.beat).arg(result.statusText()));
    return got;
}

namespace {
// Looks in the trace and in the error description, because some rows quote the feedback wording
// and others the worked figures. An empty list contains nothing and gives false.
bool anyContains(const QList<RuleResult> &results, const QString &fragment)
{
    for (const RuleResult &result : results) {
        if (result.message().contains(fragment) || result.errorDesc.contains(fragment))
            return true;
    }
    return false;
}
const QString cf6 = QStringLiteral("C5 D5 F5 E5 D5 C5");
}

void tst_CounterpointRulesCp60Shape::range_data()
{
    addColumns();
    // C5 to G6 is an octave and a 5th, 12 + 7 = 19 semitones, exactly the maximum, which still
    // passes. The step stands at G6 in bar 4, the later of the two extremes.
    QTest::newRow("a 12th") << cf6 << QStringList{"C5:1", "E5:1", "A5:1", "G6:1", "B5:1", "C6:1"} << "first"
                            << QStringList{} << QStringList{"4:1 pass"}
                            << "CP60.10, Bar: 4, Beat: 1, pass, cp min: C5, cp max: G6, cp semis: 19, Max cp range: "
                               "Per12, Max cp range semis: 19, pass: true";
    QTest::newRow("a semitone more") << cf6 << QStringList{"C5:1", "E5:1", "A5:1", "Ab6:1", "B5:1", "C6:1"} << "first"
                                     << QStringList{} << QStringList{"4:1 fail"} << "cp semis: 20";
    // Lowest and highest are the same pitch, so the range is 0, and the step stands at the first
    // of the six equal notes.
    QTest::newRow("one pitch") << cf6 << QStringList{"G5:1", "G5:1", "G5:1", "G5:1", "G5:1", "G5:1"} << "first"
                               << QStringList{} << QStringList{"1:1 pass"} << "cp semis: 0";
    // The order of the extremes is turned round: G6 opens the line and C5 comes in bar 5, so the
    // report moves to the lowest note.
    QTest::newRow("highest before lowest: reported at the lowest")
        << cf6 << QStringList{"G6:1", "F6:1", "A5:1", "G5:1", "C5:1", "C6:1"} << "first" << QStringList{}
        << QStringList{"5:1 pass"} << "cp min: C5, cp max: G6";
    // A single sounding note has no range to measure, so the result is na without a place, not a
    // pass.
    QTest::newRow("one note") << cf6 << QStringList{"G5:1", "r:1", "r:1", "r:1", "r:1", "r:1"} << "first" << QStringList{}
                              << QStringList{"0:0 na"} << "score is too short to have multiple maximums";
}

void tst_CounterpointRulesCp60Shape::range()
{
    QFETCH(QStringList, expected);
    QFETCH(QString, fragment);
    R_CP60_10 rule;
    QList<RuleResult> results;
    QCOMPARE(run(rule, results), expected);
    QVERIFY2(anyContains(results, fragment), qPrintable(fragment));
}

void tst_CounterpointRulesCp60Shape::stagnation_data()
{
    addColumns();
    const QString cf5 = QStringLiteral("C4 D4 E4 D4 C4");
    // The search runs backwards from the note being checked. C5 in bar 3 finds one earlier C5 and
    // passes; C5 in bar 5 finds those of bars 3 and 1 and fails.
    QTest::newRow("C D C E C: the third C") << cf5 << QStringList{"C5:1", "D5:1", "C5:1", "E5:1", "C5:1"} << "first"
                                            << QStringList{} << QStringList{"1:1 pass", "2:1 pass", "3:1 pass", "4:1 pass", "5:1 fail"}
                                            << "CP60.11, Bar: 5, Beat: 1, fail, Checking pitch C5 (bar:5,beat:1, Found "
                                               "repeat in bar 3, beat 1, Found repeat in bar 1, beat 1, More than 2 repeats";
    // The six notes include the one being checked. From bar 8 the window reaches back to bar 3, so
    // one repeat is found there and the C5 of bar 1 is out of range.
    QTest::newRow("the window ends after six notes")
        << QString("C4 D4 E4 F4 E4 D4 E4 C4") << QStringList{"C5:1", "D5:1", "C5:1", "E5:1", "F5:1", "G5:1", "A5:1", "C5:1"}
        << "first" << QStringList{}
        << QStringList{"1:1 pass", "2:1 pass", "3:1 pass", "4:1 pass", "5:1 pass", "6:1 pass", "7:1 pass", "8:1 pass"}
        << "Found repeat in bar 3, beat 1, Checked enough notes (6)";
    // With the option at 0 a single earlier occurrence is enough: the C5 of bar 3 fails because of
    // bar 1.
    QTest::newRow("no repeats permitted") << cf5 << QStringList{"C5:1", "D5:1", "C5:1", "E5:1", "F5:1"} << "first"
                                          << QStringList{"1=0"}
                                          << QStringList{"1:1 pass", "2:1 pass", "3:1 fail", "4:1 pass", "5:1 pass"}
                                          << "There are 1 or more occurrences of the same pitch within 6 consecutive pitches.";
    // Rests get no step of their own, so the list has bars 1, 3 and 5 only. The third C5 still
    // finds both earlier ones across them.
    QTest::newRow("rests neither count nor shorten the window")
        << cf5 << QStringList{"C5:1", "r:1", "C5:1", "r:1", "C5:1"} << "first" << QStringList{}
        << QStringList{"1:1 pass", "3:1 pass", "5:1 fail"} << "More than 2 repeats";
}

void tst_CounterpointRulesCp60Shape::stagnation()
{
    QFETCH(QStringList, expected);
    QFETCH(QString, fragment);
    R_CP60_11 rule;
    QList<RuleResult> results;
    QCOMPARE(run(rule, results), expected);
    QVERIFY2(anyContains(results, fragment), qPrintable(fragment));
}

void tst_CounterpointRulesCp60Shape::simultaneousLeaps_data()
{
    addColumns();
    const QString leapingCantus = QStringLiteral("C4 G4 E4 A4 D4 C4");
    // Both voices must leap by more than a 3rd. Into bar 3 the counterpoint moves 3 steps but the
    // cantus only 2, which passes; into bar 4 both move 3 and into bar 5 both move 4, which fails.
    // Bar 1 has no step because no note precedes it.
    QTest::newRow("leaps against leaps")
        << leapingCantus << QStringList{"E5:1", "D5:1", "G5:1", "C6:1", "F5:1", "E5:1"} << "first" << QStringList{}
        << QStringList{"2:1 pass", "3:1 pass", "4:1 fail", "5:1 fail", "6:1 pass"} << "cp notesteps: 3, cf notesteps: 3";
    // At beat 3 the cantus holds its note and moves 0 steps, so D5 to G5 in bar 2 passes. Moves
    // over the bar line are compared with the cantus: G5 to D5 is 3 steps against 4 and fails at
    // 2:1.
    QTest::newRow("a leap within one bar") << leapingCantus
        << QStringList{"C5:2 G5:2", "D5:2 G5:2", "G5:2 E5:2", "E5:2 C6:2", "F5:2 D5:2", "E5:1"} << "second"
        << QStringList{} << QStringList{"1:3 pass", "2:1 fail", "2:3 pass", "3:1 pass", "3:3 pass", "4:1 pass", "4:3 pass",
                                        "5:1 fail", "5:3 pass", "6:1 pass"}
        << "cp notesteps: 3, cf notesteps: 0";
}

void tst_CounterpointRulesCp60Shape::simultaneousLeaps()
{
    QFETCH(QStringList, expected);
    QFETCH(QString, fragment);
    R_CP60_12 rule;
    QList<RuleResult> results;
    QCOMPARE(run(rule, results), expected);
    QVERIFY2(anyContains(results, fragment), qPrintable(fragment));
}

void tst_CounterpointRulesCp60Shape::leapPlacement_data()
{
    addColumns();
    // The moves are 1, 4, 1, 2 and 3 note steps. Against the default threshold of 2, bars 2 and 5
    // fail; the step is reported at the note the move leaves.
    const QStringList fourths = {"G5:1", "F5:1", "C6:1", "B5:1", "G5:1", "C6:1"};
    QTest::newRow("4ths across the bar line") << cf6 << fourths << "first" << QStringList{}
                                              << QStringList{"1:1 pass", "2:1 fail", "3:1 pass", "4:1 pass", "5:1 fail"}
                                              << "Leap is 3, Leap threshold str is 3rd, Leap threshold is 2, is leap greater "
                                                 "than threshold: true";
    // Lowering the limit to a 2nd also catches B5 to G5, 2 steps, so bar 4 now fails as well.
    QTest::newRow("up to a 2nd") << cf6 << fourths << "first" << QStringList{"1=2nd"}
                                 << QStringList{"1:1 pass", "2:1 fail", "3:1 pass", "4:1 fail", "5:1 fail"}
                                 << "The maximum allowed interval across the bar line is a 2nd.";
    // G5 to C6 is 3 steps and just within a 4th. B5 down to E5 is 4 and E5 up to C6 is 5, so bars
    // 4 and 5 fail.
    QTest::newRow("up to a 4th") << cf6 << QStringList{"A5:1", "G5:1", "C6:1", "B5:1", "E5:1", "C6:1"} << "first"
                                 << QStringList{"1=4th"} << QStringList{"1:1 pass", "2:1 pass", "3:1 pass", "4:1 fail", "5:1 fail"}
                                 << "Leap is 4";
    // Only the move from beat 3 into the next bar is judged. F5 to C6 inside bar 2 spans 4 steps
    // yet gives na, as does the opening rest.
    QTest::newRow("rests and moves within the bar") << cf6
        << QStringList{"r:2 G5:2", "F5:2 C6:2", "A5:2 B5:2", "C6:2 G5:2", "F5:2 B5:2", "C6:1"} << "second" << QStringList{}
        << QStringList{"1:1 na", "1:3 pass", "2:1 na", "2:3 pass", "3:1 na", "3:3 pass", "4:1 na", "4:3 pass", "5:1 na", "5:3 pass"}
        << "Has rest: true";
}

void tst_CounterpointRulesCp60Shape::leapPlacement()
{
    QFETCH(QStringList, expected);
    QFETCH(QString, fragment);
    R_CP60_13 rule;
    QList<RuleResult> results;
    QCOMPARE(run(rule, results), expected);
    QVERIFY2(anyContains(results, fragment), qPrintable(fragment));
}

void tst_CounterpointRulesCp60Shape::proportion_data()
{
    addColumns();
    const QString cf11 = QStringLiteral("D4 F4 E4 D4 G4 F4 A4 G4 F4 E4 D4");
    // Three notes make two intervals, too few for a proportion, so the rule answers na.
    QTest::newRow("two intervals") << QString("C4 D4 C4") << QStringList{"G5:1", "A5:1", "C6:1"} << "first" << QStringList{}
                                   << QStringList{"0:0 na"} << "Number of intervals 2";
    // The moves in steps are 1 1 1 1 2 1 1 1 3 1: eight 2nds of ten are 80 percent, two moves
    // exceed a 2nd and one of those exceeds a 3rd. Both minimums are met exactly.
    QTest::newRow("8 steps of 10, a 3rd and a 4th")
        << cf11 << QStringList{"A5:1", "B5:1", "C6:1", "D6:1", "E6:1", "C6:1", "D6:1", "E6:1", "F6:1", "C6:1", "D6:1"}
        << "first" << QStringList{} << QStringList{"0:0 pass"}
        << "Number of intervals 10, actualSteps: 80.00 vs expectedSteps: 50, actualGt2nds: 2 (expMinGt2nds: 2), "
           "actualGt3rds: 1 (expMinGt3rd: 1, expMaxGt3rd: 3)";
    QTest::newRow("steps only")
        << cf11 << QStringList{"A5:1", "B5:1", "C6:1", "D6:1", "E6:1", "F6:1", "E6:1", "D6:1", "C6:1", "B5:1", "A5:1"}
        << "first" << QStringList{} << QStringList{"0:0 fail"}
        << "The counterpoint melody may benefit from the inclusion of at least 2 melodic intervals > 2nd to provide "
           "contrast and melodic interest";
    // D5-type upward and downward 4ths alternate with steps, giving five 4ths and five 2nds.
    // Option 4b sets the most allowed above a 3rd to 4, so the fifth one fails.
    QTest::newRow("five 4ths with four allowed")
        << cf11 << QStringList{"C6:1", "D6:1", "A5:1", "B5:1", "E6:1", "D6:1", "A5:1", "B5:1", "E6:1", "D6:1", "G6:1"}
        << "first" << QStringList{"4b=4"} << QStringList{"0:0 fail"}
        << "The counterpoint melody may benefit from less melodic intervals of >3rd to help maintain melodic flow and cohesion";
    // Only the last note differs: D6 to E6 is a step, leaving four 4ths. Reaching the maximum
    // still passes.
    QTest::newRow("four 4ths with four allowed")
        << cf11 << QStringList{"C6:1", "D6:1", "A5:1", "B5:1", "E6:1", "D6:1", "A5:1", "B5:1", "E6:1", "D6:1", "E6:1"}
        << "first" << QStringList{"4b=4"} << QStringList{"0:0 pass"} << "actualGt3rds: 4 (expMinGt3rd: 1, expMaxGt3rd: 4)";
    // Eight 3rds and two 2nds make only 20 percent steps, well below the expected 50.
    QTest::newRow("too few steps")
        << cf11 << QStringList{"C6:1", "A5:1", "F5:1", "A5:1", "C6:1", "E6:1", "C6:1", "A5:1", "C6:1", "B5:1", "A5:1"}
        << "first" << QStringList{} << QStringList{"0:0 fail"} << "more use of stepwise motion";
}

void tst_CounterpointRulesCp60Shape::proportion()
{
    QFETCH(QStringList, expected);
    QFETCH(QString, fragment);
    R_CP60_15 rule;
    QList<RuleResult> results;
    QCOMPARE(run(rule, results), expected);
    QVERIFY2(anyContains(results, fragment), qPrintable(fragment));
    // first() needs a non-empty list; the comparison above has already left the slot if no step
    // came back. The verdict concerns the whole line, so it is flagged as general and marks no
    // single note.
    QVERIFY(results.first().generalRule);
    QVERIFY(results.first().marks.isEmpty());
}

QTEST_MAIN(tst_CounterpointRulesCp60Shape)
#include "tst_counterpoint_rules_cp60_shape.moc"
