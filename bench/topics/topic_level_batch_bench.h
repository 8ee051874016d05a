#pragma once

#include "../content/engines_bench_fixture.h"
#include "bench_fixture.h"
#include "cloud_peer_fixture.h"

#include "content/music/pitch_range.h"
#include "core/task_result.h"
#include "database/topic_levels/topic_level_batch.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

// Reading the levels of one topic through one topic-level batch, as a drill or a level
// list reads them: on the embedded engine from a copy of the packaged database, through
// the cloud stand-in in one request, and isql-fb running the batch's selects on a copy.
//
// Levels describes the topic: `using Level`, `static constexpr int TopicNum`,
// `static QString table()`, `static QStringList statements(int firstLevel, int count)`
// that write the level rows and their child rows, and `static QString missing(const Level &)`
// naming what a level read back lacks (empty when it holds every row written).
namespace TopicLevelBatchBench {

constexpr int FirstLevel = 1000001;
constexpr int LevelCount = 100;

template<class Levels>
struct TFixture : TEnginesBenchFixture
{
    bool start()
    {
        return startEngines(QStringLiteral("bench-levels-%1").arg(Levels::TopicNum),
                            Levels::statements(FirstLevel, LevelCount));
    }
};

template<class Levels>
void addLevels(TTopicLevelBatch &batch)
{
    for (int i = 0; i < LevelCount; ++i)
        batch.addLevel(FirstLevel + i, Levels::TopicNum, Levels::table());
}

// One batch for the levels, then every level read from it.
template<class Levels>
void readLevels(benchmark::State &state, const QSqlDatabase &database)
{
    for (auto _ : state) {
        TTopicLevelBatch batch(database);
        addLevels<Levels>(batch);
        TTaskResult result;
        if (!batch.run(result, false)) {
            state.SkipWithError(qPrintable(result.fullMessage()));
            return;
        }
        std::vector<std::unique_ptr<typename Levels::Level>> levels;
        for (int i = 0; i < LevelCount; ++i) {
            auto level = std::make_unique<typename Levels::Level>();
            level->levelNum = FirstLevel + i;
            if (!level->readDB(result, batch, Levels::table(), TPitchRange(), false)) {
                state.SkipWithError(qPrintable(result.fullMessage()));
                return;
            }
            if (const QString missing = Levels::missing(*level); !missing.isEmpty()) {
                state.SkipWithError(qPrintable(QStringLiteral("level %1 lacks %2").arg(FirstLevel + i).arg(missing)));
                return;
            }
            levels.push_back(std::move(level));
        }
        benchmark::DoNotOptimize(levels.data());
    }
}

// The selects the batch runs, one a table, as an isql-fb script.
template<class Levels>
QByteArray isqlScript(const QSqlDatabase &database)
{
    TTopicLevelBatch batch(database);
    addLevels<Levels>(batch);
    QString script;
    for (const QString &table : batch.tables()) {
        script += QStringLiteral("select X.* from %1 X where X.LEVEL_DEF_NUM in (%2) order by %3;\n")
                      .arg(table, batch.levelNums(),
                           table.startsWith(QLatin1String("L_")) ? QStringLiteral("1, 2") : QStringLiteral("1"));
    }
    return script.toUtf8();
}

// isql-fb fetching the batch's result sets, output thrown away.
using ::isqlSelects;

} // namespace TopicLevelBatchBench
