/*
 * Feeds argument lists and launch URLs to the command line class and checks the values it keeps.
 * parse() handles the options and also looks for a launch URL among the plain arguments, while
 * checkLaunchUrl() is tested directly on single URLs. An accepted URL is split into a token and an
 * https address without it. Each test starts with a new object, so the fields begin at their
 * defaults.
 */
#include "application/startup/program_command_line.h"

#include <QtCore/QUrl>
#include <QtTest/QtTest>

namespace {

// Written with a capital as a display name, while the URL schemes below are in lower case, so the
// comparison must not depend on case.
const QString zentoria = QStringLiteral("Zentoria");

} // namespace

class TstProgramCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void options_data();
    void options();
    void wrongOptions_data();
    void wrongOptions();
    void launchUrl_data();
    void launchUrl();
    void firstLaunchUrlWins();
};

void TstProgramCommandLine::options_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<bool>("highContrast");
    QTest::addColumn<bool>("warns");

    // 0 stands for no simulated DPI, both when the option is missing and when its value is
    // refused.
    QTest::newRow("none") << QStringList() << 0 << false << false;
    QTest::newRow("-d 144") << QStringList{QStringLiteral("-d"), QStringLiteral("144")} << 144 << false << false;
    QTest::newRow("--dpi=192") << QStringList{QStringLiteral("--dpi=192")} << 192 << false << false;
    // One dash and two letters is the high-contrast option, not -h and -c.
    QTest::newRow("-hc") << QStringList{QStringLiteral("-hc")} << 0 << true << false;
    QTest::newRow("--high-contrast and -d") << QStringList{QStringLiteral("--high-contrast"), QStringLiteral("-d"),
                                                           QStringLiteral("120")}
                                            << 120 << true << false;
    // A DPI that is not a positive number is ignored, with a warning.
    QTest::newRow("-d abc") << QStringList{QStringLiteral("-d"), QStringLiteral("abc")} << 0 << false << true;
    QTest::newRow("-d 0") << QStringList{QStringLiteral("-d"), QStringLiteral("0")} << 0 << false << true;
    // -96 reads as a number but is not positive, so it is dropped like "abc"; parsing as a whole
    // still succeeds.
    QTest::newRow("-d=-96") << QStringList{QStringLiteral("-d=-96")} << 0 << false << true;
}

void TstProgramCommandLine::options()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, dpi);
    QFETCH(bool, highContrast);
    QFETCH(bool, warns);

    // Has to be set up before parse() is called. Qt Test fails the row if the announced warning
    // does not come.
    if (warns)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Ignoring the simulated DPI")));
    TProgramCommandLine commandLine;
    QString error;
    // The first entry is the program's name, as in the application's own argument list, and is not
    // read as an option.
    QVERIFY2(commandLine.parse(QStringList{QStringLiteral("zentoria")} + arguments, zentoria, &error), qPrintable(error));
    QCOMPARE(commandLine.simulatedDpi, dpi);
    QCOMPARE(commandLine.simulatedHighContrast, highContrast);
    QVERIFY(!commandLine.launchedWithToken);
}

void TstProgramCommandLine::wrongOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");

    QTest::newRow("unknown") << QStringList{QStringLiteral("--fullscreen")} << QStringLiteral("fullscreen");
    // "-ch" is looked up as one name, so it is unknown even though "-hc" exists, and the error
    // names both letters together.
    QTest::newRow("-h and -c are not compacted") << QStringList{QStringLiteral("-ch")} << QStringLiteral("ch");
    QTest::newRow("dpi without value") << QStringList{QStringLiteral("-d")} << QStringLiteral("'-d'");
}

void TstProgramCommandLine::wrongOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);

    TProgramCommandLine commandLine;
    QString errorText;
    QVERIFY(!commandLine.parse(QStringList{QStringLiteral("zentoria")} + arguments, zentoria, &errorText));
    // Only the part of the message that names the option is compared, so the wording around it may
    // change.
    QVERIFY2(errorText.contains(error), qPrintable(errorText));
}

void TstProgramCommandLine::launchUrl_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("appName");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("host");

    // The token moves into its own field, the scheme becomes https, and the address keeps its host
    // and path but loses the query.
    QTest::newRow("product scheme with token")
        << QStringLiteral("zentoria://cloud.example.org/launch?token=abc123") << zentoria << true
        << QStringLiteral("abc123") << QStringLiteral("https://cloud.example.org/launch");
    // The scheme only has to begin with the product's name.
    QTest::newRow("longer scheme, other items dropped")
        << QStringLiteral("zentoriacloud://cloud.example.org:8443/a/b?x=1&token=t%2Bk%3D&y=2") << zentoria << true
        << QStringLiteral("t+k=") << QStringLiteral("https://cloud.example.org:8443/a/b");
    // The two-word name becomes one lower-case word before it is compared with the scheme.
    QTest::newRow("blanks of the name left out") << QStringLiteral("zentoriaadmin://h/?token=z")
                                                 << QStringLiteral("Zentoria Admin") << true << QStringLiteral("z")
                                                 << QStringLiteral("https://h/");
    // The scheme fits, but an item called "code" is no token, so the URL is refused and both
    // fields stay empty.
    QTest::newRow("no token") << QStringLiteral("zentoria://cloud.example.org/launch?code=abc") << zentoria << false
                              << QString() << QString();
    QTest::newRow("other product") << QStringLiteral("yarvela://cloud.example.org/?token=abc") << zentoria << false
                                   << QString() << QString();
    // The URL has a token, but its scheme does not begin with the product's name.
    QTest::newRow("https is no launch URL") << QStringLiteral("https://cloud.example.org/?token=abc") << zentoria
                                            << false << QString() << QString();
    QTest::newRow("plain word") << QStringLiteral("lesson") << zentoria << false << QString() << QString();
}

void TstProgramCommandLine::launchUrl()
{
    QFETCH(QString, url);
    QFETCH(QString, appName);
    QFETCH(bool, accepted);
    QFETCH(QString, token);
    QFETCH(QString, host);

    TProgramCommandLine commandLine;
    // For the row with the longer scheme, "t%2Bk%3D" must be decoded to "t+k=", the port 8443 and
    // the path kept, and the items x and y dropped.
    QCOMPARE(commandLine.checkLaunchUrl(QUrl(url, QUrl::TolerantMode), appName), accepted);
    QCOMPARE(commandLine.launchedWithToken, accepted);
    QCOMPARE(commandLine.launchToken, token);
    QCOMPARE(commandLine.launchHost, host);
}

void TstProgramCommandLine::firstLaunchUrlWins()
{
    TProgramCommandLine commandLine;
    // "lesson" is not a launch URL and is passed over without making parse() fail. The next
    // argument is accepted, and the second URL must not replace its token or host.
    QVERIFY(commandLine.parse({QStringLiteral("zentoria"), QStringLiteral("lesson"),
                               QStringLiteral("zentoria://first.example.org/?token=one"),
                               QStringLiteral("zentoria://second.example.org/?token=two")},
                              zentoria));
    QVERIFY(commandLine.launchedWithToken);
    QCOMPARE(commandLine.launchToken, QStringLiteral("one"));
    QCOMPARE(commandLine.launchHost, QStringLiteral("https://first.example.org/"));
}

QTEST_GUILESS_MAIN(TstProgramCommandLine)
#include "tst_program_command_line.moc"
