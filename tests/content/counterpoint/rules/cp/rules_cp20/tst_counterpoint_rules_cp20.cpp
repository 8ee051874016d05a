/*
 * Tests four rules about how a counterpoint begins and ends, each of which returns a single step
 * per exercise. Most tests go through step(), which analyses the exercise, runs the rule and
 * returns that one step for comparison with a trace line. The data rows start from one of two
 * shared six-bar lines and replace a single note, so a changed verdict can be traced to that note.
 * A last test uses one note followed by rests, where the ending rules have nothing to compare.
 */
#include "counterpoint_rule_check.h"

#include "content/counterpoint/rules/cp/r_cp20_01.h"
#include "content/counterpoint/rules/cp/r_cp20_02.h"
#include "content/counterpoint/rules/cp/r_cp20_03.h"
#include "content/counterpoint/rules/cp/r_cp20_04.h"

#include <QtTest/QtTest>

using namespace TCounterpoint;
using namespace CounterpointRuleCheck;

// The start and end rules: the first and last vertical intervals and the stepwise,
// contrary approach to the final note. Each check makes exactly one step.
class tst_CounterpointRulesCp20 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void startInterval_data();
    void startInterval();
    void endInterval_data();
    void endInterval();
    void cadenceStepwise_data();
    void cadenceStepwise();
    void cadenceContrary_data();
    void cadenceContrary();
    void oneNoteCounterpoint();

private:
    // The one step of the rule on the exercise, with its mark text in markText.
    RuleResult step(const RuleBase &rule, const QStringList &counterpoint, bool upper, const QString &species,
                    const TKey &key = TKey(), const QString &cantus = QStringLiteral("C5 D5 F5 E5 D5 C5"));

    // Loaded once in initTestCase(), before step() is first called, and kept as long as the test
    // object.
    TPackagedTimeSignatures mReference;
};

namespace {
// Index n holds bar n + 1: 0 is the first note, 4 the penultimate and 5 the final one. Against the
// default cantus firmus this line starts a fifth above, and ends B5 C6 over D5 C5, by step and in
// contrary motion to an octave.
const QStringList firstAbove = {"G5:1", "F5:1", "A5:1", "G5:1", "B5:1", "C6:1"};
// Starts on the tonic an octave below the cantus firmus and ends B3 C4 under D5 C5, so it
// satisfies the same rules from the other side.
const QStringList firstBelow = {"C4:1", "B3:1", "A3:1", "C4:1", "B3:1", "C4:1"};
}

void tst_CounterpointRulesCp20::initTestCase()
{
    const QString error = loadReferenceData(mReference);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

// Takes the rule by its base class, so one helper serves all four rules. It returns a value and so
// cannot use QVERIFY, which expands to a plain return; problems are printed as warnings and an
// empty result is left to the caller's comparisons.
RuleResult tst_CounterpointRulesCp20::step(const RuleBase &rule, const QStringList &counterpoint, bool upper,
                                           const QString &species, const TKey &key, const QString &cantus)
{
    const Checked checked = analyse(cantus, counterpoint, upper, species, TTimeSigNS::ts44, key);
    if (!checked.error.isEmpty()) {
        qWarning("%s", qPrintable(checked.error));
        return RuleResult();
    }
    const QList<RuleResult> results = rule.check(*checked.analysis);
    // Enforces the one-step contract: no step or several steps count as an error, not as a result
    // to choose from.
    if (results.size() != 1) {
        // The size type of a Qt list varies by platform, so it is widened to match the %lld
        // format.
        qWarning("%lld steps", qint64(results.size()));
        return RuleResult();
    }
    return results.first();
}

// The trace is the full message, and markText is the interval label on the mark. Compound
// intervals show the simple interval first and the real step count in brackets.
void tst_CounterpointRulesCp20::startInterval_data()
{
    QTest::addColumn<QStringList>("counterpoint");
    QTest::addColumn<bool>("upper");
    QTest::addColumn<QString>("species");
    QTest::addColumn<TKey>("key");
    QTest::addColumn<QString>("trace");
    QTest::addColumn<QString>("markText");

    // The copy is edited, which leaves the shared const list unchanged for the other rows.
    QStringList twelfth = firstAbove;
    twelfth[0] = "G6:1";
    QStringList fifteenth = firstAbove;
    fifteenth[0] = "C7:1";
    QStringList unison = firstAbove;
    unison[0] = "C5:1";
    QStringList enharmonic = firstBelow;
    // B# sounds like C but is spelled differently, which tests that the rule compares note names,
    // not pitches.
    enharmonic[0] = "B#3:1";
    QTest::newRow("upper fifth") << firstAbove << true << "first" << TKey()
                                 << "CP20.01, Bar: 1, Beat: 1, pass, CP is upper, note steps: 5, within allowed: true"
                                 << "5";
    // G6 above C5 is an octave plus a fifth. Both counts include the shared note, so the result is
    // 8 + 5 - 1 = 12, labelled "5 (12)"; the simple fifth passes but the compound one does not.
    QTest::newRow("upper twelfth") << twelfth << true << "first" << TKey()
                                   << "CP20.01, Bar: 1, Beat: 1, fail, CP is upper, note steps: 12, within allowed: false"
                                   << "5 (12)";
    // Two octaves make 8 + 8 - 1 = 15 steps.
    QTest::newRow("upper fifteenth") << fifteenth << true << "first" << TKey()
                                     << "CP20.01, Bar: 1, Beat: 1, fail, CP is upper, note steps: 15, within allowed: false"
                                     << "8 (15)";
    QTest::newRow("upper unison") << unison << true << "first" << TKey()
                                  << "CP20.01, Bar: 1, Beat: 1, pass, CP is upper, note steps: 1, within allowed: true"
                                  << "1";
    // The opening rest is passed over, so the interval is taken at beat 3, still against the C5 of
    // bar 1.
    QTest::newRow("second species: the half note after the rest")
        << QStringList{"r:2 G5:2", "F5:2 A5:2", "A5:2 B5:2", "C6:2 G5:2", "F5:2 B5:2", "C6:1"} << true << "second"
        << TKey() << "CP20.01, Bar: 1, Beat: 3, pass, CP is upper, note steps: 5, within allowed: true" << "5";
    // A lower counterpoint is judged by its first note's name against the tonic, not by counting
    // steps.
    QTest::newRow("lower tonic") << firstBelow << false << "first" << TKey()
                                 << "CP20.01, Bar: 1, Beat: 1, pass, CP is lower, first note expected: C actual: C" << "8";
    // From B#3 up to C5 is nine letter names but only twelve semitones, hence the diminished ninth
    // "d9" in the mark.
    QTest::newRow("lower enharmonic tonic") << enharmonic << false << "first" << TKey()
                                            << "CP20.01, Bar: 1, Beat: 1, fail, CP is lower, first note expected: C actual: B#"
                                            << "d9";
    // F4 to C5 is also a fifth, the interval that passes above. Below, it fails because the first
    // note is F and not C.
    QTest::newRow("lower fifth below the cantus firmus")
        << QStringList{"F4:1", "B3:1", "A3:1", "C4:1", "B3:1", "C4:1"} << false << "first" << TKey()
        << "CP20.01, Bar: 1, Beat: 1, fail, CP is lower, first note expected: C actual: F" << "5";
}

void tst_CounterpointRulesCp20::startInterval()
{
    QFETCH(QStringList, counterpoint);
    QFETCH(bool, upper);
    QFETCH(QString, species);
    QFETCH(TKey, key);
    QFETCH(QString, trace);
    QFETCH(QString, markText);

    const R_CP20_01 rule;
    const RuleResult result = step(rule, counterpoint, upper, species, key);
    QCOMPARE(result.message(), trace);
    QCOMPARE(result.marks.size(), 1);
    QCOMPARE(result.marks.first().text, markText);
    // The description is set on passing steps as well, and depends only on the side on which the
    // counterpoint lies.
    QCOMPARE(result.errorDesc, upper ? rule.upperStartText : rule.lowerStartText);
}

// Only the last note changes between rows, and the cantus firmus ends on C5, so each expected
// number can be counted from there.
void tst_CounterpointRulesCp20::endInterval_data()
{
    QTest::addColumn<QStringList>("counterpoint");
    QTest::addColumn<bool>("upper");
    QTest::addColumn<QString>("trace");

    QStringList unison = firstAbove;
    unison[5] = "C5:1";
    QStringList fifthAbove = firstAbove;
    fifthAbove[5] = "G5:1";
    QStringList fifthBelow = firstBelow;
    fifthBelow[5] = "F4:1";
    QStringList fifteenth = firstAbove;
    fifteenth[5] = "C7:1";
    QTest::newRow("octave") << firstAbove << true
                            << "CP20.02, Bar: 6, Beat: 1, pass, last interval is 8 note steps, within [1,8]: true";
    QTest::newRow("unison") << unison << true
                            << "CP20.02, Bar: 6, Beat: 1, pass, last interval is 1 note steps, within [1,8]: true";
    // The brackets in the trace list the two allowed values and are not a range: 5 lies between 1
    // and 8 and still fails.
    QTest::newRow("fifth above") << fifthAbove << true
                                 << "CP20.02, Bar: 6, Beat: 1, fail, last interval is 5 note steps, within [1,8]: false";
    QTest::newRow("fifth below") << fifthBelow << false
                                 << "CP20.02, Bar: 6, Beat: 1, fail, last interval is 5 note steps, within [1,8]: false";
    // A double octave counts as 15 and is not reduced to 8.
    QTest::newRow("fifteenth") << fifteenth << true
                               << "CP20.02, Bar: 6, Beat: 1, fail, last interval is 15 note steps, within [1,8]: false";
}

void tst_CounterpointRulesCp20::endInterval()
{
    QFETCH(QStringList, counterpoint);
    QFETCH(bool, upper);
    QFETCH(QString, trace);

    const R_CP20_02 rule;
    const RuleResult result = step(rule, counterpoint, upper, "first");
    QCOMPARE(result.message(), trace);
    // Compared for passing rows too, so the description has to be there whatever the verdict.
    QCOMPARE(result.errorDesc, rule.errorDesc);
    QCOMPARE(result.marks.size(), 1);
}

void tst_CounterpointRulesCp20::cadenceStepwise_data()
{
    QTest::addColumn<QStringList>("counterpoint");
    QTest::addColumn<bool>("upper");
    QTest::addColumn<QString>("trace");

    QStringList leap = firstAbove;
    // G5 to C6 is a fourth, which makes the approach a leap.
    leap[4] = "G5:1";
    QStringList repeated = firstAbove;
    repeated[4] = "C6:1";
    QTest::newRow("step up") << firstAbove << true
                             << "CP20.03, Bar: 6, Beat: 1, pass, Final cp note resolution by step: true";
    QTest::newRow("step up below") << firstBelow << false
                                   << "CP20.03, Bar: 6, Beat: 1, pass, Final cp note resolution by step: true";
    QTest::newRow("leap") << leap << true << "CP20.03, Bar: 6, Beat: 1, fail, Final cp note resolution by step: false";
    // A repeated note counts as a step for this rule. The same line fails R_CP20_04, so the two
    // rules together still reject it.
    QTest::newRow("repeated note") << repeated << true
                                   << "CP20.03, Bar: 6, Beat: 1, pass, Final cp note resolution by step: true";
}

void tst_CounterpointRulesCp20::cadenceStepwise()
{
    QFETCH(QStringList, counterpoint);
    QFETCH(bool, upper);
    QFETCH(QString, trace);

    // The temporary rule lives until the end of the full statement, which is long enough for
    // step() to use it.
    const RuleResult result = step(R_CP20_03(), counterpoint, upper, "first");
    QCOMPARE(result.message(), trace);
    // Marked from the penultimate note to the final one, and placed at the final note.
    QCOMPARE(result.marks.size(), 1);
    QCOMPARE(result.marks.first().startBar, 5);
    QCOMPARE(result.marks.first().endBar, 6);
}

// The cantus firmus falls D5 to C5 at the end, so contrary motion means that the counterpoint has
// to rise.
void tst_CounterpointRulesCp20::cadenceContrary_data()
{
    QTest::addColumn<QStringList>("counterpoint");
    QTest::addColumn<bool>("upper");
    QTest::addColumn<QString>("trace");

    QStringList repeated = firstAbove;
    repeated[4] = "C6:1";
    QStringList similar = firstBelow;
    // D4 to C4 falls together with the cantus firmus; the motion is still by step, so only the
    // direction is at issue.
    similar[4] = "D4:1";
    QTest::newRow("contrary above") << firstAbove << true
                                    << "CP20.04, Bar: 6, Beat: 1, pass, Final cadence motion contrary: true";
    QTest::newRow("contrary below") << firstBelow << false
                                    << "CP20.04, Bar: 6, Beat: 1, pass, Final cadence motion contrary: true";
    // The counterpoint stays on C6 while the cantus firmus falls. One voice standing still is not
    // motion in the opposite direction.
    QTest::newRow("repeated note is no contrary motion")
        << repeated << true << "CP20.04, Bar: 6, Beat: 1, fail, Final cadence motion contrary: false";
    QTest::newRow("similar motion") << similar << false
                                    << "CP20.04, Bar: 6, Beat: 1, fail, Final cadence motion contrary: false";
}

void tst_CounterpointRulesCp20::cadenceContrary()
{
    QFETCH(QStringList, counterpoint);
    QFETCH(bool, upper);
    QFETCH(QString, trace);

    const RuleResult result = step(R_CP20_04(), counterpoint, upper, "first");
    QCOMPARE(result.message(), trace);
    QCOMPARE(result.marks.size(), 1);
}

// Bars 2 to 6 hold whole rests, so the line has a first interval but no final note to judge. The
// start rule passes on the opening fifth, while the other three report "not applicable" instead of
// failing.
void tst_CounterpointRulesCp20::oneNoteCounterpoint()
{
    const Checked checked = analyse(QStringLiteral("C5 D5 F5 E5 D5 C5"), {"G5:1", "r:1", "r:1", "r:1", "r:1", "r:1"},
                                    true, "first");
    QVERIFY2(checked.error.isEmpty(), qPrintable(checked.error));
    const QList<RuleResult> start = R_CP20_01().check(*checked.analysis);
    QCOMPARE(start.size(), 1);
    // The enum value is cast because QCOMPARE needs both sides to have the same type.
    QCOMPARE(start.first().status, qint32(RuleResult::Pass));
    const QList<RuleResult> end = R_CP20_02().check(*checked.analysis);
    QCOMPARE(end.size(), 1);
    QCOMPARE(end.first().message(), QStringLiteral("CP20.02, Bar: 0, Beat: 0, na, score is too short to have a last interval"));
    // Joins the steps of both cadence rules, which need a penultimate and a final note and give
    // the same closing text when there is only one.
    for (const RuleResult &result : R_CP20_03().check(*checked.analysis) + R_CP20_04().check(*checked.analysis)) {
        QCOMPARE(result.status, qint32(RuleResult::NotApplicable));
        QVERIFY(result.message().endsWith(QStringLiteral("na, score is too short to have multiple maximums")));
    }
}

// Supplies main(); the .moc include comes last because the generated code needs the full class
// definition.
QTEST_MAIN(tst_CounterpointRulesCp20)
#include "tst_counterpoint_rules_cp20.moc"
