/*
 * Measures the generation of chord progressions and rhythms from packaged data with fixed seeds.
 * Main loads harmony data and rhythm fragments into globals through a temporary database copy,
 * closes it and then runs the benchmarks, which skip with the stored text if loading failed. The
 * two progression benchmarks share setUp, which makes an existing progression ready for its next
 * question; they loop over seeds inside one iteration and print a summary line besides their
 * counters. In the rhythm benchmark each iteration is one rhythm.
 */
#include "content/harmony/har_data.h"
#include "content/music/key.h"
#include "content/music/time_sig.h"
#include "content/music/time_sig_data.h"
#include "content/progression/har_progression.h"
#include "content/rhythm_gen/rhy_db_fragment_list.h"
#include "content/rhythm_gen/rhy_generator.h"
#include "core/random/random.h"
#include "core/resources/search_paths.h"
#include "core/task_result.h"
#include "database/database/database.h"
#include "test_database.h"
#include "test_paths.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlDatabase>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

namespace {

THarData gHarmony;
TRhy_DBFragmentList gFragments;
QString gLoadError;

// One drill question as the chord-progression drill asks it: the full vocabulary of the key,
// every cadence that fits it, four-part voice leading in 4/4.
void setUp(THar_Progression &progression, bool minor, int bars, int cadences)
{
    THar_ProgressionParams params;
    params.voiceLeading = true;
    params.lengthInBars = true;
    params.length = bars;
    params.cadences = cadences;
    params.timeSignature = TTimeSigNS::ts44;
    // The callers reuse one progression for all their seeds, so the last question is cleared
    // before the new settings go in.
    progression.reset();
    progression.setParameters(params);
    progression.setKey(TKey::fromSignedAccidentals(minor ? -3 : 2, minor ? TTonalityNS::tonHarmonicMinor : TTonalityNS::tonMajor));
    const THar_DBVocab *vocab = gHarmony.vocab(minor ? 20038 : 10038);
    progression.setVocab(vocab, {});
    QList<int> internalNums;
    for (const THar_DBSequence *s : gHarmony.sequences.internalCadencesFor(vocab))
        internalNums.append(s->sequenceNum);
    QList<int> finalNums;
    for (const THar_DBSequence *s : gHarmony.sequences.finalCadencesFor(vocab))
        finalNums.append(s->sequenceNum);
    progression.setCadences(internalNums, finalNums);
}

// Expects the list in ascending order and does not sort it. The index is cut to a whole number and
// held to the last entry: with 500 values, 0.5 reads index 250 and 0.99 index 495, the fifth
// largest. An empty list gives 0.
double percentile(QList<double> sorted, double p)
{
    if (sorted.isEmpty())
        return 0;
    const qsizetype index = std::min<qsizetype>(sorted.size() - 1, qsizetype(p * double(sorted.size())));
    return sorted.at(index);
}

} // namespace

// Seeded questions, major and minor keys in turn: 500 for the smoke run, 10,000 for the
// success rate (targets: median under 50 ms at 8 bars and under 25 ms at 16 bars, p99 under
// 500 ms at 8 bars and under 200 ms at 16 bars, a failure within 2 s, at least 95 % generated).
static void BM_Progression(benchmark::State &state)
{
    if (!gLoadError.isEmpty()) {
        state.SkipWithError(qPrintable(gLoadError));
        return;
    }
    const int bars = int(state.range(0));
    const int cadences = int(state.range(1));
    const int seeds = int(state.range(2));
    for (auto _ : state) {
        QList<double> times;
        double worstFailure = 0;
        int successes = 0;
        int minorSuccesses = 0;
        THar_Progression progression(gHarmony);
        for (int seed = 1; seed <= seeds; ++seed) {
            // Seeded for each question, so any one of them can be generated again without those
            // before it. Setting up stays outside the timer.
            TRandom::seed(unsigned(seed));
            setUp(progression, seed % 2 == 0, bars, cadences);
            THar_ProgressionLog log;
            QElapsedTimer timer;
            timer.start();
            const bool ok = progression.generate(log);
            const double ms = double(timer.nsecsElapsed()) / 1e6;
            // Failures go into the list too, so the median and p99 cover them; worstFailure holds
            // the longest of them alone and stays 0 if there is none.
            times.append(ms);
            if (ok) {
                ++successes;
                if (seed % 2 == 0)
                    ++minorSuccesses;
            } else {
                worstFailure = std::max(worstFailure, ms);
            }
        }
        std::sort(times.begin(), times.end());
        const double median = percentile(times, 0.5);
        const double p99 = percentile(times, 0.99);
        const double worst = times.constLast();
        // 100.0 makes the division a floating-point one: 493 of 500 gives 98.6, not 98.
        const double rate = 100.0 * successes / seeds;
        state.counters["median_ms"] = median;
        state.counters["p99_ms"] = p99;
        state.counters["worst_ms"] = worst;
        state.counters["worst_failure_ms"] = worstFailure;
        state.counters["success_pct"] = rate;
        // Even seeds are minor, so seeds / 2 rounds down to their number and major takes the rest:
        // 500 seeds give 250 of each, while 5 would give 3 major and 2 minor.
        std::printf("%2d bars, %d cadences, %d seeds: median %.1f ms, p99 %.1f ms, worst %.1f ms, worst failure %.1f ms, "
                    "success %.1f %% (%d of %d; major %d of %d, minor %d of %d)\n",
                    bars, cadences, seeds, median, p99, worst, worstFailure, rate, successes, seeds,
                    successes - minorSuccesses, seeds - seeds / 2, minorSuccesses, seeds / 2);
        std::fflush(stdout);
    }
}
// The arguments are bars, cadences and seeds. One iteration already holds the whole sample, so
// more would only repeat the same seeds.
BENCHMARK(BM_Progression)
    ->Args({8, 2, 500})
    ->Args({8, 3, 500})
    ->Args({16, 2, 500})
    ->Args({16, 3, 500})
    ->Args({16, 2, 10000})
    ->Args({16, 3, 10000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The drill's failure rate: as many seeded questions of the hardest kind the drills ask (16
// bars, three cadences, minor), each generated as the drill generates it, with its bounded
// further attempts (target: no failure in 10,000 seeds). It also counts the seeds whose first
// attempt failed and prints the first of them.
static void BM_ProgressionDrillFailures(benchmark::State &state)
{
    if (!gLoadError.isEmpty()) {
        state.SkipWithError(qPrintable(gLoadError));
        return;
    }
    const int seeds = int(state.range(0));
    for (auto _ : state) {
        // A seed reaches drillFailures only after it has counted in firstFailures, so the second
        // number cannot exceed the first.
        int firstFailures = 0;
        int drillFailures = 0;
        QStringList failedFirst;
        THar_Progression progression(gHarmony);
        for (int seed = 1; seed <= seeds; ++seed) {
            TRandom::seed(unsigned(seed));
            setUp(progression, true, 16, 3);
            THar_ProgressionLog single;
            if (progression.generate(single))
                continue;
            ++firstFailures;
            // Keeps the printed list to ten seeds; the counter still takes in every failed one.
            if (failedFirst.size() < 10)
                failedFirst.append(QString::number(seed));
            // The drill draws again where its first attempt stopped.
            THar_ProgressionLog log;
            // The first attempt is already spent, hence one less: with a limit of 5 there would be
            // 4 left. The random numbers are not seeded again, as the same seed would bring back
            // the draws that just failed.
            if (!progression.generateAttempts(log, THar_Progression::DrillAttempts - 1))
                ++drillFailures;
        }
        state.counters["first_attempt_failures"] = firstFailures;
        state.counters["drill_failures"] = drillFailures;
        std::printf("16 bars, 3 cadences, minor, %d seeds: first attempt failed %d times (seeds %s), "
                    "the drill's %d attempts failed %d times\n",
                    seeds, firstFailures, qPrintable(failedFirst.join(QStringLiteral(", "))),
                    THar_Progression::DrillAttempts, drillFailures);
        std::fflush(stdout);
    }
}
// 100 seeds for the smoke run, which leaves out the 10,000.
BENCHMARK(BM_ProgressionDrillFailures)->Arg(100)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

// 16 bars of 4/4 from a pool of 200 fragments (the supplied ones, repeated under new numbers)
// (target: under 20 ms).
static void BM_Rhythm16Bars(benchmark::State &state)
{
    if (!gLoadError.isEmpty()) {
        state.SkipWithError(qPrintable(gLoadError));
        return;
    }
    TRhy_DBFragmentList pool;
    // The emptiness test also keeps the remainder below from dividing by zero. With 30 supplied
    // fragments, i = 30 would copy the first one again as number 1030.
    for (int i = 0; i < 200 && !gFragments.isEmpty(); ++i) {
        auto *copy = new TRhy_DBFragment(*gFragments.at(i % gFragments.size()));
        copy->rhythmNum = 1000 + i;
        pool.append(copy);
    }
    TDurationList durations;
    for (int code : {1, 2, 4, 8, 16}) {
        durations.append(TDuration(code, 0));
        durations.append(TDuration(code, 1));
    }
    unsigned seed = 0;
    for (auto _ : state) {
        // Runs through seeds 1, 2, 3 and so on, so the iterations cover different seeds, but each
        // call of the benchmark starts again from the same ones.
        TRandom::seed(++seed);
        // Made inside the timed loop, so its construction and set-up count towards the time.
        TRhy_Generator generator(pool);
        generator.timeSigNum = TTimeSigNS::ts44;
        generator.numBars = 16;
        generator.durations = durations;
        if (!generator.generate()) {
            state.SkipWithError(qPrintable(generator.log));
            break;
        }
        benchmark::DoNotOptimize(generator.result.size());
    }
}
BENCHMARK(BM_Rhythm16Bars)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    TTestDatabase::temporaryRoot();
    setupSearchPaths();
    // Has to follow setupSearchPaths, because it replaces all paths the prefix had until then.
    QDir::setSearchPaths(QStringLiteral("database"), {kdTestPath(KD_PACKAGED_PACK_DIR)});
    QTemporaryDir temp;
    const QString path = temp.filePath(QStringLiteral("progression.fdb"));
    TTaskResult result;
    if (!TDatabase::extractLocalDatabase(result, path, QStringLiteral("koldar7.fdb"))) {
        gLoadError = result.fullMessage();
    } else {
        QSqlDatabase database = TDatabase::addFirebirdConnection(QStringLiteral("bench-progression"), QString(), path,
                                                                 QStringLiteral("SYSDBA"), QString(), 3050);
        QStringList errors;
        if (!database.open() || !TTimeSigData::readDB(result, database)) {
            gLoadError = QStringLiteral("the packaged database does not open");
        } else {
            // Problems come back in a list; the fragments are read only if it stays empty, so
            // gLoadError holds the first stage that failed.
            gHarmony.loadHarmonyData(database, errors);
            if (!errors.isEmpty())
                gLoadError = errors.join(QLatin1Char('\n'));
            else if (!gFragments.loadRhythmData(result, database))
                gLoadError = result.fullMessage();
        }
        database.close();
    }
    // The handle has gone out of scope by now, as removing a connection still in use makes Qt
    // warn.
    QSqlDatabase::removeDatabase(QStringLiteral("bench-progression"));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
