/*
 * Checks the store that looks for a blob in the database, then in a disk cache, and last on media
 * servers whose URL templates it gets from a locator. A scripted HTTPS peer on the local host
 * plays both locator and media server, and its request counts show which steps went to the
 * network. The tests steer the store through process-wide state: the MSLOCATOR_SERVER variable,
 * the current content file settings and the transport settings. init() resets these before each
 * test, while the peer's scripts and counts and the database rows stay, so tests use their own
 * paths and new ids.
 */
#include "content/files/content_file_settings.h"
#include "content/files/local_hybrid_content_file_store.h"
#include "core/task_result.h"
#include "database/http_ibase/cloud_transport_settings.h"
#include "database/http_ibase/cloud_trust.h"
#include "packaged_test_database.h"
#include "peer_certificate_authority.h"
#include "scripted_media_peer.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

namespace {

// Builds a locator answer with one value element per template. The comment and the other element
// after each value are noise the reader has to skip. An empty list gives a root without values,
// such as <download_urls></download_urls>.
QByteArray answer(const QStringList &templates, const QByteArray &root = "download_urls")
{
    QByteArray xml = "<?xml version=\"1.0\"?><" + root + ">";
    for (const QString &url : templates)
        xml += "<value>" + url.toHtmlEscaped().toUtf8() + "</value><!-- note --><other>x</other>";
    return xml + "</" + root + ">";
}

} // namespace

class TstLocalHybridContentFileStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void databaseFirst();
    void diskCopyWithoutLocator();
    void locatorFindsServers();
    void locatorAnswersThatCountAsNone_data();
    void locatorAnswersThatCountAsNone();
    void emptyEnvironmentAsksTheSetting();
    void defaultLocatorIsTheServiceHost();
    void fetchBlobsWithoutNetwork();
    void fetchBlobsWithoutServers();

private:
    QString locatorUrl(const QByteArray &path) const { return mPeer.url(path).toString(); }
    // The placeholder is appended after the URL has become text, because "%1" is not a valid
    // percent escape and QUrl would encode its percent sign.
    QString mediaTemplate() const { return mPeer.url("/media/").toString() + QStringLiteral("%1"); }

    // Declared first and so destroyed last: the certificate files and the cache folders of the
    // tests lie in it.
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TScriptedMediaPeer mPeer;
    TPackagedTestDatabase mDatabases;
    QSqlDatabase mDatabase;
    TCloudTransportSettings mTransport;
    // Numbers the cache folders, so that no test finds the disk copies of an earlier one.
    int mCacheCount = 0;
};

// The order matters: the authority must exist before its certificate file can be named in the
// transport settings, and these are installed before any store connects to the peer. Without
// service endpoints no default locator can be derived from them; defaultLocatorIsTheServiceHost()
// sets its own.
void TstLocalHybridContentFileStore::initTestCase()
{
    QString error;
    QVERIFY2(mAuthority.create(mFolder.path(), QStringLiteral("peer"), &error), qPrintable(error));
    mTransport.developerCaFile = mAuthority.caCertificateFile();
    mTransport.cloud.serviceEndpoints.clear();
    QVERIFY2(TCloudTrust::install(mTransport, &error), qPrintable(error));
    QVERIFY2(mPeer.start(mAuthority.serverCertificateFile(), mAuthority.serverKeyFile(), &error), qPrintable(error));
    mDatabase = mDatabases.open();
    QVERIFY(mDatabase.isValid());
}

// The variable is removed, not just emptied, and would otherwise override the locator setting of
// the next test. Assigning fresh settings also forgets the media servers an earlier test has
// found.
void TstLocalHybridContentFileStore::init()
{
    qunsetenv("MSLOCATOR_SERVER");
    TCloudTransportSettings::setCurrent(mTransport);
    TContentFileSettings::current() = TContentFileSettings();
    TContentFileSettings::current().cacheDir = mFolder.filePath(QStringLiteral("cache%1").arg(++mCacheCount));
    TContentFileStore::checksumMap().clear();
}

void TstLocalHybridContentFileStore::databaseFirst()
{
    TLocalHybridContentFileStore store(mDatabase, 30000);
    QBuffer device;
    device.setData("in the database");
    device.open(QIODevice::ReadOnly);
    QUuid uuid;
    TTaskResult result;
    QVERIFY(store.loadBlobFromFile(uuid, device, QStringLiteral("a.ogg"), result)); // nothing uploaded
    // A second store holds nothing in memory from the upload, so the bytes must come from the row.
    TLocalHybridContentFileStore fresh(mDatabase, 30000);
    QByteArray data;
    QVERIFY(fresh.getBlob(uuid, data, result));
    QCOMPARE(data, QByteArray("in the database"));
    QVERIFY(!QFile::exists(fresh.cloudStore().itemPath(uuid)));
    QCOMPARE(fresh.cacheCost(), 0); // the cloud store's memory only
    QVERIFY(TContentFileSettings::current().mediaServerUrls.isEmpty()); // no locator asked
}

void TstLocalHybridContentFileStore::diskCopyWithoutLocator()
{
    // The path has no script, but the peer counts unscripted requests too, so a count of 0 proves
    // that no locator was asked.
    qputenv("MSLOCATOR_SERVER", locatorUrl("/never").toUtf8());
    TLocalHybridContentFileStore store(mDatabase, 30000);
    const QUuid uuid = QUuid::createUuid();
    QFile copy(store.cloudStore().itemPath(uuid));
    // QFile does not create folders, so this also relies on the cache folder existing once the
    // store has given out an item path.
    QVERIFY(copy.open(QIODevice::WriteOnly));
    copy.write("on disk");
    copy.close();
    QByteArray data;
    TTaskResult result;
    QVERIFY(store.getBlob(uuid, data, result));
    QCOMPARE(data, QByteArray("on disk"));
    QCOMPARE(mPeer.requestCount("/never"), 0);
}

void TstLocalHybridContentFileStore::locatorFindsServers()
{
    const QUuid uuid = QUuid::createUuid();
    // The peer looks scripts up by the decoded path, so the braces of the id are written plainly
    // here.
    mPeer.script("/media/" + uuid.toString(QUuid::WithBraces).toLatin1(), {200, "from the server"});
    mPeer.script("/locator/", {200, answer({mediaTemplate(), QStringLiteral("https://second.example/%1")})});
    qputenv("MSLOCATOR_SERVER", locatorUrl("/locator/").toUtf8());
    TLocalHybridContentFileStore store(mDatabase, 30000);
    QSignalSpy progress(&store, &TContentFileStore::transferProgress);
    QByteArray data;
    TTaskResult result;
    QVERIFY2(store.getBlob(uuid, data, result), qPrintable(result.fullMessage()));
    QCOMPARE(data, QByteArray("from the server"));
    QVERIFY(!progress.isEmpty()); // the cloud store's progress is the hybrid store's
    // All templates are kept in the order of the answer, and the first becomes the current one as
    // none was set before.
    QCOMPARE(TContentFileSettings::current().mediaServerUrls,
             (QStringList{mediaTemplate(), QStringLiteral("https://second.example/%1")}));
    QCOMPARE(TContentFileSettings::current().mediaServerUrl, mediaTemplate());
    const QByteArray request = mPeer.lastBody("/locator/");
    QVERIFY(request.contains("<media_server_request>"));
    QVERIFY(request.contains("<application>Zentoria</application>"));
    QCOMPARE(mPeer.lastHeaders("/locator/").value("content-type"), QByteArray("text/xml"));

    // Found once: a second request asks no locator; a current template is kept.
    TContentFileSettings::current().mediaServerUrl = QStringLiteral("https://current.example/%1");
    QVERIFY(!store.getBlobPublicURL(uuid, 0, 0, result).isEmpty());
    store.invalidateBlob(uuid);
    QVERIFY(store.getBlob(uuid, data, result));
    QCOMPARE(mPeer.requestCount("/locator/"), 1);
    // An empty list makes the store ask the locator again. The current template stays although the
    // new answer does not contain it.
    TContentFileSettings::current().mediaServerUrls.clear();
    QVERIFY(store.locateMediaServers(result));
    QCOMPARE(TContentFileSettings::current().mediaServerUrl, QStringLiteral("https://current.example/%1"));
}

// Each row is an answer from the first locator that must make the store go on to the next one. The
// row with status 500 carries a usable body, so the status alone rules it out; likewise "other
// root" fails only by its root element and the last row only by its http scheme.
void TstLocalHybridContentFileStore::locatorAnswersThatCountAsNone_data()
{
    QTest::addColumn<TScriptedMediaPeer::Script>("first");
    QTest::newRow("other root") << TScriptedMediaPeer::Script(200, answer({QStringLiteral("https://x.example/%1")},
                                                                          "servers"));
    QTest::newRow("no values") << TScriptedMediaPeer::Script(200, answer({}));
    QTest::newRow("not XML") << TScriptedMediaPeer::Script(200, "<<<");
    QTest::newRow("error status") << TScriptedMediaPeer::Script(500, answer({QStringLiteral("https://x.example/%1")}));
    QTest::newRow("stall") << TScriptedMediaPeer::Script(200, QByteArray(), std::nullopt, true);
    QTest::newRow("plain http template") << TScriptedMediaPeer::Script(200,
                                                                       answer({QStringLiteral("http://x.example/%1")}));
}

void TstLocalHybridContentFileStore::locatorAnswersThatCountAsNone()
{
    QFETCH(TScriptedMediaPeer::Script, first);
    // Gives each row a path of its own, e.g. "/first-other-root/". The peer keeps its counts
    // between rows, so a shared path would break the check for exactly one request.
    const QByteArray firstPath = "/first-" + QByteArray(QTest::currentDataTag()).replace(' ', '-') + "/";
    mPeer.script(firstPath, first);
    mPeer.script("/next/", {200, answer({QStringLiteral("https://next.example/%1")})});
    // One locator per line, asked in order. The blank line and the plain-http locator must be
    // passed over, so the second request goes to "/next/".
    TContentFileSettings::current().locatorEndpoints =
        locatorUrl(firstPath) + QStringLiteral("\n\n") + QStringLiteral("http://plain.example/mslocator/\n") +
        locatorUrl("/next/") + QStringLiteral("\n");
    // In the stall row no answer ever comes, so the store has to give up by itself; 500 instead of
    // the 30000 used elsewhere keeps that wait short.
    TLocalHybridContentFileStore store(mDatabase, 500);
    TTaskResult result;
    QVERIFY2(store.locateMediaServers(result), qPrintable(result.fullMessage()));
    QCOMPARE(TContentFileSettings::current().mediaServerUrls, QStringList{QStringLiteral("https://next.example/%1")});
    QCOMPARE(mPeer.requestCount(firstPath), 1);

    // With that locator alone: none could be located, and nothing is kept.
    TContentFileSettings::current().mediaServerUrls.clear();
    TContentFileSettings::current().mediaServerUrl.clear();
    TContentFileSettings::current().locatorEndpoints = locatorUrl(firstPath) + QStringLiteral("\n");
    QVERIFY(!store.locateMediaServers(result));
    QCOMPARE(result.message(), QStringLiteral("No media servers could be located."));
    QVERIFY(TContentFileSettings::current().mediaServerUrls.isEmpty());
    QByteArray data;
    // The id is new, so there is neither a row nor a disk copy, and the failed locator search
    // becomes the result of the read.
    QVERIFY(!store.getBlob(QUuid::createUuid(), data, result));
    QCOMPARE(result.message(), QStringLiteral("No media servers could be located."));
}

void TstLocalHybridContentFileStore::emptyEnvironmentAsksTheSetting()
{
    mPeer.script("/from-setting/", {200, answer({QStringLiteral("https://setting.example/%1")})});
    mPeer.script("/from-environment/", {200, answer({QStringLiteral("https://environment.example/%1")})});
    TContentFileSettings::current().locatorEndpoints = locatorUrl("/from-setting/") + QStringLiteral("\n");
    // A variable that is set but empty counts as not set, so the setting applies. A filled one
    // replaces the setting and is not added to it.
    qputenv("MSLOCATOR_SERVER", QByteArray());
    QCOMPARE(TLocalHybridContentFileStore::locatorEndpoints(), QStringList{locatorUrl("/from-setting/")});
    qputenv("MSLOCATOR_SERVER", locatorUrl("/from-environment/").toUtf8());
    QCOMPARE(TLocalHybridContentFileStore::locatorEndpoints(), QStringList{locatorUrl("/from-environment/")});
    TLocalHybridContentFileStore store(mDatabase, 30000);
    TTaskResult result;
    QVERIFY(store.locateMediaServers(result));
    QCOMPARE(TContentFileSettings::current().mediaServerUrls,
             QStringList{QStringLiteral("https://environment.example/%1")});
    QCOMPARE(mPeer.requestCount("/from-setting/"), 0);
    // A plain-http locator is not asked, also not from the environment.
    qputenv("MSLOCATOR_SERVER", "http://127.0.0.1:9/mslocator/");
    // The setting still names a usable locator, but the list is empty: a rejected environment
    // value does not fall back to the setting.
    QVERIFY(TLocalHybridContentFileStore::locatorEndpoints().isEmpty());
}

void TstLocalHybridContentFileStore::defaultLocatorIsTheServiceHost()
{
    // Changes a copy, so mTransport keeps its empty endpoint list and the next init() restores it.
    TCloudTransportSettings settings = mTransport;
    settings.cloud.serviceEndpoints = {QStringLiteral("https://service.example:8443/httpibase/?x=1"),
                                       QStringLiteral("https://other.example/httpibase/")};
    TCloudTransportSettings::setCurrent(settings);
    // Without variable or setting, each service endpoint yields one locator: scheme, host and port
    // stay, while path and query give way to /mslocator/.
    QCOMPARE(TLocalHybridContentFileStore::locatorEndpoints(),
             (QStringList{QStringLiteral("https://service.example:8443/mslocator/"),
                          QStringLiteral("https://other.example/mslocator/")}));
}

void TstLocalHybridContentFileStore::fetchBlobsWithoutNetwork()
{
    qputenv("MSLOCATOR_SERVER", locatorUrl("/unused/").toUtf8());
    TLocalHybridContentFileStore store(mDatabase, 30000);
    QBuffer device;
    device.setData("row");
    device.open(QIODevice::ReadOnly);
    QUuid inDatabase;
    TTaskResult result;
    QVERIFY(store.loadBlobFromFile(inDatabase, device, QString(), result));
    const QUuid onDisk = QUuid::createUuid();
    QFile copy(store.cloudStore().itemPath(onDisk));
    QVERIFY(copy.open(QIODevice::WriteOnly));
    // Closed without writing: an empty file is enough to count as present on disk.
    copy.close();
    QSignalSpy progress(&store, &TContentFileStore::transferProgress);
    // One id has a row and the other a file, so nothing is left to download: no progress is
    // signalled and no locator is asked.
    QVERIFY(store.fetchBlobs({inDatabase, onDisk}, result));
    QVERIFY(progress.isEmpty());
    QCOMPARE(mPeer.requestCount("/unused/"), 0);
}

void TstLocalHybridContentFileStore::fetchBlobsWithoutServers()
{
    // A lone line break names no locator, so no server can be found for the missing blob.
    TContentFileSettings::current().locatorEndpoints = QStringLiteral("\n");
    TLocalHybridContentFileStore store(mDatabase, 30000);
    TTaskResult result;
    QVERIFY(!store.fetchBlobs({QUuid::createUuid()}, result));
    QCOMPARE(result.message(), QStringLiteral("No media servers to download from."));
    // A database failure stops the fetch with its error.
    TLocalHybridContentFileStore broken(mDatabases.open({QStringLiteral("DROP TABLE C_CONTENT_FILE_DATA")}), 30000);
    // The dropped table makes the lookup itself fail. This must not be taken for a missing row,
    // which would lead on to the servers and hide the database error.
    QVERIFY(!broken.fetchBlobs({QUuid::createUuid()}, result));
    QCOMPARE(result.errorType(), TErrorTypeNS::etDatabaseError);
}

QTEST_GUILESS_MAIN(TstLocalHybridContentFileStore)
#include "tst_local_hybrid_content_file_store.moc"
