/*
 * Checks that numbers up to 999999 count as built in and those from 1000000 on as custom, both in
 * the function and in the condition texts made for a column.
 */
#include "core/record_numbers.h"

#include <QtTest/QtTest>

class TRecordNumbersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void isBuiltInNum_data();
    void isBuiltInNum();
    void conditions();
};

void TRecordNumbersTest::isBuiltInNum_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("builtIn");

    QTest::newRow("0") << 0 << true;
    QTest::newRow("999999") << 999999 << true;
    QTest::newRow("1000000") << 1000000 << false;
}

void TRecordNumbersTest::isBuiltInNum()
{
    QFETCH(int, number);
    QFETCH(bool, builtIn);
    // The :: is needed, since the plain name finds the test slot here, which takes no argument.
    QCOMPARE(::isBuiltInNum(number), builtIn);
}

void TRecordNumbersTest::conditions()
{
    QCOMPARE(builtInNumCondition(QStringLiteral("CHORD_NUM")),
             QStringLiteral(" (CHORD_NUM < 1000000)"));
    QCOMPARE(customNumCondition(QStringLiteral("c.CHORD_NUM")),
             QStringLiteral(" (c.CHORD_NUM >= 1000000)"));
}

QTEST_APPLESS_MAIN(TRecordNumbersTest)
#include "tst_record_numbers.moc"
