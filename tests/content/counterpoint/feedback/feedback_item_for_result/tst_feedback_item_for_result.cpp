/*
 * Checks how feedbackItemForResult turns one RuleResult into a RuleFeedbackItem. One test fills
 * the plain fields of a result without marks and compares the row field by field. The other is
 * table driven: Qt Test calls the _data function first, then runs the test body once per row, and
 * QFETCH reads the columns by name and type, so both functions must change together. The position
 * text and the end beat come from the first mark when it is a line, otherwise from the beat of the
 * result.
 */
#include "content/counterpoint/feedback/feedback_item_for_result.h"

#include "content/counterpoint/rules/rule_result.h"

#include <QtTest/QtTest>

using namespace TCounterpoint;

namespace {

// Sets only the kind and the span, so the remaining fields of the mark keep their defaults.
TNotationFeedbackItem mark(TNotationFeedbackKindNS::TNotationFeedbackKind type, int startBar, int startBeat, int endBar,
                           int endBeat)
{
    TNotationFeedbackItem item;
    item.itemType = type;
    item.startBar = startBar;
    item.startBeat = startBeat;
    item.endBar = endBar;
    item.endBeat = endBeat;
    return item;
}

} // namespace

class tst_FeedbackItemForResult : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fieldsOfTheRow();
    void positionFromTheFirstMark_data();
    void positionFromTheFirstMark();
};

void tst_FeedbackItemForResult::fieldsOfTheRow()
{
    RuleResult result;
    result.ruleId = QStringLiteral("CP10.01");
    result.errorType = QStringLiteral("Melody");
    result.errorDesc = QStringLiteral("Raise the leading note");
    result.errorDetail = QStringLiteral("detail not shown");
    result.bar = 0;
    result.beat = 0;
    result.failureId = 11;
    result.errorPenalty = 3;

    const RuleFeedbackItem item = feedbackItemForResult(result);
    QCOMPARE(item.ruleCode, result.ruleId);
    QCOMPARE(item.errorType, result.errorType);
    QCOMPARE(item.errorDesc, result.errorDesc);
    // The detail of the row repeats the description. The two source strings differ on purpose of
    // this check, so copying errorDetail instead would fail here.
    QCOMPARE(item.errorDetail, result.errorDesc);
    QVERIFY(!item.errorTypeColor.isValid());
    // Bar and beat 0 without marks give an empty position rather than "Beat 0".
    QCOMPARE(item.position, QString());
    QCOMPARE(item.barNumber, 0);
    QCOMPARE(item.beatNumber, 0);
    QCOMPARE(item.failureId, 11);
    QCOMPARE(item.chordInBar2, 0);
    QCOMPARE(item.voice1, 0);
    QCOMPARE(item.voice2, 0);
    // The penalty of 3 set above is not carried into the row.
    QCOMPARE(item.pointsDeducted, 0);
    QVERIFY(item.linkedFailureIds.isEmpty());
}

void tst_FeedbackItemForResult::positionFromTheFirstMark_data()
{
    QTest::addColumn<QList<TNotationFeedbackItem>>("marks");
    QTest::addColumn<int>("beat");
    QTest::addColumn<QString>("position");
    QTest::addColumn<int>("endBeat");

    using namespace TNotationFeedbackKindNS;
    QTest::newRow("line into the next bar") << QList{ mark(KindLineBetweenNotes, 3, 3, 4, 1) } << 3
                                            << "Beat 3-1 next bar" << 1;
    // Only an end bar exactly one later reads "next bar": 3 to 4 does, while 3 to 5 is named by
    // its number.
    QTest::newRow("line two bars on") << QList{ mark(KindLineBetweenNotes, 3, 3, 5, 1) } << 3 << "Beat 3-1 bar 5" << 1;
    QTest::newRow("line within a bar") << QList{ mark(KindLineBetweenNotes, 2, 1, 2, 3) } << 1 << "Beat 1-3" << 3;
    // An earlier end bar is also named by its number, although it is adjacent.
    QTest::newRow("line back to the previous bar") << QList{ mark(KindLineBetweenNotes, 4, 1, 3, 3) } << 1
                                                   << "Beat 1-3 bar 3" << 3;
    // The mark stands on beat 1 and the result on beat 3: a mark that is no line leaves the
    // position to the result, and the end beat stays 0.
    QTest::newRow("note mark: the result's beat") << QList{ mark(KindNoteColor, 2, 1, 2, 1) } << 3 << "Beat 3" << 0;
    QTest::newRow("only the first mark counts")
        << QList{ mark(KindFilledCircleAbove, 2, 3, 2, 3), mark(KindLineBetweenNotes, 2, 3, 3, 1) } << 3 << "Beat 3"
        << 0;
}

void tst_FeedbackItemForResult::positionFromTheFirstMark()
{
    QFETCH(QList<TNotationFeedbackItem>, marks);
    QFETCH(int, beat);
    QFETCH(QString, position);
    QFETCH(int, endBeat);

    RuleResult result;
    // The bar stays 3 while the marks start in bars 2, 3 and 4. The line from bar 4 to bar 3 still
    // expects "bar 3", so the end bar is judged against the start of the mark and not against this
    // value.
    result.bar = 3;
    result.beat = beat;
    result.marks = marks;
    const RuleFeedbackItem item = feedbackItemForResult(result);
    QCOMPARE(item.position, position);
    // This field holds the beat on which the line ends.
    QCOMPARE(item.chordInBar2, endBeat);
    QCOMPARE(item.beatNumber, beat);
}

QTEST_GUILESS_MAIN(tst_FeedbackItemForResult)
#include "tst_feedback_item_for_result.moc"
