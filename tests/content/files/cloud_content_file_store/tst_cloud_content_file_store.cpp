#include "cloud_peer_fixture.h"
#include "cloud_peer_process.h"
#include "content/files/cloud_content_file_store.h"
#include "content/files/content_file_data.h"
#include "content/files/content_file_settings.h"
#include "core/task_result.h"
#include "database/database/database.h"
#include "database/http_ibase/cloud_transport_settings.h"
#include "database/http_ibase/cloud_trust.h"
#include "peer_certificate_authority.h"
#include "scripted_media_peer.h"

#include <QtCore/QBuffer>
#include <QtCore/QCryptographicHash>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <sys/resource.h>

#include <csignal>

namespace {

// Lower-case hex. The same text serves inside the scripted ETag, as the value expected in the
// checksum map and as the expected if-none-match header.
QByteArray sha(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// Must equal the path the store asks for once mediaTemplate() has its %1 replaced, braces
// included, because scripts and request counts are looked up by this path.
QByteArray itemPath(const QUuid &uuid)
{
    return "/media/" + uuid.toString(QUuid::WithBraces).toLatin1();
}

// QFile creates no missing folders, so both callers build the store first and take the path from
// it. An existing file is truncated, and a short write counts as failure.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

const QString Login = QStringLiteral("teacher");
const QString Password = QStringLiteral("secret password");

} // namespace

class TstCloudContentFileStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void downloadsOnceAndVerifiesOnce();
    void verifyOffTrustsDisk();
    void movesToNextServerOnEveryFault_data();
    void movesToNextServerOnEveryFault();
    void noServerFails();
    void unreadableDiskCopyIsFetched();
    void shorterDownloadReplacesDiskCopy();
    void refusedTemplatesAreSkipped();
    void publicUrl();
    void emptyFetchIsSilent();
    void cutOffWriteLeavesNoItem();
    void uploadsThroughTheStandIn();
    void stalledUploadFails();
    void formFileNames_data();
    void formFileNames();
    void registryReadsThroughTheStandIn();

private:
    // The "%1" is appended after toString() so that no URL parsing sees it: a percent sign there
    // would be taken as the start of an escape.
    QString mediaTemplate() const { return mPeer.url("/media/").toString() + QStringLiteral("%1"); }
    // The same peer under another path, so one process plays two media servers and the request
    // counts still tell them apart.
    QString secondTemplate() const { return mPeer.url("/second/").toString() + QStringLiteral("%1"); }
    QSqlDatabase cloudConnection(const QString &name);

    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TScriptedMediaPeer mPeer;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    // Raised before each use, so the first test gets "cache1". init() also runs for each data row,
    // which gives every row a folder of its own.
    int mCacheCount = 0;
};

// A failure here makes Qt Test skip the test functions, so the tests themselves don't check again
// that the peers are running.
void TstCloudContentFileStore::initTestCase()
{
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    QVERIFY2(mPeer.start(mAuthority.serverCertificateFile(), mAuthority.serverKeyFile(), &error), qPrintable(error));

    // The stand-in, with a library file in its database.
    const QString database = mFolder.filePath(QStringLiteral("standin.fdb"));
    // The file and its extract share the number 1000000 in separate tables.
    // registryReadsThroughTheStandIn() reads both back: the extract name becomes the file's title,
    // and the meta item of type 9 becomes the performer.
    QVERIFY2(TCloudPeerFixture::prepareDatabase(
                 database,
                 {QStringLiteral("INSERT INTO C_CONTENT_FILE (FILE_NUM, FILE_NAME, CONTENT_TYPE, UUID) VALUES "
                                 "(1000000, 'cloud.ogg', 1, '{11111111-2222-3333-4444-555555555555}')"),
                  QStringLiteral("INSERT INTO C_CONTENT_EXTRACT (EXTRACT_NUM, FILE_NUM, IS_DEFAULT, "
                                 "EXTRACT_NAME, META_INFO) VALUES (1000000, 1000000, 1, 'Cloud tune', "
                                 "'<ContentExtractMetaInfo version=\"1\"><MetaItem type=\"9\">Band</MetaItem>"
                                 "</ContentExtractMetaInfo>')")},
                 &error),
             qPrintable(error));
    mStandIn = TCloudPeerFixture::serve(database, mAuthority, &error);
    QVERIFY2(mStandIn, qPrintable(error));
}

// Everything reset here is static and outlives a store. Without the reset, a test that empties the
// server list or allows plain http would change the outcome of the tests after it, and a leftover
// checksum could influence verification.
void TstCloudContentFileStore::init()
{
    TContentFileSettings::current() = TContentFileSettings();
    TContentFileSettings::current().cacheDir = mFolder.filePath(QStringLiteral("cache%1").arg(++mCacheCount));
    TContentFileSettings::current().mediaServerUrls = {mediaTemplate()};
    TContentFileSettings::current().mediaServerUrl = mediaTemplate();
    TCloudTransportSettings::setCurrent(mTransport);
    TContentFileStore::checksumMap().clear();
}

// Uses mStandIn, so it works only after initTestCase(). The caller has to drop the returned
// handle, and any store built with it, before calling removeDatabase() with the same name.
QSqlDatabase TstCloudContentFileStore::cloudConnection(const QString &name)
{
    return TDatabase::addCloudConnection(name, QStringLiteral("DEMO"), Login, Password, 2, true,
                                         mStandIn->entryPoint().toString(), true);
}

void TstCloudContentFileStore::downloadsOnceAndVerifiesOnce()
{
    const QUuid uuid = QUuid::createUuid();
    const QByteArray bytes(200 * 1024, 'm');
    // The ETag is the checksum in quotes with a "-gzip" suffix, as a compressing web server may
    // send it. The store has to strip both: the checksum map and the later if-none-match header
    // are expected to hold the bare hex.
    mPeer.script(itemPath(uuid), {200, bytes, "\"" + sha(bytes) + "-gzip\""});
    {
        TCloudContentFileStore store(QSqlDatabase(), true, 30000);
        QSignalSpy progress(&store, &TContentFileStore::transferProgress);
        QByteArray data;
        // Starts with an old error on purpose: a successful getBlob() must clear what an earlier
        // call left in the result.
        TTaskResult result(QStringLiteral("earlier"), TErrorTypeNS::etSoftError);
        QVERIFY2(store.getBlob(uuid, data, result), qPrintable(result.fullMessage()));
        QVERIFY(result.isOk());
        QCOMPARE(data, bytes);
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.last().at(0).toInt(), 100);
        QCOMPARE(QFile(store.itemPath(uuid)).size(), bytes.size());
        QCOMPARE(TContentFileStore::checksumMap().value(uuid), QString::fromLatin1(sha(bytes)));
        // The cost is counted in KiB: 200 * 1024 bytes cost 200.
        QCOMPARE(store.cacheCost(), 200);
        QCOMPARE(mPeer.requestCount(itemPath(uuid)), 1);
        QVERIFY(mPeer.lastHeaders(itemPath(uuid)).value("user-agent").contains("/"));
    }
    // A new store verifies the disk copy once, with its checksum, and then trusts it.
    TCloudContentFileStore store(QSqlDatabase(), true, 30000);
    // The file is on disk and its checksum is in the static map, yet with verification on a new
    // store doesn't trust it until a server has been asked.
    QVERIFY(!store.isCachedAndTrusted(uuid));
    QByteArray data;
    TTaskResult result;
    QVERIFY2(store.fetchBlobs({uuid}, result), qPrintable(result.fullMessage()));
    // The count follows the trust: one request for the first download, a second for this check,
    // none for the getBlob() after it, a third once invalidateBlob() has withdrawn the trust, and
    // none for the last call.
    QCOMPARE(mPeer.requestCount(itemPath(uuid)), 2);
    QCOMPARE(mPeer.lastHeaders(itemPath(uuid)).value("if-none-match"), sha(bytes));
    QVERIFY(store.isCachedAndTrusted(uuid));
    QVERIFY(store.getBlob(uuid, data, result));
    QCOMPARE(data, bytes);
    store.invalidateBlob(uuid);
    QVERIFY(store.getBlob(uuid, data, result));
    QCOMPARE(mPeer.requestCount(itemPath(uuid)), 3);
    QVERIFY(store.getBlob(uuid, data, result));
    QCOMPARE(mPeer.requestCount(itemPath(uuid)), 3);
}

// With the second constructor argument false, a file on disk is trusted as it is. The server list
// is empty, so the bytes can come only from the file written here.
void TstCloudContentFileStore::verifyOffTrustsDisk()
{
    TContentFileSettings::current().mediaServerUrls.clear();
    TCloudContentFileStore store(QSqlDatabase(), false, 30000);
    const QUuid uuid = QUuid::createUuid();
    QVERIFY(writeFile(store.itemPath(uuid), "on disk"));
    QVERIFY(store.isCachedAndTrusted(uuid));
    QByteArray data;
    TTaskResult result;
    QVERIFY(store.getBlob(uuid, data, result));
    QCOMPARE(data, QByteArray("on disk"));
    QCOMPARE(mPeer.requestCount(itemPath(uuid)), 0);
    store.clearDiskCache();
    QVERIFY(!QFile::exists(store.itemPath(uuid)));
}

void TstCloudContentFileStore::movesToNextServerOnEveryFault_data()
{
    QTest::addColumn<TScriptedMediaPeer::Script>("fault");
    const QByteArray bytes("tune");
    // This ETag is not the SHA-256 of "tune", so the body has to be rejected although the status
    // is 200.
    QTest::newRow("wrong ETag") << TScriptedMediaPeer::Script{200, bytes, QByteArray("\"0123\"")};
    // An empty third value differs from one left out: this row must fail, while the second
    // server's script {200, bytes} in the test omits the value and must be accepted.
    QTest::newRow("no ETag") << TScriptedMediaPeer::Script{200, bytes, QByteArray()};
    QTest::newRow("empty 200") << TScriptedMediaPeer::Script{200, QByteArray()};
    QTest::newRow("error status") << TScriptedMediaPeer::Script{503, bytes};
    // The last value makes the peer stall, so only the store's own timeout can end this request.
    QTest::newRow("stall") << TScriptedMediaPeer::Script{200, bytes, {}, true};
}

// Each fault is tried twice: first with a good second server, where the call must succeed, then as
// the only server, where it must fail with a network error and leave no file.
void TstCloudContentFileStore::movesToNextServerOnEveryFault()
{
    QFETCH(TScriptedMediaPeer::Script, fault);
    const QUuid uuid = QUuid::createUuid();
    const QByteArray bytes("tune");
    mPeer.script(itemPath(uuid), fault);
    TContentFileSettings::current().mediaServerUrls = {mediaTemplate(), secondTemplate()};
    mPeer.script("/second/" + uuid.toString(QUuid::WithBraces).toLatin1(), {200, bytes});
    // A timeout of 500 instead of the usual 30000 keeps the stall row short, since that row waits
    // it out once in each half.
    TCloudContentFileStore store(QSqlDatabase(), true, 500);
    QByteArray data;
    TTaskResult result;
    QVERIFY2(store.getBlob(uuid, data, result), qPrintable(result.fullMessage()));
    QVERIFY(result.isOk());
    QCOMPARE(data, bytes);
    // One request only: the store moves on to the next server without trying the faulty one again.
    QCOMPARE(mPeer.requestCount(itemPath(uuid)), 1);

    // With the fault alone the download fails.
    const QUuid other = QUuid::createUuid();
    mPeer.script(itemPath(other), fault);
    // The list is changed while the store exists, so the store has to read the setting at each
    // download rather than keep a copy from its construction.
    TContentFileSettings::current().mediaServerUrls = {mediaTemplate()};
    QVERIFY(!store.getBlob(other, data, result));
    QCOMPARE(result.message(), QStringLiteral("Failed to download media"));
    QCOMPARE(result.errorType(), TErrorTypeNS::etNetworkError);
    QVERIFY(!QFile::exists(store.itemPath(other)));
}

void TstCloudContentFileStore::noServerFails()
{
    TContentFileSettings::current().mediaServerUrls.clear();
    TCloudContentFileStore store(QSqlDatabase(), true, 30000);
    QByteArray data("kept");
    TTaskResult result;
    QVERIFY(!store.getBlob(QUuid::createUuid(), data, result));
    QCOMPARE(result.message(), QStringLiteral("Failed to download media"));
    QCOMPARE(result.errorType(), TErrorTypeNS::etNetworkError);
    // A failed call leaves the caller's buffer as it was.
    QCOMPARE(data, QByteArray("kept"));

    // A refused host: its error, the call returns.
    TContentFileSettings::current().mediaServerUrls = {QStringLiteral("https://127.0.0.1:1/%1")};
    // The template is https and so passes isUrlAllowed(). The error therefore comes from the
    // connection attempt, not from a skipped template.
    QVERIFY(!store.getBlob(QUuid::createUuid(), data, result));
    QCOMPARE(result.errorType(), TErrorTypeNS::etNetworkError);
}

void TstCloudContentFileStore::unreadableDiskCopyIsFetched()
{
    TCloudContentFileStore store(QSqlDatabase(), false, 30000);
    const QUuid uuid = QUuid::createUuid();
    // A copy that exists but does not open as a file.
    QVERIFY(QDir().mkpath(store.itemPath(uuid)));
    mPeer.script(itemPath(uuid), {200, "fresh"});
    QVERIFY(!store.isCachedAndTrusted(uuid));
    QByteArray data;
    TTaskResult result;
    // The return value is left unchecked because the directory still occupies the place of the
    // disk copy. What counts is that the server was asked.
    store.getBlob(uuid, data, result);
    QCOMPARE(mPeer.requestCount(itemPath(uuid)), 1);
}

// The old copy has 5000 bytes and the new one 5. Reading the file back shows that it was replaced
// as a whole, with no tail of the old bytes behind the new ones.
void TstCloudContentFileStore::shorterDownloadReplacesDiskCopy()
{
    TCloudContentFileStore store(QSqlDatabase(), true, 30000);
    const QUuid uuid = QUuid::createUuid();
    QVERIFY(writeFile(store.itemPath(uuid), QByteArray(5000, 'o')));
    mPeer.script(itemPath(uuid), {200, "short"});
    QByteArray data;
    TTaskResult result;
    QVERIFY(store.getBlob(uuid, data, result));
    QCOMPARE(data, QByteArray("short"));
    QFile file(store.itemPath(uuid));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("short"));
}

// In the first template the port fills %1, and the second arg() then puts the literal text "%1" in
// place of %2, so the placeholder for the UUID survives. The peer does listen on that port, though
// with TLS.
void TstCloudContentFileStore::refusedTemplatesAreSkipped()
{
    const QUuid uuid = QUuid::createUuid();
    mPeer.script(itemPath(uuid), {200, "tune"});
    // Plain http: never asked, not even to a loopback host without the developer setting.
    TContentFileSettings::current().mediaServerUrls = {QStringLiteral("http://127.0.0.1:%1/media/%2")
                                                           .arg(mPeer.url("/").port())
                                                           .arg(QStringLiteral("%1")),
                                                       QStringLiteral("http://media.example/%1")};
    TCloudContentFileStore store(QSqlDatabase(), true, 2000);
    QByteArray data;
    TTaskResult result;
    QVERIFY(!store.getBlob(uuid, data, result));
    QCOMPARE(result.message(), QStringLiteral("Failed to download media"));
    QCOMPARE(mPeer.requestCount(itemPath(uuid)), 0);
    // The rule in three steps: plain http to a loopback host needs developerLoopbackHttp, plain
    // http to another host is refused even with it, and https is accepted.
    QVERIFY(!TCloudContentFileStore::isUrlAllowed(QUrl(QStringLiteral("http://127.0.0.1:8/m"))));
    TCloudTransportSettings developer = mTransport;
    developer.developerLoopbackHttp = true;
    TCloudTransportSettings::setCurrent(developer);
    QVERIFY(TCloudContentFileStore::isUrlAllowed(QUrl(QStringLiteral("http://127.0.0.1:8/m"))));
    QVERIFY(!TCloudContentFileStore::isUrlAllowed(QUrl(QStringLiteral("http://media.example/m"))));
    QVERIFY(TCloudContentFileStore::isUrlAllowed(QUrl(QStringLiteral("https://media.example/m"))));
}

// The placeholders take the UUID, the start and the end in that order. The braces of the UUID are
// percent-encoded as %7B and %7D, and the two positions go in unchanged.
void TstCloudContentFileStore::publicUrl()
{
    TCloudContentFileStore store(QSqlDatabase(), true, 30000);
    const QUuid uuid(QStringLiteral("{6f1c2a40-9d1e-4c57-8e0b-3a2f5d7c9e11}"));
    TContentFileSettings::current().mediaServerUrl = QStringLiteral("https://media.example/play?id=%1&s=%2&e=%3");
    TTaskResult result;
    QCOMPARE(store.getBlobPublicURL(uuid, 1500, 9000, result),
             QStringLiteral("https://media.example/play?id=%7B6f1c2a40-9d1e-4c57-8e0b-3a2f5d7c9e11%7D&s=1500&e=9000"));
    // Only the single mediaServerUrl is cleared. The list from init() still has an entry, so the
    // error shows that public links don't fall back to the download servers.
    TContentFileSettings::current().mediaServerUrl.clear();
    QVERIFY(store.getBlobPublicURL(uuid, 0, 0, result).isEmpty());
    QCOMPARE(result.message(), QStringLiteral("No media servers are available to download the media item."));
}

void TstCloudContentFileStore::emptyFetchIsSilent()
{
    TCloudContentFileStore store(QSqlDatabase(), true, 30000);
    QSignalSpy progress(&store, &TContentFileStore::transferProgress);
    TTaskResult result;
    QVERIFY(store.fetchBlobs({}, result));
    QVERIFY(progress.isEmpty());
}

// A write beyond RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. With the signal
// ignored the write fails with an error instead, and that is the failure the store has to handle
// here.
void TstCloudContentFileStore::cutOffWriteLeavesNoItem()
{
    const QUuid uuid = QUuid::createUuid();
    const QByteArray bytes(200 * 1024, 'c');
    mPeer.script(itemPath(uuid), {200, bytes});
    TCloudContentFileStore store(QSqlDatabase(), true, 30000);
    // Files of this process may grow to 64 KiB only: the disk copy is cut off midway.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit is lowered, so the process may raise it again without special rights. A
    // body of 200 KiB crosses the 64 KiB limit partway through.
    small.rlim_cur = 64 * 1024;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    QByteArray data;
    TTaskResult result;
    // The outcome is kept in a variable so that the limit is restored before any check can leave
    // the function. Otherwise a failure here would cap the files of the following tests too.
    const bool fetched = store.getBlob(uuid, data, result);
    setrlimit(RLIMIT_FSIZE, &saved);
    QVERIFY(fetched);
    QCOMPARE(data, bytes); // the bytes are used all the same
    QVERIFY(!QFile::exists(store.itemPath(uuid)));
    // The whole folder is checked, so a partial file under a temporary name would be found as
    // well.
    QCOMPARE(QDir(store.mediaCacheDir()).entryList(QDir::Files), QStringList());
    // A store without verification trusts whatever file it finds, so a cut-off copy left under the
    // item's name would be taken as complete.
    TCloudContentFileStore hybridHalf(QSqlDatabase(), false, 30000);
    QVERIFY(!hybridHalf.isCachedAndTrusted(uuid));
}

void TstCloudContentFileStore::uploadsThroughTheStandIn()
{
    const QString name = QStringLiteral("cloud-upload");
    {
        // The block ends the lifetime of the connection handle and of both stores before
        // removeDatabase(), which Qt requires: a connection still in use at that point triggers a
        // warning and stops working.
        QSqlDatabase database = cloudConnection(name);
        QVERIFY2(database.open(), qPrintable(database.lastError().text()));
        TCloudContentFileStore store(database, true, 30000);
        const QByteArray bytes(200 * 1024, 'u');
        QBuffer device;
        device.setData(bytes);
        QUuid uuid;
        TTaskResult result;
        QSignalSpy progress(&store, &TContentFileStore::transferProgress);
        // The name holds quotes, a line break and a non-ASCII letter, so the upload succeeds only
        // if it is encoded properly in the form header.
        const QString fileName = QStringLiteral("Say \"hi\"\r\nÉtude.ogg");
        QVERIFY2(store.loadBlobFromFile(uuid, device, fileName, result), qPrintable(result.fullMessage()));
        QVERIFY(!uuid.isNull());
        // An uploaded item goes straight into the cache and is trusted without being downloaded
        // first.
        QVERIFY(store.isCachedAndTrusted(uuid));
        QCOMPARE(store.cacheCost(), 200);
        QVERIFY(!progress.isEmpty());

        // The stand-in keeps it: a store with the stand-in's template downloads it.
        TContentFileSettings::current().mediaServerUrls = {mStandIn->entryPoint().resolved(QUrl(QStringLiteral(
                                                                                              "/media/")))
                                                               .toString() +
                                                           QStringLiteral("%1")};
        // Both the files and the memory cache have to go, or getBlob() would answer from the
        // upload's own copy and prove nothing about the server.
        store.clearDiskCache();
        store.clearCache();
        QByteArray data;
        QVERIFY2(store.getBlob(uuid, data, result), qPrintable(result.fullMessage()));
        QCOMPARE(data, bytes);
        // And answers a current copy with 304.
        TCloudContentFileStore again(database, true, 30000);
        QVERIFY(again.fetchBlobs({uuid}, result));
        QVERIFY(again.isCachedAndTrusted(uuid));
    }
    QSqlDatabase::removeDatabase(name);
}

void TstCloudContentFileStore::stalledUploadFails()
{
    // A stand-in that sends uploads to an address that never answers.
    mPeer.script("/stalled-upload", {200, QByteArray(), {}, true});
    const QString databaseFile = mFolder.filePath(QStringLiteral("stalled.fdb"));
    QString error;
    QVERIFY2(TCloudPeerProcess::prepareDatabase(databaseFile, TCloudPeerProcess::defaultAccounts(), &error),
             qPrintable(error));
    TCloudPeerProcess standIn;
    QVERIFY2(standIn.start({QStringLiteral("--database"), databaseFile, QStringLiteral("--cert"),
                            mAuthority.serverCertificateFile(), QStringLiteral("--key"), mAuthority.serverKeyFile(),
                            QStringLiteral("--media-upload-url"), mPeer.url("/stalled-upload").toString()},
                           &error),
             qPrintable(error));
    const QString name = QStringLiteral("cloud-stalled");
    {
        QSqlDatabase database = TDatabase::addCloudConnection(name, QStringLiteral("DEMO"), Login, Password, 2, true,
                                                              standIn.entryPoint().toString(), true);
        QVERIFY2(database.open(), qPrintable(database.lastError().text()));
        TCloudContentFileStore store(database, true, 500);
        QBuffer device;
        device.setData("never arrives");
        QUuid uuid;
        TTaskResult result;
        QVERIFY(!store.loadBlobFromFile(uuid, device, QStringLiteral("slow.ogg"), result));
        QCOMPARE(result.message(), QStringLiteral("Upload of 'slow.ogg' failed"));
        QCOMPARE(result.errorType(), TErrorTypeNS::etNetworkError);
        // The UUID stays null on failure, so a caller can't mistake it for a stored item. The
        // request count after it shows that the upload was sent once and not repeated.
        QVERIFY(uuid.isNull());
        QCOMPARE(mPeer.requestCount("/stalled-upload"), 1);
    }
    QSqlDatabase::removeDatabase(name);
}

// Only the quote, carriage return and line feed are percent-encoded. Spaces, colons and slashes
// stay, and other letters go out as UTF-8 bytes.
void TstCloudContentFileStore::formFileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("form");
    QTest::newRow("plain") << QStringLiteral("tune.ogg") << QByteArray("tune.ogg");
    QTest::newRow("quote") << QStringLiteral("a\"b") << QByteArray("a%22b");
    QTest::newRow("line break") << QStringLiteral("a\r\nb") << QByteArray("a%0D%0Ab");
    // In C++ a \x escape takes as many hex digits as follow it. This works because 't' isn't one;
    // a name with a letter from a to f at that point would need a split literal.
    QTest::newRow("UTF-8") << QStringLiteral("Étude") << QByteArray("\xc3\x89tude");
    QTest::newRow("header injection") << QStringLiteral("x\"\r\nContent-Type: text/html\r\n\r\n")
                                      << QByteArray("x%22%0D%0AContent-Type: text/html%0D%0A%0D%0A");
}

void TstCloudContentFileStore::formFileNames()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, form);
    QCOMPARE(TCloudContentFileStore::formFileName(name), form);
    // The expected text itself is checked too, so a row added later can't declare a raw quote or
    // line break to be correct.
    QVERIFY(!form.contains('"') && !form.contains('\r') && !form.contains('\n'));
}

void TstCloudContentFileStore::registryReadsThroughTheStandIn()
{
    const QString name = QStringLiteral("cloud-registry");
    {
        QSqlDatabase database = cloudConnection(name);
        QVERIFY2(database.open(), qPrintable(database.lastError().text()));
        TContentFileData data;
        TTaskResult result;
        QVERIFY2(data.readFromDatabases(result, database, std::nullopt), qPrintable(result.fullMessage()));
        const TContentExtractPtr extract = data.findExtract(1000000);
        QVERIFY(extract);
        QCOMPARE(extract->contentFile()->title(), QStringLiteral("Cloud tune"));
        QCOMPARE(extract->metaInfo(TContentExtract::mtPerformer), QStringLiteral("Band"));
        QCOMPARE(extract->contentFile()->uuid, QUuid(QStringLiteral("{11111111-2222-3333-4444-555555555555}")));
        // The list starts with a fixed "Not applicable" entry even when nothing was read, so only
        // a size above 1 shows that ensembles came over the connection.
        QVERIFY(data.ensembleList().size() > 1);
    }
    QSqlDatabase::removeDatabase(name);
}

// Supplies a QCoreApplication without a GUI. The .moc file is included below because the Q_OBJECT
// class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TstCloudContentFileStore)
#include "tst_cloud_content_file_store.moc"
