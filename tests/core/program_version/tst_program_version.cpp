#include "core/program_version.h"

#include <QtTest/QtTest>

class TProgramVersionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void numbers_data();
    void numbers();
    void programVersion();
};

void TProgramVersionTest::numbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("numbers");

    QTest::newRow("four parts") << QStringLiteral("7.6.0.12") << QList<int>{7, 6, 0, 12};
    QTest::newRow("spaces trimmed") << QStringLiteral(" 8 . 1 .2. 3 ") << QList<int>{8, 1, 2, 3};
    // Decimal, so a leading zero does not make an octal number.
    QTest::newRow("leading zeros") << QStringLiteral("07.010.0.09") << QList<int>{7, 10, 0, 9};
    QTest::newRow("missing parts") << QStringLiteral("9.2") << QList<int>{9, 2, 0, 0};
    QTest::newRow("not a number") << QStringLiteral("x.5.beta.1") << QList<int>{0, 5, 0, 1};
    QTest::newRow("empty") << QString() << QList<int>{0, 0, 0, 0};
}

void TProgramVersionTest::numbers()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, numbers);

    const TProgramVersion version(text);
    QCOMPARE(version.numbers(), numbers);
    QCOMPARE(version.productVersion(), text);
}

void TProgramVersionTest::programVersion()
{
    // The program's own record carries the version the build was made with.
    QCOMPARE(TProgramVersion::instance()->productVersion(), QStringLiteral(KD_TEST_PROJECT_VERSION));
    QCOMPARE(TProgramVersion::instance()->numbers().size(), 4);
    QCOMPARE(TProgramVersion::instance()->numbers().value(0),
             QString::fromLatin1(KD_TEST_PROJECT_VERSION).section(QLatin1Char('.'), 0, 0).toInt());
}

QTEST_MAIN(TProgramVersionTest)
#include "tst_program_version.moc"
