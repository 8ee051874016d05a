/*
 * Checks the zoom steps, midpoint, sign and flag-bit helpers against fixed values; QtTest runs
 * zoom() once for each row of zoom_data().
 */
#include "notation/model/notation_value_helpers.h"

#include <QtTest/QtTest>

class tst_NotationValueHelpers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void zoom_data();
    void zoom();
    void midValueRounds();
    void flags();
};

void tst_NotationValueHelpers::zoom_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("in");
    QTest::addColumn<int>("out");

    QTest::newRow("100") << 100 << 110 << 88;
    // A percent between two steps goes to the neighbour on either side: 105 gives 110 or 100,
    // while 100 itself goes down to 88.
    QTest::newRow("between steps") << 105 << 110 << 100;
    QTest::newRow("largest") << 310 << 310 << 250;
    QTest::newRow("beyond the largest") << 400 << 310 << 310;
    QTest::newRow("smallest") << 25 << 28 << 25;
    QTest::newRow("below the smallest") << 10 << 25 << 25;
}

void tst_NotationValueHelpers::zoom()
{
    QFETCH(int, percent);
    QFETCH(int, in);
    QFETCH(int, out);
    QCOMPARE(zoomStepIn(percent), in);
    QCOMPARE(zoomStepOut(percent), out);
}

void tst_NotationValueHelpers::midValueRounds()
{
    QCOMPARE(midValue(10, 20), 15);
    QCOMPARE(midValue(20, 10), 15);
    QCOMPARE(midValue(10, 13), 11);
    // The half is rounded down, not towards zero: -23 / 2 is -11.5 and gives -12.
    QCOMPARE(midValue(-13, -10), -12);
    QCOMPARE(compareSign(-42), -1);
    QCOMPARE(compareSign(0), 0);
    QCOMPARE(compareSign(7), 1);
}

void tst_NotationValueHelpers::flags()
{
    int flags = 0;
    flagSet(flags, 4 | 1, true);
    QCOMPARE(flags, 5);
    // One shared bit is enough: 5 and 6 share 4, while 5 and 10 share none.
    QVERIFY(flagTest(flags, 4 | 2));
    QVERIFY(!flagTest(flags, 2 | 8));
    flagSet(flags, 4, false);
    QCOMPARE(flags, 1);
    QVERIFY(otherFlag(false));
}

QTEST_APPLESS_MAIN(tst_NotationValueHelpers)
#include "tst_notation_value_helpers.moc"
