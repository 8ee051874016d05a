/*
 * Times the content library's reads, lookups, hashing and downloads, several of them beside a
 * plain baseline: a raw select, sha256sum or curl. The inputs are built on first use and shared by
 * later benchmarks: a filled database, a 256 MB file, and two local TLS servers with their items,
 * all kept in one temporary folder. The network setup also changes process-wide trust and
 * transport settings, and the cloud store benchmarks set the process-wide cache folder and media
 * address before they make a store. Setup errors travel as text and end in a skipped benchmark.
 */
#include "cloud_peer_process.h"
#include "content/files/blocking_network_access.h"
#include "content/files/cloud_content_file_store.h"
#include "content/files/content_file_data.h"
#include "content/files/content_file_settings.h"
#include "core/task_result.h"
#include "database/http_ibase/cloud_transport_settings.h"
#include "database/http_ibase/cloud_trust.h"
#include "packaged_bench_database.h"
#include "peer_certificate_authority.h"
#include "scripted_media_peer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTemporaryFile>
#include <QtNetwork/QNetworkReply>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The network fixture calls this in its constructor, so the folder is complete before the fixture
// is and is therefore deleted after it.
QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// A copy of the packaged database with 20,000 files of two extracts each.
QSqlDatabase &libraryDatabase(QString &error)
{
    static QSqlDatabase database;
    // An open connection means the fill was already run, so later callers skip it and the rows are
    // not inserted twice.
    if (database.isOpen())
        return database;
    database = openPackagedBenchDatabase(folder(), QStringLiteral("bench-library"), error);
    if (!database.isOpen())
        return database;
    // Pass n makes file n + 1 with extracts 2n + 1 (the default) and 2n + 2: n = 0 gives file 1
    // with extracts 1 and 2, n = 19999 gives file 20000 with 39999 and 40000. The extract numbers
    // thus run from 1 to 40000 without a gap, which BM_FindExtract relies on.
    QSqlQuery query(database);
    const bool ok =
        query.exec(QStringLiteral(
            "CREATE OR ALTER PROCEDURE FILL_LIBRARY AS DECLARE n INTEGER = 0; BEGIN WHILE (n < 20000) DO BEGIN "
            "INSERT INTO C_CONTENT_FILE (FILE_NUM, FILE_NAME, CONTENT_TYPE, UUID, COPYRIGHT) VALUES (:n + 1, "
            "'file.ogg', 1, '{6f1c2a40-9d1e-4c57-8e0b-3a2f5d7c9e11}', 'Public domain'); INSERT INTO "
            "C_CONTENT_EXTRACT (EXTRACT_NUM, FILE_NUM, IS_DEFAULT, EXTRACT_NAME, END_POS, META_INFO, "
            "IMAGE_PROPERTIES, START_TIME_SIG_NUM) VALUES (2 * :n + 1, :n + 1, 1, 'Minuet in G', 95000, "
            "'<ContentExtractMetaInfo version=\"1\"><MetaItem type=\"2\">4</MetaItem><MetaItem type=\"9\">The "
            "quartet</MetaItem></ContentExtractMetaInfo>', "
            "'{\"alignment\":1,\"shrinkToFit\":true,\"useDefaults\":true,\"zoom\":100}', 8); INSERT INTO "
            "C_CONTENT_EXTRACT (EXTRACT_NUM, FILE_NUM, EXTRACT_NAME, START_POS, END_POS, META_INFO, "
            "START_TIME_SIG_NUM) VALUES (2 * :n + 2, :n + 1, 'Trio', 30000, 60000, '<ContentExtractMetaInfo "
            "version=\"1\"><MetaItem type=\"10\">Album</MetaItem></ContentExtractMetaInfo>', 8); n = n + 1; END "
            "END"))
        && query.exec(QStringLiteral("EXECUTE PROCEDURE FILL_LIBRARY"));
    // The && stops at the first statement that fails, so the last error belongs to that one.
    if (!ok)
        error = query.lastError().text();
    return database;
}

} // namespace

// The registry's bulk read of 20,000 files and 40,000 extracts (target: under 1.5 s, and
// within 2x of the raw select below).
static void BM_RegistryBulkRead(benchmark::State &state)
{
    QString error;
    QSqlDatabase &database = libraryDatabase(error);
    if (!error.isEmpty()) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    // One object serves all passes, so each pass after the first reads into an object that already
    // holds the library.
    TContentFileData data;
    TTaskResult result;
    for (auto _ : state) {
        if (!data.readFromDatabases(result, database, std::nullopt)) {
            state.SkipWithError(qPrintable(result.fullMessage()));
            break;
        }
        benchmark::DoNotOptimize(data.files().size());
    }
}
BENCHMARK(BM_RegistryBulkRead)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same rows and columns through Qt's own Firebird driver, every value taken.
static void BM_RawSelect(benchmark::State &state)
{
    QString error;
    QSqlDatabase &database = libraryDatabase(error);
    if (!error.isEmpty()) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    for (auto _ : state) {
        qint64 values = 0;
        for (const char *sql : {"SELECT * FROM C_CONTENT_FILE cf order by cf.FILE_NUM",
                                "SELECT ce.* FROM C_CONTENT_EXTRACT ce order by ce.FILE_NUM, ce.IS_DEFAULT DESC, "
                                "ce.EXTRACT_NUM"}) {
            // A new query for each statement; forward-only must be set before exec, and spares Qt
            // from keeping the rows already passed.
            QSqlQuery query(database);
            query.setForwardOnly(true);
            query.exec(QLatin1String(sql));
            // The column count is the same for all rows of a result, so it is taken once, outside
            // the row loop.
            const int columns = query.record().count();
            while (query.next()) {
                for (int column = 0; column < columns; ++column)
                    benchmark::DoNotOptimize(query.value(column));
                values += columns;
            }
        }
        benchmark::DoNotOptimize(values);
    }
}
BENCHMARK(BM_RawSelect)->Unit(benchmark::kMillisecond)->UseRealTime();

// Extract lookups from 1, 4 and 8 threads (target: 8 threads at least 3x the one-thread rate).
static void BM_FindExtract(benchmark::State &state)
{
    // Only thread 0 loads the library. The others do not touch the pointer before the loop, where
    // the benchmark library holds all threads until each has arrived. The data is kept for the
    // later runs with more threads, so they do not load it again.
    static TContentFileData *data = nullptr;
    if (state.thread_index() == 0 && !data) {
        QString error;
        QSqlDatabase &database = libraryDatabase(error);
        data = new TContentFileData;
        TTaskResult result;
        if (!error.isEmpty() || !data->readFromDatabases(result, database, std::nullopt))
            state.SkipWithError("the library could not be read");
    }
    // Spreads the threads over the numbers, 997 apart: thread 0 starts at 1, thread 1 at 998 and
    // thread 7 at 6980.
    int number = 1 + int(state.thread_index()) * 997;
    for (auto _ : state) {
        benchmark::DoNotOptimize(data->findExtract(number));
        // Steps through 1 to 40000 and wraps: 39999 leads to 40000, and 40000 % 40000 + 1 leads
        // back to 1. The number 0, which no extract has, is not asked for.
        number = number % 40000 + 1;
    }
    // The counts of all threads are added up, so the items per second are the rate of the whole
    // group, which the 3x target compares.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindExtract)->Threads(1)->Threads(4)->Threads(8)->UseRealTime();

// hashDevice of 256 MB, against sha256sum of the same file (target: within 1.3x).
static QString &bigFile()
{
    // The path doubles as the mark that the file exists: it is empty until the first call, which
    // writes the file, and both hash benchmarks then read the same bytes.
    static QString path;
    if (path.isEmpty()) {
        path = folder().filePath(QStringLiteral("big.bin"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        QByteArray block(1024 * 1024, '\0');
        // 31 and 251 share no factor, so the bytes take all 251 values before they repeat: 0, 31,
        // 62 and so on, with index 9 giving 279 % 251 = 28. The largest product, about 32.5
        // million, fits an int.
        for (int i = 0; i < block.size(); ++i)
            block[i] = char(i * 31 % 251);
        for (int i = 0; i < 256; ++i)
            file.write(block);
    }
    return path;
}

static void BM_HashDevice(benchmark::State &state)
{
    for (auto _ : state) {
        // A new file object for each pass, so no read position is carried over from the hash
        // before.
        QFile file(bigFile());
        TTaskResult result;
        benchmark::DoNotOptimize(TContentFileStore::hashDevice(file, result));
    }
}
BENCHMARK(BM_HashDevice)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_Sha256sum(benchmark::State &state)
{
    for (auto _ : state) {
        // The time includes starting the program as well as its hashing. The -1 waits without a
        // limit, where Qt's default would give up after 30 seconds.
        QProcess process;
        process.start(QStringLiteral("sha256sum"), {bigFile()});
        process.waitForFinished(-1);
        benchmark::DoNotOptimize(process.readAllStandardOutput());
    }
}
BENCHMARK(BM_Sha256sum)->Unit(benchmark::kMillisecond)->UseRealTime();

namespace {

// The authority, a scripted peer and the stand-in with 40 items of 200 KB.
struct TNetworkFixture
{
    // The authority is declared first and so destroyed last, after both servers that were started
    // with its certificate and key files.
    TPeerCertificateAuthority authority;
    TScriptedMediaPeer peer;
    TCloudPeerProcess standIn;
    QList<QUuid> items;
    QString error;

    TNetworkFixture()
    {
        // Each step needs the ones before it, so a failure returns at once and leaves its text in
        // error, which the benchmarks check before they use the rest.
        if (!authority.create(folder().path(), QStringLiteral("bench"), &error))
            return;
        TCloudTransportSettings settings;
        // Both servers use certificates from this authority, which no system store knows. Its CA
        // is therefore put into the settings and installed before the first request is made.
        settings.developerCaFile = authority.caCertificateFile();
        settings.cloud.serviceEndpoints.clear();
        TCloudTrust::install(settings, &error);
        TCloudTransportSettings::setCurrent(settings);
        if (!peer.start(authority.serverCertificateFile(), authority.serverKeyFile(), &error))
            return;
        // Answers /item0 to /item19, with bodies of the letters a to t. A GET benchmark with an
        // argument above 20 would need more items here.
        for (int i = 0; i < 20; ++i)
            peer.script("/item" + QByteArray::number(i), {200, QByteArray(200 * 1024, char('a' + i))});
        const QString databaseFile = folder().filePath(QStringLiteral("standin.fdb"));
        if (!TCloudPeerProcess::prepareDatabase(databaseFile, TCloudPeerProcess::defaultAccounts(), &error))
            return;
        {
            QSqlDatabase fixture = TDatabase::addFirebirdConnection(QStringLiteral("bench-standin"), QString(),
                                                                    databaseFile, QStringLiteral("SYSDBA"), QString(),
                                                                    3050);
            fixture.open();
            QSqlQuery insert(fixture);
            // Prepared once and run 40 times with new values. The UUIDs are kept in items, because
            // the benchmarks ask for the blobs by them.
            insert.prepare(QStringLiteral("INSERT INTO C_CONTENT_FILE_DATA (UUID, FILE_BLOB) VALUES (?, ?)"));
            for (int i = 0; i < 40; ++i) {
                items.append(QUuid::createUuid());
                insert.bindValue(0, items.last().toString(QUuid::WithBraces));
                // The letter wraps after Z, so item 26 has the same bytes as item 0 and only the
                // UUID tells them apart.
                insert.bindValue(1, QByteArray(200 * 1024, char('A' + i % 26)));
                insert.exec();
            }
            fixture.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bench-standin"));
        standIn.start({QStringLiteral("--database"), databaseFile, QStringLiteral("--cert"),
                       authority.serverCertificateFile(), QStringLiteral("--key"), authority.serverKeyFile()},
                      &error);
    }

    // The leading slash replaces the whole path of the entry point: /a/b becomes /media/. The %1
    // is added after the conversion to text, since a QUrl would encode its percent sign and arg()
    // would no longer find the place for the UUID.
    QString mediaTemplate() const
    {
        return standIn.entryPoint().resolved(QUrl(QStringLiteral("/media/"))).toString() + QStringLiteral("%1");
    }
};

TNetworkFixture &network()
{
    // Built once by the first network benchmark that runs. A failed setup is not tried again;
    // later benchmarks see the same error.
    static TNetworkFixture fixture;
    return fixture;
}

} // namespace

// 20 GETs at once through the blocking access (target: within 1.5x of curl --parallel
// fetching the same items from the same peer, BM_CurlGetParallel below). The peer answers
// in one thread and closes each connection, so each GET is a TLS handshake that it serves
// in turn: curl's 20 GETs take about five times its one, and no client can do better.
static void BM_BlockingGetParallel(benchmark::State &state)
{
    TNetworkFixture &fixture = network();
    if (!fixture.error.isEmpty()) {
        state.SkipWithError(qPrintable(fixture.error));
        return;
    }
    // The access object and the requests are made once, outside the loop, so the passes share them
    // and their setup is not timed.
    TBlockingNetworkAccess access;
    QList<QNetworkRequest> requests;
    for (int i = 0; i < int(state.range(0)); ++i)
        requests.append(QNetworkRequest(fixture.peer.url("/item" + QByteArray::number(i))));
    for (auto _ : state) {
        for (QNetworkReply *reply : access.get(requests)) {
            // Takes the whole body out of the reply, so the copy of its 200 KB counts as part of
            // the fetch.
            benchmark::DoNotOptimize(reply->readAll());
            reply->deleteLater();
        }
        QCoreApplication::processEvents();
    }
}
// The run with one GET gives the cost of a single fetch, to set beside the 20 at once.
BENCHMARK(BM_BlockingGetParallel)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();

// 40 items of 200 KB from the stand-in into an empty cache (target: within 1.5x of curl
// --parallel below), then their 40 verifications by a new store (target: under 200 ms).
// The stand-in's 40 items as the cloud store's media server; null when the fixture failed.
static TNetworkFixture *cloudFixture(benchmark::State &state, QSet<QUuid> &uuids)
{
    TNetworkFixture &fixture = network();
    if (!fixture.error.isEmpty()) {
        state.SkipWithError(qPrintable(fixture.error));
        return nullptr;
    }
    // These settings are shared by the whole process and must be set before a store is made. Both
    // cloud benchmarks get the same cache folder, so one can find files that the other left there.
    TContentFileSettings::current().cacheDir = folder().filePath(QStringLiteral("cache"));
    TContentFileSettings::current().mediaServerUrls = {fixture.mediaTemplate()};
    uuids = QSet<QUuid>(fixture.items.cbegin(), fixture.items.cend());
    return &fixture;
}

// Measures a fetch with nothing cached: the timer is paused while the cache is cleared, then
// covers the making of a new store and its fetch of all 40 items.
static void BM_CloudFetch40(benchmark::State &state)
{
    QSet<QUuid> uuids;
    if (!cloudFixture(state, uuids))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        {
            // Reaches the cache of the timed store because both take their folder from the current
            // settings. The braces end this store before the timer runs again.
            TCloudContentFileStore cleaner(QSqlDatabase(), true, 30000);
            cleaner.clearDiskCache();
        }
        state.ResumeTiming();
        TCloudContentFileStore store(QSqlDatabase(), true, 30000);
        TTaskResult result;
        if (!store.fetchBlobs(uuids, result)) {
            state.SkipWithError(qPrintable(result.fullMessage()));
            break;
        }
    }
}
BENCHMARK(BM_CloudFetch40)->Unit(benchmark::kMillisecond)->UseRealTime();

// Measures the same fetch when the files are already in the cache. A first store fills it before
// the loop, and it is not cleared between passes.
static void BM_CloudVerify40(benchmark::State &state)
{
    QSet<QUuid> uuids;
    if (!cloudFixture(state, uuids))
        return;
    {
        TCloudContentFileStore filler(QSqlDatabase(), true, 30000);
        TTaskResult result;
        filler.fetchBlobs(uuids, result);
    }
    for (auto _ : state) {
        // A new store for each pass, so nothing that an earlier store object held in memory can
        // shorten the work on the cached files.
        TCloudContentFileStore store(QSqlDatabase(), true, 30000);
        TTaskResult result;
        if (!store.fetchBlobs(uuids, result)) {
            state.SkipWithError(qPrintable(result.fullMessage()));
            break;
        }
    }
}
BENCHMARK(BM_CloudVerify40)->Unit(benchmark::kMillisecond)->UseRealTime();

// curl --parallel fetching the URLs, each to /dev/null, once per iteration.
static void curlParallel(benchmark::State &state, const TNetworkFixture &fixture, const QList<QUrl> &urls)
{
    // The limit of 50 is above the largest list, 40 URLs, so curl does not hold transfers back
    // because of it. The CA file is named because curl would not otherwise know the bench
    // authority.
    QStringList arguments = {QStringLiteral("--parallel"), QStringLiteral("--parallel-max"), QStringLiteral("50"),
                             QStringLiteral("--silent"), QStringLiteral("--cacert"),
                             fixture.authority.caCertificateFile()};
    // curl pairs each -o with one URL, so each URL gets its own; a body without one would go to
    // standard output. Full encoding turns the braces of a UUID into %7B and %7D, which keeps curl
    // from reading them as a list of alternatives.
    for (const QUrl &url : urls)
        arguments << url.toString(QUrl::FullyEncoded) << QStringLiteral("-o") << QStringLiteral("/dev/null");
    for (auto _ : state) {
        // A new process for each pass, so curl's start is part of the time, and no connection is
        // carried over to the next pass.
        QProcess curl;
        curl.start(QStringLiteral("curl"), arguments);
        curl.waitForFinished(-1);
        if (curl.exitCode() != 0) {
            state.SkipWithError("curl failed");
            break;
        }
    }
}

// The peer of the blocking GETs above: curl fetching the same items from the same peer.
static void BM_CurlGetParallel(benchmark::State &state)
{
    TNetworkFixture &fixture = network();
    if (!fixture.error.isEmpty()) {
        state.SkipWithError(qPrintable(fixture.error));
        return;
    }
    // The same paths and counts as BM_BlockingGetParallel, so the two results can be set side by
    // side for 1 and for 20.
    QList<QUrl> urls;
    for (int i = 0; i < int(state.range(0)); ++i)
        urls.append(fixture.peer.url("/item" + QByteArray::number(i)));
    curlParallel(state, fixture, urls);
}
BENCHMARK(BM_CurlGetParallel)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_CurlParallel40(benchmark::State &state)
{
    TNetworkFixture &fixture = network();
    if (!fixture.error.isEmpty()) {
        state.SkipWithError(qPrintable(fixture.error));
        return;
    }
    QList<QUrl> urls;
    for (const QUuid &uuid : fixture.items)
        urls.append(QUrl(fixture.mediaTemplate().arg(uuid.toString(QUuid::WithBraces))));
    curlParallel(state, fixture, urls);
}
BENCHMARK(BM_CurlParallel40)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    // Turns off debug output for all categories and warnings for those under kd, so that writing
    // log lines does not add to the times.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\nkd.*.warning=false"));
    // Takes the benchmark library's own options, such as a filter, out of the arguments; it must
    // come before the run that obeys them.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
