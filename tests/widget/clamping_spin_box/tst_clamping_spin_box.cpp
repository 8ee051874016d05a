#include "widget/controls/clamping_spin_box.h"

#include <QtTest/QtTest>

// A number typed into the box and ended with Enter: within the range it is taken, beyond
// an end it becomes that end, and the value changes once, when the typing ends.
class TstClampingSpinBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void typedNumber_data();
    void typedNumber();
    void notANumberKeepsTheValue();
};

void TstClampingSpinBox::typedNumber_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("value");
    QTest::newRow("within") << 1 << 100 << QString() << QStringLiteral("95") << 95;
    QTest::newRow("above the maximum") << 1 << 80 << QString() << QStringLiteral("95") << 80;
    QTest::newRow("below the minimum") << 30 << 100 << QString() << QStringLiteral("20") << 30;
    QTest::newRow("one digit below the minimum") << 30 << 100 << QString() << QStringLiteral("2") << 30;
    QTest::newRow("at the maximum") << 1 << 80 << QString() << QStringLiteral("80") << 80;
    QTest::newRow("with a suffix") << 1 << 80 << QStringLiteral("%") << QStringLiteral("95") << 80;
}

void TstClampingSpinBox::typedNumber()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(QString, suffix);
    QFETCH(QString, typed);
    QFETCH(int, value);
    TClampingSpinBox box;
    box.setRange(minimum, maximum);
    box.setSuffix(suffix);
    box.setValue(minimum == 30 ? 80 : 50);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QSignalSpy changed(&box, &QSpinBox::valueChanged);
    box.selectAll();
    QTest::keyClicks(&box, typed);
    // Nothing changes while the number is typed.
    QCOMPARE(changed.size(), 0);
    QTest::keyClick(&box, Qt::Key_Return);
    QCOMPARE(box.value(), value);
    QCOMPARE(box.text(), QString::number(value) + suffix);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.constFirst().constFirst().toInt(), value);
}

void TstClampingSpinBox::notANumberKeepsTheValue()
{
    TClampingSpinBox box;
    box.setRange(1, 100);
    box.setValue(42);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.selectAll();
    // Letters are refused key by key, and a number longer than the range's is too.
    QTest::keyClicks(&box, QStringLiteral("x12345"));
    QCOMPARE(box.text(), QStringLiteral("123"));
    box.selectAll();
    QTest::keyClick(&box, Qt::Key_Delete);
    QTest::keyClick(&box, Qt::Key_Return);
    QCOMPARE(box.value(), 42);
}

QTEST_MAIN(TstClampingSpinBox)
#include "tst_clamping_spin_box.moc"
