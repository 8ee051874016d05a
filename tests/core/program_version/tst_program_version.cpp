/*
 * Checks how a version text becomes four numbers, a version text with points and a user agent, and
 * how the shared program record is made, destroyed and made again. The parsing cases are table
 * rows, each run through an object of its own, while the shared record is compared with
 * KD_TEST_PROJECT_VERSION. The slots run in one process in the order they are declared, so the
 * shared record and the application name outlive the slot that touched them.
 */
#include "core/program_version.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSysInfo>
#include <QtTest/QtTest>

class TProgramVersionTest : public QObject
{
    Q_OBJECT

private slots:
    void numbers_data();
    void numbers();
    void programVersion();
    void rebuiltAfterDestroy();
    void userAgent();
};

void TProgramVersionTest::numbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("versionText");
    QTest::addColumn<QList<int>>("numbers");

    QTest::newRow("four parts") << QStringLiteral("7.6.0.12") << QStringLiteral("7.6.0.12") << QList<int>{7, 6, 0, 12};
    // A version block may separate the numbers by a comma and a blank.
    QTest::newRow("commas and blanks") << QStringLiteral("7, 6, 0, 0") << QStringLiteral("7.6.0.0")
                                       << QList<int>{7, 6, 0, 0};
    // Blanks are dropped for the numbers only; the version text keeps them.
    QTest::newRow("spaces trimmed") << QStringLiteral(" 8 . 1 .2. 3 ") << QStringLiteral(" 8 . 1 .2. 3 ")
                                    << QList<int>{8, 1, 2, 3};
    QTest::newRow("blanks around 12") << QStringLiteral("7. 12 .0.0") << QStringLiteral("7. 12 .0.0")
                                      << QList<int>{7, 12, 0, 0};
    // Decimal, so a leading zero does not make an octal number.
    QTest::newRow("leading zeros") << QStringLiteral("07.010.0.09") << QStringLiteral("07.010.0.09")
                                   << QList<int>{7, 10, 0, 9};
    QTest::newRow("missing parts") << QStringLiteral("7.6") << QStringLiteral("7.6") << QList<int>{7, 6, 0, 0};
    QTest::newRow("fifth part ignored") << QStringLiteral("7.6.0.0.9") << QStringLiteral("7.6.0.0.9")
                                        << QList<int>{7, 6, 0, 0};
    // A part that is no number counts as 0 and holds its place, so 5 stays second and 1 stays
    // fourth.
    QTest::newRow("not a number") << QStringLiteral("x.5.beta.1") << QStringLiteral("x.5.beta.1")
                                  << QList<int>{0, 5, 0, 1};
    QTest::newRow("empty parts kept in place") << QStringLiteral("7..3") << QStringLiteral("7..3")
                                               << QList<int>{7, 0, 3, 0};
    QTest::newRow("empty") << QString() << QString() << QList<int>{0, 0, 0, 0};
}

void TProgramVersionTest::numbers()
{
    QFETCH(QString, text);
    QFETCH(QString, versionText);
    QFETCH(QList<int>, numbers);

    const TProgramVersion version(text, QStringLiteral("(c) Someone"));
    QCOMPARE(version.numbers(), numbers);
    QCOMPARE(version.versionText(), versionText);
    QCOMPARE(version.copyright(), QStringLiteral("(c) Someone"));
}

void TProgramVersionTest::programVersion()
{
    // The program's own record carries the version the build was made with.
    const QString projectVersion = QStringLiteral(KD_TEST_PROJECT_VERSION);
    QCOMPARE(TProgramVersion::instance()->versionText(), projectVersion);
    QList<int> expected;
    for (const QString &part : projectVersion.split(QLatin1Char('.')))
        expected.append(part.toInt());
    // A version of two parts such as 7.6 is padded to 7, 6, 0, 0, and mid(0, 4) below cuts a fifth
    // part, so the check holds for a project version of whatever length.
    while (expected.size() < 4)
        expected.append(0);
    QCOMPARE(TProgramVersion::instance()->numbers(), expected.mid(0, 4));
    QVERIFY(TProgramVersion::instance()->copyright().contains(QStringLiteral("Koldar Software")));
    QCOMPARE(TProgramVersion::instance(), TProgramVersion::instance());
}

void TProgramVersionTest::rebuiltAfterDestroy()
{
    // Makes sure there is a record to destroy, also when this slot is run alone.
    TProgramVersion::instance();
    TProgramVersion::destroyInstance();
    TProgramVersion *rebuilt = TProgramVersion::instance();
    // The new address is not compared with the old one, since the allocator may hand out the same
    // memory again.
    QVERIFY(rebuilt);
    QCOMPARE(rebuilt->versionText(), QStringLiteral(KD_TEST_PROJECT_VERSION));
}

void TProgramVersionTest::userAgent()
{
    // Has to come before the object is built and asked, because the name found then is the one it
    // keeps.
    QCoreApplication::setApplicationName(QStringLiteral("Zentoria"));
    TProgramVersion version(QStringLiteral("7, 6, 0, 0"));
    const QString expected = QStringLiteral("ZentoriaCloud/7.6.0.0 (") + QSysInfo::prettyProductName() + QLatin1Char(')');
    QCOMPARE(version.userAgent(), expected);

    // Kept for the run, whatever the name becomes later.
    QCoreApplication::setApplicationName(QStringLiteral("Yarvela"));
    QCOMPARE(version.userAgent(), expected);

    // Without a version the slash is followed directly by the blank.
    TProgramVersion unknown{QString()};
    // A new object takes the new name, so the text is kept per object and not for the whole
    // program.
    QVERIFY(unknown.userAgent().startsWith(QStringLiteral("YarvelaCloud/ (")));
}

QTEST_MAIN(TProgramVersionTest)
#include "tst_program_version.moc"
