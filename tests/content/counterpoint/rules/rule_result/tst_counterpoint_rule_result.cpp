/*
 * Follows a RuleResult from its first text to its finished trace line, and checks how a tree of
 * Conditions prints. Texts and conditions are gathered in the message; setting a status then
 * settles bar and beat and puts rule id, place and status in front. The order of calls matters:
 * the head of the line is fixed when the status is set, while texts added afterwards still join
 * the end. Texts may also be given as callables, which run only when the message is read.
 */
#include "content/counterpoint/rules/condition.h"
#include "content/counterpoint/rules/rule_result.h"

#include <QtTest/QtTest>

using namespace TCounterpoint;

namespace {

// Fills in only the two places, since finishing a step needs nothing else from a mark.
TNotationFeedbackItem markAt(int startBar, int startBeat, int endBar, int endBeat)
{
    TNotationFeedbackItem mark;
    mark.startBar = startBar;
    mark.startBeat = startBeat;
    mark.endBar = endBar;
    mark.endBeat = endBeat;
    return mark;
}

// Bar and beat stay at -1, so a status set on this result without a mark moves both to 0. That is
// why many expected lines below read "Bar: 0, Beat: 0".
RuleResult fresh(const QString &ruleId)
{
    RuleResult result;
    result.ruleId = ruleId;
    return result;
}

} // namespace

// The trace of a rule check: how texts join, how finishing a step places it and writes its
// trace line, and how conditions print.
class tst_CounterpointRuleResult : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void appendJoinsWithComma_data();
    void appendJoinsWithComma();
    void traceLine_data();
    void traceLine();
    void statusPlacesStep_data();
    void statusPlacesStep();
    void traceKeepsTheStepAsFinished();
    void laterTextIsWrittenWhenRead();
    void conditionText_data();
    void conditionText();
    void conditionsAppendAndReturnTheirValue();
    void positionsAndGeneral();
};

void tst_CounterpointRuleResult::appendJoinsWithComma_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("message");

    QTest::newRow("one") << QStringList{"a"} << "a";
    QTest::newRow("two") << QStringList{"a", "b"} << "a, b";
    // The separator depends on whether the message already holds text, not on the text being
    // added: "" then "b" gives "b", while "a" then "" gives "a, ".
    QTest::newRow("empty first adds no separator") << QStringList{"", "b"} << "b";
    QTest::newRow("empty after text leaves a trailing separator") << QStringList{"a", ""} << "a, ";
}

void tst_CounterpointRuleResult::appendJoinsWithComma()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, message);

    // The same texts go in by four routes, one at a time, as a list, streamed, and streamed as
    // callables, and must give the same message.
    RuleResult byOne;
    for (const QString &text : texts)
        byOne.appendMessage(text);
    QCOMPARE(byOne.message(), message);

    RuleResult byList;
    byList.appendMessages(texts);
    QCOMPARE(byList.message(), message);

    RuleResult byStream;
    for (const QString &text : texts)
        byStream << text;
    QCOMPARE(byStream.message(), message);

    RuleResult byLater;
    // The text is captured by value because the callable runs in message(), after the loop
    // variable is gone.
    for (const QString &text : texts)
        byLater << [text] { return text; };
    QCOMPARE(byLater.message(), message);
}

void tst_CounterpointRuleResult::traceLine_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("trace");

    QTest::newRow("worked example") << QStringList{"numBarLines: 12", "numTiesOver: 3"} << 1
                                    << "CP01.02, Bar: 0, Beat: 0, pass, numBarLines: 12, numTiesOver: 3";
    // The separator after the status is written even when no text follows, so the line ends in a
    // comma and a blank.
    QTest::newRow("no texts ends in a blank") << QStringList{} << 2 << "CP01.02, Bar: 0, Beat: 0, fail, ";
    QTest::newRow("not applicable") << QStringList{"is a rest"} << 0 << "CP01.02, Bar: 0, Beat: 0, na, is a rest";
    // A status outside the known three is stored as given and leaves its place in the line empty,
    // hence the two commas in a row.
    QTest::newRow("unknown status has no text") << QStringList{"x"} << 7 << "CP01.02, Bar: 0, Beat: 0, , x";
    // A placeholder-like text in the message is kept as it is.
    QTest::newRow("per cent and digit kept") << QStringList{"Mininum ties %1: 60%2"} << 2
                                             << "CP01.02, Bar: 0, Beat: 0, fail, Mininum ties %1: 60%2";
}

void tst_CounterpointRuleResult::traceLine()
{
    QFETCH(QStringList, texts);
    QFETCH(int, status);
    QFETCH(QString, trace);

    RuleResult result = fresh(QStringLiteral("CP01.02"));
    result.appendMessages(texts);
    result.setStatus(status);
    QCOMPARE(result.status, status);
    QCOMPARE(result.message(), trace);
}

void tst_CounterpointRuleResult::traceKeepsTheStepAsFinished()
{
    RuleResult result = fresh(QStringLiteral("CP30.01"));
    result.bar = 3;
    result.beat = 1;
    result << QStringLiteral("a");
    // Fixes id, place and status for the trace line. The text "b" and the condition "c" come later
    // and are still added after "a".
    result.setFail();
    result << [] { return QStringLiteral("b"); };
    result.appendCondition(Condition(QStringLiteral("c"), true));
    // What changes after the step is finished is not in its line.
    result.ruleId = QStringLiteral("CP99.99");
    result.bar = 9;
    result.status = RuleResult::Pass;
    // Taken before setMessage, to show that replacing the message of one result leaves its copy as
    // it was.
    const RuleResult copy = result;
    QCOMPARE(copy.message(), QStringLiteral("CP30.01, Bar: 3, Beat: 1, fail, a, b, c: true"));
    result.setMessage(QStringLiteral("replaced"));
    QCOMPARE(result.message(), QStringLiteral("replaced"));
    QCOMPARE(copy.message(), QStringLiteral("CP30.01, Bar: 3, Beat: 1, fail, a, b, c: true"));
}

void tst_CounterpointRuleResult::laterTextIsWrittenWhenRead()
{
    int calls = 0;
    RuleResult result = fresh(QStringLiteral("CP40.09"));
    // The counter is captured by reference, so it has to outlive the last read of the message.
    result << [&calls] {
        ++calls;
        return QStringLiteral("first cp: C5");
    };
    result.setPass();
    // Finishing the step must not run the callable, so a trace that is not read does not cost the
    // work of writing its texts.
    QCOMPARE(calls, 0);
    QCOMPARE(result.message(), QStringLiteral("CP40.09, Bar: 0, Beat: 0, pass, first cp: C5"));
    QCOMPARE(calls, 1);
}

void tst_CounterpointRuleResult::statusPlacesStep_data()
{
    QTest::addColumn<int>("setBar");
    QTest::addColumn<int>("setBeat");
    QTest::addColumn<bool>("withMark");
    QTest::addColumn<bool>("atEndNote");
    QTest::addColumn<int>("bar");
    QTest::addColumn<int>("beat");
    QTest::addColumn<bool>("general");

    // Both values unset means the step has no place of its own: they become 0 and 0, which is what
    // makes a result general.
    QTest::newRow("no mark, no position: general") << -1 << -1 << false << false << 0 << 0 << true;
    QTest::newRow("no mark, position kept") << 5 << 1 << false << false << 5 << 1 << false;
    // Only the beat is filled in with 0. Bar 4 remains, so the result is not general.
    QTest::newRow("no mark, only beat unset") << 4 << -1 << false << false << 4 << 0 << false;
    // The first mark runs from bar 7, beat 3 to bar 8, beat 1. Its start replaces the 5 and 1 set
    // by the check.
    QTest::newRow("mark start overrides") << 5 << 1 << true << false << 7 << 3 << false;
    // With markAtEndNote the same mark gives its end, 8 and 1.
    QTest::newRow("mark end note") << 5 << 1 << true << true << 8 << 1 << false;
}

void tst_CounterpointRuleResult::statusPlacesStep()
{
    QFETCH(int, setBar);
    QFETCH(int, setBeat);
    QFETCH(bool, withMark);
    QFETCH(bool, atEndNote);
    QFETCH(int, bar);
    QFETCH(int, beat);
    QFETCH(bool, general);

    RuleResult result = fresh(QStringLiteral("CP30.01"));
    result.bar = setBar;
    result.beat = setBeat;
    result.markAtEndNote = atEndNote;
    if (withMark) {
        result.marks.append(markAt(7, 3, 8, 1));
        // A second mark with other places, to show that only the first one decides where the step
        // stands.
        result.marks.append(markAt(9, 1, 9, 3));
    }
    result << QStringLiteral("x");
    result.setFail();
    QCOMPARE(result.bar, bar);
    QCOMPARE(result.beat, beat);
    QCOMPARE(result.isGeneral(), general);
    // The line must show the settled place and not the one set before: for the row with the end
    // note, 8 and 1 in place of 5 and 1.
    QCOMPARE(result.message(), QStringLiteral("CP30.01, Bar: %1, Beat: %2, fail, x").arg(bar).arg(beat));
}

void tst_CounterpointRuleResult::conditionText_data()
{
    QTest::addColumn<Condition>("condition");
    QTest::addColumn<QString>("text");

    // The numbers are put into the label before the condition is built; text() adds only the value
    // and the children.
    Condition crossing(QStringLiteral("Crosses bar line (bar:%1->bar:%2)").arg(3).arg(4), true);
    crossing.addChild(Condition(QStringLiteral("bars different"), true));
    QTest::newRow("one child") << crossing << "Crosses bar line (bar:3->bar:4): true -> [bars different: true]";

    Condition c(QStringLiteral("c"), false);
    c.addChild(Condition(QStringLiteral("d"), false));
    Condition a(QStringLiteral("a"), false);
    a.addChild(Condition(QStringLiteral("b"), true));
    a.addChild(c);
    // Each level opens its own brackets, and siblings are joined by a comma. The order is that of
    // the addChild calls, so "b" comes before "c".
    QTest::newRow("nested") << a << "a: false -> [b: true, c: false -> [d: false]]";
    QTest::newRow("no children, no arrow") << Condition(QStringLiteral("Has rest"), false) << "Has rest: false";
}

void tst_CounterpointRuleResult::conditionText()
{
    QFETCH(Condition, condition);
    QFETCH(QString, text);
    QCOMPARE(condition.text(), text);
}

void tst_CounterpointRuleResult::conditionsAppendAndReturnTheirValue()
{
    Condition parent(QStringLiteral("all"), true);
    // addChild returns the child's value, so a check can record a condition and test it in one
    // expression. The parent's value is not worked out from its children: it stays true with a
    // false child.
    QVERIFY(!parent.addChild(Condition(QStringLiteral("no"), false)));
    QVERIFY(parent.value);
    QVERIFY(parent.addChild(Condition(QStringLiteral("yes"), true)));
    QCOMPARE(parent.childrenText(), QStringLiteral("no: false, yes: true"));

    RuleResult result = fresh(QStringLiteral("CP60.06"));
    result << QStringLiteral("first");
    QVERIFY(!result.appendCondition(Condition(QStringLiteral("is cp motion contrary"), false)));
    // As with addChild, the value returned is the condition's own, here true in spite of the false
    // child.
    QVERIFY(result.appendCondition(parent));
    QCOMPARE(result.message(),
             QStringLiteral("first, is cp motion contrary: false, all: true -> [no: false, yes: true]"));
    // Maps false to fail and true to pass, and finishes the step just as setFail and setPass do.
    result.setPassed(false);
    QCOMPARE(result.statusText(), QStringLiteral("fail"));
    result.setPassed(true);
    QCOMPARE(result.status, qint32(RuleResult::Pass));
    // A second status wraps the first trace line.
    QCOMPARE(result.message(), QStringLiteral("CP60.06, Bar: 0, Beat: 0, pass, CP60.06, Bar: 0, Beat: 0, fail, first, "
                                            "is cp motion contrary: false, all: true -> [no: false, yes: true]"));
}

void tst_CounterpointRuleResult::positionsAndGeneral()
{
    RuleResult result = fresh(QStringLiteral("CP60.15"));
    // Without positions nothing is covered, not even 0 and 0, the place of a general result.
    QVERIFY(!result.coversPosition(0, 0));
    result.positions = {{3, 1}, {4, 3}};
    QVERIFY(result.coversPosition(4, 3));
    // Bar and beat must match within one entry: 3 is the bar of the first and 3 the beat of the
    // second, but no entry holds both.
    QVERIFY(!result.coversPosition(3, 3));
    QVERIFY(!result.coversPosition(4, 1));
    // Made and never finished: not applicable, no position, hence not general.
    QCOMPARE(result.status, qint32(RuleResult::NotApplicable));
    QCOMPARE(result.bar, -1);
    // Being general takes the 0 and 0 that finishing a step sets; the -1 of an unfinished result
    // does not count.
    QVERIFY(!result.isGeneral());
}

// Runs without an application object, since these tests use no translator, event loop or GUI.
QTEST_APPLESS_MAIN(tst_CounterpointRuleResult)
#include "tst_counterpoint_rule_result.moc"
