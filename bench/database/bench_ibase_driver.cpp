// Speed of the Firebird driver QIBASE_KD beside Qt's own QIBASE driver, both in this process
// and on the same database file: forward-only fetches of 100,000 rows (INTEGER, VARCHAR(40),
// DOUBLE; and INTEGER, VARCHAR(40), NUMERIC(15,2), TIMESTAMP, DOUBLE), 100,000 prepared inserts
// in one transaction, and 100 blobs of 1 MB written and read. Every workload runs in rounds;
// each round times both drivers one after the other, the order swapped from one round to the
// next, so that a change of machine load hits both alike. The embedded engine runs on a file
// in the temporary folder ("embedded"), on a file in a memory file system ("tmpfs", so that the
// disk does not hide the driver's own cost), and over loopback ("server", when the test
// server's environment is set). The summary comes last: median times of the rounds and the
// median of the rounds' ratios, Qt's time divided by ours, so 1 or more meets the target, with
// the ratios' quartiles; in real time and in the processor time of the thread that calls the
// driver (in the embedded engine the work of a call runs in the caller's thread).
//
// bench_ibase_driver [--rows=N] [--inserts=N] [--blobs=N] [--blob-mb=N] [--rounds=N]
//                    [--tmpfs=FOLDER (default /dev/shm; "none" leaves it out)] [benchmark flags]

#include "core/system_time_zone.h"
#include "database/ibase/ibase_driver_registration.h"
#include "test_database.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QMap>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

const QString QtDriver = QStringLiteral("QIBASE");

struct Settings
{
    int rows = 100000;
    int inserts = 100000;
    int blobs = 100;
    int blobMegabytes = 1;
    int rounds = 6; // even, so that each driver goes first as often as the other
    QString tmpfsFolder = QStringLiteral("/dev/shm");
};

Settings &settings()
{
    static Settings value;
    return value;
}

// A database of one mode and how to reach it.
struct Target
{
    QString mode;
    const TTestDatabase *database = nullptr;
};

class Connection
{
public:
    Connection(const Target &target, const QString &driver, const QString &purpose = QStringLiteral("bench"))
        : mName(QStringLiteral("%1-%2-%3").arg(purpose, target.mode, driver))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(driver, mName);
        db.setDatabaseName(target.database->filePath());
        db.setHostName(target.database->hostName());
        db.setPort(target.database->port());
        db.setUserName(target.database->userName());
        db.setPassword(target.database->password());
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

// Deletes every row of the table and then reads it through, so that the engine collects the
// deleted versions (and frees the pages of their blobs) now: left to the engine's background
// collector they would be collected while the next timed run writes, slowing whichever driver
// happens to run then.
void emptyTable(const Connection &connection, const QString &table)
{
    connection.exec(QStringLiteral("DELETE FROM %1").arg(table));
    QSqlQuery sweep(connection.db());
    if (sweep.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)))
        sweep.next();
}

QByteArray blobBytes(int index)
{
    QByteArray bytes(settings().blobMegabytes * 1024 * 1024, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 31 + index) & 0xFF);
    return bytes;
}

// Fetches every row of the select and adds up a number made of every column, so that each
// value is read and converted the way a caller would.
template<typename Sum>
void fetchRows(benchmark::State &state, const Connection &connection, const QString &sql, Sum sumOf)
{
    for (auto _ : state) {
        QSqlQuery query(connection.db());
        query.setForwardOnly(true);
        if (!query.exec(sql)) {
            state.SkipWithError(qPrintable(query.lastError().text()));
            break;
        }
        qint64 count = 0;
        double sum = 0;
        while (query.next()) {
            sum += sumOf(query);
            ++count;
        }
        benchmark::DoNotOptimize(sum);
        if (count != settings().rows)
            state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * settings().rows);
}

void fetchThreeColumns(benchmark::State &state, const Connection &connection)
{
    fetchRows(state, connection, QStringLiteral("SELECT ID, NAME, RATIO FROM FETCH_ROWS"), [](const QSqlQuery &query) {
        return query.value(0).toInt() + query.value(1).toString().size() + query.value(2).toDouble();
    });
}

void fetchFiveColumns(benchmark::State &state, const Connection &connection)
{
    fetchRows(state, connection, QStringLiteral("SELECT ID, NAME, AMOUNT, CREATED, RATIO FROM FETCH_ROWS"),
              [](const QSqlQuery &query) {
                  return query.value(0).toInt() + query.value(1).toString().size() + query.value(2).toDouble()
                         + query.value(3).toDateTime().time().second() + query.value(4).toDouble();
              });
}

void insertRows(benchmark::State &state, const Connection &connection)
{
    const QDateTime start(QDate(2024, 1, 1), QTime(0, 0));
    for (auto _ : state) {
        state.PauseTiming();
        emptyTable(connection, QStringLiteral("INSERT_ROWS"));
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

bool writeBlobs(const Connection &connection, const std::vector<QByteArray> &blobs, QString *error)
{
    QSqlDatabase db = connection.db();
    db.transaction();
    QSqlQuery query(db);
    query.prepare(QStringLiteral("INSERT INTO BLOB_ROWS (ID, B) VALUES (?, ?)"));
    for (int i = 0; i < int(blobs.size()); ++i) {
        query.bindValue(0, i);
        query.bindValue(1, blobs.at(i));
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

std::vector<QByteArray> makeBlobs()
{
    std::vector<QByteArray> blobs;
    for (int i = 0; i < settings().blobs; ++i)
        blobs.push_back(blobBytes(i));
    return blobs;
}

void writeBlobRows(benchmark::State &state, const Connection &connection)
{
    for (auto _ : state) {
        state.PauseTiming();
        emptyTable(connection, QStringLiteral("BLOB_ROWS"));
        // The bytes are made outside the timing; only the transfer counts.
        const std::vector<QByteArray> blobs = makeBlobs();
        state.ResumeTiming();

        QString error;
        if (!writeBlobs(connection, blobs, &error))
            state.SkipWithError(qPrintable(error));
    }
    state.SetBytesProcessed(state.iterations() * settings().blobs * qint64(settings().blobMegabytes) * 1024 * 1024);
}

void readBlobRows(benchmark::State &state, const Connection &connection)
{
    {
        QSqlQuery count(connection.db());
        if (count.exec(QStringLiteral("SELECT COUNT(*) FROM BLOB_ROWS")) && count.next()
            && count.value(0).toInt() != settings().blobs) {
            emptyTable(connection, QStringLiteral("BLOB_ROWS"));
            QString error;
            if (!writeBlobs(connection, makeBlobs(), &error)) {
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

using Workload = void (*)(benchmark::State &, const Connection &);

const std::pair<const char *, Workload> Workloads[] = {
    {"fetch_3_columns", fetchThreeColumns}, {"fetch_5_columns", fetchFiveColumns},
    {"prepared_inserts", insertRows},       {"blob_write", writeBlobRows},
    {"blob_read", readBlobRows},
};

// Registers the rounds of every workload and mode; Google Benchmark runs them in this order.
// The run names are workload/mode/driver/round:N.
void registerBenchmarks(const QList<Target> &targets)
{
    const QStringList drivers{firebirdDriverName(), QtDriver};
    for (const Target &target : targets) {
        for (const auto &[name, workload] : Workloads) {
            for (int round = 0; round < settings().rounds; ++round) {
                for (int i = 0; i < drivers.size(); ++i) {
                    const QString driver = drivers.at((i + round) % drivers.size());
                    const QString runName =
                        QStringLiteral("%1/%2/%3/round:%4").arg(QLatin1String(name), target.mode, driver).arg(round);
                    benchmark::RegisterBenchmark(
                        runName.toStdString().c_str(),
                        [workload = workload, target, driver](benchmark::State &state) {
                            const Connection connection(target, driver);
                            if (!connection.db().isOpen()) {
                                state.SkipWithError(qPrintable(connection.db().lastError().text()));
                                return;
                            }
                            workload(state, connection);
                        })
                        ->Unit(benchmark::kMillisecond)
                        ->UseRealTime()
                        ->Iterations(1);
                }
            }
        }
    }
}

// Keeps the real time of every run by workload/mode, driver and round.
class RecordingReporter : public benchmark::ConsoleReporter
{
public:
    struct Times
    {
        double real = 0;
        double cpu = 0;
    };
    struct Pair
    {
        Times ours;
        Times theirs;
    };

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.error_occurred || run.run_type == Run::RT_Aggregate)
                continue;
            const QStringList parts = QString::fromStdString(run.run_name.function_name).split(QLatin1Char('/'));
            if (parts.size() < 4)
                continue;
            Pair &pair = mPairs[parts.at(0) + QLatin1Char('/') + parts.at(1)][parts.at(3)];
            (parts.at(2) == QtDriver ? pair.theirs : pair.ours) = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // Workload/mode to the pairs of its rounds, by round name.
    const QMap<QString, QMap<QString, Pair>> &pairs() const { return mPairs; }

private:
    QMap<QString, QMap<QString, Pair>> mPairs;
};

// The value below which the fraction q of the values lies, between the two nearest values.
double quantile(QList<double> values, double q)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const double position = q * double(values.size() - 1);
    const auto below = static_cast<qsizetype>(position);
    if (below + 1 >= values.size())
        return values.last();
    return values.at(below) + (position - double(below)) * (values.at(below + 1) - values.at(below));
}

double median(const QList<double> &values)
{
    return quantile(values, 0.5);
}

// The quartiles of the values, as a range.
QByteArray spread(const QList<double> &values)
{
    return QByteArray::number(quantile(values, 0.25), 'f', 2) + '-'
           + QByteArray::number(quantile(values, 0.75), 'f', 2);
}

void printSummary(const RecordingReporter &reporter)
{
    std::printf("\n%-26s %6s %13s %13s %7s %9s %13s %13s %7s %9s\n", "workload/mode", "rounds", "QIBASE_KD ms",
                "QIBASE ms", "ratio", "q1-q3", "QIBASE_KD cpu", "QIBASE cpu", "ratio", "q1-q3");
    for (auto it = reporter.pairs().cbegin(); it != reporter.pairs().cend(); ++it) {
        QList<double> ours[2];
        QList<double> theirs[2];
        QList<double> ratios[2];
        for (const RecordingReporter::Pair &pair : it.value()) {
            if (pair.ours.real <= 0 || pair.theirs.real <= 0 || pair.ours.cpu <= 0)
                continue;
            const double own[2] = {pair.ours.real, pair.ours.cpu};
            const double other[2] = {pair.theirs.real, pair.theirs.cpu};
            for (int i = 0; i < 2; ++i) {
                ours[i] << own[i];
                theirs[i] << other[i];
                ratios[i] << other[i] / own[i];
            }
        }
        const double ratio = median(ratios[0]);
        std::printf("%-26s %6lld %13.1f %13.1f %7.2f %9s %13.1f %13.1f %7.2f %9s%s\n", qPrintable(it.key()),
                    static_cast<long long>(ratios[0].size()), median(ours[0]), median(theirs[0]), ratio,
                    spread(ratios[0]).constData(), median(ours[1]), median(theirs[1]), median(ratios[1]),
                    spread(ratios[1]).constData(), ratio >= 1 ? "" : "  (slower)");
    }
    std::printf("ratio: median over the rounds of QIBASE time / QIBASE_KD time, above 1 means ours is faster;\n"
                "q1-q3: the rounds' ratios between the lower and the upper quartile;\n"
                "cpu: the benchmark thread's processor time, which a busy machine disturbs less than real time\n");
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
        else if (argument.startsWith("--rounds="))
            s.rounds = qMax(1, value().toInt());
        else if (argument.startsWith("--tmpfs="))
            s.tmpfsFolder = value() == QLatin1String("none") ? QString() : value();
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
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

} // namespace

int main(int argc, char **argv)
{
    // As the program and the service do before they start: each local timestamp read then
    // converts without the C library looking at the zone file again.
    pinSystemTimeZone();
    QCoreApplication application(argc, argv);
    registerFirebirdDriver();
    parseArguments(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (!QSqlDatabase::isDriverAvailable(QtDriver)) {
        std::fprintf(stderr, "Qt's %s driver is not installed\n", qPrintable(QtDriver));
        return 1;
    }

    // Made before the databases, so that it is removed after they are dropped.
    std::unique_ptr<QTemporaryDir> tmpfsFolder;
    std::vector<std::unique_ptr<TTestDatabase>> databases;
    QList<Target> targets;
    auto add = [&](const QString &mode, std::unique_ptr<TTestDatabase> database) {
        QString error;
        if (!database->isValid() || !prepareDatabase(*database, &error)) {
            std::fprintf(stderr, "%s database: %s\n", qPrintable(mode), qPrintable(database->errorText() + error));
            return false;
        }
        targets << Target{mode, database.get()};
        databases.push_back(std::move(database));
        return true;
    };
    const QString baseName = QStringLiteral("bench-ibase");
    if (!add(QStringLiteral("embedded"), std::make_unique<TTestDatabase>(TTestDatabase::Embedded, baseName)))
        return 1;
    if (!settings().tmpfsFolder.isEmpty()) {
        tmpfsFolder = std::make_unique<QTemporaryDir>(settings().tmpfsFolder + QStringLiteral("/kd-bench-ibase-XXXXXX"));
        const bool added =
            tmpfsFolder->isValid()
            && add(QStringLiteral("tmpfs"),
                   std::make_unique<TTestDatabase>(TTestDatabase::Embedded, baseName, tmpfsFolder->path()));
        if (!added) {
            std::fprintf(stderr, "No database in %s\n", qPrintable(settings().tmpfsFolder));
            return 1;
        }
    }
    if (TTestDatabase::serverAvailable()) {
        if (!add(QStringLiteral("server"), std::make_unique<TTestDatabase>(TTestDatabase::Server, baseName)))
            return 1;
    } else {
        std::fprintf(stderr, "Loopback server not available: %s\n", qPrintable(TTestDatabase::serverUnavailableReason()));
    }

    // An idle attachment to every database for the whole run: the engine keeps a database's
    // page cache only while something is attached, and a program holds its connection open,
    // so every run starts with the cache as a program would find it.
    std::vector<std::unique_ptr<Connection>> keepers;
    for (const Target &target : targets)
        keepers.push_back(std::make_unique<Connection>(target, firebirdDriverName(), QStringLiteral("keeper")));

    registerBenchmarks(targets);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printSummary(reporter);
    benchmark::Shutdown();
    return 0;
}
