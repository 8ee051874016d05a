#include "../drill_question_timing.h"
#include "bench_widget_main.h"
#include "z_scadeg_drill_fixture.h"

#include "topics/z_scadeg/z_scadeg_drill_form.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>

#include <memory>
#include <optional>

namespace {

constexpr int ZScaDegQuestions = 10000;

// The melody material of the packaged database, loaded once the application exists and
// gone before it does: its database connection must not outlive Qt Sql.
std::optional<TPackagedTimeSignatures> supplied;

// A level of one question type over every degree, every naming and major and minor keys.
void setUpZScaDegLevel(TZScaDegLevel &level, const QString &questions, int bars)
{
    setLevel(level, questions, QStringLiteral("1234567"), QStringLiteral("TNS"),
             QStringLiteral("1:0#,1:2#,1:3b,1:5#,2:0#,2:1b,2:3#,2:4b"), bars);
    setClefs(level.clefs, QStringLiteral("TANB"));
}

// Questions of one kind made and filled in for the form, with the assessor the runner
// keeps. Targets: melody questions a mean under 5 ms, note questions under 0.2 ms.
void makeZScaDegQuestions(benchmark::State &state, const QString &questions, int bars)
{
    TScaDegDrillFixture fixture;
    setUpZScaDegLevel(fixture.level, questions, bars);
    TRandom::seed(1);
    timeEachQuestion(state, ZScaDegQuestions,
                     [&fixture](int) { return makeAndFillQuestion<TZScaDegAssessor>(fixture.drill); });
}

void BM_NoteQuestions(benchmark::State &state)
{
    makeZScaDegQuestions(state, QStringLiteral("1"), 1);
}
BENCHMARK(BM_NoteQuestions)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_MelodyQuestions(benchmark::State &state)
{
    makeZScaDegQuestions(state, QStringLiteral("2"), int(state.range(0)));
}
BENCHMARK(BM_MelodyQuestions)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(1);

// An eight-bar melody shown on the drill form offscreen with a box under every note, the
// layout requests it posts included. Target: under 50 ms.
void BM_ShowEightBarMelody(benchmark::State &state)
{
    TScaDegDrillFixture fixture;
    setUpZScaDegLevel(fixture.level, QStringLiteral("2"), 8);
    fixture.level.terminology = {false, true, false};
    TRandom::seed(3);
    const QString error = fixture.drill.generateQuestion();
    if (!error.isEmpty()) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    TZScaDegDrillForm form(&fixture.drill, nullptr);
    form.resize(1000, 600);
    form.show();
    for (auto _ : state) {
        form.showDrill();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    state.counters["boxes"] = double(form.degreeBoxes().size());
}
BENCHMARK(BM_ShowEightBarMelody)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(
        argc, argv, QStringLiteral("*.debug=false\nkd.*.info=false"),
        [] {
            supplied.emplace();
            const QString error = loadMelodyMaterial(*supplied);
            if (!error.isEmpty())
                qFatal("%s", qPrintable(error));
        },
        [] { supplied.reset(); });
}
