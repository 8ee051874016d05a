// The extract options dialog redisplayed after a change (reshow: the options read back,
// the notation loaded again, the strips made and the options applied) on an extract of 64
// bars in four parts of two voices with chord-symbol rows above and below (target: under
// 200 ms, and within twice the peer), beside the peer: the same extract loaded into a
// notation widget and laid out, as any window showing it does.
#include "bench_widget_main.h"

#include "../../../tests/forms/admin/question_extract/support/extract_options_fixture.h"

#include "content/topics/generic_drill_info.h"
#include "core/task_result.h"
#include "topics/drill/drill_question.h"

#include <QtCore/QElapsedTimer>

#include <benchmark/benchmark.h>

namespace {

using U = TQuestionExtract;
using Options = TNotationContentOptions;

struct Fixture
{
    TExtractOptionsFixture library;
    TContentExtractPtr extract;
    TContentQuestionPtr question;
    QString error;

    bool start()
    {
        if (!library.open(error))
            return false;
        TExtractScoreSpec spec;
        spec.parts = 4;
        spec.bars = 64;
        spec.secondVoice = true;
        spec.chordAbove = true;
        spec.chordBelow = true;
        extract = library.addNotation(extractNative(spec));
        if (!extract) {
            error = QStringLiteral("the extract was not stored");
            return false;
        }
        Options options;
        options.partsUsage = Options::PartsUsage::Edit;
        for (int p = 0; p < 4; ++p)
            options.parts.append({false, Options::VoiceUsage::Editable, Options::VoiceUsage::Active});
        options.selections = {{0, 0, 8, -1, 15}, {2, 1, 20, -1, 40}};
        options.selectionsAction = Options::SelectionsAsBlanks;
        question = library.addQuestion(TDrill::Question::UpdateNotation, U::NotationUpdate, extract, options.toString());
        return true;
    }
};

Fixture *gFixture = nullptr;

// One load and layout of the extract in a notation widget of the dialog's notation size.
void peerLoad(TNotation &notation)
{
    TTaskResult result;
    TGenericDrillInfo::loadExtractNotation(result, gFixture->extract, notation);
    QCoreApplication::processEvents();
}

TNotation *peerWidget(QWidget &window)
{
    auto *notation = new TNotation(&window);
    notation->resize(1200, 600);
    const QMap<QString, int> &names = gFixture->library.session->chordSymbolMap();
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        notation->jazzSymbolMap.insert(it.value(), it.key());
    return notation;
}

void BM_OptionsReshow(benchmark::State &state)
{
    Fixture &f = *gFixture;
    TQuestionExtractOptions dialog(nullptr);
    dialog.showQuestionExtract(f.library.session.get(), f.question, f.question->questionExtract(U::NotationUpdate),
                               f.extract, false, false);
    dialog.resize(1200, 800);
    dialog.show();
    QCoreApplication::processEvents();
    if (dialogNotation(dialog)->PartCount() != 4) {
        state.SkipWithError("the extract did not load");
        return;
    }
    for (auto _ : state) {
        dialog.reshow();
        QCoreApplication::processEvents();
    }
    // The peer timed here as well, for the ratio the target is stated in.
    QWidget window;
    TNotation *notation = peerWidget(window);
    window.show();
    QElapsedTimer timer;
    constexpr int PeerRuns = 5;
    timer.start();
    for (int n = 0; n < PeerRuns; ++n)
        peerLoad(*notation);
    const double peerMs = double(timer.nsecsElapsed()) / 1e6 / PeerRuns;
    state.counters["peer_ms"] = peerMs;
    state.counters["parts"] = dialogNotation(dialog)->PartCount();
    state.counters["bars"] = dialogNotation(dialog)->BarCount();
}

void BM_PeerLoadAndLayout(benchmark::State &state)
{
    QWidget window;
    TNotation *notation = peerWidget(window);
    window.show();
    for (auto _ : state)
        peerLoad(*notation);
    state.counters["bars"] = notation->BarCount();
}

} // namespace

BENCHMARK(BM_OptionsReshow)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_PeerLoadAndLayout)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char **argv)
{
    // As runWidgetBenchmarks, but the fixture's session and libraries go before the
    // application does.
    QTemporaryDir programData;
    if (!isolateBenchProgramData(programData))
        return 1;
    QApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\nkd.*.warning=false"));
    auto fixture = std::make_unique<Fixture>();
    if (!fixture->start())
        qFatal("%s", qPrintable(fixture->error));
    gFixture = fixture.get();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gFixture = nullptr;
    fixture.reset();
    return 0;
}
