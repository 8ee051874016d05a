#include "../drill_question_timing.h"
#include "bench_fixture.h"
#include "z_cletra_drill_fixture.h"

#include "core/drill_settings.h"
#include "core/random/random.h"
#include "topics/z_cletra/z_cletra_assessor.h"
#include "topics/z_cletra/z_cletra_drill.h"
#include "topics/z_cletra/z_cletra_drill_form.h"
#include "topics/z_cletra/z_cletra_level.h"
#include "widget/skin/skinning.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>
#include <QtWidgets/QApplication>

#include <optional>

namespace {

constexpr int ZCleTraQuestions = 1000;

// The supplied melody material, loaded in main once the application exists and gone
// before it ends.
std::optional<TPackagedTimeSignatures> supplied;
QString loadError;

TDrillSettings benchSettings()
{
    TDrillSettings values;
    values.appNum = 1;
    return values;
}

// Every clef pair, octave-correct where it may be, over major and minor melodies in keys
// of up to three accidentals.
void setUpBenchLevel(TZCleTraLevel &level, const QString &types, int bars)
{
    setUpLevel(level, types, QStringLiteral("0o 1o 2 3o 4o 5o 6o 7o 8o 9 10o 11"), bars, QStringLiteral("1:5:7 2:15:7"),
               QStringLiteral("0 1# 1b 2# 2b 3# 3b shown"));
}

// Questions of one type with melodies of the bar count, made and filled in for the form
// with the assessor the runner keeps. Target: a mean under 5 ms.
void makeZCleTraQuestions(benchmark::State &state, const QString &types, int bars)
{
    if (!loadError.isEmpty()) {
        state.SkipWithError(qPrintable(loadError));
        return;
    }
    TZCleTraLevel level;
    setUpBenchLevel(level, types, bars);
    TZCleTraDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(1);
    timeEachQuestion(state, ZCleTraQuestions, [&drill](int) { return makeAndFillQuestion<TZCleTraAssessor>(drill); });
}

// An eight-bar question of the type shown and laid out in the drill form offscreen.
// Target: under 50 ms.
void showQuestion(benchmark::State &state, const QString &types)
{
    if (!loadError.isEmpty()) {
        state.SkipWithError(qPrintable(loadError));
        return;
    }
    TZCleTraLevel level;
    setUpBenchLevel(level, types, 8);
    TZCleTraDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(3);
    if (const QString error = drill.generateQuestion(); !error.isEmpty()) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    TZCleTraDrillForm form(&drill, nullptr);
    form.show();
    QCoreApplication::sendPostedEvents();
    for (auto _ : state) {
        form.showDrill();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
}

} // namespace

static void BM_CleTraWrittenQuestions(benchmark::State &state)
{
    makeZCleTraQuestions(state, QStringLiteral("1"), 4);
}
BENCHMARK(BM_CleTraWrittenQuestions)->Iterations(1)->Unit(benchmark::kMillisecond);

static void BM_CleTraChosenQuestions(benchmark::State &state)
{
    makeZCleTraQuestions(state, QStringLiteral("2"), 4);
}
BENCHMARK(BM_CleTraChosenQuestions)->Iterations(1)->Unit(benchmark::kMillisecond);

static void BM_CleTraEightBarQuestions(benchmark::State &state)
{
    makeZCleTraQuestions(state, QStringLiteral("12"), 8);
}
BENCHMARK(BM_CleTraEightBarQuestions)->Iterations(1)->Unit(benchmark::kMillisecond);

static void BM_CleTraShowEightBarsWritten(benchmark::State &state)
{
    showQuestion(state, QStringLiteral("1"));
}
BENCHMARK(BM_CleTraShowEightBarsWritten)->Unit(benchmark::kMillisecond);

static void BM_CleTraShowEightBarsChosen(benchmark::State &state)
{
    showQuestion(state, QStringLiteral("2"));
}
BENCHMARK(BM_CleTraShowEightBarsChosen)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QTemporaryDir folder;
    if (!isolateBenchProgramData(folder))
        return 1;
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\nkd.*.info=false"));
    TSkinning::buildColorTable(2);
    TDrillSettings::setReader(&benchSettings);
    supplied.emplace();
    loadError = loadMelodyMaterial(*supplied);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    supplied.reset();
    return 0;
}
