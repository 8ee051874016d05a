/*
 * Times the making and filling in of 1,000 questions at a time for ten levels spread over two
 * topics, with the levels read from the packaged test database. main loads the fonts, tonalities,
 * time signatures and harmony data first, then registers one benchmark per level and runs them. A
 * registered run opens the database through the shared global, reads its level through a batch and
 * drives a fresh drill with it.
 */
#include "content/harmony/har_data.h"
#include "content/music/pitch_range.h"
#include "content/music/time_sig_data.h"
#include "content/music/tonality_data.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "database/topic_levels/topic_level_batch.h"
#include "notation/fonts/notation_fonts.h"
#include "packaged_test_database.h"
#include "topics/chopro/chopro_assessor.h"
#include "topics/chopro/chopro_drill.h"
#include "topics/chopro/chopro_level.h"
#include "topics/drill/drill_question.h"

#include <QtCore/QLoggingCategory>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int ChoProQuestions = 1000;
std::unique_ptr<TPackagedTestDatabase> databases;

// Times each question of the level, made and filled in; reports the 95th and 99th
// percentiles in milliseconds and the percentage of questions that failed.
void makeChoProQuestions(benchmark::State &state, int levelNum)
{
    // The thousands of a level number are its topic: 157003 / 1000 gives 157, and the topic then
    // decides the table the level is read from.
    const int topic = levelNum / 1000;
    const QString table = topic == TChoProLevel::AdvancedTopic ? QStringLiteral("Z_ADVCHOPRO") : QStringLiteral("Z_CHOPRO");
    const QSqlDatabase database = databases->open();
    TTopicLevelBatch batch(database);
    batch.addLevel(levelNum, topic, table);
    TChoProLevel level;
    level.levelNum = levelNum;
    level.topicNum = topic;
    TTaskResult result;
    // The batch has to run before the level can read from it. Both steps report into the same
    // result, so the message shown belongs to whichever one failed first.
    if (!batch.run(result, false) || !level.readDB(result, batch, table, TPitchRange(), false)) {
        state.SkipWithError(qPrintable(result.fullMessage()));
        return;
    }
    TChoProDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    for (auto _ : state) {
        // Seeding here, after the level is read, makes a level's questions independent of which
        // other levels ran before it.
        TRandom::seed(1);
        std::vector<double> times;
        int failures = 0;
        for (int i = 0; i < ChoProQuestions; ++i) {
            const auto start = std::chrono::steady_clock::now();
            bool made = drill.generateQuestion().isEmpty();
            if (made) {
                TDrill::Question question;
                TChoProAssessor assessor;
                made = drill.fillQuestion(question, &assessor);
                benchmark::DoNotOptimize(question.notation.get());
            }
            // The question and assessor have gone out of scope by now, so destroying them is part
            // of the time. Failed questions are timed too and stay in the percentiles.
            times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            failures += made ? 0 : 1;
        }
        std::sort(times.begin(), times.end());
        // With 1,000 sorted times the index is 950, which leaves 49 slower questions above it; the
        // 99th percentile takes index 990 and leaves 9.
        state.counters["p95_ms"] = times.at(size_t(ChoProQuestions * 95 / 100));
        state.counters["p99_ms"] = times.at(size_t(ChoProQuestions * 99 / 100));
        state.counters["failed_pct"] = 100.0 * failures / ChoProQuestions;
    }
}

void registerLevels()
{
    for (const int topic : {157, 158}) {
        for (int i = 1; i <= 5; ++i) {
            const int levelNum = topic * 1000 + i;
            // levelNum is captured by value because the lambda runs only after this loop has
            // ended. The names run from makeQuestions/157001 to makeQuestions/158005.
            benchmark::RegisterBenchmark(qPrintable(QStringLiteral("makeQuestions/%1").arg(levelNum)),
                                         [levelNum](benchmark::State &state) { makeChoProQuestions(state, levelNum); })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so this has to be set before
    // it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    notationFontsLoad();
    databases = std::make_unique<TPackagedTestDatabase>(QStringLiteral("bench-chopro"));
    if (!databases->isValid()) {
        std::fprintf(stderr, "no database\n");
        return 1;
    }
    {
        const QSqlDatabase database = databases->open();
        TTaskResult result;
        QStringList errors;
        if (!TTonalityData::instance().readDB(result, database) || !TTimeSigData::readDB(result, database)) {
            std::fprintf(stderr, "%s\n", qPrintable(result.fullMessage()));
            return 1;
        }
        THarData::instance().loadHarmonyData(database, errors);
        if (!errors.isEmpty()) {
            std::fprintf(stderr, "harmony data not read: %s\n", qPrintable(errors.join(u'\n')));
            return 1;
        }
    }
    registerLevels();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    THarData::instance().clear();
    // Being a global, the database would otherwise outlive main's QApplication; resetting it here
    // releases it while the application still exists.
    databases.reset();
    return 0;
}
