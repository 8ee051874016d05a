#include "cloud_peer_fixture.h"
#include "content/files/content_file_settings.h"
#include "content/topics/syllabus_list.h"
#include "content/topics/topic_manager.h"
#include "packaged_bench_database.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Repeats the limit of the outer loop in the fill's SQL text; the checks after reading fail if the
// two differ.
constexpr int SyllabusCount = 40;
// Repeats the limit of the innermost level loop in the SQL text. Together with the 38 topics it
// gives the expected total: 40 * 38 * 10 = 15,200 levels.
constexpr int LevelsPerTopic = 10;

// 40 syllabi, each with 10 levels of every one of the 38 supplied topics (15,200 levels,
// every seventh with a recording question), two countries, and options with both
// syllable blocks, 60 chord symbols and 5 beat groupings.
const char *const fillStatements[] = {
    // The packaged syllabus 47 makes way, with the supplied level that left it (kept in no
    // syllabus for the results that name it), so that the read covers the 40 syllabi alone.
    "DELETE FROM G_LEVEL WHERE SYLLABUS_NUM = 47 OR SYLLABUS_NUM IS NULL",
    "DELETE FROM G_SYLLABUS WHERE SYLLABUS_NUM = 47",
    "INSERT INTO C_CONTENT_QUESTION (QUESTION_NUM, QUESTION_NAME, APP_NUM, QUESTION_TYPE) VALUES (900, 'Sing', 2, 15)",
    "EXECUTE BLOCK AS DECLARE S INTEGER = 1; DECLARE T INTEGER; DECLARE L INTEGER; DECLARE C INTEGER; "
    "DECLARE N INTEGER = 500000; BEGIN WHILE (S <= 40) DO BEGIN "
    "INSERT INTO G_DRILL_OPTIONS (DRILL_OPTIONS_NUM, RHYTHM_US, RHYTHM_UK, CADENCE_TERMINOLOGY) "
    "VALUES (2000 + :S, 1, MOD(:S, 2), MOD(:S, 3)); "
    "INSERT INTO G_DRILL_SOLFEGE (DRILL_OPTIONS_NUM, SYLLABLES_MOVABLE, BASE1, BASE2, BASE3, BASE4, BASE5, BASE6, "
    "BASE7, SHARP1, SHARP4, FLAT2, FLAT7) VALUES (2000 + :S, 0, 'Do', 'Re', 'Mi', 'Fa', 'Sol', 'La', 'Si', 'Do #', "
    "'Fa #', 'Re b', 'Si b'); "
    "INSERT INTO G_DRILL_SOLFEGE (DRILL_OPTIONS_NUM, SYLLABLES_MOVABLE, BASE1, BASE2, BASE3, BASE4, BASE5, BASE6, "
    "BASE7, SHARP1, SHARP4, FLAT2, FLAT7) VALUES (2000 + :S, 1, 'do', 're', 'mi', 'fa', 'sol', 'la', 'ti', 'di', "
    "'fi', 'ra', 'te'); "
    "INSERT INTO G_SYLLABUS (SYLLABUS_NUM, SYLLABUS_NAME, SYLLABUS_DESC, DRILL_OPTIONS_NUM, SORT_KEY) "
    "VALUES (1000 + :S, 'Syllabus ' || :S, 'A syllabus of every topic', 2000 + :S, 'key ' || :S); "
    "INSERT INTO G_SYLLABUS_COUNTRY VALUES (1000 + :S, 'GB'); "
    "INSERT INTO G_SYLLABUS_COUNTRY VALUES (1000 + :S, 'US'); "
    "C = 1; WHILE (C <= 60) DO BEGIN "
    "INSERT INTO G_DRILL_CHORD_SYMBOL VALUES (2000 + :S, :C, MOD(:C, 2)); C = C + 1; END "
    "C = 1; WHILE (C <= 5) DO BEGIN "
    "INSERT INTO G_DRILL_TIME_SIG_GROUPING VALUES (2000 + :S, :C, 1); C = C + 1; END "
    "FOR SELECT TOPIC_NUM FROM G_TOPICS INTO :T DO BEGIN L = 1; WHILE (L <= 10) DO BEGIN "
    "INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, LEVEL_DESC) "
    "VALUES (:N, 1000 + :S, :T, :L, 'Level ' || :L, 'Step ' || :L || ' of the topic'); "
    "IF (MOD(:N, 7) = 0) THEN INSERT INTO L_CONTENT_QUESTION VALUES (:N, 1, 900); "
    "N = N + 1; L = L + 1; END END "
    "S = S + 1; END END"};

bool fill(const QSqlDatabase &database, QString &error)
{
    return runBenchStatements(database, fillStatements, error);
}

// The session's read: the syllabi with their levels, flags and countries, then the options.
bool readSyllabi(benchmark::State &state, const QSqlDatabase &database, const QSharedPointer<TTopicManager> &topics)
{
    // A new list for each call, so every iteration does the full read. The options are read only
    // after the syllabi have loaded, because || stops at the first failure.
    TSyllabusList list;
    TTaskResult result;
    if (!list.reloadDB(result, database, topics, false) || !list.readOptions(result, database, false, 0)) {
        state.SkipWithError(qPrintable(result.fullMessage()));
        return false;
    }
    qsizetype levels = 0;
    for (const TSyllabusPtr &syllabus : std::as_const(list)) {
        for (const auto &topic : std::as_const(syllabus->topics))
            levels += topic->levels.size();
    }
    // Guards against timing an incomplete read, which would look fast. On false the caller must
    // leave its loop, as the error has already been reported.
    if (list.size() != SyllabusCount || levels != SyllabusCount * 38 * LevelsPerTopic) {
        state.SkipWithError("syllabi or levels missing");
        return false;
    }
    benchmark::DoNotOptimize(levels);
    return true;
}

struct TEmbeddedFixture
{
    QTemporaryDir folder;
    QSqlDatabase database;
    // The topics are needed by reloadDB and are read once in the constructor, outside the timing.
    // The cloud benchmark uses this same object.
    QSharedPointer<TTopicManager> topics = QSharedPointer<TTopicManager>::create();
    QString error;

    TEmbeddedFixture()
    {
        database = openPackagedBenchDatabase(folder, QStringLiteral("bench-syllabi"), error);
        // Both steps have to succeed before the topics are read; a failure ends the construction
        // early with its text in error.
        if (!database.isOpen() || !fill(database, error))
            return;
        TTaskResult result;
        if (!topics->readDB(result, database, 2, false))
            error = result.fullMessage();
    }
};

// The stand-in serving a school database with the same syllabi, its rows plain or
// compressed.
struct TCloudFixture
{
    // The order of the members matters at destruction, which runs backwards: the database handle
    // goes first, then the peer, and the folder holding the school database last.
    QTemporaryDir folder;
    TPeerCertificateAuthority authority;
    TCloudTransportSettings settings;
    std::unique_ptr<TCloudPeerProcess> peer;
    QSqlDatabase database;
    QString error;

    bool start(TEmbeddedFixture &embedded, bool compressedRows)
    {
        // Without the embedded fixture there are no topics to read the syllabi with, so its error
        // is taken over and no process is started.
        if (!embedded.error.isEmpty()) {
            error = embedded.error;
            return false;
        }
        QStringList statements;
        for (const char *sql : fillStatements)
            statements << QLatin1String(sql);
        if (!folder.isValid())
            return false;
        peer = TCloudPeerFixture::trustAndServe(
            authority, settings, folder.path(), QStringLiteral("bench"), folder.filePath(QStringLiteral("school.fdb")),
            statements, &error,
            {QStringLiteral("--rows"), compressedRows ? QStringLiteral("compressed") : QStringLiteral("plain")});
        if (!peer)
            return false;
        const QString name = QStringLiteral("bench-syllabi-cloud-%1").arg(int(compressedRows));
        database = TCloudPeerFixture::openConnection(name, *peer, &error);
        return database.isValid();
    }
};

// Built on the first call and then shared by the embedded and the cloud benchmarks.
TEmbeddedFixture &embedded()
{
    static TEmbeddedFixture made;
    return made;
}

TCloudFixture &cloud(bool compressedRows)
{
    static TCloudFixture made[2];
    static bool started[2] = {false, false};
    TCloudFixture &fixture = made[compressedRows ? 1 : 0];
    if (!started[compressedRows ? 1 : 0] && fixture.error.isEmpty()) {
        started[compressedRows ? 1 : 0] = true;
        // Makes sure that a failed start always leaves a text, since the benchmarks judge the
        // fixture by error alone.
        if (!fixture.start(embedded(), compressedRows) && fixture.error.isEmpty())
            fixture.error = QStringLiteral("the stand-in did not start");
    }
    return fixture;
}

} // namespace

// reloadDB and readOptions of 40 syllabi of 38 topics with 10 levels each, all from the
// main database on the embedded engine (target: under 500 ms).
static void BM_SyllabiReadEmbedded(benchmark::State &state)
{
    TEmbeddedFixture &fixture = embedded();
    if (!fixture.error.isEmpty()) {
        state.SkipWithError(qPrintable(fixture.error));
        return;
    }
    // The setting belongs to an object shared by the whole process, so each benchmark that reads
    // syllabi sets it itself and does not depend on which one ran before.
    TContentFileSettings::current().readBuiltInContentLocally = false;
    for (auto _ : state) {
        if (!readSyllabi(state, fixture.database, fixture.topics))
            break;
    }
}
BENCHMARK(BM_SyllabiReadEmbedded)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same read through the cloud stand-in, rows plain (0) or compressed (1) (target:
// under 1.5 s).
static void BM_SyllabiReadCloud(benchmark::State &state)
{
    // The benchmark's argument picks the fixture: 0 gives plain rows, 1 compressed ones.
    TCloudFixture &fixture = cloud(state.range(0) != 0);
    if (!fixture.error.isEmpty()) {
        state.SkipWithError(qPrintable(fixture.error));
        return;
    }
    TContentFileSettings::current().readBuiltInContentLocally = false;
    for (auto _ : state) {
        if (!readSyllabi(state, fixture.database, embedded().topics))
            break;
    }
}
// Runs each argument for exactly five iterations instead of letting the benchmark library choose a
// count.
BENCHMARK(BM_SyllabiReadCloud)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The bare select of the 15,200 levels through the stand-in, rows plain (0) or
// compressed (1): what the protocol's row form costs without the syllabus reader.
static void BM_LevelsSelectCloud(benchmark::State &state)
{
    TCloudFixture &fixture = cloud(state.range(0) != 0);
    if (!fixture.error.isEmpty()) {
        state.SkipWithError(qPrintable(fixture.error));
        return;
    }
    for (auto _ : state) {
        QSqlQuery query(fixture.database);
        // Has to be set before exec(); it tells the driver that the rows are walked once, so they
        // need not be kept for going back.
        query.setForwardOnly(true);
        if (!query.exec(QStringLiteral("select L.* from G_LEVEL L"))) {
            state.SkipWithError(qPrintable(query.lastError().text()));
            break;
        }
        int rows = 0;
        // Counts the rows without reading any value, which keeps the conversion of columns by this
        // code out of the time.
        while (query.next())
            ++rows;
        // The select has no condition, so this relies on the deletes at the start of the fill: the
        // table must hold the 15,200 inserted levels and no others.
        if (rows != SyllabusCount * 38 * LevelsPerTopic) {
            state.SkipWithError("levels missing");
            break;
        }
    }
}
BENCHMARK(BM_LevelsSelectCloud)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The fixtures are static and would otherwise be destroyed after main has returned, when the
    // application object is gone.
    for (const bool compressedRows : {false, true}) {
        cloud(compressedRows).database.close();
        cloud(compressedRows).peer.reset();
    }
    return 0;
}
