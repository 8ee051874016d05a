/*
 * Times reading 50 levels from the database, once through an embedded connection and once through
 * a cloud peer process on the same machine. The two databases get their level rows from the same
 * statements, and one shared fixture opens both on its first use. In an iteration the levels are
 * registered in a batch, the batch is run, and a level object is then filled from it for each
 * number and tested for blocks that stayed empty. The topic blocks look numbers up in reference
 * data held by the process, so that data is loaded before a level is read. Connections are closed
 * before the peer is released, and both happen while the application object still exists.
 */
#include "../content/packaged_bench_database.h"
#include "cloud_peer_fixture.h"

#include "content/music/pitch_range.h"
#include "content/music/time_sig_data.h"
#include "content/reference/instrument_data.h"
#include "content/rhythm_gen/rhy_db_fragment_list.h"
#include "content/theory_reference/chord_data.h"
#include "content/theory_reference/scale.h"
#include "content/topics/level.h"
#include "content/topics/topic_level.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/topic_levels/topic_level_batch.h"
#include "topics/level_chord/level_chord.h"
#include "topics/level_controllers/level_controllers.h"
#include "topics/level_duration/level_clefs.h"
#include "topics/level_duration/level_duration.h"
#include "topics/level_harmony/level_harmony.h"
#include "topics/level_instrument/level_instrument.h"
#include "topics/level_interval/level_interval_group.h"
#include "topics/level_keys/level_keys.h"
#include "topics/level_melody/level_melody.h"
#include "topics/level_rhythm/level_rhythm.h"
#include "topics/level_scale/level_scale.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// 50 levels, each holding every level parameter block with rows in all of its tables.
constexpr int FirstLevel = 1000001;
// With eight topics in BatchTopics, 50 levels give the first two topics seven levels each and the
// other six topics six each.
constexpr int LevelCount = 50;
// The harmony block stores what an advanced chord-progression level stores.
constexpr int HarmonyTopic = 158;
// The CREATE TABLE and INSERT texts in levelStatements spell this name out, so a change here must
// be made there too.
const QString LevelTable = QStringLiteral("Z_BENCH_BLOCKS");

// A batch fetches the tables of its levels' topics. Together these topics need the tables
// of every block, so the levels are spread over them: scales (L_SCALE, L_CONTROLLER),
// metre recognition (rhythm), chords (L_CHORD, L_KEY), advanced progressions (harmony),
// instrument transposition (L_INSTRUMENT), intervals (L_INTERVAL), melodies and note
// values (L_DURATION).
const int BatchTopics[] = {112, 122, 124, HarmonyTopic, 142, 114, 130, 121};

// A level that owns one of each block, whatever topic number it was registered under. setLevel
// gives it its record, readDB fills it through readValues and readChildren, and emptyBlocks then
// tells whether rows arrived for each block.
class TBenchBlocksLevel : public TTopicLevel
{
public:
    TBenchBlocksLevel()
    {
        // What an interval topic offers its levels.
        intervals.allowedGroups = {1, 2, 4};
        // These match the L_INTERVAL rows of the level statements, which pair group 1 with
        // interval 4, group 2 with 7 and group 4 with 24. A row added there needs its group and
        // interval added here.
        intervals.allowedIntervals = {4, 7, 24};
    }

    QString check() const override { return {}; }
    void readValues(TSqlQuery &query) override
    {
        // These parts have columns in the level row itself. HarmonyTopic is passed for each level,
        // even one batched under another topic, so the harmony columns are always read the same
        // way.
        startNoteRange.readValues(query);
        scale.readValues(query);
        clefs.readValues(query);
        chord.readValues(query, true);
        harmony.readValues(query, HarmonyTopic);
    }
    bool readChildren(TTaskResult &result, TTopicLevelBatch &batch) override
    {
        // The chain stops at the first block that fails and leaves the later ones unread; the
        // caller then reports the message in result and gives the level up.
        return controllers.readChildren(result, batch, levelNum) && scale.readChildren(result, batch, levelNum)
            && rhythm.readChildren(result, batch, levelNum) && keys.readChildren(result, batch, levelNum)
            && intervals.readChildren(result, batch, levelNum) && instrument.readChildren(result, batch, levelNum)
            && melody.readChildren(result, batch, levelNum) && chord.readChildren(result, batch, levelNum)
            && duration.readChildren(result, batch, levelNum)
            && harmony.readChildren(result, batch, levelNum, HarmonyTopic);
    }

    // The blocks that read nothing; empty when every block holds something.
    QString emptyBlocks() const
    {
        // The conditions below mirror the rows and column defaults in levelStatements, so the two
        // must change together. A wrong count is reported under the block's name just like a
        // missing row.
        QStringList empty;
        const auto expect = [&empty](bool held, const char *name) {
            if (!held)
                empty.append(QLatin1String(name));
        };
        // Comes from the defaults START_FIXED 1 and STARTING_NOTE 'O4F#', as the insert names only
        // the level number.
        expect(startNoteRange.fixedStart && !startNoteRange.startNote.isNone(), "start note");
        expect(controllers.count() > 0, "controllers");
        // Four L_SCALE rows are inserted per level: 1, 3, 4 and 7.
        expect(scale.scales.size() == 4, "scales");
        // Two L_RHYTHM_TIME rows are inserted, for 8 and 20. The size is tested first so that
        // first() is not called on an empty list.
        expect(rhythm.timeSigs.size() == 2 && !rhythm.timeSigs.first()->notes.isEmpty()
                   && !rhythm.timeSigs.first()->tupletFragments.isEmpty(),
               "rhythm");
        expect(!keys.keys.isEmpty(), "keys");
        expect(!intervals.selections.isEmpty(), "intervals");
        expect(!instrument.instruments.isEmpty(), "instruments");
        expect(!melody.tonalities().empty(), "melody");
        expect(!chord.chordNumbers().isEmpty(), "chords");
        expect(!duration.durations.isEmpty(), "durations");
        expect(clefs.bass, "clefs");
        // Tests both sources of the block: the tonalities come from child rows, the pitch from the
        // level row's default STARTING_PITCH 2.
        expect(!harmony.tonalities().empty() && harmony.startingPitch == 2, "harmony");
        return empty.join(QStringLiteral(", "));
    }

    // The clefs are filled from the level row alone; scale, chord and harmony from the row and
    // from child tables; the remaining blocks from child tables alone.
    TLevelControllers controllers;
    TLevelScale scale;
    TLevelRhythm rhythm;
    TLevelKeys keys;
    TLevelIntervalGroup intervals;
    TLevelInstrument instrument;
    TLevelMelody melody;
    TLevelChord chord;
    TLevelClefs clefs;
    TLevelDuration duration;
    TLevelHarmony harmony;
};

// The level rows and the child rows of every level, as statements for both databases.
QStringList levelStatements()
{
    // Builds 16 column definitions, a sharp and a flat one for 0 to 7. Sharps 0 to 2 and flats 0
    // and 1 default to 1, the rest to 0: for i = 2 that is KEY_SHARP_2 with 1 and KEY_FLAT_2 with
    // 0.
    QStringList keySigColumns;
    for (int i = 0; i <= 7; ++i) {
        keySigColumns.append(QStringLiteral("KEY_SHARP_%1 INTEGER DEFAULT %2 NOT NULL").arg(i).arg(i < 3 ? 1 : 0));
        keySigColumns.append(QStringLiteral("KEY_FLAT_%1 INTEGER DEFAULT %2 NOT NULL").arg(i).arg(i < 2 ? 1 : 0));
    }
    // The order matters, as the block inserts into the table that the first statement creates.
    // Each column except the key has a default, so a level row needs only its number. The child
    // inserts name no columns, so their values must follow the column order and count of those
    // tables. Both uses of %1 in the block become FirstLevel, and the loop runs from 1000001 to
    // 1000050.
    return {
        QStringLiteral("CREATE TABLE Z_BENCH_BLOCKS (LEVEL_DEF_NUM INTEGER NOT NULL PRIMARY KEY, "
                       "START_FIXED INTEGER DEFAULT 1 NOT NULL, STARTING_NOTE VARCHAR(10) DEFAULT 'O4F#' NOT NULL, "
                       "STARTING_PITCH INTEGER DEFAULT 2 NOT NULL, SCALE_UP INTEGER DEFAULT 1 NOT NULL, "
                       "SCALE_DOWN INTEGER DEFAULT 1 NOT NULL, SCALE_UP_DOWN INTEGER DEFAULT 0 NOT NULL, "
                       "CLEF_TREBLE INTEGER DEFAULT 1 NOT NULL, CLEF_ALTO INTEGER DEFAULT 0 NOT NULL, "
                       "CLEF_TENOR INTEGER DEFAULT 0 NOT NULL, CLEF_BASS INTEGER DEFAULT 1 NOT NULL, "
                       "CLEF_VOICE INTEGER DEFAULT 0 NOT NULL, CHORD_UP INTEGER DEFAULT 1 NOT NULL, "
                       "CHORD_DOWN INTEGER DEFAULT 0 NOT NULL, CS_ROMAN INTEGER DEFAULT 1 NOT NULL, "
                       "CS_FIGURED_BASS INTEGER DEFAULT 1 NOT NULL, SHOW_KEY_SIGNATURE INTEGER DEFAULT 1 NOT NULL, "
                       "LENGTH_BAR INTEGER DEFAULT 1 NOT NULL, NUMBER_BAR INTEGER DEFAULT 8 NOT NULL, "
                       "NUMBER_CHORD INTEGER DEFAULT 6 NOT NULL, NUMBER_CADENCES INTEGER DEFAULT 2 NOT NULL, "
                       "TEMPO_SIMP INTEGER DEFAULT 72 NOT NULL, TIME_SIGNATURE INTEGER DEFAULT 7 NOT NULL, "
                       "MAJOR INTEGER DEFAULT 1 NOT NULL, MINOR INTEGER DEFAULT 1 NOT NULL, "
                       "VOCAB_USEALL INTEGER DEFAULT 0 NOT NULL, CADENCE_INTERNAL_USEANY INTEGER DEFAULT 1 NOT NULL, "
                       "CADENCE_FINAL_USEANY INTEGER DEFAULT 1 NOT NULL, %1)")
            .arg(keySigColumns.join(QStringLiteral(", "))),
        QStringLiteral(
            "EXECUTE BLOCK AS DECLARE L INTEGER = %1; BEGIN WHILE (L < %1 + %2) DO BEGIN "
            "INSERT INTO Z_BENCH_BLOCKS (LEVEL_DEF_NUM) VALUES (:L); "
            "INSERT INTO L_CONTROLLER VALUES (:L, 3, 1, 0, 1, 0, 0); "
            "INSERT INTO L_SCALE VALUES (:L, 1); INSERT INTO L_SCALE VALUES (:L, 3); "
            "INSERT INTO L_SCALE VALUES (:L, 4); INSERT INTO L_SCALE VALUES (:L, 7); "
            "INSERT INTO L_RHYTHM_TIME VALUES (:L, 8, 0, 1, 2, 4, 1, 1, 60, 90, 0, 2); "
            "INSERT INTO L_RHYTHM_TIME VALUES (:L, 20, 1, 0, 2, 2, 1, 0, 80, 80, 0, 3); "
            "INSERT INTO L_RHYTHM_NOTE VALUES (:L, 8, 4, 0, 0); INSERT INTO L_RHYTHM_NOTE VALUES (:L, 8, 8, 0, 0); "
            "INSERT INTO L_RHYTHM_NOTE VALUES (:L, 8, 4, 0, 1); INSERT INTO L_RHYTHM_NOTE VALUES (:L, 20, 8, 0, 0); "
            "INSERT INTO L_RHYTHM_NOTE VALUES (:L, 20, 4, 1, 0); "
            "INSERT INTO L_RHYTHM_FRAGMENT VALUES (:L, 8, 2); INSERT INTO L_RHYTHM_FRAGMENT VALUES (:L, 8, 38); "
            "INSERT INTO L_RHYTHM_FRAGMENT VALUES (:L, 20, 24); INSERT INTO L_RHYTHM_FRAGMENT VALUES (:L, 20, 42); "
            "INSERT INTO L_KEY VALUES (:L, 1, 0, 0); INSERT INTO L_KEY VALUES (:L, 1, 2, 1); "
            "INSERT INTO L_KEY VALUES (:L, 2, 1, 0); "
            "INSERT INTO L_INTERVAL VALUES (:L, 1, 4); INSERT INTO L_INTERVAL VALUES (:L, 2, 7); "
            "INSERT INTO L_INTERVAL VALUES (:L, 4, 24); "
            "INSERT INTO L_INSTRUMENT VALUES (:L, 1); INSERT INTO L_INSTRUMENT VALUES (:L, 4); "
            "INSERT INTO L_INSTRUMENT VALUES (:L, 15); "
            "INSERT INTO L_MELODY_TONALITY VALUES (:L, 1, 1, 7, 0, 0); "
            "INSERT INTO L_MELODY_TONALITY VALUES (:L, 2, 1, 7, 0, 0); "
            "INSERT INTO L_MELODY_NOTESET VALUES (:L, 2, 14); INSERT INTO L_MELODY_SCADEG VALUES (:L, 2, 5); "
            "INSERT INTO L_CHORD VALUES (:L, 17); INSERT INTO L_CHORD VALUES (:L, 18); "
            "INSERT INTO L_CHORD VALUES (:L, 29); INSERT INTO L_CHORD_CONTEXT VALUES (:L, 17, 4); "
            "INSERT INTO L_CHORD_CONTEXT VALUES (:L, 18, 24); "
            "INSERT INTO L_DURATION VALUES (:L, 4, 0, 0); INSERT INTO L_DURATION VALUES (:L, 8, 1, 0); "
            "INSERT INTO L_DURATION VALUES (:L, 2, 0, 1); "
            "INSERT INTO L_HARMONY_CHORD VALUES (:L, 1, 1); INSERT INTO L_HARMONY_CHORD VALUES (:L, 1, 4); "
            "INSERT INTO L_HARMONY_CHORD VALUES (:L, 1, 5); INSERT INTO L_HARMONY_CHORD VALUES (:L, 2, 1); "
            "INSERT INTO L_HARMONY_VOCAB VALUES (:L, 1, 10038); INSERT INTO L_HARMONY_VOCAB VALUES (:L, 2, 20038); "
            "INSERT INTO L_HARMONY_CAD_INTERNAL VALUES (:L, 1, 1); "
            "INSERT INTO L_HARMONY_CAD_FINAL VALUES (:L, 1, 1); INSERT INTO L_HARMONY_CAD_FINAL VALUES (:L, 2, 1); "
            "L = L + 1; END END")
            .arg(FirstLevel)
            .arg(LevelCount)};
}

// Owns both databases and what they depend on. Members are destroyed in reverse order, so the
// folder holding the database files is removed after the connections and the peer are gone.
struct TBenchFixture
{
    QTemporaryDir folder;
    TPeerCertificateAuthority authority;
    TCloudTransportSettings settings;
    std::unique_ptr<TCloudPeerProcess> peer;
    QSqlDatabase embedded;
    QSqlDatabase cloud;
    // Empty means the fixture can be used; readLevels judges by this text alone.
    QString error;

    bool start()
    {
        // Returns without a text of its own; fixture() supplies a general one.
        if (!folder.isValid())
            return false;
        embedded = openPackagedBenchDatabase(folder, QStringLiteral("bench-level-blocks"), error);
        if (!embedded.isOpen())
            return false;
        if (!runBenchStatements(embedded, levelStatements(), error))
            return false;
        // The blocks look their rows up in the reference data, as after sign-in.
        TTaskResult result;
        // The reference data goes into objects shared by the whole process, so loading it once
        // from the embedded database also serves the levels read through the peer.
        if (!TTimeSigData::readDB(result, embedded) || !TRhy_DBFragmentList::instance().loadRhythmData(result, embedded)
            || !TScaleData::instance()->readDB(result, embedded) || !TChordData::instance()->readDB(result, embedded)
            || !TInstrumentData::instance().readDB(result, embedded)) {
            error = result.fullMessage();
            return false;
        }
        // The peer receives the same statements as the embedded database, so both benchmarks read
        // equal levels and their times can be compared.
        peer = TCloudPeerFixture::trustAndServe(authority, settings, folder.path(), QStringLiteral("bench"),
                                                folder.filePath(QStringLiteral("school.fdb")), levelStatements(), &error);
        if (!peer)
            return false;
        cloud = TCloudPeerFixture::openConnection(QStringLiteral("bench-level-blocks-cloud"), *peer, &error);
        return cloud.isValid();
    }
};

TBenchFixture &fixture()
{
    // Function statics put the start off until the first call, which comes after main has made the
    // application object. start() runs once, and a failure stays in error for later calls.
    static TBenchFixture fixtures;
    static const bool started = fixtures.start();
    if (!started && fixtures.error.isEmpty())
        fixtures.error = QStringLiteral("the bench databases did not start");
    return fixtures;
}

// One batch for the 50 levels, as a drill or a level list reads them, then every level
// from it.
void readLevels(benchmark::State &state, const QSqlDatabase &database)
{
    // Leaves before the timing loop, so a failed start is reported as an error instead of being
    // measured.
    if (!fixture().error.isEmpty()) {
        state.SkipWithError(qPrintable(fixture().error));
        return;
    }
    for (auto _ : state) {
        // A new batch per iteration makes the measured time include the database fetch, not just
        // the filling of the levels.
        TTopicLevelBatch batch(database);
        // Levels are registered before the batch runs. The topics repeat after eight: levels
        // 1000001 and 1000009 both get topic 112.
        for (int i = 0; i < LevelCount; ++i)
            batch.addLevel(FirstLevel + i, BatchTopics[i % std::size(BatchTopics)], LevelTable);
        TTaskResult result;
        if (!batch.run(result, false)) {
            // SkipWithError only marks the run as failed; the loop has to be left explicitly.
            state.SkipWithError(qPrintable(result.fullMessage()));
            break;
        }
        std::vector<std::unique_ptr<TBenchBlocksLevel>> levels;
        for (int i = 0; i < LevelCount; ++i) {
            auto level = std::make_unique<TBenchBlocksLevel>();
            // The record carries the number the level was registered under in the batch, and is
            // set before readDB because the child rows are looked up by level number.
            auto record = QSharedPointer<TLevel>::create();
            record->levelNum = FirstLevel + i;
            level->setLevel(record);
            if (!level->readDB(result, batch, LevelTable, TPitchRange(), false)) {
                state.SkipWithError(qPrintable(result.fullMessage()));
                return;
            }
            // Guards against a fast time that comes from reading nothing. It runs inside the timed
            // loop, so its small cost is part of the result. A failure reads like "level 1000003
            // read nothing for: keys, chords".
            const QString empty = level->emptyBlocks();
            if (!empty.isEmpty()) {
                state.SkipWithError(
                    qPrintable(QStringLiteral("level %1 read nothing for: %2").arg(FirstLevel + i).arg(empty)));
                return;
            }
            // The levels are kept until the iteration ends, so releasing all 50 is timed as well.
            levels.push_back(std::move(level));
        }
        benchmark::DoNotOptimize(levels.data());
    }
}

} // namespace

// Target: under 200 ms.
static void BM_LevelBlocksRead50Embedded(benchmark::State &state)
{
    // Evaluating this argument starts the fixture on the first call, before the timing loop, so
    // the setup is not measured.
    readLevels(state, fixture().embedded);
}
BENCHMARK(BM_LevelBlocksRead50Embedded)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Target: under 500 ms on loopback, in one "topiclevels" request.
static void BM_LevelBlocksRead50ThroughService(benchmark::State &state)
{
    // Only the connection differs from the embedded run; the batch and the levels are handled by
    // the same code.
    readLevels(state, fixture().cloud);
}
BENCHMARK(BM_LevelBlocksRead50ThroughService)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The connections are closed before the peer process they may talk to is released. The fixture
    // itself is static and outlives main, so this is done here, while the application object still
    // exists.
    fixture().cloud.close();
    fixture().embedded.close();
    fixture().peer.reset();
    return 0;
}
