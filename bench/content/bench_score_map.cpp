// The score map of laid-out four-part answers of 32 and 128 chords (bars of four quarter
// chords on two staves, two voices each), spelled from the supplied harmony. Targets:
// under 2 ms for 32 chords, under 6 ms for 128.

#include "../../tests/content/part_writing/model/part_writing_scores.h"

#include "content/harmony/har_data.h"
#include "content/music/time_sig_data.h"
#include "content/part_writing/model/score_map.h"
#include "packaged_harmony.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlDatabase>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

// Loads the supplied harmony once; the error text, empty when it loaded.
const QString &harmonyLoaded()
{
    static const QString error = loadPackagedHarmony(QStringLiteral("bench-score-map"));
    return error;
}

TNotationScore *fourPartScore(int bars)
{
    static std::map<int, std::unique_ptr<TNotationScore>> scores;
    std::unique_ptr<TNotationScore> &score = scores[bars];
    if (!score) {
        score = std::make_unique<TNotationScore>();
        pwCadenceScore(*score, bars);
    }
    return score.get();
}

void BM_ScoreMap(benchmark::State &state)
{
    if (!harmonyLoaded().isEmpty()) {
        state.SkipWithError(qPrintable(harmonyLoaded()));
        return;
    }
    TNotationScore *score = fourPartScore(int(state.range(0)) / 4);
    qsizetype chords = 0;
    for (auto _ : state) {
        const TPartWriting::ScoreMap map(score);
        chords = map.chords.size();
        benchmark::DoNotOptimize(chords);
    }
    state.counters["chords"] = double(chords);
}
BENCHMARK(BM_ScoreMap)->Arg(32)->Arg(128)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
