/*
 * Checks how the program settings take over the values a cloud sign-in delivers, how browser
 * content is loaded for a session, and which folder holds the local database. Two peers run for
 * the whole test case, one answering with a full set of start values and one with almost none;
 * signIn connects to a peer and returns the login data that the tests hand to
 * applyCloudStartResponse. The browser content and the build settings are shared by the whole
 * process, so init puts both back before each test. The path tests steer their outcome through
 * environment variables and a static encodability check, which cleanupTestCase removes at the end.
 */
#include "cloud_peer_fixture.h"

#include "application/cloud/browser_content.h"
#include "application/settings/program_build_settings.h"
#include "application/settings/program_settings.h"
#include "core/task_result.h"
#include "database/http_ibase/http_ibase_driver.h"
#include "database/http_ibase_common/cloud_login_data.h"
#include "test_paths.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QTcpServer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <memory>

namespace {

// Each value differs from the default that missingStartValuesTakeTheirDefaults expects: 4096
// against 10240, 1024 against 2048, 90 against 600, and true against false. A value that is
// dropped on the way therefore shows up as a mismatch.
QByteArray fullStartValues()
{
    const QJsonObject values{
        {QStringLiteral("media_item_size_limit"), 4096},
        {QStringLiteral("media_item_size_warning_limit"), 1024},
        {QStringLiteral("browser_enabled"), true},
        {QStringLiteral("lms_launch_chooser"), true},
        {QStringLiteral("library_questions_all"), true},
        {QStringLiteral("library_content_edit"), true},
        {QStringLiteral("library_media_edit"), true},
        {QStringLiteral("load_koldar_data_from_cloud"), true},
        {QStringLiteral("delete_frozen_users"), true},
        {QStringLiteral("recording_time_limit"), 90},
        {QStringLiteral("download_urls"),
         QJsonArray{QStringLiteral("https://media1.example/get/"), QStringLiteral("https://media2.example/get/")}},
        {QStringLiteral("lti_data"), QStringLiteral("<lti resource_link_id=\"rl-7\" custom_resource_task=\"1\"/>")}};
    return QJsonDocument(values).toJson();
}

// Returns true only if the file opens and takes all the bytes. The file is closed when the
// function returns, so a peer started afterwards can read it.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A QSet has no fixed order, so its values are sorted before they are compared with the list from
// jsonInts.
QList<int> sorted(const QSet<int> &set)
{
    QList<int> values = set.values();
    std::sort(values.begin(), values.end());
    return values;
}

// Gives the numbers under the key in the form that sorted() gives a set: ascending and without
// duplicates, so [5, 3, 5] becomes 3, 5. A missing key, or one that holds no array, gives an empty
// list.
QList<int> jsonInts(const QJsonObject &object, const QString &key)
{
    QList<int> values;
    for (const QJsonValue &value : object.value(key).toArray())
        values.append(value.toInt());
    // std::unique drops only equal neighbours, so the list has to be sorted first.
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

// Starts from the built-in settings on each call, so only the download address differs from them
// and earlier changes do not add up. The new settings stay in force for the whole process until
// the next call.
void setDownloadBase(const QString &base)
{
    TProgramBuildSettings build = TProgramBuildSettings::builtIn();
    build.supportDownloadBaseUrl = base;
    TProgramBuildSettings::setCurrent(build);
}

} // namespace

class TstProgramSettingsCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void startAnswerFillsTheSettings();
    void missingStartValuesTakeTheirDefaults();
    void browserContentOnlyInACloudSessionThatHasIt();
    void browserContentDownloadedFromTheSupportLocation();
    void failedDownloadKeepsTheContent();
    void windows1252Encodable_data();
    void windows1252Encodable();
    void databasePathInTheUserFolder();
    void databasePathInTheSharedFolder();

private:
    TCloudLoginData signIn(const TCloudPeerProcess &peer);

    // Members are destroyed in reverse order, so the peers go before the certificate authority and
    // the folder that holds their databases.
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    // Besides the sign-in, this peer serves the support location that init sets as the download
    // address.
    std::unique_ptr<TCloudPeerProcess> mFullPeer;
    std::unique_ptr<TCloudPeerProcess> mBarePeer;
};

// The order matters: the databases and the files with start values must exist before the peer that
// is given their paths is started. If a check fails here, Qt Test skips the test functions, so
// init and the tests can use both peers without testing the pointers.
void TstProgramSettingsCloud::initTestCase()
{
    QVERIFY(mFolder.isValid());
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    const QString database = mFolder.filePath(QStringLiteral("standin.fdb"));
    QVERIFY2(TCloudPeerFixture::prepareDatabase(database, QStringList(), &error), qPrintable(error));
    const QString fullValues = mFolder.filePath(QStringLiteral("full.json"));
    const QString bareValues = mFolder.filePath(QStringLiteral("bare.json"));
    QVERIFY(writeFile(fullValues, fullStartValues()));
    // Only an empty address list is sent. All other values are absent, which makes this peer the
    // source for the defaults.
    QVERIFY(writeFile(bareValues, "{\"download_urls\": []}"));
    mFullPeer = TCloudPeerFixture::serve(database, mAuthority, &error, {QStringLiteral("--start-values"), fullValues});
    QVERIFY2(mFullPeer, qPrintable(error));
    // Each service keeps its database open.
    const QString bareDatabase = mFolder.filePath(QStringLiteral("bare.fdb"));
    QVERIFY2(TCloudPeerFixture::prepareDatabase(bareDatabase, QStringList(), &error), qPrintable(error));
    mBarePeer = TCloudPeerFixture::serve(bareDatabase, mAuthority, &error, {QStringLiteral("--start-values"), bareValues});
    QVERIFY2(mBarePeer, qPrintable(error));
}

// The peers end here, while the temporary folder still exists. The encodability check is static
// and databasePathInTheSharedFolder leaves it set, so it is cleared as well.
void TstProgramSettingsCloud::cleanupTestCase()
{
    mFullPeer.reset();
    mBarePeer.reset();
    TProgramSettings::setPathEncodableTest({});
}

void TstProgramSettingsCloud::init()
{
    // The content is a single object for the process; without this, content loaded by one test
    // would still count as loaded in the next.
    TBrowserContent::instance().clear();
    // Resolving an absolute path keeps the scheme, host and port of the entry point and replaces
    // its path, so the download goes to the port the peer really has.
    setDownloadBase(mFullPeer->entryPoint().resolved(QUrl(QStringLiteral("/support/"))).toString());
}

// Opens a connection to the peer, takes the login data from its driver and removes the connection
// again. If the connection fails, the error is logged and default-constructed data is returned,
// which is why the tests check userNum before they rely on the rest.
TCloudLoginData TstProgramSettingsCloud::signIn(const TCloudPeerProcess &peer)
{
    const QString name = QStringLiteral("start-values");
    TCloudLoginData data;
    {
        QString error;
        // The inner block ends the life of this handle before removeDatabase, which warns about a
        // connection that is still in use. Removing the name also lets a test sign in twice in a
        // row.
        QSqlDatabase database = TCloudPeerFixture::openConnection(name, peer, &error);
        if (database.isOpen())
            data = qobject_cast<THttpIBase::Driver *>(database.driver())->loginData();
        else
            qWarning().noquote() << error;
    }
    QSqlDatabase::removeDatabase(name);
    return data;
}

void TstProgramSettingsCloud::startAnswerFillsTheSettings()
{
    const TCloudLoginData data = signIn(*mFullPeer);
    QVERIFY(data.userNum > 0);
    TProgramSettings settings;
    settings.applyCloudStartResponse(data);
    QCOMPARE(settings.mCloudHost, mFullPeer->entryPoint().toString());
    QCOMPARE(settings.mCloudUserNum, data.userNum);
    // The u suffix makes both sides unsigned, as QCOMPARE wants operands of the same type.
    QCOMPARE(settings.mCloudMediaItemSizeLimit, 4096u);
    QCOMPARE(settings.mCloudMediaItemSizeWarningLimit, 1024u);
    QVERIFY(settings.mBrowserEnabled);
    QVERIFY(settings.mLmsLaunchChooser);
    QVERIFY(settings.mLibraryQuestionsAll);
    QVERIFY(settings.mLibraryContentEdit);
    QVERIFY(settings.mLibraryMediaEdit);
    QVERIFY(settings.mLoadSuppliedDataFromCloud);
    QVERIFY(settings.mDeleteFrozenUsers);
    QCOMPARE(settings.mRecordingTimeLimit, 90);
    const QStringList urls{QStringLiteral("https://media1.example/get/"), QStringLiteral("https://media2.example/get/")};
    QCOMPARE(settings.mMediaDownloadUrls, urls);
    // The single address is the first entry of the list.
    QCOMPARE(settings.mMediaDownloadUrl, urls.constFirst());
    // The session flag is not a value of its own in the answer: it follows from the LTI data,
    // whose attributes also give the link id rl-7 and, from the value 1, the resource task.
    QVERIFY(settings.mLtiSession);
    QCOMPARE(data.ltiData, QStringLiteral("<lti resource_link_id=\"rl-7\" custom_resource_task=\"1\"/>"));
    QCOMPARE(settings.mLtiLaunch.resourceLinkId(), QStringLiteral("rl-7"));
    QVERIFY(settings.mLtiLaunch.resourceTask());
    QCOMPARE(settings.mCloudDbVersion, data.dbVersion);
    QCOMPARE(settings.mCloudContentVersion, data.contentVersion);
}

// Every value the answer leaves out takes its default, also over the values of an earlier
// session; without download addresses the single address stays as it was.
void TstProgramSettingsCloud::missingStartValuesTakeTheirDefaults()
{
    TProgramSettings settings;
    // The first sign-in fills the settings with values other than the defaults. The second must
    // then overwrite them, for example the size limit from 4096 to 10240, rather than merely leave
    // untouched fields alone.
    settings.applyCloudStartResponse(signIn(*mFullPeer));
    const TCloudLoginData data = signIn(*mBarePeer);
    QVERIFY(data.userNum > 0);
    settings.applyCloudStartResponse(data);
    QCOMPARE(settings.mCloudHost, mBarePeer->entryPoint().toString());
    // Without limits of its own the school has the program's: media items stay possible.
    QCOMPARE(settings.mCloudMediaItemSizeLimit, 10240u);
    QCOMPARE(settings.mCloudMediaItemSizeWarningLimit, 2048u);
    QCOMPARE(settings.mRecordingTimeLimit, 600);
    QVERIFY(!settings.mBrowserEnabled);
    QVERIFY(!settings.mLmsLaunchChooser);
    QVERIFY(!settings.mLibraryQuestionsAll);
    QVERIFY(!settings.mLibraryContentEdit);
    QVERIFY(!settings.mLibraryMediaEdit);
    QVERIFY(!settings.mLoadSuppliedDataFromCloud);
    QVERIFY(!settings.mDeleteFrozenUsers);
    // The flag and the launch data must both be reset, or the new session would go on with the
    // link id rl-7 of the previous one.
    QVERIFY(!settings.mLtiSession);
    QVERIFY(settings.mLtiLaunch.resourceLinkId().isEmpty());
    QVERIFY(!settings.mLtiLaunch.resourceTask());
    QVERIFY(settings.mMediaDownloadUrls.isEmpty());
    // The list is empty now, but the single address is still the first one from the full peer.
    QCOMPARE(settings.mMediaDownloadUrl, QStringLiteral("https://media1.example/get/"));
}

void TstProgramSettingsCloud::browserContentOnlyInACloudSessionThatHasIt()
{
    // Listening lets the system pick a free port, and closing it again leaves an address where
    // nobody answers. A download attempt would fail there, so the successful calls below show that
    // none was made.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    setDownloadBase(QStringLiteral("https://127.0.0.1:%1/support/").arg(closed.serverPort()));
    closed.close();

    TProgramSettings settings;
    settings.mDatabaseCloud = false;
    settings.mBrowserEnabled = true;
    TTaskResult parsed;
    // Content is put in place by hand first, so that the checks after the call can tell that
    // loadBrowserContent cleared it.
    QVERIFY(TBrowserContent::instance().parse(parsed, "{\"topics\":[5]}"));
    TTaskResult result;
    // Having nothing to load is no error: the call returns true and the result stays ok. This half
    // has browser content enabled but no cloud database.
    QVERIFY(settings.loadBrowserContent(result, nullptr));
    QVERIFY(result.isOk());
    QVERIFY(!TBrowserContent::instance().isLoaded());
    QVERIFY(TBrowserContent::instance().topics().isEmpty());

    // The other half: a cloud session without browser content. Either condition alone is not
    // enough for a download.
    settings.mDatabaseCloud = true;
    settings.mBrowserEnabled = false;
    QVERIFY(TBrowserContent::instance().parse(parsed, "{\"topics\":[5]}"));
    QVERIFY(settings.loadBrowserContent(result, nullptr));
    QVERIFY(result.isOk());
    QVERIFY(!TBrowserContent::instance().isLoaded());
}

void TstProgramSettingsCloud::browserContentDownloadedFromTheSupportLocation()
{
    QFile served(kdTestPath(KD_SERVED_BROWSER_CONTENT));
    QVERIFY(served.open(QIODevice::ReadOnly));
    // The expected numbers are read from the file, so the test needs no change when its lists do.
    // Unreadable JSON would give an empty object, and the check below stops the test in that case.
    const QJsonObject expected = QJsonDocument::fromJson(served.readAll()).object();
    QVERIFY(!expected.isEmpty());

    TProgramSettings settings;
    settings.mDatabaseCloud = true;
    settings.mBrowserEnabled = true;
    TTaskResult result;
    // Both flags are set, yet the answer is still no, because the content itself has not been
    // loaded.
    QVERIFY(!settings.browserContentEnabled());
    QVERIFY2(settings.loadBrowserContent(result, nullptr), qPrintable(result.message()));
    // This is a reference to the shared object, so it also shows the clearing at the end of the
    // test.
    const TBrowserContent &content = TBrowserContent::instance();
    QVERIFY(content.isLoaded());
    QVERIFY(settings.browserContentEnabled());
    QCOMPARE(settings.hasBrowserContent(), 1);
    QVERIFY(settings.canUseBrowserContent());
    // An LMS launch uses browser content only where the school lets it choose.
    settings.mLtiSession = true;
    QVERIFY(!settings.canUseBrowserContent());
    settings.mLmsLaunchChooser = true;
    QVERIFY(settings.canUseBrowserContent());
    QCOMPARE(sorted(content.libraryQTypes()), jsonInts(expected, QStringLiteral("libraryQTypes")));
    QCOMPARE(sorted(content.desktopOnlyLibraryQTypes()), jsonInts(expected, QStringLiteral("desktopOnlyLibraryQTypes")));
    QCOMPARE(sorted(content.topics()), jsonInts(expected, QStringLiteral("topics")));
    QCOMPARE(sorted(content.desktopOnlyTopics()), jsonInts(expected, QStringLiteral("desktopOnlyTopics")));
    // Two empty lists would compare equal too, so at least one of them must have entries.
    QVERIFY(!content.topics().isEmpty());

    // Loaded content is not loaded twice: the next call clears it.
    QVERIFY(settings.loadBrowserContent(result, nullptr));
    QVERIFY(!content.isLoaded());
    QVERIFY(!settings.browserContentEnabled());
    QCOMPARE(settings.hasBrowserContent(), 0);
}

void TstProgramSettingsCloud::failedDownloadKeepsTheContent()
{
    // The same peer is reached, but under another folder, so the failure comes from a server that
    // is running and not from a closed port as in the earlier test.
    setDownloadBase(mFullPeer->entryPoint().resolved(QUrl(QStringLiteral("/support/elsewhere/"))).toString());
    TProgramSettings settings;
    settings.mDatabaseCloud = true;
    settings.mBrowserEnabled = true;
    // Content that is loaded is cleared, not downloaded again: start from a session's
    // first load, whose download fails.
    TTaskResult result;
    QVERIFY(!settings.loadBrowserContent(result, nullptr));
    QCOMPARE(result.message(), QStringLiteral("We couldn't access the information on the server.  Error code 203."));
    QVERIFY(!TBrowserContent::instance().isLoaded());
    QVERIFY(TBrowserContent::instance().topics().isEmpty());
}

void TstProgramSettingsCloud::windows1252Encodable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("encodable");

    QTest::newRow("ASCII") << QStringLiteral("/home/anna/.local/share") << true;
    QTest::newRow("Latin-1 letters") << QStringLiteral(u"/home/J\u00FCrgen M\u00FCller/\u00C5se") << true;
    // These characters have code points above U+00FF but still have a byte in Windows-1252, such
    // as 0x80 for the euro sign. A plain limit on the code point would wrongly refuse them.
    QTest::newRow("signs at 0x80 to 0x9F") << QStringLiteral(u"\u20AC \u0152uvre \u0161 \u2122 \u0178") << true;
    QTest::newRow("Cyrillic") << QStringLiteral(u"/home/\u0418\u0432\u0430\u043D") << false;
    QTest::newRow("Chinese") << QStringLiteral(u"C:/Users/\u738B\u4F1F") << false;
    QTest::newRow("Polish L with stroke") << QStringLiteral(u"\u0141\u00F3d\u017A") << false;
    // The opposite case: U+0081 lies below U+0100, but Windows-1252 assigns no character to the
    // byte 0x81.
    QTest::newRow("C1 control") << QStringLiteral(u"a\u0081b") << false;
}

void TstProgramSettingsCloud::windows1252Encodable()
{
    QFETCH(QString, text);
    QFETCH(bool, encodable);
    QCOMPARE(TProgramSettings::isWindows1252Encodable(text), encodable);
}

void TstProgramSettingsCloud::databasePathInTheUserFolder()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    // The variable holds for the whole process, so each path test sets its own value. The
    // subfolder is not created, as only the path is worked out.
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral(u"/M\u00FCller")).toUtf8());
    TProgramSettings::setPathEncodableTest(TProgramSettings::isWindows1252Encodable);
    TProgramSettings settings;
    // Starts with the opposite of the expected value, so the check below proves that getDBPath
    // sets it.
    bool fallback = true;
    const QString expected = TProgramSettings::userDataDir() + QStringLiteral("/data7cloud");
    QVERIFY(expected.contains(QStringLiteral(u"M\u00FCller")));
    QCOMPARE(settings.getDBPath(fallback), expected);
    QVERIFY(!fallback);
    QCOMPARE(settings.getDBPathAndFile(QStringLiteral("koldar7.fdb")), expected + QStringLiteral("/koldar7.fdb"));

    // The engine on this system takes any UTF-8 path.
    TProgramSettings::setPathEncodableTest({});
    // With no encodability check installed, even a Cyrillic folder is accepted and the path stays
    // in the user folder.
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral(u"/\u0418\u0432\u0430\u043D")).toUtf8());
    QCOMPARE(settings.getDBPath(fallback), TProgramSettings::userDataDir() + QStringLiteral("/data7cloud"));
    QVERIFY(!fallback);
}

void TstProgramSettingsCloud::databasePathInTheSharedFolder()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    // The check installed next refuses this Cyrillic name, so getDBPath turns to the system folder
    // and reports that through fallback.
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral(u"/\u0418\u0432\u0430\u043D")).toUtf8());
    TProgramSettings::setPathEncodableTest(TProgramSettings::isWindows1252Encodable);
    TProgramSettings settings;
    settings.mSystemDataDir = QStringLiteral("/srv/koldar");
    bool fallback = false;
    QCOMPARE(settings.getDBPath(fallback), QStringLiteral("/srv/koldar/data7cloud"));
    QVERIFY(fallback);

    qputenv("USERNAME", QByteArrayLiteral("anna"));
    const QString anna = settings.getDBPathAndFile(QStringLiteral("koldar7.fdb"));
    // In the shared folder the MD5 of the user name, as 32 lower-case hexadecimal digits, precedes
    // the file name. Users thus get separate files, and the name stays plain ASCII whatever the
    // user is called.
    const QString digest = QString::fromLatin1(QCryptographicHash::hash("anna", QCryptographicHash::Md5).toHex());
    QCOMPARE(anna, QStringLiteral("/srv/koldar/data7cloud/%1.koldar7.fdb").arg(digest));
    // The variable is read anew on each call, so the same settings object now gives another file.
    qputenv("USERNAME", QByteArrayLiteral("bert"));
    const QString bert = settings.getDBPathAndFile(QStringLiteral("koldar7.fdb"));
    QVERIFY(bert != anna);
    QVERIFY(QRegularExpression(QStringLiteral("^/srv/koldar/data7cloud/[0-9a-f]{32}\\.koldar7\\.fdb$"))
                .match(bert)
                .hasMatch());

    // No user name and no system folder still give a well-formed path.
    qunsetenv("USERNAME");
    // An empty user name still has a digest of 32 digits, so the file name keeps its form, and an
    // empty system folder leaves a path that begins with /data7cloud.
    settings.mSystemDataDir.clear();
    const QString emptyDigest = QString::fromLatin1(QCryptographicHash::hash("", QCryptographicHash::Md5).toHex());
    QCOMPARE(settings.getDBPathAndFile(QStringLiteral("koldar7.fdb")),
             QStringLiteral("/data7cloud/%1.koldar7.fdb").arg(emptyDigest));
}

// The macro supplies main and the application object. The moc output is included below because the
// class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TstProgramSettingsCloud)
#include "tst_program_settings_cloud.moc"
