/*
 * Times one chord save over a cloud connection to a peer process that serves a database filled
 * from the SQL statements below. The first run builds a shared fixture, which starts the peer,
 * opens the connection and loads the chord library through it. Each iteration changes the chord in
 * memory while the timer is paused, then writes and commits with it running. A setup error stays
 * in the fixture as text and becomes a skipped benchmark. The program's end closes the connection
 * first, then frees the fixture, while the application object still exists.
 */
#include "cloud_peer_fixture.h"
#include "content/theory_reference/chord_data.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlDatabase>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Must stay equal to the 1900001 written out in the SQL below; the benchmark finds the chord by
// it.
constexpr int ChordNum = 1900001;

// 200 syllabi, each with its drill options, and a chord of the school's own with three
// voicings, its context and a symbol.
const QStringList Fixture = {
    QStringLiteral("EXECUTE BLOCK AS DECLARE S INTEGER = 1; BEGIN WHILE (S <= 200) DO BEGIN "
                   "INSERT INTO G_DRILL_OPTIONS (DRILL_OPTIONS_NUM) VALUES (3000 + :S); "
                   "INSERT INTO G_SYLLABUS (SYLLABUS_NUM, SYLLABUS_NAME, DRILL_OPTIONS_NUM) "
                   "VALUES (3000 + :S, 'Syllabus ' || :S, 3000 + :S); S = S + 1; END END"),
    QStringLiteral("INSERT INTO C_CHORD (CHORD_NUM, CHORD_NAME, NOTES_MP, EDITABLE, DEFAULT_CONTEXT_MAJOR) "
                   "VALUES (1900001, 'Own Seventh', 'CEGB', 1, 1)"),
    QStringLiteral("INSERT INTO C_CHORD_VOICING (CHORD_NUM, VOICING_NUM, VOICING_NAME, NOTES_MP_T, NOTES_MP_B, EDITABLE) "
                   "VALUES (1900001, 1900001, 'Close', 'O5EGB', 'O4C', 1)"),
    QStringLiteral("INSERT INTO C_CHORD_VOICING (CHORD_NUM, VOICING_NUM, VOICING_NAME, NOTES_MP_T, NOTES_MP_B, EDITABLE) "
                   "VALUES (1900001, 1900002, 'Open', 'O4GO5EB', 'O3C', 1)"),
    QStringLiteral("INSERT INTO C_CHORD_VOICING (CHORD_NUM, VOICING_NUM, VOICING_NAME, NOTES_MP_T, NOTES_MP_B, EDITABLE) "
                   "VALUES (1900001, 1900003, 'Shell', 'O4EB', 'O3C', 1)"),
    QStringLiteral("INSERT INTO C_CHORD_CONTEXT_L (CHORD_NUM, CHORD_CONTEXT_NUM) VALUES (1900001, 1)"),
    QStringLiteral("INSERT INTO C_CHORD_SYMBOL (CHORD_NUM, SYMBOL_NUM, SYMBOL) VALUES (1900001, 1900001, 'maj7')"),
};

// Members are destroyed in reverse order, so the peer goes before the folder that holds its
// school.fdb.
struct TCloudFixture
{
    QTemporaryDir folder;
    TPeerCertificateAuthority authority;
    TCloudTransportSettings settings;
    std::unique_ptr<TCloudPeerProcess> peer;
    QSqlDatabase database;
    QString error;

    TCloudFixture()
    {
        if (!folder.isValid()) {
            error = QStringLiteral("no folder for the school database");
            return;
        }
        peer = TCloudPeerFixture::trustAndServe(authority, settings, folder.path(), QStringLiteral("bench"),
                                                folder.filePath(QStringLiteral("school.fdb")), Fixture, &error);
        if (!peer)
            return;
        database = TCloudPeerFixture::openConnection(QStringLiteral("bench-chord-save"), *peer, &error);
        TTaskResult result;
        // Fills the shared library instance, the same one the benchmark asks for later, so this
        // has to come before the chord is looked up.
        if (database.isOpen() && !TChordData::instance()->readDB(result, database))
            error = result.fullMessage();
    }
};

std::unique_ptr<TCloudFixture> &cloudFixture()
{
    // Holds a pointer so that main can free the fixture early; a static fixture object would live
    // until after main's application is gone.
    static std::unique_ptr<TCloudFixture> made;
    return made;
}

} // namespace

// What the chord editor's close does for one changed chord with three voicings and a new
// symbol, through the cloud stand-in: the library written in one transaction (the chord,
// its names, voicings and symbols, and the symbol switched on in each of 200 syllabi), then
// committed (target: under 300 ms, one round trip for the commit). The counter is the
// requests each save posts.
static void BM_ChordSaveCloud(benchmark::State &state)
{
    if (!cloudFixture())
        cloudFixture() = std::make_unique<TCloudFixture>();
    TCloudFixture &fixture = *cloudFixture();
    if (!fixture.error.isEmpty()) {
        state.SkipWithError(qPrintable(fixture.error));
        return;
    }
    const QSharedPointer<TChordData> library = TChordData::instance();
    const QSharedPointer<TChord> chord = library->chords.findChord(ChordNum);
    if (!chord || chord->voicings.size() != 3) {
        state.SkipWithError("the chord with three voicings is missing");
        return;
    }
    int saves = 0;
    int requests = 0;
    for (auto _ : state) {
        // The new key is fetched while the timer is paused and before the request count is read,
        // so any requests it costs appear in neither figure.
        state.PauseTiming();
        // The counter gives each save of a run new text: the first writes "Close 1" and "s1", the
        // second "Close 2" and "s2".
        chord->voicings.first()->name = QStringLiteral("Close %1").arg(++saves);
        chord->setModified();
        TTaskResult result;
        auto symbol = QSharedPointer<TChordSymbol>::create();
        symbol->chordNum = ChordNum;
        symbol->symbolNum = library->getNewSymbolKey(result, fixture.database);
        symbol->symbol = QStringLiteral("s%1").arg(saves);
        symbol->setInserted();
        chord->symbols.append(symbol);
        const int before = TCloudPeerFixture::postedRequests(fixture.database);
        state.ResumeTiming();
        bool ok = false;
        {
            // The braces destroy the query, then the transaction, before the timer pauses, so
            // their cleanup is timed too. The commit is tried only when the write succeeded.
            TSqlTransaction transaction(fixture.database);
            TSqlQuery query(fixture.database);
            ok = library->writeDB(result, query, nullptr) && transaction.commit(result);
        }
        state.PauseTiming();
        requests += TCloudPeerFixture::postedRequests(fixture.database) - before;
        // The timer must run again here, because both the next PauseTiming and the end of the loop
        // expect to stop a running one.
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError(qPrintable(result.fullMessage()));
            break;
        }
    }
    // Divides the total by the iterations: 10 saves with 40 requests in all would show 4.
    state.counters["requests"] = benchmark::Counter(requests, benchmark::Counter::kAvgIterations);
}
// Real time is used because the save waits on another process, which this program's CPU time would
// not show.
BENCHMARK(BM_ChordSaveCloud)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The pointer is null when a filter left the benchmark out. The connection is closed while its
    // peer still runs.
    if (cloudFixture()) {
        cloudFixture()->database.close();
        cloudFixture().reset();
    }
    return 0;
}
