/*
 * Checks the parsers that turn attribute text into an int, a yes/no flag or a colour. The table
 * tests run once per row of their _data function, and the others state their cases inline. Number
 * and colour reads share one contract: the result arrives through a reference argument, the return
 * value tells success, and a failed read leaves that argument as it was. Each such test therefore
 * fills the variable with a marker value before the call and looks for the marker after a failure.
 */
#include "notation/io/notation_attribute_helpers.h"

#include <QtTest/QtTest>

class tst_NotationAttributeHelpers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void intParse_data();
    void intParse();
    void yesNo();
    void colours_data();
    void colours();
    void coloursInTurn();
};

void tst_NotationAttributeHelpers::intParse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("min");
    // A range applies when min and max differ. Rows with 0 and 0 accept the whole int range.
    QTest::addColumn<int>("max");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");

    QTest::newRow("plain") << "42" << 0 << 0 << true << 42;
    QTest::newRow("signs and spaces") << " +42 " << 0 << 0 << true << 42;
    QTest::newRow("leading zeros are decimal") << "-010" << 0 << 0 << true << -10;
    QTest::newRow("half rounds up") << "2.5" << 0 << 0 << true << 3;
    QTest::newRow("negative half rounds away") << "-2.5" << 0 << 0 << true << -3;
    QTest::newRow("below half") << "2.49" << 0 << 0 << true << 2;
    QTest::newRow("exponent") << "1e2" << 0 << 0 << true << 100;
    QTest::newRow("largest int") << "2147483647" << 0 << 0 << true << 2147483647;
    // The number needs a 64-bit literal, and the cast back is required because a value streamed
    // into a table row must have exactly the column's type.
    QTest::newRow("smallest int") << "-2147483648" << 0 << 0 << true << int(-2147483648LL);
    QTest::newRow("beyond int") << "2147483648" << 0 << 0 << false << -7;
    QTest::newRow("far beyond int") << "1e20" << 0 << 0 << false << -7;
    QTest::newRow("below int") << "-3000000000" << 0 << 0 << false << -7;
    QTest::newRow("infinity") << "inf" << 0 << 0 << false << -7;
    QTest::newRow("not a number") << "nan" << 0 << 0 << false << -7;
    QTest::newRow("text") << "twelve" << 0 << 0 << false << -7;
    QTest::newRow("empty") << "" << 0 << 0 << false << -7;
    QTest::newRow("decimal comma") << "2,5" << 0 << 0 << false << -7;
    QTest::newRow("in range") << "10" << 0 << 10 << true << 10;
    QTest::newRow("above range") << "11" << 0 << 10 << false << -7;
    // Rounding comes before the range check: 10.4 becomes 10 and fits 0 to 10, while 10.5 in the
    // next row becomes 11 and is refused.
    QTest::newRow("rounded into range") << "10.4" << 0 << 10 << true << 10;
    QTest::newRow("rounded out of range") << "10.5" << 0 << 10 << false << -7;
    QTest::newRow("equal bounds mean no range") << "-99" << 5 << 5 << true << -99;
}

void tst_NotationAttributeHelpers::intParse()
{
    QFETCH(QString, text);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(bool, ok);
    QFETCH(int, value);

    // No row that succeeds expects -7, so finding it afterwards shows that a failed parse wrote
    // nothing.
    int parsed = -7;
    QCOMPARE(attributeIntParse(text, parsed, min, max), ok);
    QCOMPARE(parsed, value);
}

void tst_NotationAttributeHelpers::yesNo()
{
    QVERIFY(attributeYesNo(QStringLiteral("yes")));
    // The match is exact and case-sensitive: "yes" alone gives true here, and other spellings,
    // other words and a null string give false.
    QVERIFY(!attributeYesNo(QStringLiteral("Yes")));
    QVERIFY(!attributeYesNo(QStringLiteral("no")));
    QVERIFY(!attributeYesNo(QStringLiteral("true")));
    QVERIFY(!attributeYesNo(QString()));
}

void tst_NotationAttributeHelpers::colours_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QColor>("colour");

    QTest::newRow("written form") << "#ff8000" << true << QColor(255, 128, 0);
    QTest::newRow("short hex") << "#f00" << true << QColor(Qt::red);
    QTest::newRow("svg name") << "navy" << true << QColor(0, 0, 128);
    QTest::newRow("unknown name") << "reddish" << false << QColor(Qt::cyan);
    QTest::newRow("empty") << "" << false << QColor(Qt::cyan);
}

void tst_NotationAttributeHelpers::colours()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QColor, colour);

    QColor parsed(Qt::cyan);
    QCOMPARE(attributeColorParse(text, parsed), ok);
    QCOMPARE(parsed, colour);
    // name() gives the #rrggbb form, so an accepted colour must survive being written and read
    // again, whichever form it was read from.
    if (ok)
        QCOMPARE(QColor(parsed.name()), parsed);
}

// Reads one after another: a name read again and a name after another each give their own
// colour; a failed read, even of the last name's prefix or of nothing, leaves the colour alone.
void tst_NotationAttributeHelpers::coloursInTurn()
{
    const QColor orange(255, 128, 0);
    const QColor navy(0, 0, 128);
    const QList<std::pair<QString, QColor>> reads = {
        {QStringLiteral("#ff8000"), orange}, {QStringLiteral("#ff8000"), orange}, {QStringLiteral("navy"), navy},
        {QStringLiteral("#FF8000"), orange}, {QStringLiteral("#000000"), QColor(Qt::black)}, {QStringLiteral("navy"), navy},
    };
    for (const auto &[name, colour] : reads) {
        // A fresh cyan on each pass keeps a read that wrote nothing from passing with the colour
        // of the pass before.
        QColor parsed(Qt::cyan);
        QVERIFY2(attributeColorParse(name, parsed), qPrintable(name));
        QCOMPARE(parsed, colour);
    }
    // The last good read was "navy", so these try a shorter name, an empty one and a longer one
    // right after it.
    for (const QString &bad : {QStringLiteral("nav"), QStringLiteral(""), QStringLiteral("navyy")}) {
        QColor kept(Qt::cyan);
        QVERIFY2(!attributeColorParse(bad, kept), qPrintable(bad));
        QCOMPARE(kept, QColor(Qt::cyan));
    }
}

// Runs without an application object, which these value-only checks do not need. The moc file is
// included below because the Q_OBJECT class is declared in this source file.
QTEST_APPLESS_MAIN(tst_NotationAttributeHelpers)
#include "tst_notation_attribute_helpers.moc"
