#include "notation_bench_main.h"

#include "content/music/clef_type.h"
#include "notation/bar/notation_bar.h"
#include "notation/canvas/canvas_qt.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/system/notation_system.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <memory>

namespace {

constexpr int ViewWidth = 1920;
constexpr int ViewHeight = 1080;
constexpr int BarCount = 1000;

// A piano pair over two lower voices: each staff filled with one play string that runs
// through every bar, as drills load theirs.
std::unique_ptr<TNotationScore> largeScore()
{
    static const char *const bars[] = {"O5 L8 C D E F G A B > C", "O5 L4 E G L8 A B > C D", "O4 L4 C G C G",
                                       "O4 L2 C L4 E G"};
    auto score = std::make_unique<TNotationScore>();
    score->viewportWidth = ViewWidth;
    score->viewportHeight = ViewHeight;
    score->justified = TNotationJustifyNS::JustifyMulti;
    for (int i = 0; i < BarCount; ++i)
        score->BarAdd(-1);
    for (int j = 0; j < 4; ++j) {
        TNotationPart *part = score->PartAdd(-1);
        if (j >= 2)
            part->ClefSet(TClefTypeNS::ctBass);
        QString text;
        for (int i = 0; i < BarCount; ++i)
            text += QLatin1String(bars[(i + j) % 4]) + QLatin1Char(' ');
        part->PlayStringLoad(text, score.get(), 0, TNotationStemDirectionNS::StemEither, true);
    }
    score->Relayout();
    return score;
}

// One repaint of a full-HD window scrolled to the middle of the score: a selection and
// the play position inside the window, as while a passage plays.
void BM_DrawViewport(benchmark::State &state)
{
    const auto score = largeScore();
    const TNotationSystem *middle = score->System(score->SystemCount() / 2);
    const int top = middle->y + middle->bounds.y1;
    const int firstBar = score->bars.IndexOf(middle->BarAt(0));
    score->mouseMode = TNotationMouseModeNS::SelectToPlay;
    score->selection = {0, firstBar, 0, 3, firstBar + 1, -1};
    score->playPositionLastPart = 3;
    int position = 0;
    for (int i = 0; i < firstBar; ++i)
        position += score->BarAt(i)->Length();
    score->playPosition = position;

    QImage image(ViewWidth, ViewHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.translate(0, -top);
        TCanvasQt canvas(&painter);
        score->Draw(&canvas, top, top + ViewHeight, 0, ViewWidth);
    }
    state.counters["systems"] = score->SystemCount();
}
BENCHMARK(BM_DrawViewport)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return notationBenchmarksRun(argc, argv);
}
