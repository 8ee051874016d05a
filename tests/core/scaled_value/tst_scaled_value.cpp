#include "core/scaled_value.h"

#include <QtTest/QtTest>

class TScaledValueTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ceilScaled_data();
    void ceilScaled();
    void wholeProductsOfFourDecimalFactors();
    void memberFactor();
};

void TScaledValueTest::ceilScaled_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<float>("factor");
    QTest::addColumn<int>("expected");

    // Products a float factor would push past the whole number.
    QTest::newRow("25 x 1.2") << 25 << 1.2f << 30;
    QTest::newRow("50 x 1.2") << 50 << 1.2f << 60;
    QTest::newRow("10 x 1.1") << 10 << 1.1f << 11;
    QTest::newRow("100 x 0.7") << 100 << 0.7f << 70;
    QTest::newRow("30000 x 0.3333") << 30000 << 0.3333f << 9999;
    // Fractions still round up.
    QTest::newRow("7 x 1.3") << 7 << 1.3f << 10;
    QTest::newRow("1 x 1.0001") << 1 << 1.0001f << 2;
    QTest::newRow("3 x 0.5") << 3 << 0.5f << 2;
    // Digits past the fourth count as not entered.
    QTest::newRow("10000 x 1.00004") << 10000 << 1.00004f << 10000;
    QTest::newRow("factor 1") << 17 << 1.0f << 17;
    QTest::newRow("value 0") << 0 << 1.5f << 0;
    QTest::newRow("unlimited") << -1 << 1.5f << -1;
    QTest::newRow("unlimited, factor 2") << -1 << 2.0f << -1;
}

void TScaledValueTest::ceilScaled()
{
    QFETCH(int, value);
    QFETCH(float, factor);
    QFETCH(int, expected);
    QCOMPARE(::ceilScaled(value, factor), expected);
    QCOMPARE(TScaledValue(factor).scaled(value), expected);
}

// Every factor of up to four decimals: a product that is whole in decimals stays whole.
void TScaledValueTest::wholeProductsOfFourDecimalFactors()
{
    for (int tenThousandths = 1; tenThousandths <= 30000; ++tenThousandths) {
        const float factor = float(tenThousandths / 10000.0);
        // value 10000 makes every such product whole.
        const int whole = ::ceilScaled(10000, factor);
        if (whole != tenThousandths)
            QFAIL(qPrintable(QStringLiteral("10000 x %1 gave %2").arg(tenThousandths / 10000.0).arg(whole)));
        // One below a whole product rounds up to that product's ceiling.
        const int below = ::ceilScaled(9999, factor);
        const int expected = int((9999LL * tenThousandths + 9999) / 10000);
        if (below != expected)
            QFAIL(qPrintable(QStringLiteral("9999 x %1 gave %2, not %3").arg(tenThousandths / 10000.0).arg(below).arg(expected)));
    }
}

void TScaledValueTest::memberFactor()
{
    TScaledValue scale;
    QCOMPARE(scale.factor(), 1.0f);
    QCOMPARE(scale.scaled(45), 45);
    scale.setFactor(1.25f);
    QCOMPARE(scale.factor(), 1.25f);
    QCOMPARE(scale.scaled(45), 57); // 56.25
    QCOMPARE(scale.scaled(-1), -1);
}

QTEST_APPLESS_MAIN(TScaledValueTest)
#include "tst_scaled_value.moc"
