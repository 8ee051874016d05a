/*
 * Times the making of diatonic chord questions, once for each question type. main loads the
 * harmony data of the packaged database into shared storage before the benchmarks run and clears
 * it after them. makeQuestions builds the widest level it can, gives it to a drill and times each
 * question from a fixed seed.
 */
#include "../drill_question_timing.h"
#include "z_diacho_fixture.h"

#include "core/random/random.h"
#include "notation/fonts/notation_fonts.h"
#include "packaged_test_database.h"
#include "topics/z_diacho/z_diacho_assessor.h"
#include "topics/z_diacho/z_diacho_drill.h"
#include "topics/z_diacho/z_diacho_level_editor.h"

#include <QtCore/QLoggingCategory>
#include <QtWidgets/QApplication>

#include <cstdio>

namespace {

constexpr int ZDiaChoQuestions = 10000;

// Every chord the level editor offers, in both tonalities; every key signature; every
// naming; treble and bass clefs; one question type.
void setUpZDiaChoLevel(TZDiaChoLevel &level, bool identify)
{
    // Exactly one of the two types is on, whichever way the flag stands.
    level.questionTypes = {identify, !identify};
    level.terminologies = {true, true, true};
    level.clefs.bass = true;
    level.harmony.keySigs.sharps.fill(true);
    level.harmony.keySigs.flats.fill(true);
    QStringList chords;
    // The numbers come from the editor itself, so the level follows any change in what it offers.
    for (const int chord : TZDiaChoLevelEditor::offeredChords())
        chords.append(QString::number(chord));
    // %1 stands twice and both are replaced by the same list: chords 3 and 5 would give "1:3,5
    // 2:3,5".
    setTonalities(level.harmony, QStringLiteral("1:%1 2:%1").arg(chords.join(u',')));
}

// Target: a mean under 0.5 ms.
void makeQuestions(benchmark::State &state, bool identify)
{
    TZDiaChoLevel level;
    setUpZDiaChoLevel(level, identify);
    TZDiaChoDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(1);
    timeEachQuestion(state, ZDiaChoQuestions, [&drill](int) { return makeAndFillQuestion<TZDiaChoAssessor>(drill); });
}
// The second argument becomes part of the benchmark's name, so the two runs are listed apart.
BENCHMARK_CAPTURE(makeQuestions, identify, true)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(makeQuestions, notate, false)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    notationFontsLoad();
    {
        // The harmony data of the packaged database.
        TPackagedTestDatabase databases(QStringLiteral("bench-z-diacho"));
        // An empty string means success, so a missing database is turned into a message and takes
        // the same way out as a failed load.
        const QString errors = databases.isValid() ? loadHarmony(databases.open()) : QStringLiteral("no database");
        if (!errors.isEmpty()) {
            std::fprintf(stderr, "harmony data not read: %s\n", qPrintable(errors));
            return 1;
        }
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv))
            return 1;
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        // The shared data would otherwise last beyond main, so it is emptied while the application
        // still exists.
        THarData::instance().clear();
    }
    return 0;
}
