// 2,000 seeded drum style questions made and filled in for the form, each timed (mean and
// slowest), on the packaged metres and drum-style files, with every style asked: each
// question decodes its file's MIDI bytes, reads the part's bars and taps, silences the
// part and adds the count-in.

#include "../drill_question_timing.h"

#include "content/drumming/drum_styles.h"
#include "core/random/random.h"
#include "packaged_time_signatures.h"
#include "topics/z_drusty/z_drusty_assessor.h"
#include "topics/z_drusty/z_drusty_drill.h"
#include "topics/z_drusty/z_drusty_level.h"

#include <QtCore/QLoggingCategory>
#include <QtWidgets/QApplication>

namespace {

constexpr int ZDruStyQuestions = 2000;

} // namespace

// Target: a mean under 5 ms.
static void BM_DrumStyleQuestions(benchmark::State &state)
{
    TZDruStyLevel level;
    level.styles.fill(true);
    TZDruStyDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(1);
    timeEachQuestion(state, ZDruStyQuestions, [&drill](int) { return makeAndFillQuestion<TZDruStyAssessor>(drill); });
}
BENCHMARK(BM_DrumStyleQuestions)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    TPackagedTimeSignatures data;
    if (const QString error = data.load(); !error.isEmpty()) {
        qCritical().noquote() << error;
        return 1;
    }
    TTaskResult result;
    if (!TDrumStyleData::instance().readDB(result, data.connection())) {
        qCritical().noquote() << result.fullMessage();
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
