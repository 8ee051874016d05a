// Speed of the Firebird driver QIBASE_KD beside Qt's own QIBASE driver, on the same database
// files: a forward-only fetch of 1,000,000 rows (INTEGER, VARCHAR(40), NUMERIC(15,2),
// TIMESTAMP, DOUBLE), 100,000 prepared inserts in one transaction, and 10 x 10 MB blobs
// written and read, with the embedded engine and over loopback (when the test server's
// environment is set). Qt's driver runs in a process of its own: this program started again
// with --peer. The ratios come last: Qt's time divided by ours, so 1 or more meets the target.
//
// bench_ibase_driver [--rows=N] [--inserts=N] [--blobs=N] [--blob-mb=N] [benchmark flags]

#include "database/ibase/ibase_driver_registration.h"
#include "test_database.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QMap>
#include <QtCore/QProcess>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

struct Settings
{
    int rows = 1000000;
    int inserts = 100000;
    int blobs = 10;
    int blobMegabytes = 10;
    QString driver = firebirdDriverName();
    bool peer = false;
    QMap<QString, QString> databases; // mode ("embedded", "server") to attach string parts
    QStringList benchmarkFlags;
};

Settings &settings()
{
    static Settings value;
    return value;
}

// A database of one mode: its file and how to reach it.
struct Target
{
    QString mode;
    QString file;
    QString host;
    int port = -1;
    QString user;
    QString password;

    QString encoded() const
    {
        return QStringList{file, host, QString::number(port), user, password}.join(QLatin1Char('\n'));
    }
    static Target decoded(const QString &mode, const QString &text)
    {
        const QStringList parts = text.split(QLatin1Char('\n'));
        Target target;
        target.mode = mode;
        if (parts.size() == 5) {
            target.file = parts.at(0);
            target.host = parts.at(1);
            target.port = parts.at(2).toInt();
            target.user = parts.at(3);
            target.password = parts.at(4);
        }
        return target;
    }
};

class Connection
{
public:
    explicit Connection(const Target &target)
        : mName(QStringLiteral("bench-%1").arg(target.mode))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(settings().driver, mName);
        db.setDatabaseName(target.file);
        db.setHostName(target.host);
        db.setPort(target.port);
        db.setUserName(target.user);
        db.setPassword(target.password);
        db.open();
    }
    ~Connection()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(mName, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(mName);
    }
    QSqlDatabase db() const { return QSqlDatabase::database(mName, false); }
    bool exec(const QString &sql) const { return QSqlQuery(db()).exec(sql); }

private:
    QString mName;
};

QByteArray blobBytes(int index)
{
    QByteArray bytes(settings().blobMegabytes * 1024 * 1024, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 31 + index) & 0xFF);
    return bytes;
}

void fetchRows(benchmark::State &state, const Target &target)
{
    Connection connection(target);
    if (!connection.db().isOpen()) {
        state.SkipWithError(qPrintable(connection.db().lastError().text()));
        return;
    }
    for (auto _ : state) {
        QSqlQuery query(connection.db());
        query.setForwardOnly(true);
        if (!query.exec(QStringLiteral("SELECT ID, NAME, AMOUNT, CREATED, RATIO FROM FETCH_ROWS"))) {
            state.SkipWithError(qPrintable(query.lastError().text()));
            break;
        }
        qint64 count = 0;
        double sum = 0;
        while (query.next()) {
            sum += query.value(0).toInt() + query.value(1).toString().size() + query.value(2).toDouble()
                   + query.value(3).toDateTime().time().second() + query.value(4).toDouble();
            ++count;
        }
        benchmark::DoNotOptimize(sum);
        if (count != settings().rows)
            state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * settings().rows);
}

void insertRows(benchmark::State &state, const Target &target)
{
    Connection connection(target);
    if (!connection.db().isOpen()) {
        state.SkipWithError(qPrintable(connection.db().lastError().text()));
        return;
    }
    const QDateTime start(QDate(2024, 1, 1), QTime(0, 0));
    for (auto _ : state) {
        state.PauseTiming();
        connection.exec(QStringLiteral("DELETE FROM INSERT_ROWS"));
        state.ResumeTiming();

        QSqlDatabase db = connection.db();
        db.transaction();
        QSqlQuery query(db);
        query.prepare(QStringLiteral("INSERT INTO INSERT_ROWS (ID, NAME, AMOUNT, CREATED, RATIO) VALUES (?, ?, ?, ?, ?)"));
        for (int i = 0; i < settings().inserts; ++i) {
            query.bindValue(0, i);
            query.bindValue(1, QStringLiteral("name %1").arg(i));
            query.bindValue(2, i / 100.0);
            query.bindValue(3, start.addSecs(i));
            query.bindValue(4, i / 7.0);
            if (!query.exec()) {
                state.SkipWithError(qPrintable(query.lastError().text()));
                break;
            }
        }
        if (!db.commit())
            state.SkipWithError(qPrintable(db.lastError().text()));
    }
    state.SetItemsProcessed(state.iterations() * settings().inserts);
}

bool writeBlobs(const Connection &connection, QString *error)
{
    QSqlDatabase db = connection.db();
    db.transaction();
    QSqlQuery query(db);
    query.prepare(QStringLiteral("INSERT INTO BLOB_ROWS (ID, B) VALUES (?, ?)"));
    for (int i = 0; i < settings().blobs; ++i) {
        query.bindValue(0, i);
        query.bindValue(1, blobBytes(i));
        if (!query.exec()) {
            *error = query.lastError().text();
            db.rollback();
            return false;
        }
    }
    if (!db.commit()) {
        *error = db.lastError().text();
        return false;
    }
    return true;
}

void writeBlobRows(benchmark::State &state, const Target &target)
{
    Connection connection(target);
    if (!connection.db().isOpen()) {
        state.SkipWithError(qPrintable(connection.db().lastError().text()));
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        connection.exec(QStringLiteral("DELETE FROM BLOB_ROWS"));
        // The bytes are made outside the timing; only the transfer counts.
        std::vector<QByteArray> blobs;
        for (int i = 0; i < settings().blobs; ++i)
            blobs.push_back(blobBytes(i));
        state.ResumeTiming();

        QSqlDatabase db = connection.db();
        db.transaction();
        QSqlQuery query(db);
        query.prepare(QStringLiteral("INSERT INTO BLOB_ROWS (ID, B) VALUES (?, ?)"));
        for (int i = 0; i < settings().blobs; ++i) {
            query.bindValue(0, i);
            query.bindValue(1, blobs.at(i));
            if (!query.exec()) {
                state.SkipWithError(qPrintable(query.lastError().text()));
                break;
            }
        }
        if (!db.commit())
            state.SkipWithError(qPrintable(db.lastError().text()));
    }
    state.SetBytesProcessed(state.iterations() * settings().blobs * qint64(settings().blobMegabytes) * 1024 * 1024);
}

void readBlobRows(benchmark::State &state, const Target &target)
{
    Connection connection(target);
    if (!connection.db().isOpen()) {
        state.SkipWithError(qPrintable(connection.db().lastError().text()));
        return;
    }
    {
        QSqlQuery count(connection.db());
        if (count.exec(QStringLiteral("SELECT COUNT(*) FROM BLOB_ROWS")) && count.next()
            && count.value(0).toInt() != settings().blobs) {
            connection.exec(QStringLiteral("DELETE FROM BLOB_ROWS"));
            QString error;
            if (!writeBlobs(connection, &error)) {
                state.SkipWithError(qPrintable(error));
                return;
            }
        }
    }
    const qint64 expected = settings().blobs * qint64(settings().blobMegabytes) * 1024 * 1024;
    for (auto _ : state) {
        QSqlQuery query(connection.db());
        query.setForwardOnly(true);
        if (!query.exec(QStringLiteral("SELECT B FROM BLOB_ROWS ORDER BY ID"))) {
            state.SkipWithError(qPrintable(query.lastError().text()));
            break;
        }
        qint64 bytes = 0;
        while (query.next())
            bytes += query.value(0).toByteArray().size();
        if (bytes != expected)
            state.SkipWithError("wrong blob size");
    }
    state.SetBytesProcessed(state.iterations() * expected);
}

QList<Target> targets()
{
    QList<Target> list;
    for (auto it = settings().databases.cbegin(); it != settings().databases.cend(); ++it)
        list << Target::decoded(it.key(), it.value());
    return list;
}

void registerBenchmarks()
{
    for (const Target &target : targets()) {
        const std::string mode = target.mode.toStdString();
        using Function = void (*)(benchmark::State &, const Target &);
        const std::pair<const char *, Function> workloads[] = {
            {"fetch_rows", fetchRows},
            {"prepared_inserts", insertRows},
            {"blob_write", writeBlobRows},
            {"blob_read", readBlobRows},
        };
        for (const auto &[name, function] : workloads) {
            benchmark::RegisterBenchmark((std::string(name) + "/" + mode).c_str(),
                                         [function = function, target](benchmark::State &state) {
                                             function(state, target);
                                         })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Iterations(1);
        }
    }
}

// Keeps the real time of every run by name (the mean when repetitions are asked for).
class RecordingReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.error_occurred)
                continue;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "mean")
                continue;
            mTimes[QString::fromStdString(run.run_name.function_name)] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    QMap<QString, double> times() const { return mTimes; }

private:
    QMap<QString, double> mTimes;
};

// Runs this program again with Qt's driver on the same databases; its times by name.
QMap<QString, double> runPeer(QString *error)
{
    QStringList arguments{QStringLiteral("--peer"), QStringLiteral("--benchmark_format=json"),
                          QStringLiteral("--rows=%1").arg(settings().rows),
                          QStringLiteral("--inserts=%1").arg(settings().inserts),
                          QStringLiteral("--blobs=%1").arg(settings().blobs),
                          QStringLiteral("--blob-mb=%1").arg(settings().blobMegabytes)};
    for (auto it = settings().databases.cbegin(); it != settings().databases.cend(); ++it)
        arguments << QStringLiteral("--database-%1=%2").arg(it.key(), QString::fromLatin1(it.value().toUtf8().toBase64()));
    arguments << settings().benchmarkFlags;

    QProcess peer;
    peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    peer.start(QCoreApplication::applicationFilePath(), arguments);
    QMap<QString, double> times;
    if (!peer.waitForFinished(-1) || peer.exitCode() != 0) {
        *error = QStringLiteral("the QIBASE run failed: ") + peer.errorString();
        return times;
    }
    const QJsonArray runs = QJsonDocument::fromJson(peer.readAllStandardOutput()).object().value("benchmarks").toArray();
    for (const QJsonValue &value : runs) {
        const QJsonObject run = value.toObject();
        if (run.value("error_occurred").toBool())
            continue;
        if (run.value("run_type").toString() == "aggregate" && run.value("aggregate_name").toString() != "mean")
            continue;
        // The run name carries the fixed iteration count and the real-time mark after the
        // workload and mode.
        const QString name = run.value("run_name").toString().section(QLatin1Char('/'), 0, 1);
        times[name] = run.value("real_time").toDouble();
    }
    return times;
}

void parseArguments(int &argc, char **argv)
{
    Settings &s = settings();
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        auto value = [&argument] { return argument.section(QLatin1Char('='), 1); };
        if (argument.startsWith("--rows="))
            s.rows = value().toInt();
        else if (argument.startsWith("--inserts="))
            s.inserts = value().toInt();
        else if (argument.startsWith("--blobs="))
            s.blobs = value().toInt();
        else if (argument.startsWith("--blob-mb="))
            s.blobMegabytes = value().toInt();
        else if (argument == "--peer")
            s.peer = true;
        else if (argument.startsWith("--database-"))
            s.databases[argument.mid(11).section(QLatin1Char('='), 0, 0)] =
                QString::fromUtf8(QByteArray::fromBase64(value().toLatin1()));
        else {
            if (argument.startsWith("--benchmark_") && !argument.startsWith("--benchmark_format")
                && !argument.startsWith("--benchmark_out"))
                s.benchmarkFlags << argument;
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    if (s.peer)
        s.driver = QStringLiteral("QIBASE");
}

bool prepareDatabase(TTestDatabase &database, QString *error)
{
    const QStringList schema = {
        "CREATE TABLE FETCH_ROWS (ID INTEGER NOT NULL, NAME VARCHAR(40), AMOUNT NUMERIC(15,2), CREATED TIMESTAMP, "
        "RATIO DOUBLE PRECISION)",
        "CREATE TABLE INSERT_ROWS (ID INTEGER NOT NULL, NAME VARCHAR(40), AMOUNT NUMERIC(15,2), CREATED TIMESTAMP, "
        "RATIO DOUBLE PRECISION)",
        "CREATE TABLE BLOB_ROWS (ID INTEGER NOT NULL, B BLOB)",
        QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                       "INSERT INTO FETCH_ROWS VALUES (:I, 'name ' || :I, :I / 100.0, "
                       "DATEADD(:I SECOND TO TIMESTAMP '2024-01-01 00:00:00'), :I / 7.0); I = I + 1; END END")
            .arg(settings().rows),
    };
    for (const QString &sql : schema) {
        if (!database.execute(sql, error))
            return false;
    }
    return true;
}

Target targetOf(const TTestDatabase &database, const QString &mode)
{
    return Target{mode, database.filePath(), database.hostName(), database.port(), database.userName(),
                  database.password()};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    registerFirebirdDriver();
    parseArguments(argc, argv);
    benchmark::Initialize(&argc, argv);

    if (settings().peer) {
        registerBenchmarks();
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    }

    std::vector<std::unique_ptr<TTestDatabase>> databases;
    databases.push_back(std::make_unique<TTestDatabase>(TTestDatabase::Embedded, QStringLiteral("bench-ibase")));
    if (TTestDatabase::serverAvailable())
        databases.push_back(std::make_unique<TTestDatabase>(TTestDatabase::Server, QStringLiteral("bench-ibase")));
    else
        std::fprintf(stderr, "Loopback server not available: %s\n", qPrintable(TTestDatabase::serverUnavailableReason()));
    for (const auto &database : databases) {
        const QString mode = database->mode() == TTestDatabase::Server ? QStringLiteral("server")
                                                                       : QStringLiteral("embedded");
        QString error;
        if (!database->isValid() || !prepareDatabase(*database, &error)) {
            std::fprintf(stderr, "%s database: %s\n", qPrintable(mode), qPrintable(database->errorText() + error));
            return 1;
        }
        settings().databases[mode] = targetOf(*database, mode).encoded();
    }

    registerBenchmarks();
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    QString error;
    const QMap<QString, double> peerTimes = runPeer(&error);
    if (!error.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(error));

    std::printf("\n%-28s %14s %14s %8s\n", "workload", "QIBASE_KD ms", "QIBASE ms", "ratio");
    const QMap<QString, double> ownTimes = reporter.times();
    for (auto it = ownTimes.cbegin(); it != ownTimes.cend(); ++it) {
        const double theirs = peerTimes.value(it.key(), 0.0);
        std::printf("%-28s %14.1f %14.1f %8.2f%s\n", qPrintable(it.key()), it.value(), theirs,
                    it.value() > 0 ? theirs / it.value() : 0.0, theirs >= it.value() ? "" : "  (slower)");
    }
    benchmark::Shutdown();
    return 0;
}
