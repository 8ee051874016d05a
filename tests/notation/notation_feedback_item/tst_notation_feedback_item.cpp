/*
 * Checks the order of feedback items and the name lookups for their kinds, line styles and arrow
 * ends, without a score or a layout. The data-driven tests take their rows from the matching _data
 * slot, build items through item() and at() and compare against the expected column. compare() is
 * held to exact differences in one direction and to the opposite sign in the other, which the
 * std::sort in sortOrder() relies on.
 */
#include "note_address.h"

#include "notation/feedback/notation_feedback_item.h"

#include <QtTest/QtTest>

#include <algorithm>

// QTest::addColumn and QFETCH carry values by meta type, so the address type is declared here.
// Kinds travel as int and are cast back in the test.
Q_DECLARE_METATYPE(TNotationNoteIndexes)

using namespace TNotationFeedbackKindNS;

namespace {

TNotationFeedbackItem item(TNotationFeedbackKind kind, const TNotationNoteIndexes &start,
                           const TNotationNoteIndexes &end)
{
    TNotationFeedbackItem result;
    result.itemType = kind;
    result.start = start;
    result.end = end;
    return result;
}

int sign(int value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

} // namespace

class tst_NotationFeedbackItem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void compare_data();
    void compare();
    void sortOrder();
    void usesEnd_data();
    void usesEnd();
    void names();
};

void tst_NotationFeedbackItem::compare_data()
{
    QTest::addColumn<int>("kindA");
    QTest::addColumn<TNotationNoteIndexes>("startA");
    QTest::addColumn<TNotationNoteIndexes>("endA");
    QTest::addColumn<int>("kindB");
    QTest::addColumn<TNotationNoteIndexes>("startB");
    QTest::addColumn<TNotationNoteIndexes>("endB");
    QTest::addColumn<int>("expected");

    // The kind decides before any address: a later line still sorts before a colour.
    QTest::newRow("kind first") << int(KindLineBetweenNotes) << at(5, 0) << at(5, 1) << int(KindLabelColor)
                                << at(0, 0) << at(0, 0) << -5;
    // Kind and measure are the same, so the event of the start decides: 2 - 0 = 2. The ends,
    // measure 0 against 9, would give a negative result and must not be reached.
    QTest::newRow("start before end") << int(KindLineBetweenNotes) << at(1, 2) << at(0, 0)
                                      << int(KindLineBetweenNotes) << at(1, 0) << at(9, 9) << 2;
    QTest::newRow("line ends differ") << int(KindLineBetweenNotes) << at(1, 0) << at(1, 1)
                                      << int(KindLineBetweenNotes) << at(1, 0) << at(1, 3) << -2;
    // Only the note index of the ends differs, 2 against 0, so it has to count as well: two notes
    // of one chord are different addresses.
    QTest::newRow("short line ends differ") << int(KindShortHorizLineLeft) << at(0, 0) << at(0, 0, 2)
                                            << int(KindShortHorizLineLeft) << at(0, 0) << at(0, 0) << 2;
    QTest::newRow("label ends differ") << int(KindLabelColor) << at(0, 0) << at(2, 0)
                                       << int(KindLabelColor) << at(0, 0) << at(1, 0) << 1;
    // A coloured note and a dot above a note have no second note: their ends never count.
    QTest::newRow("note colour ignores end") << int(KindNoteColor) << at(3, 1) << at(0, 0) << int(KindNoteColor)
                                             << at(3, 1) << at(7, 2) << 0;
    QTest::newRow("circle ignores end") << int(KindFilledCircleAbove) << at(3, 1) << at(4, 0)
                                        << int(KindFilledCircleAbove) << at(3, 1) << at(0, 5) << 0;
    QTest::newRow("same line") << int(KindLineBetweenNotes) << at(2, 1, 1) << at(2, 2, 1)
                               << int(KindLineBetweenNotes) << at(2, 1, 1) << at(2, 2, 1) << 0;
}

void tst_NotationFeedbackItem::compare()
{
    QFETCH(int, kindA);
    QFETCH(TNotationNoteIndexes, startA);
    QFETCH(TNotationNoteIndexes, endA);
    QFETCH(int, kindB);
    QFETCH(TNotationNoteIndexes, startB);
    QFETCH(TNotationNoteIndexes, endB);
    QFETCH(int, expected);

    const TNotationFeedbackItem a = item(TNotationFeedbackKind(kindA), startA, endA);
    const TNotationFeedbackItem b = item(TNotationFeedbackKind(kindB), startB, endB);
    QCOMPARE(a.compare(b), expected);
    // Swapping the operands must flip the sign, and equal items stay equal because -sign(0) is 0.
    // Otherwise a sort could see both a < b and b < a.
    QCOMPARE(sign(b.compare(a)), -sign(expected));
}

// Producers sort their marks before handing them on; texts, colours and failure ids take
// no part in the order.
void tst_NotationFeedbackItem::sortOrder()
{
    TNotationFeedbackItemList items;
    // The coloured note has the earliest start, (0, 3), and stands first in the list, yet it must
    // end up last because its kind sorts after the lines.
    items << item(KindNoteColor, at(0, 3), at(0, 0)) << item(KindLineBetweenNotes, at(1, 0), at(1, 2))
          << item(KindLineBetweenNotes, at(1, 0), at(1, 1)) << item(KindLineBetweenNotes, at(0, 4), at(2, 0));
    items[0].annotation = QStringLiteral("a");
    items[1].color = Qt::red;
    items[2].failureIds = {9};
    std::sort(items.begin(), items.end(),
              [](const TNotationFeedbackItem &a, const TNotationFeedbackItem &b) { return a.compare(b) < 0; });

    // Among the lines, (0, 4) comes first by measure. The two that start at (1, 0) are told apart
    // by the event of their ends, 1 before 2.
    QCOMPARE(items.at(0).start, at(0, 4));
    QCOMPARE(items.at(1).end, at(1, 1));
    QCOMPARE(items.at(2).end, at(1, 2));
    QCOMPARE(items.at(3).itemType, KindNoteColor);
}

void tst_NotationFeedbackItem::usesEnd_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("usesEnd");

    QTest::newRow("line between notes") << int(KindLineBetweenNotes) << true;
    QTest::newRow("note colour") << int(KindNoteColor) << false;
    QTest::newRow("short line") << int(KindShortHorizLine) << true;
    QTest::newRow("short line left") << int(KindShortHorizLineLeft) << true;
    QTest::newRow("filled circle") << int(KindFilledCircleAbove) << false;
    QTest::newRow("label colour") << int(KindLabelColor) << true;
}

void tst_NotationFeedbackItem::usesEnd()
{
    QFETCH(int, kind);
    QFETCH(bool, usesEnd);

    QCOMPARE(feedbackItemUsesEnd(kind), usesEnd);
}

void tst_NotationFeedbackItem::names()
{
    QCOMPARE(feedbackLineStyleName(TNotationLineStyleNS::LineDashDot), QStringLiteral("DashDot"));
    // A value past the last style gives an empty name, not the name of some default style.
    QVERIFY(feedbackLineStyleName(5).isEmpty());

    auto style = TNotationLineStyleNS::LineDot;
    QVERIFY(feedbackLineStyleFromName(u"DashDotDot", style));
    QCOMPARE(style, TNotationLineStyleNS::LineDashDotDot);
    // The match is case-sensitive, and a refused name leaves the output as the call before set it.
    QVERIFY(!feedbackLineStyleFromName(u"dash", style));
    QCOMPARE(style, TNotationLineStyleNS::LineDashDotDot);

    auto kind = KindNoteColor;
    QVERIFY(feedbackKindFromName(u"FilledCircleAbove", kind));
    QCOMPARE(kind, KindFilledCircleAbove);
    QVERIFY(!feedbackKindFromName(u"FilledCircleAbove ", kind));
    QCOMPARE(kind, KindFilledCircleAbove);

    auto ends = TNotationFeedbackEndsNS::EndsBoth;
    QVERIFY(feedbackEndsFromName(u"EndOnly", ends));
    QCOMPARE(ends, TNotationFeedbackEndsNS::EndsEndOnly);
    // An empty name is refused too; it is not read as EndsNone.
    QVERIFY(!feedbackEndsFromName(u"", ends));
    QCOMPARE(ends, TNotationFeedbackEndsNS::EndsEndOnly);
}

QTEST_GUILESS_MAIN(tst_NotationFeedbackItem)
#include "tst_notation_feedback_item.moc"
