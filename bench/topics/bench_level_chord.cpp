// The chord block's question choice: drawing the choices from a level of 200 chords,
// sorting them by name with the thread's collator and drawing the answer's position.
// Target: under 1 ms.

#include "topics/level_chord/level_chord.h"

#include "core/random/random.h"

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>

namespace {

constexpr int LevelChords = 200;

TLevelChord levelOf200Chords()
{
    TLevelChord block;
    for (int i = 0; i < LevelChords; ++i) {
        auto chord = QSharedPointer<TChord>::create();
        chord->chordNum = 1000000 + i;
        // Names out of number order, so that the sort has work to do.
        chord->name.setText(QStringLiteral("Chord %1").arg((i * 7919) % LevelChords, 3, 10, QLatin1Char('0')));
        chord->notes = QStringLiteral("CEG");
        block.chords.append(chord);
    }
    return block;
}

} // namespace

static void BM_ChooseChordOf200(benchmark::State &state)
{
    TRandom::seed(1);
    TLevelChord block = levelOf200Chords();
    TChordList choices;
    const int count = int(state.range(0));
    for (auto _ : state) {
        const qint64 answer = block.chooseChord(choices, count, false);
        if (answer < 0 || choices.size() != count) {
            state.SkipWithError("wrong choices");
            break;
        }
        benchmark::DoNotOptimize(answer);
    }
}
BENCHMARK(BM_ChooseChordOf200)->Arg(6)->Arg(LevelChords)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
