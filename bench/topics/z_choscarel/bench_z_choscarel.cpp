/*
 * Times question making over a level of forty fixture chords, and the switch from one chord to
 * another in the info panel. Both benchmarks take their chords from the fixture rather than a
 * database. panelChordChange uses no drill: it shows the panel, moves the list's current row and
 * takes its own clock readings around each change.
 */
#include "../../bench_widget_main.h"
#include "../drill_question_timing.h"
#include "z_choscarel_fixture.h"

#include "core/random/random.h"
#include "topics/z_choscarel/z_choscarel_assessor.h"
#include "topics/z_choscarel/z_choscarel_drill.h"
#include "topics/z_choscarel/z_choscarel_info_widget.h"
#include "widget/value/list_widget.h"

#include <chrono>

namespace {

constexpr int ZChoScaRelQuestions = 10000;
constexpr int LevelChords = 40;
constexpr int PanelChanges = 20;

// Chord n has two to four of the twelve fixture scales, drawn from a fixed seed.
QList<TFixtureChord> levelChords()
{
    // A seed of its own keeps the chords the same in each run; makeQuestions seeds again once the
    // level is built.
    TRandom::seed(99);
    QList<TFixtureChord> chords;
    for (int n = 1; n <= LevelChords; ++n) {
        QString digits;
        const int count = 2 + TRandom::randomInt(3);
        // A scale drawn twice is thrown away, so a chord can take more draws than it has scales.
        // At most four of twelve are wanted, so there is always a new one left to find.
        while (digits.size() < count) {
            const int scale = 1 + TRandom::randomInt(12);
            // One character per scale, so the string's length is the number of scales: 9 gives
            // '9', 10 gives 'a' and 12 gives 'c'.
            const QChar digit = scale < 10 ? QChar(u'0' + scale) : QChar(u'a' + scale - 10);
            if (!digits.contains(digit))
                digits.append(digit);
        }
        chords.append(fixtureChord(n, digits));
    }
    return chords;
}

// Target: a mean under 0.5 ms.
void makeQuestions(benchmark::State &state)
{
    TZChoScaRelLevel level;
    setUpLevel(level, levelChords());
    TZChoScaRelDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(1);
    timeEachQuestion(state, ZChoScaRelQuestions, [&drill](int) { return makeAndFillQuestion<TZChoScaRelAssessor>(drill); });
}
BENCHMARK(makeQuestions)->Unit(benchmark::kMillisecond)->Iterations(1);

// A chord chosen in the panel, written with its ten scales. Target: each change under 50 ms.
void panelChordChange(benchmark::State &state)
{
    // The chords share scales 3 to 10 and differ in two each, 1 and 2 against 11 and 12.
    installFixtureRelations({fixtureChord(1, QStringLiteral("123456789a")), fixtureChord(2, QStringLiteral("3456789abc"))});
    TZChoScaRelInfoWidget panel;
    panel.resize(900, 700);
    panel.show();
    auto *list = panel.findChild<TListWidget *>(QStringLiteral("chordList"));
    // The loop below switches between rows 0 and 1, so both must be there.
    if (!list || list->count() != 2) {
        state.SkipWithError("the panel lists no chords");
        return;
    }
    for (auto _ : state) {
        double slowest = 0;
        double total = 0;
        for (int i = 0; i < PanelChanges; ++i) {
            const auto start = std::chrono::steady_clock::now();
            // Goes to row 1 first, then 0, then 1 again. Setting the row that is already current
            // would change nothing and time an empty step.
            list->setCurrentRow((i + 1) % 2);
            // Handles the events the change has posted inside the timed span, not after it.
            QCoreApplication::processEvents();
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            total += ms;
            slowest = std::max(slowest, ms);
        }
        // The iteration's own time covers all 20 changes, so the figures for a single change are
        // given as counters.
        state.counters["mean_ms"] = total / PanelChanges;
        state.counters["max_ms"] = slowest;
    }
}
BENCHMARK(panelChordChange)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return runWidgetBenchmarks(argc, argv, QStringLiteral("*.debug=false"));
}
