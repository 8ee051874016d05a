#include "notation/system/notation_line_breaker.h"

#include <QtCore/QSet>
#include <QtTest/QTest>

namespace {

// Bars that are nothing but widths. A bar that starts a line grows by startGrowth (the
// clef and key it then shows) until its own choice comes back.
class TWidthBreaker : public TNotationLineBreaker
{
public:
    TWidthBreaker(const QList<int> &widths, int startGrowth = 0)
        : mWidths(widths)
        , mHeaders(widths.size(), 0)
        , mGrowth(startGrowth)
    {
    }

    int BarCount() const override { return int(mWidths.size()); }
    int BarWidth(int bar) const override { return mWidths.at(bar) + (starting.contains(bar) ? mGrowth : 0); }
    void BarStartsLine(int bar) override { starting.insert(bar); }
    void BarFlagsRestore(int bar) override { starting.remove(bar); }
    int BarHeaderWidth(int bar) const override { return mHeaders.at(bar); }
    void BarHeaderWiden(int bar, int width) override
    {
        mWidths[bar] += width - mHeaders.at(bar);
        mHeaders[bar] = width;
    }

    void HeadersSet(const QList<int> &headers) { mHeaders = headers; }

    QSet<int> starting;

private:
    QList<int> mWidths;
    QList<int> mHeaders;
    int mGrowth = 0;
};

QList<int> counts(const QList<TNotationLinePlan> &lines)
{
    QList<int> result;
    for (const TNotationLinePlan &line : lines)
        result.append(line.count);
    return result;
}

QList<int> repeated(int count, int width)
{
    return QList<int>(count, width);
}

} // namespace

class tst_NotationSystemLineBreaker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void breakToWidth_data();
    void breakToWidth();
    void barStartingALineGrowsAndShrinksBack();
    void namesAndIndents();
    void breakFixed();
    void stretchShare_data();
    void stretchShare();
    void extraWidthShares_data();
    void extraWidthShares();
};

void tst_NotationSystemLineBreaker::breakToWidth_data()
{
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("firstIndent");
    QTest::addColumn<int>("indent");
    QTest::addColumn<bool>("evenOut");
    QTest::addColumn<QList<int>>("expected");
    QTest::addColumn<int>("target");

    // 5 x 100 = 500 fits 520, a sixth bar does not.
    QTest::newRow("eight equal bars break 5 + 3") << repeated(8, 100) << 520 << 0 << 0 << false
                                                 << QList<int>{5, 3} << 520;
    QTest::newRow("eight equal bars even out to 4 + 4") << repeated(8, 100) << 520 << 0 << 0 << true
                                                        << QList<int>{4, 4} << 520;
    // The last line (450) cannot take another 100 within 520.
    QTest::newRow("last line too full to take a bar")
        << QList<int>{100, 100, 100, 100, 100, 150, 150, 150} << 520 << 0 << 0 << true << QList<int>{5, 3} << 520;
    // 7 + 3 -> 6 + 4 -> 5 + 5: the moving stops when the counts differ by less than two.
    QTest::newRow("evening out moves bars until balanced") << repeated(10, 100) << 720 << 0 << 0 << true
                                                           << QList<int>{5, 5} << 720;
    QTest::newRow("a single line stays") << repeated(3, 100) << 720 << 0 << 0 << true << QList<int>{3} << 720;
    QTest::newRow("every bar on its own line") << repeated(3, 100) << 150 << 0 << 0 << false
                                               << QList<int>{1, 1, 1} << 150;
    // The wide bar has a line of its own on the second line; the third line is broken to
    // its width and takes four bars where 350 would have allowed three.
    QTest::newRow("wide bar on the second line widens the rest")
        << QList<int>{100, 100, 100, 400, 100, 100, 100, 100} << 350 << 0 << 0 << false << QList<int>{3, 1, 4} << 400;
    // Pass 1: 2, 2, 1, then the 500 bar on the fourth line; breaking again at 500 puts five
    // bars on the first line.
    QTest::newRow("wide bar on the fourth line breaks again from the start")
        << QList<int>{100, 100, 100, 100, 100, 500, 100, 100, 100} << 250 << 0 << 0 << false
        << QList<int>{5, 1, 3} << 500;
    QTest::newRow("indents count against the width") << repeated(6, 100) << 320 << 50 << 10 << false
                                                     << QList<int>{2, 3, 1} << 320;
    // The last line with its indent, 10 + 100, takes one bar of the line before: 2, 2, 2.
    QTest::newRow("evening out uses the line's indent") << repeated(6, 100) << 320 << 50 << 10 << true
                                                        << QList<int>{2, 2, 2} << 320;
}

void tst_NotationSystemLineBreaker::breakToWidth()
{
    QFETCH(QList<int>, widths);
    QFETCH(int, width);
    QFETCH(int, firstIndent);
    QFETCH(int, indent);
    QFETCH(bool, evenOut);
    QFETCH(QList<int>, expected);
    QFETCH(int, target);

    TWidthBreaker breaker(widths);
    breaker.firstIndent = firstIndent;
    breaker.indent = indent;
    int gotTarget = 0;
    QList<TNotationLinePlan> lines = breaker.BreakToWidth(width, gotTarget);
    if (evenOut)
        breaker.LastLineFill(lines, width);
    QCOMPARE(counts(lines), expected);
    QCOMPARE(gotTarget, target);

    // Lines follow each other without gaps, each starting bar shows its clef and key and
    // no other bar does.
    QSet<int> firsts;
    int next = 0;
    for (const TNotationLinePlan &line : std::as_const(lines)) {
        QCOMPARE(line.first, next);
        next = line.End();
        firsts.insert(line.first);
    }
    QCOMPARE(next, int(widths.size()));
    QCOMPARE(breaker.starting, firsts);
}

void tst_NotationSystemLineBreaker::barStartingALineGrowsAndShrinksBack()
{
    // A bar starting a line is 30 wider. 130 + 100 + 100 fills 330 exactly; the last line
    // (130) can take bar 2, which then starts the line while bar 3 loses its clef.
    TWidthBreaker breaker(repeated(4, 100), 30);
    int target = 0;
    QList<TNotationLinePlan> lines = breaker.BreakToWidth(330, target);
    QCOMPARE(counts(lines), (QList<int>{3, 1}));
    QCOMPARE(breaker.BarWidth(3), 130);
    breaker.LastLineFill(lines, 330);
    QCOMPARE(counts(lines), (QList<int>{2, 2}));
    QCOMPARE(breaker.BarWidth(2), 130);
    QCOMPARE(breaker.BarWidth(3), 100);
    QCOMPARE(breaker.LineWidth(lines.last()), 230);
}

void tst_NotationSystemLineBreaker::namesAndIndents()
{
    TWidthBreaker breaker(repeated(6, 100));
    breaker.firstIndent = 50;
    breaker.indent = 10;
    breaker.names = true;
    int target = 0;
    QList<TNotationLinePlan> lines = breaker.BreakToWidth(320, target);
    QCOMPARE(counts(lines), (QList<int>{2, 3, 1}));
    QVERIFY(lines.at(0).names);
    QVERIFY(!lines.at(1).names);
    QCOMPARE(lines.at(1).indent, 10);

    // Names on every line: every line takes the first line's indent.
    TWidthBreaker all(repeated(6, 100));
    all.firstIndent = 50;
    all.indent = 10;
    all.names = true;
    all.namesOnAllLines = true;
    lines = all.BreakToWidth(320, target);
    QCOMPARE(counts(lines), (QList<int>{2, 2, 2}));
    for (const TNotationLinePlan &line : std::as_const(lines)) {
        QVERIFY(line.names);
        QCOMPARE(line.indent, 50);
    }
}

void tst_NotationSystemLineBreaker::breakFixed()
{
    // 120 + 100 + 100 = 320 fits 350, a fourth bar does not: three bars on every line, the
    // last line with what is left. Bar 0's header (40) is given to the first bar of every
    // further line.
    TWidthBreaker breaker({120, 100, 100, 100, 100, 100, 100, 100});
    breaker.HeadersSet({40, 20, 20, 20, 20, 20, 20, 20});
    const QList<TNotationLinePlan> lines = breaker.BreakFixed(350);
    QCOMPARE(counts(lines), (QList<int>{3, 3, 2}));
    QCOMPARE(breaker.BarHeaderWidth(3), 40);
    QCOMPARE(breaker.BarHeaderWidth(6), 40);
    QCOMPARE(breaker.BarWidth(3), 120);
    QCOMPARE(breaker.BarHeaderWidth(4), 20);
    QCOMPARE(breaker.starting, (QSet<int>{3, 6}));
}

void tst_NotationSystemLineBreaker::stretchShare_data()
{
    QTest::addColumn<QList<int>>("weights");
    QTest::addColumn<QList<int>>("extras");
    QTest::addColumn<int>("totalTicks");
    QTest::addColumn<int>("extra");
    QTest::addColumn<bool>("proportional");
    QTest::addColumn<QList<int>>("expected");

    QTest::newRow("by length") << QList<int>{2400, 2400, 4800} << QList<int>{0, 0, 0} << 9600 << 100 << true
                               << QList<int>{25, 25, 50};
    // 33 each by length, the unit left over to the first column.
    QTest::newRow("left over from the front") << QList<int>{3200, 3200, 3200} << QList<int>{0, 0, 0} << 9600 << 100
                                              << true << QList<int>{34, 33, 33};
    QTest::newRow("evenly without proportional stretch")
        << QList<int>{2400, 2400, 4800} << QList<int>{0, 0, 0} << 9600 << 10 << false << QList<int>{4, 3, 3};
    QTest::newRow("evenly without a length") << QList<int>{0, 0} << QList<int>{0, 0} << 0 << 5 << true
                                             << QList<int>{3, 2};
    QTest::newRow("earlier extras stay") << QList<int>{4800, 4800} << QList<int>{5, 0} << 9600 << 10 << true
                                         << QList<int>{10, 5};
    QTest::newRow("nothing to give") << QList<int>{4800, 4800} << QList<int>{1, 2} << 9600 << 0 << true
                                     << QList<int>{1, 2};
    QTest::newRow("no room is not taken away") << QList<int>{4800, 4800} << QList<int>{1, 2} << 9600 << -8 << true
                                               << QList<int>{1, 2};
    // Bar lengths in ticks times a wide extra stay exact in 64 bits.
    QTest::newRow("large products") << QList<int>{38400, 38400} << QList<int>{0, 0} << 76800 << 1000000 << true
                                    << QList<int>{500000, 500000};
}

void tst_NotationSystemLineBreaker::stretchShare()
{
    QFETCH(QList<int>, weights);
    QFETCH(QList<int>, extras);
    QFETCH(int, totalTicks);
    QFETCH(int, extra);
    QFETCH(bool, proportional);
    QFETCH(QList<int>, expected);

    notationStretchShare(weights, extras, totalTicks, extra, proportional);
    QCOMPARE(extras, expected);
}

void tst_NotationSystemLineBreaker::extraWidthShares_data()
{
    QTest::addColumn<QList<int>>("columns");
    QTest::addColumn<int>("extra");
    QTest::addColumn<QList<int>>("expected");

    // Weights 3, 1, 2 of 6: 5, 1, 3, and the unit left over to the first bar.
    QTest::newRow("bar without columns weighs one") << QList<int>{3, 0, 2} << 10 << QList<int>{6, 1, 3};
    QTest::newRow("one bar takes it all") << QList<int>{4} << 7 << QList<int>{7};
    QTest::newRow("too little to share") << QList<int>{1, 1, 1} << 2 << QList<int>{2, 0, 0};
    QTest::newRow("no bars") << QList<int>{} << 5 << QList<int>{};
}

void tst_NotationSystemLineBreaker::extraWidthShares()
{
    QFETCH(QList<int>, columns);
    QFETCH(int, extra);
    QFETCH(QList<int>, expected);
    QCOMPARE(notationExtraWidthShares(columns, extra), expected);
}

QTEST_APPLESS_MAIN(tst_NotationSystemLineBreaker)
#include "tst_notation_system_line_breaker.moc"
