/*
 * Checks the small music helpers for percentages, result counters, note value order, grouping text
 * and tick conversion. Most tests are table driven: a data function adds typed columns and named
 * rows, and the test of the same name fetches one row at a time and compares it with what the
 * helper returns. The tests share no state, so they do not depend on their order. Some also check
 * one helper against another, such as a grouping written as text or letters and then compared with
 * its parsed form.
 */
#include "content/music/grouping_text.h"
#include "content/music/notation_ticks.h"
#include "content/music/note_value_order.h"
#include "content/music/result_counters.h"
#include "content/music/score_text.h"

#include <QtTest/QtTest>

// Qt Test pairs a test with its table by name, so parseGroupings runs once for each row that
// parseGroupings_data adds. The two must be renamed together, and each QFETCH must match the name
// and type of an addColumn call, or the run aborts.
class tst_MusicHelpers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void percentages_data();
    void percentages();
    void counters();
    void complexScores_data();
    void complexScores();
    void noteValueOrder_data();
    void noteValueOrder();
    void noteValueSteps_data();
    void noteValueSteps();
    void parseGroupings_data();
    void parseGroupings();
    void groupingsFit_data();
    void groupingsFit();
    void groupingLists();
    void patterns_data();
    void patterns();
    void ticks_data();
    void ticks();
};

void tst_MusicHelpers::percentages_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("rounded");
    QTest::addColumn<QString>("decimals");
    QTest::addColumn<QString>("score");

    QTest::newRow("two of three") << 2 << 3 << 67 << "66.67" << "2 / 3 = 67%";
    // 1 / 8 is 12.5 percent: the whole number goes up to 13, while the text with decimals keeps
    // 12.50.
    QTest::newRow("half rounds up") << 1 << 8 << 13 << "12.50" << "1 / 8 = 13%";
    QTest::newRow("one of three") << 1 << 3 << 33 << "33.33" << "1 / 3 = 33%";
    QTest::newRow("all") << 5 << 5 << 100 << "100.00" << "5 / 5 = 100%";
    // A total of zero or less gives 0 percent, yet the score text still prints both numbers as
    // they were passed.
    QTest::newRow("nothing asked") << 0 << 0 << 0 << "0.00" << "0 / 0 = 0%";
    QTest::newRow("negative total") << 3 << -2 << 0 << "0.00" << "3 / -2 = 0%";
}

void tst_MusicHelpers::percentages()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, rounded);
    QFETCH(QString, decimals);
    QFETCH(QString, score);
    QCOMPARE(roundedPercent(a, b), rounded);
    QCOMPARE(scorePercentText(a, b, false), QString::number(rounded));
    QCOMPARE(scorePercentText(a, b, true), decimals);
    QCOMPARE(scoreText(a, b, false), score);
}

void tst_MusicHelpers::counters()
{
    TResultCounters first;
    first.drillQ = 10;
    first.att = 3;
    first.cor = 2;
    first.cxcor = 1;
    TResultCounters second;
    second.que = 4;
    second.att = 1;
    second.cor = 1;
    second.cxexp = 2;
    second.cxinc = 2;
    second.cxmarks = 5;
    // Adding works field by field: att becomes 3 + 1 = 4 and cor 2 + 1 = 3, while drillQ stays 10
    // because second leaves it at 0.
    first += second;
    QCOMPARE(first.debugText(), QStringLiteral("drillQ=10 que=4 att=4 cor=3 cxexp=2 cxcor=1 cxinc=2 cxmarks=5"));
    // Counted from drillQ, 10 - 4 = 6; counting from que would give 4 - 4 = 0.
    QCOMPARE(first.unattempted(), 6);
    QCOMPARE(first.correctPercent(), 75);
    QCOMPARE(first.correctScoreText(false), QStringLiteral("3 / 4 = 75%"));
    QCOMPARE(first.correctPercentText(true), QStringLiteral("75.00"));
    first.add(second);
    QCOMPARE(first.att, 5);

    // All eight counters are non-zero at this point, so the text below would show any field that
    // the reset missed. Only drillQ outlives it.
    first.resetAfterDrillQuestions();
    QCOMPARE(first.debugText(), QStringLiteral("drillQ=10 que=0 att=0 cor=0 cxexp=0 cxcor=0 cxinc=0 cxmarks=0"));
    QCOMPARE(TResultCounters().debugText(),
             QStringLiteral("drillQ=0 que=0 att=0 cor=0 cxexp=0 cxcor=0 cxinc=0 cxmarks=0"));
}

// Complex scores set cxcor against cxcor + cxinc, while marked scores set cxmarks against the
// marks per question times att. In the first row that is 2 / 3 and 5 / (4 * 2) = 62.50%.
void tst_MusicHelpers::complexScores_data()
{
    QTest::addColumn<int>("attempted");
    QTest::addColumn<int>("correctItems");
    QTest::addColumn<int>("incorrectItems");
    QTest::addColumn<int>("marks");
    QTest::addColumn<double>("exact");
    QTest::addColumn<QString>("complexScore");
    QTest::addColumn<QString>("markedByMarks");
    QTest::addColumn<QString>("markedByItems");

    // Marks per question: 4.
    QTest::newRow("two of three items") << 2 << 2 << 1 << 5 << 66.67 << "2 / 3 = 66.67%" << "5 / 8 = 62.50%"
                                        << "5 / 8 = 62.50%";
    QTest::newRow("all items") << 1 << 3 << 0 << 4 << 100.0 << "3 / 3 = 100.00%" << "4 / 4 = 100.00%"
                               << "4 / 4 = 100.00%";
    // Without items the complex score is 0 / 0, but three attempts still make 4 * 3 = 12 marks
    // possible.
    QTest::newRow("no items") << 3 << 0 << 0 << 0 << 0.0 << "0 / 0 = 0.00%" << "0 / 12 = 0.00%" << "0 / 12 = 0.00%";
}

void tst_MusicHelpers::complexScores()
{
    QFETCH(int, attempted);
    QFETCH(int, correctItems);
    QFETCH(int, incorrectItems);
    QFETCH(int, marks);
    QFETCH(double, exact);
    QFETCH(QString, complexScore);
    QFETCH(QString, markedByMarks);
    QFETCH(QString, markedByItems);
    TResultCounters counters;
    counters.att = attempted;
    counters.cxcor = correctItems;
    counters.cxinc = incorrectItems;
    counters.cxmarks = marks;
    QCOMPARE(counters.complexTotal(), correctItems + incorrectItems);
    // QCOMPARE allows doubles only a tiny relative error, so 66.67 passes only if the helper
    // rounds to two decimals; 66.6666 would fail.
    QCOMPARE(counters.complexPercentExact(), exact);
    QCOMPARE(counters.complexPercent(), roundedPercent(correctItems, correctItems + incorrectItems));
    QCOMPARE(counters.complexScoreText(true), complexScore);
    QCOMPARE(counters.markedScoreText(4, true, true), markedByMarks);
    QCOMPARE(counters.markedScoreText(4, true, false), markedByItems);
    // The second argument picks the basis. In the first row true gives 5 of 8 marks, 63 percent,
    // and false gives 2 of 3 items, 67 percent.
    QCOMPARE(counters.markedPercent(4, true), roundedPercent(marks, 4 * attempted));
    QCOMPARE(counters.markedPercent(4, false), counters.complexPercent());
}

// A larger number is a shorter note, except for 5, which is the breve and longer than 1. A plain
// numeric comparison would place it between 4 and 8.
void tst_MusicHelpers::noteValueOrder_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<bool>("atLeast");
    QTest::addColumn<bool>("atMost");

    QTest::newRow("breve and whole") << 5 << 1 << true << false;
    QTest::newRow("whole and breve") << 1 << 5 << false << true;
    QTest::newRow("quarter and half") << 4 << 2 << false << true;
    QTest::newRow("half and eighth") << 2 << 8 << true << false;
    QTest::newRow("equal") << 16 << 16 << true << true;
    QTest::newRow("breve and breve") << 5 << 5 << true << true;
}

void tst_MusicHelpers::noteValueOrder()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(bool, atLeast);
    QFETCH(bool, atMost);
    QCOMPARE(noteValueAtLeast(a, b), atLeast);
    QCOMPARE(noteValueAtMost(a, b), atMost);
}

void tst_MusicHelpers::noteValueSteps_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("longer");
    QTest::addColumn<int>("shorter");

    // 0 means there is no further step: nothing is longer than the breve and nothing shorter than
    // 32.
    QTest::newRow("breve") << 5 << 0 << 1;
    QTest::newRow("whole") << 1 << 5 << 2;
    QTest::newRow("quarter") << 4 << 2 << 8;
    QTest::newRow("thirty-second") << 32 << 16 << 0;
}

void tst_MusicHelpers::noteValueSteps()
{
    QFETCH(int, value);
    QFETCH(int, longer);
    QFETCH(int, shorter);
    QCOMPARE(nextLongerNoteValue(value), longer);
    QCOMPARE(nextShorterNoteValue(value), shorter);
}

// A failed parse keeps the groups read before the fault, so "3,,2" leaves {3}. A group larger than
// the total is not added, so "9" against 8 leaves nothing. A total of 0 turns the sum check off.
void tst_MusicHelpers::parseGroupings_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("total");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QList<int>>("groups");

    QTest::newRow("3,3,2") << "3,3,2" << 8 << true << QList<int>{3, 3, 2};
    QTest::newRow("blanks") << "3, 3 ,2" << 8 << true << QList<int>{3, 3, 2};
    QTest::newRow("short of the total") << "3,3" << 8 << false << QList<int>{3, 3};
    QTest::newRow("empty part") << "3,,2" << 8 << false << QList<int>{3};
    QTest::newRow("empty text") << "" << 8 << false << QList<int>{};
    QTest::newRow("larger than the total") << "9" << 8 << false << QList<int>{};
    QTest::newRow("zero") << "4,0,4" << 8 << false << QList<int>{4};
    QTest::newRow("no total") << "5,7" << 0 << true << QList<int>{5, 7};
}

void tst_MusicHelpers::parseGroupings()
{
    QFETCH(QString, text);
    QFETCH(int, total);
    QFETCH(bool, ok);
    QFETCH(QList<int>, groups);
    // The 99 must be gone afterwards, which shows that the parser clears the list it is given, on
    // failure too.
    QList<int> got = {99};
    QCOMPARE(parseGroupingText(text, total, got), ok);
    QCOMPARE(got, groups);
    if (ok)
        QCOMPARE(groupingToText(got), QString(text).remove(QLatin1Char(' ')));
}

void tst_MusicHelpers::groupingsFit_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("fits");

    // 3,3,2: runs 3, 6, 8 from the first group, 3, 5 from the second, 2 from the third.
    QTest::newRow("2") << 2 << true;
    QTest::newRow("3") << 3 << true;
    QTest::newRow("4") << 4 << false;
    QTest::newRow("5") << 5 << true;
    QTest::newRow("6") << 6 << true;
    QTest::newRow("7") << 7 << false;
    QTest::newRow("8") << 8 << true;
    // No run adds up to 1, so this length fits by a separate rule.
    QTest::newRow("1, shorter than a group") << 1 << true;
}

void tst_MusicHelpers::groupingsFit()
{
    QFETCH(int, length);
    QFETCH(bool, fits);
    QCOMPARE(groupingFits({3, 3, 2}, length), fits);
}

void tst_MusicHelpers::groupingLists()
{
    QVERIFY(groupingIsAllThrees({3, 3}));
    // A lone 3 does not count as all threes.
    QVERIFY(!groupingIsAllThrees({3}));
    QVERIFY(!groupingIsAllThrees({3, 3, 2}));
    QList<int> values = {2, 3, 2, 5, 3};
    removeDuplicateInts(values);
    QCOMPARE(values, QList<int>({2, 3, 5}));
    scaleIntList(values, 4);
    QCOMPARE(values, QList<int>({8, 12, 20}));
    QList<int> lengths = {7};
    // Blank text fails and also empties the list, which held 7.
    QVERIFY(!parseGroupingLetters(QStringLiteral("   "), lengths));
    QVERIFY(lengths.isEmpty());
    // Several blanks in a row separate like one, and hyphens count as letters, so "d--e" has
    // length 4.
    QVERIFY(parseGroupingLetters(QStringLiteral(" ab  c d--e "), lengths));
    QCOMPARE(lengths, QList<int>({2, 1, 4}));
}

void tst_MusicHelpers::patterns_data()
{
    QTest::addColumn<QList<int>>("groups");
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("pattern");

    // The groups repeat in order until their sum reaches the total, here 3, 5, 8. A group is not
    // cut short, so {3} for a total of 4 gives six letters.
    QTest::newRow("repeated until full") << QList<int>{3, 2} << 8 << "xxx xx xxx";
    QTest::newRow("one pass") << QList<int>{3, 3, 2} << 8 << "xxx xxx xx";
    QTest::newRow("overshoot stops") << QList<int>{3} << 4 << "xxx xxx";
    QTest::newRow("no total") << QList<int>{3, 2} << 0 << "";
    QTest::newRow("no groups") << QList<int>{} << 8 << "";
    // Repeating 0 and -1 would never bring the sum up to 8, so the helper has to give up and
    // return empty text.
    QTest::newRow("groups that never reach") << QList<int>{0, -1} << 8 << "";
}

void tst_MusicHelpers::patterns()
{
    QFETCH(QList<int>, groups);
    QFETCH(int, total);
    QFETCH(QString, pattern);
    const QString got = groupingToLetters(groups, QLatin1Char('x'), total);
    QCOMPARE(got, pattern);
    if (!pattern.isEmpty()) {
        QList<int> lengths;
        QVERIFY(parseGroupingLetters(got, lengths));
        // The longer run must be replaced first, otherwise "xxx" would turn into "2x".
        QCOMPARE(groupingToText(lengths), QString(pattern).replace(QStringLiteral("xxx"), QStringLiteral("3"))
                                              .replace(QStringLiteral("xx"), QStringLiteral("2"))
                                              .replace(QLatin1Char(' '), QLatin1Char(',')));
    }
}

void tst_MusicHelpers::ticks_data()
{
    QTest::addColumn<int>("notation");
    QTest::addColumn<int>("theory");

    QTest::newRow("whole note") << 9600 << 1024;
    QTest::newRow("quarter note") << 2400 << 256;
    QTest::newRow("triplet eighth") << 800 << 85;
    QTest::newRow("none") << 0 << 0;
}

void tst_MusicHelpers::ticks()
{
    QFETCH(int, notation);
    QFETCH(int, theory);
    QCOMPARE(notationTicksTo1024(notation), theory);
    // 9.375 loses its fraction here, so converting there and back need not return the starting
    // value.
    QCOMPARE(ticks1024ToNotation(1), 9);
    QCOMPARE(ticks1024ToNotation(256), 2400);
    // -85.33 goes to -85, as its positive twin goes to 85; rounding down would give -86.
    QCOMPARE(notationTicksTo1024(-800), -85);
}

// The macro supplies a main with a QCoreApplication and no GUI. The moc include has to follow
// because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_GUILESS_MAIN(tst_MusicHelpers)
#include "tst_music_helpers.moc"
