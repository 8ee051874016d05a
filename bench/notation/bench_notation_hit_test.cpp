#include "notation_bench_main.h"

#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_division.h"
#include "notation/system/notation_system.h"

#include <benchmark/benchmark.h>

#include <QtCore/QList>
#include <QtCore/QPoint>

#include <algorithm>
#include <ctime>
#include <memory>

namespace {

constexpr int StaffCount = 4;
constexpr int WindowWidth = 1920;

// An editable score of four staves (treble, treble, alto, bass) with a different rhythm in
// every bar of a staff, broken into lines of a full-HD window.
std::unique_ptr<TNotationScore> editableScore(int barCount)
{
    static const QStringList rhythms = {QStringLiteral("L4 C E G E"), QStringLiteral("L8 C D E F L4 G G"),
                                        QStringLiteral("L2 E L8 D C D E"), QStringLiteral("L4. C L8 D L2 E")};
    static const int clefs[StaffCount] = {TClefTypeNS::ctTreble, TClefTypeNS::ctTreble, TClefTypeNS::ctAlto,
                                          TClefTypeNS::ctBass};
    auto score = std::make_unique<TNotationScore>();
    score->viewportWidth = WindowWidth;
    score->viewportHeight = 1080;
    score->justified = TNotationJustifyNS::JustifyMulti;
    for (int b = 0; b < barCount; ++b)
        score->BarAdd(-1);
    for (int clef : clefs) {
        TNotationPart *part = score->PartAdd(-1);
        part->editable = true;
        part->ClefSet(clef);
    }
    score->PartsMeasuresEqualize();
    for (int p = 0; p < StaffCount; ++p) {
        const int octave = p < 2 ? 5 : 4;
        for (int b = 0; b < barCount; ++b) {
            const QString notes = QStringLiteral("O%1 ").arg(octave) + rhythms.at((b + p) % rhythms.size());
            score->Part(p)->MeasureAt(b)->VoicePlayStringLoad(notes, 0, 0, 1);
        }
    }
    score->Relayout();
    return score;
}

// Pixel positions a mouse passes on its way across systems first to first + count - 1:
// every note column of every bar, on every staff, a little above and below the middle line.
QList<QPoint> mousePath(const TNotationScore &score, int first, int count)
{
    QList<QPoint> path;
    for (int s = std::max(first, 0); s < score.SystemCount() && s < first + count; ++s) {
        const TNotationSystem *system = score.System(s);
        for (int b = 0; b < system->BarCount(); ++b) {
            const TNotationBar *bar = system->BarAt(b);
            for (int c = 0; c < bar->divisions.Count(); ++c) {
                const int x = system->x + bar->x + bar->Division(c)->x;
                for (int m = 0; m < bar->MeasureCount(); ++m) {
                    const int y = system->y + bar->y + bar->Measure(m)->y + (c % 2 ? -15 : 25);
                    path.append({score.UnitsToPixels(x), score.UnitsToPixels(y)});
                }
            }
        }
    }
    return path;
}

constexpr int PathSystems = 6;

double threadCpuMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

// The slowest single move along the path, in CPU time of this thread so that the other
// work of a busy machine does not count: each point's best of three walks.
double worstMoveMicroseconds(TNotationScore &score, const QList<QPoint> &path)
{
    QList<double> best(path.size(), -1.0);
    for (int walk = 0; walk < 3; ++walk) {
        for (qsizetype i = 0; i < path.size(); ++i) {
            const double start = threadCpuMicroseconds();
            score.MouseMove(path.at(i).x(), path.at(i).y());
            const double spent = threadCpuMicroseconds() - start;
            best[i] = best[i] < 0 ? spent : std::min(best[i], spent);
        }
    }
    return best.isEmpty() ? 0.0 : *std::max_element(best.begin(), best.end());
}

// One mouse move per iteration along the path over the first six systems (end 0) or the
// last six (end 1), in the given mouse mode: the hit test and the hover of that mode
// (none, selection, note prompt). The slowest single move is counted after the timing.
void BM_MouseMove(benchmark::State &state)
{
    const auto score = editableScore(int(state.range(1)));
    score->prompt->duration = 4;
    score->MouseModeSet(int(state.range(0)), false);
    const int first = state.range(2) == 0 ? 0 : score->SystemCount() - PathSystems;
    const QList<QPoint> path = mousePath(*score, first, PathSystems);
    qsizetype next = 0;
    for (auto _ : state) {
        const QPoint &point = path.at(next);
        score->MouseMove(point.x(), point.y());
        benchmark::DoNotOptimize(score->cursor.measure);
        next = (next + 1) % path.size();
    }
    state.counters["systems"] = score->SystemCount();
    state.counters["points"] = double(path.size());
    state.counters["worst_us"] = worstMoveMicroseconds(*score, path);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MouseMove)
    ->ArgNames({"mode", "bars", "end"})
    ->Args({TNotationMouseModeNS::HighlightEventFG, 1000, 0})
    ->Args({TNotationMouseModeNS::SelectToPlay, 1000, 0})
    ->Args({TNotationMouseModeNS::EditingNotes, 1000, 0})
    ->Args({TNotationMouseModeNS::EditingNotes, 1000, 1})
    ->Args({TNotationMouseModeNS::EditingNotes, 100, 0})
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return notationBenchmarksRun(argc, argv);
}
