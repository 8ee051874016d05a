#include "notation/notation_bench_main.h"

#include "core/task_result.h"
#include "forms/admin/notation_window/part_midi_files.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"

#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int PartCount = 16;
constexpr int BarCount = 1000;

// Sixteen named parts of BarCount bars: eighths and quarters by turns, so every file holds
// about 100,000 notes.
TNotationScore *partScore()
{
    static const QString rhythms[2] = { QStringLiteral("L8 C D E F G A B > C"), QStringLiteral("L4 E G L8 A B > C D") };
    auto *score = new TNotationScore;
    for (int bar = 0; bar < BarCount; ++bar)
        score->BarAdd(-1);
    for (int p = 0; p < PartCount; ++p)
        score->PartAdd(-1)->partName = QStringLiteral("Part %1").arg(p + 1);
    score->PartsMeasuresEqualize();
    for (int p = 0; p < PartCount; ++p) {
        for (int bar = 0; bar < BarCount; ++bar)
            score->Part(p)->MeasureAt(bar)->VoicePlayStringLoad(rhythms[(bar + p) % 2], 0, 0, 1);
    }
    return score;
}

// All sixteen part files of the score, each written through a file renamed into place
// (target: under 3 s in total).
void BM_PartMidiFiles(benchmark::State &state)
{
    const std::unique_ptr<TNotationScore> score(partScore());
    QTemporaryDir folder;
    const QString chosen = folder.filePath(QStringLiteral("score.mid"));
    for (auto _ : state) {
        TTaskResult result;
        if (!TPartMidiFiles::write(result, *score, chosen)) {
            state.SkipWithError(qPrintable(result.fullMessage()));
            break;
        }
    }
    state.counters["files"] = PartCount;
}
BENCHMARK(BM_PartMidiFiles)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return notationBenchmarksRun(argc, argv);
}
