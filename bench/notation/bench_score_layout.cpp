#include "notation_bench_main.h"

#include "notation/bar/notation_bar.h"
#include "notation/fonts/notation_fonts.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/voice/notation_entry_request.h"
#include "notation/voice/notation_voice.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Parts = 4;
constexpr int ViewportWidth = 1280;
constexpr int EditedBar = 500;
constexpr int NoteE = 12;

// Four parts of eighths and quarters, the lower two in the bass clef, broken into lines
// of a 1280-pixel window.
std::unique_ptr<TNotationScore> scoreMake(int bars)
{
    static const QString upper[] = {QStringLiteral("L8 C D E F G A B > C"), QStringLiteral("L4 E G L8 A B > C D")};
    static const QString lower[] = {QStringLiteral("O4 L4 C G C G"), QStringLiteral("O4 L2 C L4 E G")};
    auto score = std::make_unique<TNotationScore>();
    score->scaleFactor = 1.0;
    score->zoom = 100;
    score->viewportWidth = ViewportWidth;
    score->viewportHeight = 800;
    score->justified = TNotationJustifyNS::JustifyMulti;
    for (int j = 0; j < Parts; ++j) {
        TNotationPart *part = score->PartAdd(-1);
        part->partName = QStringLiteral("Part %1").arg(j + 1);
        if (j >= 2)
            part->ClefSet(TClefTypeNS::ctBass);
    }
    for (int i = 0; i < bars; ++i)
        score->BarAdd(-1);
    score->PartsMeasuresEqualize();
    for (int j = 0; j < Parts; ++j) {
        for (int i = 0; i < bars; ++i) {
            const QString &notes = j < 2 ? upper[(i + j) % 2] : lower[(i + j) % 2];
            score->Part(j)->MeasureAt(i)->VoicePlayStringLoad(notes, 0, 0, 1);
        }
    }
    return score;
}

void layout(TNotationScore &score)
{
    int height = 0;
    int width = 0;
    score.Layout(height, width);
}

// Every measure laid out anew: what a layout after a change of zoom, width or any other
// score setting costs (a relayout keeps the measures it finds unchanged).
void BM_ScoreLayout(benchmark::State &state)
{
    const auto score = scoreMake(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        for (int j = 0; j < score->PartCount(); ++j)
            for (int i = 0; i < score->Part(j)->MeasureCount(); ++i)
                score->Part(j)->MeasureAt(i)->layoutKey = 0;
        state.ResumeTiming();
        layout(*score);
    }
    state.counters["systems"] = score->SystemCount();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ScoreLayout)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

// A note added to (and, the next time, taken from) the first chord of the top part's bar
// 500, then the relayout that every edit runs: it lays out again the bars the entry changed
// and re-breaks the lines from the one they stand in. The entry marks its measure, as the
// note entry of the mouse does (marked), or leaves the relayout to find what changed by
// comparing every measure with its last layout, as the edits that mark nothing do.
void relayoutAfterEntry(benchmark::State &state, bool marked)
{
    const auto score = scoreMake(int(state.range(0)));
    layout(*score);
    TNotationVoice *voice = score->Part(0)->MeasureAt(EditedBar)->Voice(0);
    TNotationEntryRequest request;
    request.chordMode = true;
    request.sameEvent = true;
    request.index = 0;
    request.offset = 0;
    request.duration = voice->Event(0)->duration;
    request.noteName = NoteE;
    request.octave = 5;
    request.options = TNotationEditOptionNS::CheckBarLength | TNotationEditOptionNS::AllowTupletsMixed;
    TNotationMeasure *measure = score->Part(0)->MeasureAt(EditedBar);
    for (auto _ : state) {
        if (marked)
            score->EditMark(measure);
        if (!voice->EntryApply(request)) {
            state.SkipWithError("the note entry was refused");
            break;
        }
        layout(*score);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_RelayoutAfterEntry(benchmark::State &state)
{
    relayoutAfterEntry(state, true);
}
BENCHMARK(BM_RelayoutAfterEntry)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_RelayoutAfterUnmarkedEdit(benchmark::State &state)
{
    relayoutAfterEntry(state, false);
}
BENCHMARK(BM_RelayoutAfterUnmarkedEdit)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return notationBenchmarksRun(argc, argv);
}
