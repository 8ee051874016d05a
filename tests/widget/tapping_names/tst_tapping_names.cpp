/*
 * Checks the names, colours, order and arithmetic of tap results. The table-driven tests each have
 * a _data function that fills the rows, and Qt Test runs the matching test once for each row. The
 * colour tests read the table that initTestCase builds, so it has to be there first. The summary
 * tests build their counts through countsOf and compare both the printed lines and the result
 * codes behind them.
 */
#include "widget/drill/tap_item.h"
#include "widget/drill/tapping_names.h"
#include "widget/skin/skinning.h"

#include <QtTest/QtTest>

#include <algorithm>

using namespace Tapping;

namespace {

// Assigns each number, so a result listed twice keeps its last number instead of the sum. Results
// that are not listed stay as a new TapCounts has them.
TapCounts countsOf(std::initializer_list<std::pair<TapResult, int>> entries, bool highlight = false)
{
    TapCounts counts;
    counts.highlightNames = highlight;
    for (const auto &[result, n] : entries)
        counts.counts[result] = n;
    return counts;
}

// Keeps the order of the list, so comparing its outcome checks the order of the lines as well as
// their words.
QStringList texts(const QList<TapCount> &list)
{
    QStringList result;
    for (const TapCount &entry : list)
        result << entry.text;
    return result;
}

} // namespace

class tst_TappingNames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void resultColours_data();
    void resultColours();
    void highlightColours_data();
    void highlightColours();
    void summaryLines_data();
    void summaryLines();
    void countArithmetic();
    void accuracy_data();
    void accuracy();
    void tapOrder();
};

void tst_TappingNames::initTestCase()
{
    // Runs once before the first test, because the colour tests need valid entries in the table.
    TSkinning::buildColorTable(1);
}

void tst_TappingNames::resultColours_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("role");

    // The roles follow the order of the rows except for this one: unknown has 24, after extra with
    // 23.
    QTest::newRow("unknown") << int(Tap_Unknown) << 24;
    QTest::newRow("on time") << int(Tap_OnTime) << 18;
    QTest::newRow("wrong side") << int(Tap_WrongSide) << 19;
    QTest::newRow("early") << int(Tap_Early) << 20;
    QTest::newRow("late") << int(Tap_Late) << 21;
    QTest::newRow("missed") << int(Tap_Missed) << 22;
    QTest::newRow("extra") << int(Tap_Extra) << 23;
}

void tst_TappingNames::resultColours()
{
    QFETCH(int, result);
    QFETCH(int, role);

    // Checked first, because two invalid colours would also compare as equal.
    QVERIFY(TSkinning::color(role).isValid());
    TapItem item;
    item.time = 256;
    item.result = TapResult(result);
    QCOMPARE(item.resultColor(), TSkinning::color(role));
    QCOMPARE(tapResultColor(result), TSkinning::color(role));
    QCOMPARE(item.resultText(), tapResultName(result, false));
}

void tst_TappingNames::highlightColours_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("role");

    QTest::newRow("correct") << 1 << 25;
    QTest::newRow("missed") << 3 << 26;
    QTest::newRow("extra") << 6 << 27;
    // A role of -1 marks a slot that has no highlight colour.
    QTest::newRow("slot 0") << 0 << -1;
    QTest::newRow("slot 2") << 2 << -1;
    QTest::newRow("slot 4") << 4 << -1;
    QTest::newRow("slot 5") << 5 << -1;
}

void tst_TappingNames::highlightColours()
{
    QFETCH(int, slot);
    QFETCH(int, role);

    // Leaves before the role is used, so -1 never reaches the colour table.
    if (role < 0) {
        QVERIFY(!highlightResultColor(slot).isValid());
        return;
    }
    QVERIFY(TSkinning::color(role).isValid());
    QCOMPARE(highlightResultColor(slot), TSkinning::color(role));
}

void tst_TappingNames::summaryLines_data()
{
    QTest::addColumn<TapCounts>("counts");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QList<int>>("results");

    QTest::newRow("none") << TapCounts() << QStringList() << QList<int>();
    // Extra is given first but late is expected first, so the order comes from the summary and not
    // from the caller. Every line ends in a space, and every line after the first begins with
    // three.
    QTest::newRow("late and extra") << countsOf({{Tap_Extra, 1}, {Tap_Late, 2}})
                                    << QStringList{"Late: 2 ", "   Extra: 1 "} << QList<int>{Tap_Late, Tap_Extra};
    QTest::newRow("extra before missed") << countsOf({{Tap_Missed, 3}, {Tap_Extra, 1}, {Tap_OnTime, 4}})
                                         << QStringList{"In time: 4 ", "   Extra: 1 ", "   Missed: 3 "}
                                         << QList<int>{Tap_OnTime, Tap_Extra, Tap_Missed};
    // With highlight names an early tap is worded as missed, while its entry still carries
    // Tap_Early.
    QTest::newRow("highlight names") << countsOf({{Tap_OnTime, 5}, {Tap_Early, 1}, {Tap_Extra, 2}}, true)
                                     << QStringList{"Correct: 5 ", "   Missed: 1 ", "   Extra: 2 "}
                                     << QList<int>{Tap_OnTime, Tap_Early, Tap_Extra};
    // An unknown result is never counted in the summary.
    QTest::newRow("unknown left out") << countsOf({{Tap_Unknown, 2}, {Tap_WrongSide, 1}})
                                      << QStringList{"Wrong side: 1 "} << QList<int>{Tap_WrongSide};
}

void tst_TappingNames::summaryLines()
{
    QFETCH(TapCounts, counts);
    QFETCH(QStringList, lines);
    QFETCH(QList<int>, results);

    // Words and result codes are compared separately, since with highlight names the word alone
    // does not tell which result was counted.
    const QList<TapCount> summary = counts.toTapCounts();
    QCOMPARE(texts(summary), lines);
    QList<int> actual;
    for (const TapCount &entry : summary)
        actual << entry.result;
    QCOMPARE(actual, results);
}

void tst_TappingNames::countArithmetic()
{
    TapCounts total = countsOf({{Tap_OnTime, 3}, {Tap_Late, 1}}, true);
    // On time becomes 3 + 2 = 5. The errors are late 1, wrong side 1, early 1, missed 2 and extra
    // 1, which makes 6; the four unknown taps stay out. The added counts have highlightNames off,
    // and the total must keep its own setting.
    total.add(countsOf({{Tap_OnTime, 2}, {Tap_WrongSide, 1}, {Tap_Early, 1}, {Tap_Missed, 2}, {Tap_Extra, 1}, {Tap_Unknown, 4}}));
    QCOMPARE(total.count(Tap_OnTime), 5);
    QCOMPARE(total.count(Tap_Unknown), 4);
    // Neither on time nor unknown is an error.
    QCOMPARE(total.errorCount(), 6);
    QVERIFY(total.highlightNames);

    total.clear();
    QCOMPARE(total, TapCounts());
}

void tst_TappingNames::accuracy_data()
{
    QTest::addColumn<int>("accuracy");
    QTest::addColumn<int>("shortest");
    QTest::addColumn<int>("ticks");

    QTest::newRow("demi") << int(accuracyDemi) << 64 << 32;
    // A dotted value is one and a half times the plain one: 32 gives 48 here, and 64 gives 96
    // below.
    QTest::newRow("dotted demi") << int(accuracyDottedDemi) << 64 << 48;
    QTest::newRow("semi") << int(accuracySemi) << 64 << 64;
    QTest::newRow("dotted semi") << int(accuracyDottedSemi) << 64 << 96;
    QTest::newRow("quaver") << int(accuracyQuaver) << 64 << 128;
    QTest::newRow("half the shortest") << int(accuracyHalfSmallest) << 96 << 48;
    // Half of 85 is 42.5, and the result is rounded down to 42.
    QTest::newRow("half an odd shortest") << int(accuracyHalfSmallest) << 85 << 42;
    // A number that is no known accuracy gives 0 ticks, whatever the shortest length is.
    QTest::newRow("unknown") << 6 << 96 << 0;
    QTest::newRow("negative") << -1 << 96 << 0;
}

void tst_TappingNames::accuracy()
{
    QFETCH(int, accuracy);
    QFETCH(int, shortest);
    QFETCH(int, ticks);
    QCOMPARE(accuracyTicks(accuracy, shortest), ticks);
}

void tst_TappingNames::tapOrder()
{
    // Three items share the time 256, so the later sort keys decide between them. The expected tap
    // comes before both student taps although it is on the right, so that flag outranks the side;
    // then left comes before right.
    const TapItem studentRight{256, tkRight, false, Tap_Late, 0, 0};
    const TapItem studentLeft{256, tkLeft, false, Tap_Unknown, 0, 0};
    const TapItem expected{256, tkRight, true, Tap_Unknown, 0, 0};
    const TapItem earlier{128, tkRight, false, Tap_Unknown, 0, 0};
    TapList taps{studentRight, studentLeft, expected, earlier};
    std::sort(taps.begin(), taps.end());
    QCOMPARE(taps, (TapList{earlier, expected, studentLeft, studentRight}));
    // std::sort needs a strict order, in which no item is less than itself; without that its
    // behaviour is undefined.
    QVERIFY(!(expected < expected));
}

QTEST_MAIN(tst_TappingNames)
#include "tst_tapping_names.moc"
