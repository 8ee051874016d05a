/*
 * Checks the conversion between note lengths and ticks in both directions, and the metre values
 * read for an unknown code. A length is a code, where 5 means a breve, 0 none and the other values
 * n used here 1/n of a whole note, plus a number of dots. durationToTicks takes the ticks of a
 * whole note as a parameter, while durationFromTicks works at NotationWholeTicks and reports
 * failure by its return value.
 */
#include "notation/model/notation_ticks.h"

#include <QtTest/QtTest>

class tst_NotationTicks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void toTicks_data();
    void toTicks();
    void fromTicks_data();
    void fromTicks();
    void fromTicksFailureLeavesOutputs();
    void meterOfUnknownCode();
};

void tst_NotationTicks::toTicks_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("dots");
    QTest::addColumn<int>("whole");
    QTest::addColumn<int>("ticks");

    QTest::newRow("quarter") << 4 << 0 << 9600 << 2400;
    QTest::newRow("dotted quarter") << 4 << 1 << 9600 << 3600;
    // Code 5 doubles the whole note, 2 * 9600 = 19200, where dividing as for the other codes would
    // give 1920.
    QTest::newRow("breve") << 5 << 0 << 9600 << 19200;
    QTest::newRow("none with dots") << 0 << 2 << 9600 << 0;
    QTest::newRow("three dots halve each addition") << 4 << 3 << 9600 << 2400 + 1200 + 600 + 300;
    QTest::newRow("thirty-second") << 32 << 0 << 9600 << 300;
    // The MIDI layer's resolution: halvings truncate (32 + 16 + 8 + 4 ... of 1024 / 32).
    QTest::newRow("midi double-dotted 32nd") << 32 << 2 << 1024 << 32 + 16 + 8;
    QTest::newRow("midi dotted breve") << 5 << 1 << 1024 << 2048 + 1024;
    // 1000 / 16 is 62.5 and cut to 62; each dot then halves the value already cut, 31, 15, 7, for
    // a sum of 115.
    QTest::newRow("truncated halving") << 16 << 3 << 1000 << 62 + 31 + 15 + 7;
}

void tst_NotationTicks::toTicks()
{
    QFETCH(int, code);
    QFETCH(int, dots);
    QFETCH(int, whole);
    QFETCH(int, ticks);
    QCOMPARE(durationToTicks(code, dots, whole), ticks);
}

void tst_NotationTicks::fromTicks_data()
{
    QTest::addColumn<int>("ticks");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("dots");

    QTest::newRow("quarter") << 2400 << true << 4 << 0;
    QTest::newRow("double-dotted quarter") << 4200 << true << 4 << 2;
    QTest::newRow("dotted breve") << 28800 << true << 5 << 1;
    QTest::newRow("double-dotted breve") << 33600 << true << 5 << 2;
    QTest::newRow("whole") << 9600 << true << 1 << 0;
    QTest::newRow("dotted sixteenth") << 900 << true << 16 << 1;
    QTest::newRow("double-dotted eighth") << 2100 << true << 8 << 2;
    QTest::newRow("thirty-second") << 300 << true << 32 << 0;
    // Rows that fail carry 0 for code and dots only to fill the columns. 450 is 300 + 150, and its
    // dot would be shorter than a thirty-second, so it is refused although durationToTicks can add
    // such a dot.
    QTest::newRow("dotted thirty-second") << 450 << false << 0 << 0;
    QTest::newRow("double-dotted sixteenth") << 1050 << false << 0 << 0;
    QTest::newRow("beyond a double-dotted breve") << 38400 << false << 0 << 0;
    QTest::newRow("shorter than a thirty-second") << 150 << false << 0 << 0;
    QTest::newRow("odd length") << 13 << false << 0 << 0;
    QTest::newRow("zero") << 0 << false << 0 << 0;
    QTest::newRow("negative") << -2400 << false << 0 << 0;
    // 2400 + 600 skips the 1200 of a first dot, so no dotted quarter fits.
    QTest::newRow("quarter and a sixteenth") << 3000 << false << 0 << 0;
}

void tst_NotationTicks::fromTicks()
{
    QFETCH(int, ticks);
    QFETCH(bool, ok);
    QFETCH(int, code);
    QFETCH(int, dots);

    int gotCode = -1;
    int gotDots = -1;
    QCOMPARE(durationFromTicks(ticks, gotCode, gotDots), ok);
    if (ok) {
        QCOMPARE(gotCode, code);
        QCOMPARE(gotDots, dots);
        // What is read back gives the same length.
        QCOMPARE(durationToTicks(gotCode, gotDots, NotationWholeTicks), ticks);
    }
}

void tst_NotationTicks::fromTicksFailureLeavesOutputs()
{
    // Values that no conversion row expects, so a write during the failed call would show.
    int code = 7;
    int dots = 9;
    QVERIFY(!durationFromTicks(450, code, dots));
    QCOMPARE(code, 7);
    QCOMPARE(dots, 9);
}

void tst_NotationTicks::meterOfUnknownCode()
{
    // A code outside the time-signature table reads as its default, common 4/4.
    QCOMPARE(meterBeats(9999), 4);
    QCOMPARE(meterBeatUnit(9999), 4);
    // A quarter is 9600 / 4 = 2400 ticks, and four of them give the bar's 9600.
    QCOMPARE(meterBeatTicks(9999), 2400);
    QCOMPARE(meterBarTicks(9999), 9600);
}

QTEST_APPLESS_MAIN(tst_NotationTicks)
#include "tst_notation_ticks.moc"
