/*
 * Checks RuleResult and how combineRuleResults folds child results into a parent. Status 0 means
 * not applicable, 1 pass and 2 fail; one failure decides the parent, and otherwise one pass does.
 * The helper leaf() builds children whose extra fields are filled in, which lets the tests see
 * what moves up to the parent and what stays behind. The table of combine() covers status and
 * message, and the last test covers notes and feedback marks.
 */
#include "content/part_writing/model/analysed_chord.h"
#include "content/part_writing/model/rule_result.h"
#include "content/part_writing/model/rule_status_names.h"
#include "notation/symbols/notation_note.h"

#include <QtTest/QtTest>

using namespace TPartWriting;

class tst_RuleResult : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaults();
    void statusText_data();
    void statusText();
    void combine_data();
    void combine();
    void combineCarriesFailedNotesAndMarks();
};

namespace {

// Builds a child without children of its own. The error type, bar index and voice get values that
// differ from the defaults, so combine() can show that the parent does not take them over.
RuleResult leaf(int status, const QString &message, QList<TNotationNote *> notes = {},
                QList<TNotationFeedbackItem> marks = {})
{
    RuleResult result;
    result.status = status;
    result.message = message;
    result.notes = notes;
    result.feedbackItems = marks;
    result.errorType = QStringLiteral("kept in the child");
    result.barIndex1 = 3;
    result.voice1 = 1;
    return result;
}

// The start event index serves as a label by which a mark can be recognised after combining.
TNotationFeedbackItem markAt(int event)
{
    TNotationFeedbackItem item;
    item.start.eventIndex = event;
    return item;
}

} // namespace

void tst_RuleResult::defaults()
{
    const RuleResult result;
    // A fresh result already counts as not applicable; there is no separate status for "not set".
    QCOMPARE(result.status, 0);
    QVERIFY(result.hasStatus(0));
    QVERIFY(!result.hasStatus(2));
    QCOMPARE(result.chord, nullptr);
    // The six bar fields start at -1 but the two voice fields at 4, so a test for a default voice
    // has to compare with 4.
    const QList<qint32> block{result.barIndex1,     result.precedingInBar1, result.ordinalInBar1,
                              result.barIndex2,     result.precedingInBar2, result.ordinalInBar2,
                              result.voice1,        result.voice2};
    QCOMPARE(block, (QList<qint32>{-1, -1, -1, -1, -1, -1, 4, 4}));
}

void tst_RuleResult::statusText_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    QTest::newRow("not applicable") << 0 << "na";
    QTest::newRow("pass") << 1 << "pass";
    QTest::newRow("fail") << 2 << "fail";
    // A status outside 0 to 2 gives empty text, not an error.
    QTest::newRow("other") << 3 << "";
    QTest::newRow("negative") << -1 << "";
}

void tst_RuleResult::statusText()
{
    QFETCH(int, status);
    QFETCH(QString, text);
    RuleResult result;
    result.status = status;
    QCOMPARE(result.statusText(), text);
    // The table is read the other way here, from text to status. Empty text is no key, so the rows
    // for 3 and -1 both get the fallback -1.
    QCOMPARE(ruleStatusCodes.value(text, -1), text.isEmpty() ? -1 : status);
}

void tst_RuleResult::combine_data()
{
    QTest::addColumn<QList<int>>("statuses");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");

    // With no children the message stops after the word "children", without a colon.
    QTest::newRow("no children") << QList<int>{} << "chord 1" << 0 << "chord 1: not applicable from children";
    QTest::newRow("all not applicable") << QList<int>{0, 0} << "chord 1" << 0
                                        << "chord 1: not applicable from children: m0: m1";
    QTest::newRow("one pass") << QList<int>{1} << "chord 1" << 1 << "chord 1: 1 pass from children: m0";
    // The count covers just the children that share the parent's status: {1, 0, 1} gives "2
    // passes", while the messages of all three are listed. One alone takes the singular.
    QTest::newRow("two passes") << QList<int>{1, 0, 1} << "chord 4" << 1
                                << "chord 4: 2 passes from children: m0: m1: m2";
    // One failure outweighs the pass, and the count then speaks of failures.
    QTest::newRow("one failure among passes") << QList<int>{1, 2, 0} << "chord 2" << 2
                                              << "chord 2: 1 failure from children: m0: m1: m2";
    QTest::newRow("three failures") << QList<int>{2, 2, 2} << "chord 3" << 2
                                    << "chord 3: 3 failures from children: m0: m1: m2";
    QTest::newRow("empty title") << QList<int>{1} << "" << 1 << ": 1 pass from children: m0";
    // The title has to go into the message as it stands. Filling it in through chained arg() calls
    // would let its "%1" take a later value.
    QTest::newRow("% signs are not substituted") << QList<int>{1} << "50% %1" << 1 << "50% %1: 1 pass from children: m0";
}

void tst_RuleResult::combine()
{
    QFETCH(QList<int>, statuses);
    QFETCH(QString, title);
    QFETCH(int, status);
    QFETCH(QString, message);
    QList<RuleResult> children;
    // Messages numbered by position make the order of the children visible in the parent's
    // message.
    for (int n = 0; n < statuses.size(); ++n)
        children.append(leaf(statuses.at(n), QStringLiteral("m%1").arg(n)));
    const Chord chord;
    const RuleResult parent = combineRuleResults(children, &chord, title);
    QCOMPARE(parent.status, status);
    QCOMPARE(parent.message, message);
    // The parent keeps the address of the chord, not a copy, so the chord has to outlive the
    // result.
    QCOMPARE(parent.chord, &chord);
    QCOMPARE(parent.children.size(), children.size());
    // The children hold an error type, bar index 3 and voice 1, yet the parent keeps its own
    // defaults.
    QVERIFY(parent.errorType.isEmpty());
    QCOMPARE(parent.barIndex1, -1);
    QCOMPARE(parent.voice1, 4);
}

void tst_RuleResult::combineCarriesFailedNotesAndMarks()
{
    // Results refer to notes by pointer, so these three have to live as long as the results below.
    TNotationNote a;
    TNotationNote b;
    TNotationNote c;
    // This child is itself a combined failure; it carries a message but no notes or marks.
    const RuleResult grandchild = combineRuleResults({leaf(2, QStringLiteral("deep"))}, nullptr, QStringLiteral("g"));
    const QList<RuleResult> children{
        leaf(1, QStringLiteral("a"), {&a}, {markAt(0)}),
        leaf(2, QStringLiteral("b"), {&b, &c}, {markAt(1), markAt(2)}),
        leaf(2, QStringLiteral("c"), {&b}, {markAt(3)}),
        grandchild,
    };
    // A null chord is accepted.
    const RuleResult parent = combineRuleResults(children, nullptr, QStringLiteral("chord 2"));
    QCOMPARE(parent.status, 2);
    // Passes contribute nothing; a repeated note stays repeated.
    QCOMPARE(parent.notes, (QList<TNotationNote *>{&b, &c, &b}));
    // Marks 1 and 2 come from the second child and 3 from the third; mark 0 belongs to the passing
    // child and is dropped.
    QCOMPARE(parent.feedbackItems.size(), 3);
    QCOMPARE(parent.feedbackItems.at(0).start.eventIndex, 1);
    QCOMPARE(parent.feedbackItems.at(2).start.eventIndex, 3);
    // Only each child's own message is read.
    QCOMPARE(parent.message, QStringLiteral("chord 2: 3 failures from children: a: b: c: "
                                            "g: 1 failure from children: deep"));
}

QTEST_MAIN(tst_RuleResult)
#include "tst_rule_result.moc"
