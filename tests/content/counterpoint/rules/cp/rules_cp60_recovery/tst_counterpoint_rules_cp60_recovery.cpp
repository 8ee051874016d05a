/*
 * Runs two leap rules over short seven-note lines against one fixed cantus firmus, mostly row by
 * row. A _data() slot declares its columns through addColumns() and fills the rows; the slot of
 * the same name calls steps(), which fetches the row, builds the exercise, applies the option
 * changes and turns the results into strings. The slot compares that list with the expected one,
 * then looks for a trace fragment in the messages. Two slots without rows check one complete trace
 * and the parsing of a triad option.
 */
#include "counterpoint_rule_check.h"

#include "content/counterpoint/rules/cp/r_cp60_06.h"
#include "content/counterpoint/rules/cp/r_cp60_07.h"

#include <QtTest/QtTest>

using namespace TCounterpoint;
using namespace CounterpointRuleCheck;

// The leap rules: a leap recovered, or approached, by a small move the other way, with
// triad-outlining pairs of leaps judged as one gesture.
class tst_CounterpointRulesCp60Recovery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void recovery_data();
    void recovery();
    void recoveryWorkedTrace();
    void approach_data();
    void approach();
    void triadPatternOption();

private:
    // Both _data() slots must call this before their first newRow(), since Qt Test needs the
    // columns declared before a row is filled.
    void addColumns();
    // "bar:beat status" of every step the rule makes on the row's exercise, with the
    // options of the row set first.
    QStringList steps(RuleBase &rule, QList<RuleResult> *results = nullptr);

    // Filled once in initTestCase() and kept as a member, so the reference data lives as long as
    // the test object.
    TPackagedTimeSignatures mReference;
};

namespace {
// Seven notes, one to a bar, so a row needs seven bars of counterpoint. The rules look at three
// consecutive notes at a time, which gives 7 - 2 = 5 steps unless a triad takes in a following
// one.
const QString cf7 = QStringLiteral("C5 D5 E5 F5 E5 D5 C5");
}

void tst_CounterpointRulesCp60Recovery::initTestCase()
{
    // Qt Test runs this slot first and runs no other test function if it fails, so a loading error
    // shows up here and not as a series of wrong verdicts.
    const QString error = loadReferenceData(mReference);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void tst_CounterpointRulesCp60Recovery::addColumns()
{
    // The order here is the order in which rows stream their values: notes, option changes as
    // "key=value", expected steps, then a piece of trace text. String literals stream as QString,
    // which is why the last column has that type.
    QTest::addColumn<QStringList>("counterpoint");
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("fragment");
}

QStringList tst_CounterpointRulesCp60Recovery::steps(RuleBase &rule, QList<RuleResult> *results)
{
    // QFETCH reads the row that is current when the slot runs, so a helper can fetch columns too.
    // It works only under a slot whose _data() declared these columns.
    QFETCH(QStringList, counterpoint);
    QFETCH(QStringList, changes);
    const Checked checked = analyse(cf7, counterpoint, true, "first");
    // An exercise that can't be built gives an empty list and leaves the caller's results
    // untouched. The rows expect at least one step, so the comparison in the slot fails, with the
    // reason in the warning.
    if (!checked.error.isEmpty()) {
        qWarning("%s", qPrintable(checked.error));
        return {};
    }
    QJsonObject settings;
    for (const QString &change : changes)
        settings.insert(change.section(QLatin1Char('='), 0, 0), change.section(QLatin1Char('='), 1));
    // Only options named in the row are read, so the others keep the values the rule was built
    // with. A change such as "2m=any" is split at the first equals sign into key 2m and the string
    // any.
    for (TPartWriting::OptionInterface *option : std::as_const(rule.options)) {
        if (settings.contains(option->key()))
            option->fromJson(settings);
    }
    // The options have to be set before this call, because the verdicts and the trace depend on
    // them.
    const QList<RuleResult> got = rule.check(*checked.analysis);
    QStringList places;
    for (const RuleResult &result : got)
        places.append(QStringLiteral("%1:%2 %3").arg(result.bar).arg(result.beat).arg(result.statusText()));
    if (results)
        *results = got;
    return places;
}

void tst_CounterpointRulesCp60Recovery::recovery_data()
{
    addColumns();
    // A step without a verdict has no place in the score here, so it reads bar 0, beat 0. The
    // approach rows further down differ: there a step that does not apply can still carry a bar.
    const QString na = QStringLiteral("0:0 na");
    QTest::newRow("steps only") << QStringList{"G5:1", "A5:1", "B5:1", "C6:1", "B5:1", "A5:1", "G5:1"} << QStringList{}
                                << QStringList{na, na, na, na, na} << "is leap big enough: false";
    // The second group of three is A5 D6 C6: a leap of a 4th, then a 2nd back. The step is
    // reported at the recovery note, C6 in bar 4, not at the leap.
    QTest::newRow("4th up, 2nd down") << QStringList{"G5:1", "A5:1", "D6:1", "C6:1", "B5:1", "A5:1", "G5:1"}
                                      << QStringList{} << QStringList{na, "4:1 pass", na, na, na}
                                      << "Actual recovery 2nd, Max recovery 2nd, is recovery small enough: true";
    QTest::newRow("4th up, 2nd up") << QStringList{"G5:1", "A5:1", "D6:1", "E6:1", "D6:1", "C6:1", "B5:1"}
                                    << QStringList{} << QStringList{na, "4:1 fail", na, na, na}
                                    << "is recovery motion contrary: false";
    // Same notes as the row before. With 2m set to any the direction is no longer checked, and the
    // 2nd from D6 to E6 is small enough by itself.
    QTest::newRow("4th up, 2nd up, any motion") << QStringList{"G5:1", "A5:1", "D6:1", "E6:1", "D6:1", "C6:1", "B5:1"}
                                                << QStringList{"2m=any"} << QStringList{na, "4:1 pass", na, na, na}
                                                << "Check recovery motion: false";
    QTest::newRow("4th up, 3rd down") << QStringList{"G5:1", "A5:1", "D6:1", "B5:1", "C6:1", "B5:1", "A5:1"}
                                      << QStringList{} << QStringList{na, "4:1 fail", na, na, na}
                                      << "Actual recovery 3rd, Max recovery 2nd, is recovery small enough: false";
    // The limit includes its own value: D6 down to B5 is a 3rd and passes once option 2 allows a
    // 3rd.
    QTest::newRow("4th up, 3rd down, recovery up to a 3rd")
        << QStringList{"G5:1", "A5:1", "D6:1", "B5:1", "C6:1", "B5:1", "A5:1"} << QStringList{"2=3rd"}
        << QStringList{na, "4:1 pass", na, na, na} << "Max recovery 3rd";
    // A repeated D6 does not recover the leap, since standing still is not motion the other way.
    QTest::newRow("4th up, repeated note") << QStringList{"G5:1", "A5:1", "D6:1", "D6:1", "C6:1", "B5:1", "A5:1"}
                                           << QStringList{} << QStringList{na, "4:1 fail", na, na, na}
                                           << "is recovery motion contrary: false";
    // The trace has no name for a 5th, but the size still counts as a leap: A5 to E6 is judged and
    // passes through the 2nd down to D6.
    QTest::newRow("a 5th prints as unknown") << QStringList{"G5:1", "A5:1", "E6:1", "D6:1", "C6:1", "B5:1", "A5:1"}
                                             << QStringList{} << QStringList{na, "4:1 pass", na, na, na}
                                             << "Actual leap unknown";
    // The 4th from B5 to E6 would need a verdict at D6, but a recovery that falls on the last note
    // is left unjudged.
    QTest::newRow("recovery on the last note") << QStringList{"G5:1", "A5:1", "B5:1", "C6:1", "B5:1", "E6:1", "D6:1"}
                                               << QStringList{} << QStringList{na, na, na, na, na}
                                               << "Recovery note is last: true";
    // A rest among the three notes takes away the verdict, so G5 and D6 are not joined into a leap
    // across it.
    QTest::newRow("a rest") << QStringList{"G5:1", "r:1", "D6:1", "C6:1", "B5:1", "A5:1", "G5:1"} << QStringList{}
                            << QStringList{na, na, na, na, na} << "Has rest: true";
    // B5 D6 F6 is judged as one gesture, with its recovery at E6 in bar 6. The group D6 F6 E6 gets
    // no step of its own, so there are four steps and not five.
    QTest::newRow("triad of thirds, recovered by step")
        << QStringList{"G5:1", "A5:1", "B5:1", "D6:1", "F6:1", "E6:1", "D6:1"} << QStringList{}
        << QStringList{na, na, "6:1 pass", na}
        << "Check 4a: true, 1st leap 3rd == 3rd?, 1st leap match: true, 2nd leap 3rd == 3rd?, 2nd leap match: true";
    QTest::newRow("triad of thirds, then up") << QStringList{"G5:1", "A5:1", "B5:1", "D6:1", "F6:1", "G6:1", "F6:1"}
                                              << QStringList{} << QStringList{na, na, "6:1 fail", na}
                                              << "is cp motion contrary: false, Is recovery contrary: false";
    // A rest straight after the triad fails it, whereas a rest inside a plain group of three only
    // gives na.
    QTest::newRow("triad of thirds, then a rest") << QStringList{"G5:1", "A5:1", "B5:1", "D6:1", "F6:1", "r:1", "E6:1"}
                                                  << QStringList{} << QStringList{na, na, "6:1 fail", na}
                                                  << "Triad recovery is rest: true";
    // The triad C6 E6 G6 is recovered on the last note and so is not judged. In that case the
    // following group still gets its step, and the count stays at five.
    QTest::newRow("triad recovered on the last note")
        << QStringList{"G5:1", "A5:1", "B5:1", "C6:1", "E6:1", "G6:1", "F6:1"} << QStringList{}
        << QStringList{na, na, na, na, na} << "Recovery note is last: true";
    // With B5 D6 F6 at the very end there is no fourth note to ask for. The step passes, and has
    // no place because there is no recovery note to point at.
    QTest::newRow("triad ending the counterpoint") << QStringList{"G5:1", "A5:1", "B5:1", "C6:1", "B5:1", "D6:1", "F6:1"}
                                                   << QStringList{} << QStringList{na, na, na, na, "0:0 pass"}
                                                   << "No recovery to detected triad";
    // Without the triad check, B5 to D6 and D6 to F6 are two separate 3rds. Neither is greater
    // than the threshold of a 3rd, so both groups end as na.
    QTest::newRow("triads off: each leap of a 3rd on its own")
        << QStringList{"G5:1", "A5:1", "B5:1", "D6:1", "F6:1", "E6:1", "D6:1"} << QStringList{"4=off"}
        << QStringList{na, na, na, na, na} << "Check step 2: false";
}

void tst_CounterpointRulesCp60Recovery::recovery()
{
    QFETCH(QStringList, expected);
    QFETCH(QString, fragment);
    R_CP60_06 rule;
    QList<RuleResult> results;
    // A mismatch returns from the slot at once, so the fragment is searched only when the verdicts
    // are right.
    QCOMPARE(steps(rule, &results), expected);
    bool found = false;
    for (const RuleResult &result : std::as_const(results))
        found = found || result.message().contains(fragment);
    QVERIFY2(found, qPrintable(fragment));
    // A triad's step speaks of the triad; a leap's step of the leap.
    for (const RuleResult &result : std::as_const(results)) {
        // The trace tells which kind of step this is: the second leap matches only when a triad
        // was found. Comparing two booleans tests both directions, so a plain leap must not carry
        // the triad wording either.
        const bool triad = result.message().contains(QStringLiteral("2nd leap match: true"));
        QCOMPARE(result.errorDesc.startsWith(QStringLiteral("Consecutive leaps")), triad);
    }
}

void tst_CounterpointRulesCp60Recovery::recoveryWorkedTrace()
{
    const Checked checked = analyse(cf7, {"C6:1", "B5:1", "E5:1", "A5:1", "G5:1", "F5:1", "E5:1"}, true, "first");
    QVERIFY2(checked.error.isEmpty(), qPrintable(checked.error));
    // A fresh rule with its default options, in contrast to the table rows, which may change them.
    const QList<RuleResult> results = R_CP60_06().check(*checked.analysis);
    QCOMPARE(results.size(), 5);
    // Index 2 is the third group, E5 A5 G5: a 4th up answered by a 2nd down, reported at G5 in bar
    // 5. The whole text is compared, so any change in the wording or order of the trace fails
    // here.
    QCOMPARE(results.at(2).message(),
             QStringLiteral("CP60.06, Bar: 5, Beat: 1, pass, Has rest: false -> [First is rest: false, Second is rest: "
                            "false, Third is rest: false], Check step 2: true, leaps in same dir: false, Recovery note is "
                            "last: false, Actual leap 4th, Leap threshold 3rd, is leap big enough: true, Check recovery "
                            "motion: true, is recovery motion contrary: true, Actual recovery 2nd, Max recovery 2nd, is "
                            "recovery small enough: true"));
    QCOMPARE(results.at(2).errorDesc,
             QStringLiteral("Leaps of greater than a 3rd must be followed by a contrary step."));
    // The 5th down from B5 is recovered by a 4th.
    QCOMPARE(results.at(1).status, qint32(RuleResult::Fail));
    QCOMPARE(results.at(1).bar, 4);
}

void tst_CounterpointRulesCp60Recovery::approach_data()
{
    addColumns();
    // The judged group is E5 D5 G5, and its step stands at E5 in bar 2. This rule reports at the
    // note the approach starts from, not at the third note as the recovery rule does.
    QTest::newRow("2nd down, 4th up") << QStringList{"A5:1", "E5:1", "D5:1", "G5:1", "A5:1", "B5:1", "C6:1"}
                                      << QStringList{} << QStringList{"1:1 na", "2:1 pass", "3:1 na", "4:1 na", "5:1 na"}
                                      << "is approach motion contrary: true, Max approach 3rd, is approach small enough: true";
    QTest::newRow("2nd up, 4th up") << QStringList{"A5:1", "C6:1", "D6:1", "G6:1", "F6:1", "E6:1", "D6:1"}
                                    << QStringList{} << QStringList{"1:1 na", "2:1 fail", "3:1 na", "4:1 na", "5:1 na"}
                                    << "Check 4c: true, 1st leap 4th == 2nd?, 1st leap match: false, Leap threshold 3rd";
    // G5 down to E5 is a 3rd, which the default limit still allows before the 5th up to B5. The
    // next row lowers the limit to a 2nd and the same notes fail.
    QTest::newRow("3rd down, 5th up") << QStringList{"A5:1", "G5:1", "E5:1", "B5:1", "A5:1", "G5:1", "F5:1"}
                                      << QStringList{} << QStringList{"1:1 na", "2:1 pass", "3:1 na", "4:1 na", "5:1 na"}
                                      << "Leap size is unknown";
    QTest::newRow("3rd down, 5th up, approach up to a 2nd")
        << QStringList{"A5:1", "G5:1", "E5:1", "B5:1", "A5:1", "G5:1", "F5:1"} << QStringList{"2=2nd"}
        << QStringList{"1:1 na", "2:1 fail", "3:1 na", "4:1 na", "5:1 na"} << "is approach small enough: false";
    QTest::newRow("option 3 changes nothing") << QStringList{"A5:1", "G5:1", "E5:1", "B5:1", "A5:1", "G5:1", "F5:1"}
                                              << QStringList{"2=2nd", "3=on"}
                                              << QStringList{"1:1 na", "2:1 fail", "3:1 na", "4:1 na", "5:1 na"}
                                              << "is approach small enough: false";
    // Bar 2 appears twice. D6 C6 E6 does not apply and stands at its first note, D6; the triad C6
    // E6 G6 is then reported at the note that approaches it, again D6.
    QTest::newRow("triad approached by step") << QStringList{"A5:1", "D6:1", "C6:1", "E6:1", "G6:1", "F6:1", "E6:1"}
                                              << QStringList{} << QStringList{"1:1 na", "2:1 na", "2:1 pass", "4:1 na", "5:1 na"}
                                              << "Is approach contrary: true, Triad max approach size: 3rd, Actual "
                                                 "approach size: 2nd, Approach size ok: true";
    // A rest before the triad passes, unlike a rest after one in the recovery rule. The step
    // stands at the rest in bar 2.
    QTest::newRow("triad after a rest") << QStringList{"A5:1", "r:1", "C6:1", "E6:1", "G6:1", "F6:1", "E6:1"}
                                        << QStringList{} << QStringList{"0:0 na", "0:0 na", "2:1 pass", "4:1 na", "5:1 na"}
                                        << "Triad approach is rest: true";
    // Nothing comes before C6 E6 G6, so the triad passes without a place, the counterpart of a
    // triad that ends the line.
    QTest::newRow("triad at the start") << QStringList{"C6:1", "E6:1", "G6:1", "F6:1", "E6:1", "D6:1", "C6:1"}
                                        << QStringList{} << QStringList{"0:0 pass", "2:1 na", "3:1 na", "4:1 na", "5:1 na"}
                                        << "No approach to detected triad";
}

void tst_CounterpointRulesCp60Recovery::approach()
{
    QFETCH(QStringList, expected);
    QFETCH(QString, fragment);
    R_CP60_07 rule;
    QList<RuleResult> results;
    QCOMPARE(steps(rule, &results), expected);
    bool found = false;
    for (const RuleResult &result : std::as_const(results))
        found = found || result.message().contains(fragment);
    QVERIFY2(found, qPrintable(fragment));
}

void tst_CounterpointRulesCp60Recovery::triadPatternOption()
{
    // The text before the colon becomes the key, the bracket gives the default, and the part after
    // the bar names the two leaps. Steps are counted from zero for a unison, so a 3rd is 2 and a
    // 4th is 3.
    const R_CP60_06::ExtCheckBoxOption pattern(QStringLiteral("4b: 3rd followed by a 4th [default: on]|3rd,4th"));
    QCOMPARE(pattern.jsonKey, QStringLiteral("4b"));
    QCOMPARE(pattern.value, QStringLiteral("on"));
    QCOMPARE(pattern.firstLeapSteps, 2);
    QCOMPARE(pattern.secondLeapSteps, 3);
    // With no part after the bar the leap names stay empty and the step counts are -1, a value no
    // real interval has.
    const R_CP60_06::ExtCheckBoxOption plain(QStringLiteral("4x: no leaps [default: on]"));
    QVERIFY(plain.extension.isEmpty());
    QVERIFY(plain.firstLeap.isEmpty());
    QCOMPARE(plain.firstLeapSteps, -1);
    QCOMPARE(plain.secondLeapSteps, -1);
}

// The class is declared in this source file, so the moc output has to be included below it for the
// Q_OBJECT code to be built.
QTEST_MAIN(tst_CounterpointRulesCp60Recovery)
#include "tst_counterpoint_rules_cp60_recovery.moc"
