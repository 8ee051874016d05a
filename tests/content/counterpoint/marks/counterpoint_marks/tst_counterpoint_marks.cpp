/*
 * Checks how Marks turns a list of rule failures into marks. compute() scores each entered event
 * by the failures at its bar and beat, then adds the marks of the general rules, which are lost
 * whole when such a rule fails. The outcome is read back as totals, a rounded percentage and two
 * texts grouped by bar. failure() builds the results by hand, and tests that need a Marks create
 * their own, so nothing carries over between them.
 */
#include "content/counterpoint/marks/counterpoint_marks.h"

#include "content/counterpoint/rules/rule_result.h"
#include "content/counterpoint/rules/rule_set.h"

#include <QtTest/QtTest>

using namespace TCounterpoint;

namespace {

// Bar 0 with beat 0 gives a failure without a place. A penalty of -1 takes the full marks of the
// event, and marking = false keeps the failure in the results but makes it cost nothing.
RuleResult failure(const QString &ruleId, int bar, int beat, int penalty, bool marking = true)
{
    RuleResult result;
    result.ruleId = ruleId;
    result.status = RuleResult::Fail;
    result.bar = bar;
    result.beat = beat;
    result.errorPenalty = penalty;
    result.markingEnabled = marking;
    return result;
}

// The rule key, then the marks it adds to the maximum and loses as a whole.
const QList<Marks::GeneralRule> rhythmOnly{ { QStringLiteral("CP01.02"), 3 } };

} // namespace

class tst_CounterpointMarks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void marksBeforeComputing();
    void eventMarks_data();
    void eventMarks();
    void generalMarks_data();
    void generalMarks();
    void generalFailureAtAnEnteredEventDeductsThereToo();
    void generalRulesOfARuleSetIncludeDisabledOnes();
    void summaryTexts_data();
    void summaryTexts();
    void barBeat();
};

void tst_CounterpointMarks::marksBeforeComputing()
{
    // A maximum of -1 tells "not computed yet" from a computed maximum of 0, which no events and
    // no general rules give.
    const Marks marks;
    QCOMPARE(marks.maxMarks, -1);
    QCOMPARE(marks.awardedMarks, 0);
    QCOMPARE(marks.percent, 0);
}

// One entered event worth 5, with the failures at it and elsewhere.
void tst_CounterpointMarks::eventMarks_data()
{
    QTest::addColumn<QList<RuleResult>>("results");
    QTest::addColumn<int>("awarded");

    QTest::newRow("no failure") << QList<RuleResult>{} << 5;
    QTest::newRow("one penalty") << QList{ failure("CP40.01", 2, 3, 2) } << 3;
    QTest::newRow("penalties 3 and 3 stop at 0")
        << QList{ failure("CP40.01", 2, 3, 3), failure("CP60.01", 2, 3, 3) } << 0;
    QTest::newRow("marking off deducts nothing") << QList{ failure("CP40.01", 2, 3, 3, false) } << 5;
    // The -1 is a marker, not a number to add: summed with the penalty of 1 it would cancel out
    // and leave 5.
    QTest::newRow("penalty -1 takes all five")
        << QList{ failure("CP60.01", 2, 3, 1), failure("CP01.01", 2, 3, -1) } << 0;
    QTest::newRow("another beat of the bar costs nothing") << QList{ failure("CP40.01", 2, 1, 3) } << 5;
    QTest::newRow("another bar costs nothing") << QList{ failure("CP40.01", 3, 3, 3) } << 5;
    QTest::newRow("no place and no general rule costs nothing") << QList{ failure("CP40.01", 0, 0, 3) } << 5;
}

void tst_CounterpointMarks::eventMarks()
{
    QFETCH(QList<RuleResult>, results);
    QFETCH(int, awarded);

    Marks marks;
    marks.compute({ { 2, 3 } }, results, 5, {});
    // The outer parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    QCOMPARE(marks.noteMarks, (QList<NoteMarks>{ { 2, 3, awarded } }));
    QCOMPARE(marks.maxMarks, 5);
    QCOMPARE(marks.awardedMarks, awarded);
}

// Three entered events worth 5 each, a penalty of 3 at the second, and CP01.02 worth 3.
void tst_CounterpointMarks::generalMarks_data()
{
    QTest::addColumn<QList<RuleResult>>("generalFailures");
    QTest::addColumn<int>("awarded");
    QTest::addColumn<int>("percent");

    // The events give 5 + 2 + 5 = 12 and the passing rule 3, so 15 of 18, or 83.3 percent.
    QTest::newRow("general rule passing") << QList<RuleResult>{} << 15 << 83;
    // 12 of 18 is 66.7 percent, so the expected 67 shows rounding to nearest rather than cutting
    // off.
    QTest::newRow("failing, marking on") << QList{ failure("CP01.02", 0, 0, 3) } << 12 << 67;
    QTest::newRow("failing, marking off") << QList{ failure("CP01.02", 0, 0, 3, false) } << 15 << 83;
    QTest::newRow("failing twice costs its maximum once")
        << QList{ failure("CP01.02", 0, 0, 3), failure("CP01.02", 0, 0, 3) } << 12 << 67;
    // The first CP01.02 result settles the rule. Its marking is off, so the 3 marks stay although
    // a later failure has marking on.
    QTest::newRow("only the first failure counts")
        << QList{ failure("CP01.02", 0, 0, 3, false), failure("CP01.02", 0, 0, 3) } << 15 << 83;
}

void tst_CounterpointMarks::generalMarks()
{
    QFETCH(QList<RuleResult>, generalFailures);
    QFETCH(int, awarded);
    QFETCH(int, percent);

    QList<RuleResult> results{ failure("CP40.01", 1, 3, 3) };
    results.append(generalFailures);
    Marks marks;
    marks.compute({ { 1, 1 }, { 1, 3 }, { 2, 1 } }, results, 5, rhythmOnly);
    QCOMPARE(marks.maxMarks, 18);
    QCOMPARE(marks.awardedMarks, awarded);
    QCOMPARE(marks.percent, percent);
    // A colon separates events of one bar, and | separates bars. The general failures have no
    // place, so this text is the same in every row.
    QCOMPARE(marks.noteMarksText(), QStringLiteral("5:2|5"));
}

void tst_CounterpointMarks::generalFailureAtAnEnteredEventDeductsThereToo()
{
    Marks marks;
    // One failure costs twice: its penalty of 2 leaves 3 at bar 2, and the general rule loses its
    // full 3 whatever the penalty. That gives 5 + 3 + 0 = 8 of 13.
    marks.compute({ { 1, 1 }, { 2, 1 } }, { failure("CP01.02", 2, 1, 2) }, 5, rhythmOnly);
    QCOMPARE(marks.noteMarks.at(1).awarded, 3);
    QCOMPARE(marks.maxMarks, 13);
    QCOMPARE(marks.awardedMarks, 8);

    // Recomputing starts afresh; nothing entered and no general rules give nothing.
    marks.compute({}, { failure("CP01.02", 2, 1, 2) }, 5, {});
    QVERIFY(marks.noteMarks.isEmpty());
    QCOMPARE(marks.maxMarks, 0);
    QCOMPARE(marks.awardedMarks, 0);
    QCOMPARE(marks.percent, 0);
    QCOMPARE(marks.noteMarksText(), QString());
}

void tst_CounterpointMarks::generalRulesOfARuleSetIncludeDisabledOnes()
{
    RuleSet ruleSet;
    // Switching the rule off neither removes it from the list nor takes its marks out of the
    // maximum checked below.
    ruleSet.r01_02.enabled.value = QStringLiteral("off");
    ruleSet.r50_03.errorGeneralMaxMarks.value = 4;
    ruleSet.maxMarksPerNote.value = 4;

    QStringList keys;
    for (const Marks::GeneralRule &rule : Marks::generalRulesOf(ruleSet))
        keys.append(rule.key);
    QCOMPARE(keys, (QStringList{ "CP01.02", "CP50.02", "CP50.03", "CP60.15" }));

    Marks marks;
    // This overload takes the marks per event and the general rules from the rule set. The penalty
    // is 0, yet CP50.03 loses 4, because the loss is its errorGeneralMaxMarks.
    marks.compute({ { 1, 1 } }, { failure("CP50.03", 0, 0, 0) }, ruleSet);
    const int generalTotal = ruleSet.r01_02.errorGeneralMaxMarks.value + ruleSet.r50_02.errorGeneralMaxMarks.value
        + 4 + ruleSet.r60_15.errorGeneralMaxMarks.value;
    QCOMPARE(marks.maxMarks, 4 + generalTotal);
    QCOMPARE(marks.awardedMarks, 4 + generalTotal - 4);
}

void tst_CounterpointMarks::summaryTexts_data()
{
    QTest::addColumn<QList<BarBeat>>("places");
    QTest::addColumn<QString>("marksText");
    QTest::addColumn<QString>("countsText");

    QTest::newRow("bars 1, 1, 2, 3") << QList<BarBeat>{ { 1, 1 }, { 1, 3 }, { 2, 1 }, { 3, 1 } } << "5:2|5|0"
                                     << "0:1|0|2";
    // The counter goes up by one per group, not to the entry's bar.
    QTest::newRow("first entered event in bar 2") << QList<BarBeat>{ { 2, 1 }, { 2, 3 } } << "|5:5" << "|0:0";
    // The counter starts at 1. The first event of bar 3 differs from it, so a | is written and the
    // counter becomes 2; the second still differs from 2, so another | follows where a colon might
    // be expected.
    QTest::newRow("a bar skipped") << QList<BarBeat>{ { 1, 1 }, { 3, 1 }, { 3, 3 } } << "5|0|5" << "0|2|0";
}

void tst_CounterpointMarks::summaryTexts()
{
    QFETCH(QList<BarBeat>, places);
    QFETCH(QString, marksText);
    QFETCH(QString, countsText);

    // The two failures in bar 3 take 3 each and leave 0 of 5. A failure at a place that was not
    // entered appears in neither text.
    const QList<RuleResult> results{ failure("CP40.01", 1, 3, 3), failure("CP60.01", 3, 1, 3),
        failure("CP60.02", 3, 1, 3) };
    Marks marks;
    marks.compute(places, results, 5, {});
    QCOMPARE(marks.noteMarksText(), marksText);
    QCOMPARE(marks.failureCountsText(results), countsText);
}

void tst_CounterpointMarks::barBeat()
{
    const BarBeat place{ 4, 3 };
    QCOMPARE(place.text(), QStringLiteral("bar:4,beat:3"));
    QVERIFY(place.equals(4, 3));
    // Swapped arguments must not match, which fixes the order as bar, then beat.
    QVERIFY(!place.equals(3, 4));
    QVERIFY((place == BarBeat{ 4, 3 }));
    QVERIFY(!(place == BarBeat{ 4, 1 }));
    QCOMPARE(BarBeat().text(), QStringLiteral("bar:0,beat:0"));
}

QTEST_GUILESS_MAIN(tst_CounterpointMarks)
#include "tst_counterpoint_marks.moc"
