/*
 * Times the two stages that notes go through, without a real score around them: laying out events
 * with their columns, then painting the result. Both benchmarks get the same bars from makeScore
 * before their timed loop starts. Painting works on what layout left in the events and columns, so
 * the draw benchmark lays out every bar once beforehand.
 */
#include "notation_bench_main.h"

#include "content/music/note_name.h"
#include "notation/canvas/canvas_qt.h"
#include "notation/fonts/notation_fonts.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_event_division.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace TNoteNameNS;
using namespace TNotationAccidentalTypeNS;

namespace {

// One pass over the score handles 4 * 64 * 16 = 4096 chords, the item count reported per
// iteration.
constexpr int Staves = 4;
constexpr int Bars = 64;
constexpr int EventsPerBar = 16;
constexpr int ColumnWidth = 28;

// One staff's bar: sixteen sixteenth-note chords of three notes, each with accidentals,
// in its own column list.
struct Bar
{
    Bar(int staff, int bar)
    {
        static const int chords[][3] = {
            {nnCsh, nnE, nnGsh}, {nnD, nnFsh, nnA}, {nnEfl, nnG, nnBfl}, {nnC, nnEfl, nnF},
            {nnBfl, nnD, nnF},   {nnFsh, nnG, nnB}, {nnA, nnC, nnEfl},   {nnG, nnBfl, nnDfl},
        };
        const int accidentals[] = {accSharp, accNatural, accFlat};
        for (int i = 0; i < EventsPerBar; ++i) {
            auto event = std::make_unique<TNotationEvent>();
            event->duration = 16;
            event->offset = 600 * i;
            event->clef = staff % 2;
            event->stemDirectionWanted = (i + staff) % 3;
            // The sum shifts the pattern between bars and staves: staff 1, bar 2, event 7 gives 10
            // % 8, so chord 2.
            const auto &chord = chords[(bar + i + staff) % 8];
            for (int n = 0; n < 3; ++n) {
                TNotationNote *note = event->notes.NoteAdd(chord[n], staff % 2 == 0 ? 5 : 3, false, false);
                note->accidentalType = accidentals[(i + n) % 3];
            }
            // The column is handed a bare pointer while the events list keeps ownership; the event
            // sits on the heap, so its address holds when the vector grows.
            TNotationEventDivision *column = columns.DivisionGet(event->offset);
            column->x = 20 + ColumnWidth * i;
            DivisionEventAdd(column, event.get());
            events.push_back(std::move(event));
        }
    }

    void layout()
    {
        for (const auto &event : events) {
            event->LayoutPrepare(false, true, true, false);
            event->Layout();
        }
        columns.Layout(false);
    }

    // Declared before the columns so that it is destroyed after them.
    std::vector<std::unique_ptr<TNotationEvent>> events;
    TNotationEventDivisionList columns;
};

// Bars are stored staff by staff, so index 130 is staff 2, bar 2; BM_EventsDraw works out
// positions from this order.
std::vector<std::unique_ptr<Bar>> makeScore()
{
    std::vector<std::unique_ptr<Bar>> score;
    for (int staff = 0; staff < Staves; ++staff)
        for (int bar = 0; bar < Bars; ++bar)
            score.push_back(std::make_unique<Bar>(staff, bar));
    return score;
}

} // namespace

// Every score layout lays out every event and stacks every column.
static void BM_EventsLayout(benchmark::State &state)
{
    auto score = makeScore();
    for (auto _ : state) {
        for (const auto &bar : score)
            bar->layout();
        // Makes the compiler treat the layout's writes as observed, although nothing here reads
        // them.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Staves * Bars * EventsPerBar);
}
BENCHMARK(BM_EventsLayout)->Unit(benchmark::kMillisecond);

// Painting the laid-out events, ledger lines first, into one page-sized picture.
static void BM_EventsDraw(benchmark::State &state)
{
    auto score = makeScore();
    for (const auto &bar : score)
        bar->layout();
    QImage image(1200, 1600, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        TCanvasQt canvas(&painter);
        for (int i = 0; i < int(score.size()); ++i) {
            const int staff = i / Bars;
            const int bar = i % Bars;
            // Four bars a system, the staves of a system 90 units apart.
            const int x = (bar % 4) * 470;
            // Systems start 4 * 90 + 40 = 400 units apart, and the remainder folds system 4 back
            // onto system 0: bar 63 of staff 3 comes to 60 + 6000 + 270 = 6330 and is drawn at
            // 1530.
            const int y = 60 + (bar / 4) * (Staves * 90 + 40) + staff * 90;
            score[std::size_t(i)]->columns.LedgerLinesDraw(&canvas, x, y % 1600);
            score[std::size_t(i)]->columns.Draw(&canvas, x, y % 1600);
        }
    }
    state.SetItemsProcessed(state.iterations() * Staves * Bars * EventsPerBar);
}
BENCHMARK(BM_EventsDraw)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return notationBenchmarksRun(argc, argv);
}
