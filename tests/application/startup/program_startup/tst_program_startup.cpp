/*
 * Drives the program's start-up steps one at a time, without a desktop, through a runner that
 * records step names and errors instead of showing them. The tests cover the fonts, launch links,
 * the wording of cloud refusals and the two batches that read content from the database. A
 * reader's failure is provoked with a database that has no content tables, and success is checked
 * on the packaged one. Settings, search paths and registered fonts belong to the whole process, so
 * tests that change them put back what later ones depend on.
 */
#include "packaged_test_database.h"
#include "test_database.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "application/startup/program_startup.h"
#include "core/task_result.h"
#include "database/database/database.h"
#include "database/http_ibase/cloud_transport_settings.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QFileOpenEvent>
#include <QtGui/QFontDatabase>
#include <QtGui/QFontMetrics>
#include <QtTest/QtTest>

namespace {

// The runner with the desktop steps, whose messages and step errors are kept instead of
// shown, and whose database step opens the given connection.
class TRecordingStartup : public TProgramStartup
{
public:
    // Keeps the step names in the order in which the steps began, so a test can tell from the last
    // entry how far a batch came.
    void showMessage(const QString &text) override { messages.append(text); }
    // Puts the running step's name in front, giving texts such as "Loading Fonts: Unable to load
    // font ...", so an error can be matched with its entry in messages.
    void stepError(const TTaskResult &result) override
    {
        errors.append(currentStep + QStringLiteral(": ") + result.message());
    }
    // Main and local database become the same connection. A test that sets none gets false here,
    // since a default QSqlDatabase is not open.
    bool openDatabases(QSqlDatabase &mainDatabase, QSqlDatabase &localDatabase) override
    {
        mainDatabase = localDatabase = database;
        return database.isOpen();
    }
    // Does nothing, so that the arguments QtTest was started with are not read as the program's
    // own.
    void parseCommandLine() override {}
    // Chooses between the two levels of the runner: the base version lets a batch get past this
    // step on a database without tables, while the program's version fails there.
    bool loadAdminManager(const QSqlDatabase &database, TTaskResult &result) override
    {
        return skipAdminManager ? TProgramStartupBase::loadAdminManager(database, result)
                                : TProgramStartup::loadAdminManager(database, result);
    }

    // Set by firstBatchReportsOrStops() to reach the readers that come after the administration
    // forms.
    bool skipAdminManager = false;
    QSqlDatabase database;
    QStringList messages;
    QStringList errors;
};

// The files that missingFontEndsStartUp() copies, less one. A font added to the program has to be
// added here too, or start-up may stop at that font instead of the one a row leaves out.
const char *const programFonts[] = {
    "Roboto-Regular.ttf", "Roboto-Bold.ttf",        "Roboto-BoldItalic.ttf",  "Roboto-Italic.ttf",
    "Cabin-Regular.ttf",  "Cabin-Bold.ttf",         "Cabin-BoldItalic.ttf",   "Cabin-Italic.ttf",
    "Cabin-Medium.ttf",   "Cabin-MediumItalic.ttf", "Cabin-SemiBold.ttf",     "Cabin-SemiBoldItalic.ttf",
    "ZenAnalysis.otf",    "ZenFrets.otf",           "ZenGlyphs.otf",
};

} // namespace

// QtTest runs the slots in the order declared. The check that supplied rows count as no custom
// content comes before the one that renumbers a term through the same mPackaged.
class TstProgramStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void timingLine_data();
    void timingLine();
    void fontsRegisterTheProgramFamilies();
    void missingFontEndsStartUp_data();
    void missingFontEndsStartUp();
    void launchHostMustBeAConfiguredEndpoint_data();
    void launchHostMustBeAConfiguredEndpoint();
    void fileOpenEventTakesALaunchUrl();
    void cloudRefusalMessages_data();
    void cloudRefusalMessages();
    void refusedLaunchLinkIsNamed_data();
    void refusedLaunchLinkIsNamed();
    void emptyDetailFallsBackToTheErrorType();
    void firstBatchReportsOrStops();
    void customContentOfSuppliedRowsOnly();
    void customContentOfSchoolRows();
    void secondBatchWithoutCloudReadsTheMainDatabase();

private:
    // Holds the user data, the system settings and the copied fonts of this run, and is removed
    // with the test object.
    QTemporaryDir mFolder;
    TPackagedTestDatabase mPackaged;
};

// Points the process at its own folder before the settings are first used, so that what is
// installed or stored on the machine does not change the results.
void TstProgramStartup::initTestCase()
{
    QVERIFY(mFolder.isValid());
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("XDG_DATA_HOME", QFile::encodeName(mFolder.filePath(QStringLiteral("user"))));
    // Has to come before initApplication(): QSettings takes its path when an object is made, and
    // objects that already exist keep their old one.
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, mFolder.filePath(QStringLiteral("system")));
    // The name given here is the one the expected refusal texts contain, as in "You are not
    // authorised for Zentoria."
    TProgramSettings::instance()->initApplication(2, QStringLiteral("Zentoria"));
}

void TstProgramStartup::timingLine_data()
{
    QTest::addColumn<qint64>("milliseconds");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("line");

    // The time is padded to five places and the count to four: 87 gets three blanks in front and
    // 42 gets two, besides the blank after each colon.
    QTest::newRow("with a count") << qint64(87) << 42 << QStringLiteral("Time:    87ms Qty:   42 - Loading Countries");
    // A count of -1 stands for no count and drops the whole "Qty:" part, not just its number.
    QTest::newRow("without a count") << qint64(87) << -1 << QStringLiteral("Time:    87ms - Loading Countries");
    // The widths are minimums: six digits of time and five of count are printed in full and push
    // the rest of the line to the right.
    QTest::newRow("wider than the fields") << qint64(123456) << 12345
                                           << QStringLiteral("Time: 123456ms Qty: 12345 - Loading Countries");
}

void TstProgramStartup::timingLine()
{
    QFETCH(qint64, milliseconds);
    QFETCH(int, count);
    QFETCH(QString, line);
    QCOMPARE(TProgramStartupBase::timingLine(QStringLiteral("Loading Countries"), milliseconds, count), line);
}

// Loads the fonts from the program's resources and then asks Qt what it really registered, as a
// successful result alone does not show the family names or the glyphs.
void TstProgramStartup::fontsRegisterTheProgramFamilies()
{
    TRecordingStartup startup;
    TTaskResult result;
    QVERIFY2(startup.loadFonts(result), qPrintable(result.message()));

    const QStringList families = QFontDatabase::families();
    for (const char *family : {"Roboto", "Cabin", "ZenAnalysis", "ZenFrets", "ZenGlyphs"})
        QVERIFY2(families.contains(QLatin1String(family)), family);
    // Loading the fonts also sets the application's default font, which is Roboto at 9 points.
    QCOMPARE(QGuiApplication::font().family(), QStringLiteral("Roboto"));
    QCOMPARE(QGuiApplication::font().pointSizeF(), 9.0);

    // Each music font holds its text glyphs and its music: the sharp at its SMuFL and at
    // its Unicode code point, and glyphs of its own kind.
    const QList<QPair<QString, char16_t>> glyphs = {
        {QStringLiteral("ZenGlyphs"), u'\uE050'},   // treble clef
        {QStringLiteral("ZenAnalysis"), u'\uEA56'}, // figured bass 6
        {QStringLiteral("ZenFrets"), u'\uE850'},    // fretboard
    };
    for (const auto &[family, glyph] : glyphs) {
        QFont font(family);
        // Qt silently substitutes another font for a family it does not know. QFontInfo gives the
        // family really used, so the glyph checks below cannot pass on a substitute.
        QVERIFY2(QFontInfo(font).family() == family, qPrintable(family));
        const QFontMetrics metrics(font);
        QVERIFY2(metrics.inFont(QChar(glyph)), qPrintable(family));
        QVERIFY2(metrics.inFont(QChar(0xE262)) && metrics.inFont(QChar(0x266F)), qPrintable(family));
        QVERIFY2(metrics.inFont(QLatin1Char('A')), qPrintable(family));
    }
}

void TstProgramStartup::missingFontEndsStartUp_data()
{
    QTest::addColumn<QString>("missing");

    QTest::newRow("a text font") << QStringLiteral("Cabin-Medium.ttf");
    QTest::newRow("a music font") << QStringLiteral("ZenGlyphs.otf");
}

// Runs the real start-up steps against a folder that lacks one font, and expects them to end at
// the first step with an error that names the file.
void TstProgramStartup::missingFontEndsStartUp()
{
    QFETCH(QString, missing);

    // In the test's folder, kept for the run: the fonts registered before the missing one
    // stay readable for the functions after this one.
    const QDir fonts(mFolder.filePath(QStringLiteral("fonts ") + QLatin1String(QTest::currentDataTag())));
    QVERIFY(fonts.mkpath(QStringLiteral(".")));
    for (const char *file : programFonts) {
        const QString name = QLatin1String(file);
        if (name != missing)
            QVERIFY2(QFile::copy(QStringLiteral(":/fonts/") + name, fonts.filePath(name)), file);
    }
    // The "fonts:" prefix is resolved through search paths shared by the whole process, so the
    // present ones are kept to be put back.
    const QStringList searchPaths = QDir::searchPaths(QStringLiteral("fonts"));
    QDir::setSearchPaths(QStringLiteral("fonts"), {fonts.path()});
    // The font is named as its search path gives it.
    const QString missingPath = QFileInfo(QStringLiteral("fonts:") + missing).absoluteFilePath();

    TRecordingStartup startup;
    // The outcome is stored and checked after the paths are restored: a failing QVERIFY returns at
    // once and would leave the later functions with the incomplete folder.
    const bool ok = startup.runStartupSteps(nullptr);
    QDir::setSearchPaths(QStringLiteral("fonts"), searchPaths);

    QVERIFY(!ok);
    // One error in all, made of the step's name and the reader's message with the absolute path;
    // loading does not go on to report further fonts.
    QCOMPARE(startup.errors, QStringList{QStringLiteral("Loading Fonts: Unable to load font ") + missingPath});
    // Nothing after the fonts ran.
    QCOMPARE(startup.messages, QStringList{QStringLiteral("Loading Fonts")});
}

void TstProgramStartup::launchHostMustBeAConfiguredEndpoint_data()
{
    QTest::addColumn<QString>("launchUrl");
    QTest::addColumn<QString>("startCloudHost");
    QTest::addColumn<QString>("runTimeCloudHost");
    QTest::addColumn<bool>("allowed");

    // The one service endpoint in the test is cloud.example.org at port 8443. The link has the
    // same host and port, and its different path does not matter.
    QTest::newRow("a service endpoint") << QStringLiteral("zentoria://cloud.example.org:8443/launch?token=t1")
                                        << QString() << QString() << true;
    QTest::newRow("host in another case") << QStringLiteral("zentoria://CLOUD.example.org:8443/launch?token=t1")
                                          << QString() << QString() << true;
    // Port 9443 against the configured 8443: the host name alone is not enough.
    QTest::newRow("another port") << QStringLiteral("zentoria://cloud.example.org:9443/launch?token=t1") << QString()
                                  << QString() << false;
    QTest::newRow("another host") << QStringLiteral("zentoria://attacker.example.net:8443/launch?token=t1")
                                  << QString() << QString() << false;
    // Host and port match the endpoint, yet the link is refused for the user name in front of the
    // host.
    QTest::newRow("user information") << QStringLiteral("zentoria://me@cloud.example.org:8443/launch?token=t1")
                                      << QString() << QString() << false;
    // The address is not among the service endpoints; the host read at start is what admits it.
    // The last row puts the same address in the run-time setting instead and is refused.
    QTest::newRow("the cloud host read at start")
        << QStringLiteral("zentoria://127.0.0.1:4433/launch?token=t1") << QStringLiteral("https://127.0.0.1:4433/httpibase/")
        << QString() << true;
    // The run-time host follows redirects and is cleared by a failed sign-in: never trusted.
    QTest::newRow("only the run-time cloud host")
        << QStringLiteral("zentoria://127.0.0.1:4433/launch?token=t1") << QString()
        << QStringLiteral("https://127.0.0.1:4433/httpibase/") << false;
}

// Sets the three places a cloud host can come from (transport settings, start value and run-time
// setting) and asks which of them let a link's host through.
void TstProgramStartup::launchHostMustBeAConfiguredEndpoint()
{
    QFETCH(QString, launchUrl);
    QFETCH(QString, startCloudHost);
    QFETCH(QString, runTimeCloudHost);
    QFETCH(bool, allowed);

    // Works on a copy of the transport settings and puts the original back at the end, since
    // current() is shared by the process.
    const TCloudTransportSettings previous = TCloudTransportSettings::current();
    TCloudTransportSettings transport = previous;
    transport.cloud.serviceEndpoints = {QStringLiteral("https://cloud.example.org:8443/httpibase/")};
    TCloudTransportSettings::setCurrent(transport);
    TProgramSettings::instance()->mCloudHost = runTimeCloudHost;

    TRecordingStartup startup;
    startup.startCloudHost = startCloudHost;
    // Reading the link and judging its host are two steps: checkLaunchUrl() succeeds and keeps the
    // token for the refused hosts too, so a caller needs isLaunchHostAllowed() before using it.
    QVERIFY(startup.checkLaunchUrl(QUrl(launchUrl)));
    QCOMPARE(startup.launchToken, QStringLiteral("t1"));
    QCOMPARE(startup.isLaunchHostAllowed(), allowed);

    TCloudTransportSettings::setCurrent(previous);
    TProgramSettings::instance()->mCloudHost.clear();
}

// Sends file-open events straight to the runner's event filter. A return of true means that the
// event was taken and goes no further.
void TstProgramStartup::fileOpenEventTakesALaunchUrl()
{
    TRecordingStartup startup;
    // An ordinary file must pass through untouched, leaving launchedWithToken unset for the launch
    // event that follows.
    QFileOpenEvent other(QUrl(QStringLiteral("file:///tmp/lesson.pdf")));
    QVERIFY(!startup.eventFilter(qApp, &other));
    QVERIFY(!startup.launchedWithToken);

    QFileOpenEvent launch(QUrl(QStringLiteral("zentoria://cloud.example.org/launch?token=abc%20d")));
    QVERIFY(startup.eventFilter(qApp, &launch));
    QVERIFY(startup.launchedWithToken);
    // The token is percent-decoded: "abc%20d" in the link becomes "abc d".
    QCOMPARE(startup.launchToken, QStringLiteral("abc d"));
    // The address kept for the service has https in place of the link's own scheme, keeps host and
    // path, and drops the query with the token.
    QCOMPARE(startup.launchHost, QStringLiteral("https://cloud.example.org/launch"));
}

// Each row pairs an error type and the service's text with the box expected for it. Connection and
// proxy errors use the shared box with the proxy button, refusals of the school or user use
// neither, and the general case has the shared box without the button.
void TstProgramStartup::cloudRefusalMessages_data()
{
    QTest::addColumn<int>("errorType");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<bool>("useAuth");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("sharedBox");
    QTest::addColumn<bool>("proxyButton");

    const QString unavailable = QStringLiteral("Cloud service not available");
    const QString network = QStringLiteral(
        "Zentoria couldn't connect to your Cloud service, please check the following items and try again later:\n\n"
        "- internet connection is working correctly in your browser,\n"
        "- firewall or parental controls are allowing Zentoria access to the internet,\n"
        "- proxy server configuration (generally only on school networks).");
    using namespace TErrorTypeNS;
    QTest::newRow("network") << int(etNetworkError) << QStringLiteral("timeout") << false << unavailable << network
                             << true << true;
    QTest::newRow("network killed") << int(etNetworkKilled) << QStringLiteral("reset") << false << unavailable
                                    << network << true << true;
    // This row and the next have the same error and differ in useAuth: without proxy credentials
    // in use the text asks for them, with them it says they are not correct.
    QTest::newRow("proxy authentication")
        << int(etNetworkProxyAuthRequired) << QStringLiteral("407") << false << unavailable
        << QStringLiteral("The proxy server requires authentication.") << true << true;
    QTest::newRow("proxy authentication refused")
        << int(etNetworkProxyAuthRequired) << QStringLiteral("407") << true << unavailable
        << QStringLiteral("The proxy server requires authentication and the username and password you supplied are "
                          "not correct.")
        << true << true;
    QTest::newRow("proxy not found") << int(etNetworkProxyNotFound) << QStringLiteral("x") << false << unavailable
                                     << QStringLiteral("The proxy server could not be found. Please check your proxy "
                                                       "settings.")
                                     << true << true;
    QTest::newRow("proxy error") << int(etNetworkProxyError) << QStringLiteral("x") << false << unavailable
                                 << QStringLiteral("An error occurred contacting the proxy server. Please check your "
                                                   "proxy settings.")
                                 << true << true;
    // A wrong school code and a failed login give the same title and text, so the box does not
    // tell which of the three entries was wrong.
    QTest::newRow("school code") << int(etInvalidSchoolCode) << QStringLiteral("x") << false << QStringLiteral("Login")
                                 << QStringLiteral("Your school code, user name or password are incorrect!") << false
                                 << false;
    QTest::newRow("login failed") << int(etLoginFailed) << QStringLiteral("x") << false << QStringLiteral("Login")
                                  << QStringLiteral("Your school code, user name or password are incorrect!") << false
                                  << false;
    // The text "EMPTY" means that the service gave no reason, and the program then writes its own
    // sentence with the school code. Any other text, as in the next row, is shown in its place.
    QTest::newRow("school disabled, no text")
        << int(etSchoolDisabled) << QStringLiteral("EMPTY") << false << unavailable
        << QStringLiteral("School code DEMO is disabled.") << false << false;
    QTest::newRow("school disabled, the service's text")
        << int(etSchoolDisabled) << QStringLiteral("Closed for the holidays") << false << unavailable
        << QStringLiteral("<html><body>Closed for the holidays</body></html>") << false << false;
    QTest::newRow("program disabled, no text")
        << int(etProgramDisabled) << QStringLiteral("EMPTY") << false << unavailable
        << QStringLiteral("Program Zentoria is disabled for school code DEMO.") << false << false;
    // The service's text is shown as it stands: its markup is not interpreted.
    QTest::newRow("program disabled, markup")
        << int(etProgramDisabled) << QStringLiteral("<a href=\"https://x.example/\">renew</a>\nnow") << false
        << unavailable
        << QStringLiteral("<html><body>&lt;a href=&quot;https://x.example/&quot;&gt;renew&lt;/a&gt;<br>now</body></html>")
        << false << false;
    QTest::newRow("user without the program") << int(etUserNoProgram) << QStringLiteral("x") << false << unavailable
                                              << QStringLiteral("You are not authorised for Zentoria.") << false
                                              << false;
    QTest::newRow("student logins off") << int(etProgramNoStudents) << QStringLiteral("x") << false << unavailable
                                        << QStringLiteral("Student logins disabled at school DEMO for program Zentoria.")
                                        << false << false;
    QTest::newRow("user disabled") << int(etUserDisabled) << QStringLiteral("x") << false << unavailable
                                   << QStringLiteral("Your account is disabled.") << false << false;
    QTest::newRow("user disabled by the maker") << int(etUserDisabledCrm) << QStringLiteral("x") << false
                                                << unavailable << QStringLiteral("Your account has been disabled.")
                                                << false << false;
    // Cancelling shows the text it came with, escaped in the same way: "<b>" arrives in the box as
    // "&lt;b&gt;".
    QTest::newRow("cancelled") << int(etUserCancelled) << QStringLiteral("Stopped <b>here</b>") << false
                               << unavailable << QStringLiteral("<html><body>Stopped &lt;b&gt;here&lt;/b&gt;</body></html>")
                               << false << false;
    // An error type without a case of its own ends in the general text, and its detail "x" is not
    // shown.
    QTest::newRow("anything else") << int(etInvalidServerResponse) << QStringLiteral("x") << false << unavailable
                                   << QStringLiteral("Zentoria couldn't connect to your Cloud service, please try "
                                                     "again later.")
                                   << true << false;
}

void TstProgramStartup::cloudRefusalMessages()
{
    QFETCH(int, errorType);
    QFETCH(QString, detail);
    QFETCH(bool, useAuth);
    QFETCH(QString, title);
    QFETCH(QString, message);
    QFETCH(bool, sharedBox);
    QFETCH(bool, proxyButton);

    TProgramSettings *settings = TProgramSettings::instance();
    // The school code is taken from the settings when the text is made, which is why the expected
    // messages say DEMO.
    settings->mCloudSchool = QStringLiteral("DEMO");
    settings->mProxy.mUseAuth = useAuth;
    // The service's text arrives as the detail or, from the cloud driver, as the message.
    for (const bool asDetail : {true, false}) {
        // In the first form "refused" is the message and must not appear in the box; in the second
        // there is no detail, and the message carries the service's text. Both must lead to the
        // same box.
        TTaskResult result = asDetail ? TTaskResult(QStringLiteral("refused"), TErrorType(errorType), detail)
                                      : TTaskResult(detail, TErrorType(errorType));
        const TProgramStartup::TCloudRefusal refusal = TProgramStartup::cloudRefusal(result);
        QCOMPARE(refusal.title, title);
        QCOMPARE(refusal.message, message);
        QCOMPARE(refusal.sharedBox, sharedBox);
        QCOMPARE(refusal.proxyButton, proxyButton);
        // The result keeps its error type as long as it has a text;
        // emptyDetailFallsBackToTheErrorType() covers the case in which it is replaced.
        QCOMPARE(int(result.errorType()), errorType);
    }
    // The settings outlive this test, so the proxy flag is cleared before other functions use
    // them.
    settings->mProxy.mUseAuth = false;
}

void TstProgramStartup::refusedLaunchLinkIsNamed_data()
{
    QTest::addColumn<int>("errorType");
    QTest::addColumn<QString>("message");

    const QString link = QStringLiteral("This launch link cannot sign you in: it is unknown, used or expired.");
    using namespace TErrorTypeNS;
    // Both credential errors are reworded for a link, in place of the text about school code, user
    // name or password.
    QTest::newRow("login failed") << int(etLoginFailed) << link;
    QTest::newRow("school code") << int(etInvalidSchoolCode) << link;
    // What is not the link's own fault says what it says for a typed sign-in.
    QTest::newRow("user disabled") << int(etUserDisabled) << QStringLiteral("Your account is disabled.");
}

void TstProgramStartup::refusedLaunchLinkIsNamed()
{
    QFETCH(int, errorType);
    QFETCH(QString, message);

    // Nobody typed a name or a password: a launch link the service refuses is not reported
    // as mistyped credentials.
    TTaskResult result(QStringLiteral("refused"), TErrorType(errorType),
                       QStringLiteral("The launch link is unknown, used or expired."));
    // The second argument says that the sign-in came from a launch link. The call without it in
    // cloudRefusalMessages() gives the typed sign-in's wording for the same error types.
    const TProgramStartup::TCloudRefusal refusal = TProgramStartup::cloudRefusal(result, true);
    QCOMPARE(refusal.message, message);
    QVERIFY(!refusal.sharedBox);
}

// With neither message nor detail the special wording for the error type is not used. A disabled
// school that sent "EMPTY" would be named by its code, but here the box has the general text.
void TstProgramStartup::emptyDetailFallsBackToTheErrorType()
{
    TTaskResult result(QString(), TErrorTypeNS::etSchoolDisabled);
    const TProgramStartup::TCloudRefusal refusal = TProgramStartup::cloudRefusal(result);
    QCOMPARE(refusal.message,
             QStringLiteral("Zentoria couldn't connect to your Cloud service, please try again later."));
    QVERIFY(refusal.sharedBox);
    // The result passed in is itself changed: its type becomes the general error, and the original
    // type survives as the number in the message, 9 for etSchoolDisabled. A caller that needs the
    // type must read it before the call.
    QCOMPARE(result.errorType(), TErrorTypeNS::etGeneralError);
    QCOMPARE(result.message(), QStringLiteral("Error type 9 received without error message."));
}

// Runs the first batch three times on a database without tables, switching off more each time, to
// sort the steps whose failure ends the batch from those that just report it.
void TstProgramStartup::firstBatchReportsOrStops()
{
    // A database without the content tables: each reader fails.
    TTestDatabase empty;
    QVERIFY2(empty.isValid(), qPrintable(empty.errorText()));
    {
        // The inner block ends the runner, and with it its copy of the connection, before
        // removeDatabase() below; Qt warns and leaves queries unusable if a connection is removed
        // while still held.
        TRecordingStartup startup;
        startup.database = TDatabase::addFirebirdConnection(QStringLiteral("startup-empty"), QString(),
                                                            empty.filePath(), empty.userName(), QString(), 3050);
        QVERIFY(startup.database.open());
        // Without the administration forms nothing else is read.
        QVERIFY(!startup.loadContentA(startup.database));
        // Only the first step was announced, so its failure returned before any other reader
        // started.
        QCOMPARE(startup.messages, QStringList{QStringLiteral("Loading Admin Manager")});
        QCOMPARE(startup.errors.size(), 1);

        // The same runner is used again, so the records are emptied; otherwise the next comparison
        // would still contain the first run's entries.
        startup.messages.clear();
        startup.errors.clear();
        startup.skipAdminManager = true;
        QVERIFY(!startup.loadContentA(startup.database));
        // The two MIDI lists only report; the time signatures stop the batch.
        QCOMPARE(startup.messages, (QStringList{QStringLiteral("Loading MIDI Drums"),
                                                QStringLiteral("Loading MIDI Instruments"),
                                                QStringLiteral("Loading TimeSig")}));
        QCOMPARE(startup.errors.size(), 3);
        // Each of the three steps failed once, so error and step name agree index by index, and
        // the order of the errors is checked along with their number.
        for (qsizetype i = 0; i < startup.errors.size(); ++i)
            QVERIFY2(startup.errors.at(i).startsWith(startup.messages.at(i) + QStringLiteral(": ")),
                     qPrintable(startup.errors.at(i)));

        // Without the time signatures, every reader that only reports is reached.
        startup.messages.clear();
        startup.errors.clear();
        // Switching a reader off skips it altogether. With these two off the batch returns true,
        // although readers such as the melodies still fail on the missing tables.
        startup.loadTimeSignatures = false;
        startup.loadDateRanges = false;
        QVERIFY(startup.loadContentA(startup.database));
        QVERIFY(startup.messages.contains(QStringLiteral("Loading Melody")));
        // "Loading Lessons" as the last message shows that the batch ran to its end.
        QCOMPARE(startup.messages.constLast(), QStringLiteral("Loading Lessons"));
        const QStringList melodyErrors = startup.errors.filter(QStringLiteral("Loading Melody: "));
        // The melodies report their failure once, under a common heading followed by a line break
        // and the cause. The check stops at the heading, since the rest is not fixed here.
        QCOMPARE(melodyErrors.size(), 1);
        QVERIFY2(melodyErrors.constFirst().startsWith(QStringLiteral("Loading Melody: Melody data error:\n")),
                 qPrintable(melodyErrors.constFirst()));
        startup.database.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("startup-empty"));
}

// The packaged content has the supplier's rows alone, so none of the eight kinds may be flagged as
// custom.
void TstProgramStartup::customContentOfSuppliedRowsOnly()
{
    QVERIFY(mPackaged.isValid());
    QSqlDatabase database = mPackaged.open();
    QVERIFY(database.isOpen());
    // Whether there are option rows depends on the packaged data, so the expected value is counted
    // in the table instead of being written into the test.
    const bool hasOptions = mPackaged.value(database, QStringLiteral("SELECT COUNT(*) FROM G_CONTENT_OPTION")).toInt() > 0;

    TRecordingStartup startup;
    TTaskResult result;
    QVERIFY2(startup.checkForCustomContent(result, database), qPrintable(result.fullMessage()));
    QVERIFY(!startup.customTerms);
    QVERIFY(!startup.customConcepts);
    QVERIFY(!startup.customScales);
    QVERIFY(!startup.customSyllabi);
    QVERIFY(!startup.customComposers);
    QVERIFY(!startup.customContentFiles);
    QVERIFY(!startup.customContentQuestions);
    QVERIFY(!startup.customChords);
    QCOMPARE(startup.hasContentOptions, hasOptions);
}

void TstProgramStartup::customContentOfSchoolRows()
{
    QSqlDatabase database = mPackaged.open();
    QVERIFY(database.isOpen());
    // Takes the lowest term number, which surely exists when the table has rows, and moves that
    // row to 1000001, into the range of the school's own numbers. Changing one row is enough to
    // set the flag.
    const int term = mPackaged.value(database, QStringLiteral("SELECT MIN(TERM_NUM) FROM C_TERM")).toInt();
    QVERIFY(TPackagedTestDatabase::run(
        database, QStringLiteral("UPDATE C_TERM SET TERM_NUM = 1000001 WHERE TERM_NUM = %1").arg(term)));

    TRecordingStartup startup;
    TTaskResult result;
    QVERIFY2(startup.checkForCustomContent(result, database), qPrintable(result.fullMessage()));
    QVERIFY(startup.customTerms);
    // Each kind is judged by its own table: a school term leaves the scales unflagged.
    QVERIFY(!startup.customScales);

    // A failing query leaves the flags as they were.
    QSqlDatabase closed = mPackaged.open();
    // Querying a closed connection is the simplest way to make the check fail. The runner still
    // has customTerms set from the successful call, so a reset on failure would show.
    closed.close();
    QVERIFY(!startup.checkForCustomContent(result, closed));
    QVERIFY(!result.isOk());
    QVERIFY(startup.customTerms);
    QVERIFY(!startup.customScales);
}

// Gives the second batch a full main database and a content database without tables. A reader that
// went to the wrong one would fail, so success itself shows where the rows came from.
void TstProgramStartup::secondBatchWithoutCloudReadsTheMainDatabase()
{
    QSqlDatabase mainDatabase = mPackaged.open();
    QVERIFY(mainDatabase.isOpen());
    TTestDatabase empty;
    QVERIFY2(empty.isValid(), qPrintable(empty.errorText()));
    // Open but without the content tables: a query for them fails at once instead of returning no
    // rows.
    QSqlDatabase contentDatabase = TDatabase::addFirebirdConnection(QStringLiteral("startup-content"), QString(),
                                                                    empty.filePath(), empty.userName(), QString(), 3050);
    QVERIFY(contentDatabase.open());

    TProgramSettings *settings = TProgramSettings::instance();
    // With the cloud off, the main database is the source, and the check for custom content is
    // skipped because its answer is not needed.
    settings->mDatabaseCloud = false;
    settings->mFluidsynthLoadFonts = false;
    TRecordingStartup startup;
    // These readers are switched off so that their data and their sources do not decide the
    // result; the relations are switched on again below for a run of their own.
    startup.loadJazzHarmony = false;
    startup.loadChordScaleRelations = false;
    startup.loadScaleHomeKeys = false;
    startup.loadTopicManager = false;
    startup.loadSyllabi = false;
    startup.loadLtiTasks = false;
    TAppSession session(false);
    // The chords, scales, terms, concepts, composers and options come from the main
    // database, since without the cloud every kind counts as the school's own.
    const bool ok = startup.loadContentB(session, mainDatabase, contentDatabase);
    // On failure the recorded step errors are printed, each with its step's name, which shows at
    // once which reader failed.
    QVERIFY2(ok, qPrintable(startup.errors.join(QLatin1Char('\n'))));
    QVERIFY(!startup.messages.contains(QStringLiteral("Checking for custom content")));
    QVERIFY(startup.messages.contains(QStringLiteral("Loading Chords")));
    QVERIFY(startup.messages.contains(QStringLiteral("Loading Content Options")));

    // The relations come from the content database always.
    startup.loadChordScaleRelations = true;
    startup.messages.clear();
    startup.errors.clear();
    // The same call now fails on one step alone: the relations look in the content database, which
    // has no table for them, while the rest reads as before.
    QVERIFY(!startup.loadContentB(session, mainDatabase, contentDatabase));
    QCOMPARE(startup.errors.size(), 1);
    QVERIFY2(startup.errors.constFirst().startsWith(QStringLiteral("Loading Chord Scale Relations: ")),
             qPrintable(startup.errors.constFirst()));
    // The settings are shared by the process, so the cloud flag is switched on again before the
    // test ends.
    settings->mDatabaseCloud = true;
    contentDatabase.close();
}

// Supplies main() with the application object that the font calls and qApp need. The moc file is
// included after it because the test class is declared in this source and not in a header.
QTEST_MAIN(TstProgramStartup)
#include "tst_program_startup.moc"
