/*
 * Times the making of chord questions, for naming and for writing, and the filling of the lesson
 * page's chord list. main reads the chord library into the shared TChordData before any benchmark
 * runs. The question benchmarks differ in the topic number and the identify flag they pass to
 * makeZChoQuestions, which builds a level, hands it to a drill and times each question from a
 * fixed seed.
 */
#include "../drill_question_timing.h"

#include "content/theory_reference/chord_data.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "notation/fonts/notation_fonts.h"
#include "packaged_test_database.h"
#include "topics/z_cho/z_cho_assessor.h"
#include "topics/z_cho/z_cho_drill.h"
#include "topics/z_cho/z_cho_info_widget.h"
#include "topics/z_cho/z_cho_level.h"

#include <QtCore/QLoggingCategory>
#include <QtWidgets/QApplication>

#include <chrono>
#include <cstdio>

namespace {

constexpr int ZChoQuestions = 10000;

// A level of the topic asking one question type over the triads and seventh chords, on a
// random start note in two clefs.
void setUpZChoLevel(TZChoLevel &level, int topicNum, bool identify)
{
    level.topicNum = topicNum;
    // Comes before the assignments below so that they have the last word over the defaults.
    level.initDefaults();
    level.identifyQuestion = identify;
    level.enterQuestion = !identify;
    level.clefs.treble = true;
    level.clefs.bass = true;
    // Drops any chords the defaults put in, leaving just the nine numbers listed here.
    level.chords.chords.clear();
    for (const int chord : {17, 18, 19, 20, 28, 29, 30, 31, 32})
        level.chords.addChord(chord);
}

// Target: a mean under 0.5 ms.
void makeZChoQuestions(benchmark::State &state, int topicNum, bool identify)
{
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    // The drill is given the level's address, so the level is declared first and outlives it.
    TZChoLevel level;
    setUpZChoLevel(level, topicNum, identify);
    TZChoDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(1);
    timeEachQuestion(state, ZChoQuestions, [&drill](int) { return makeAndFillQuestion<TZChoAssessor>(drill); });
}

} // namespace

static void BM_ChordNamingQuestions(benchmark::State &state)
{
    makeZChoQuestions(state, 124, true);
}
BENCHMARK(BM_ChordNamingQuestions)->Iterations(1)->Unit(benchmark::kMillisecond);

static void BM_JazzChordVoicedNamingQuestions(benchmark::State &state)
{
    makeZChoQuestions(state, 127, true);
}
BENCHMARK(BM_JazzChordVoicedNamingQuestions)->Iterations(1)->Unit(benchmark::kMillisecond);

static void BM_ChordWritingQuestions(benchmark::State &state)
{
    // The same topic as BM_ChordNamingQuestions with the flag turned round, so the two compare the
    // question types over the same chords and clefs.
    makeZChoQuestions(state, 124, false);
}
BENCHMARK(BM_ChordWritingQuestions)->Iterations(1)->Unit(benchmark::kMillisecond);

// The lesson page's chord panel listing every chord of the library, its first chord shown.
// Target: under 30 ms.
static void BM_ChordPanelWholeLibrary(benchmark::State &state)
{
    // Built outside the loop, so the time is that of fillChordList alone.
    TZChoInfoWidget widget;
    widget.setOnlyChoRec(false);
    for (auto _ : state)
        widget.fillChordList();
    // Reports the size of the library next to the time, since the fill grows with it.
    state.counters["chords"] = double(TChordData::instance()->chords.size());
}
// No fixed iteration count here: one fill is short, so the library chooses how often to repeat it.
BENCHMARK(BM_ChordPanelWholeLibrary)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    notationFontsLoad();
    {
        // The chord library of the packaged database.
        TPackagedTestDatabase databases(QStringLiteral("bench-z-cho"));
        TTaskResult result;
        // open() is reached just when the database is valid, because the test before it ends the
        // condition.
        if (!databases.isValid() || !TChordData::instance()->readDB(result, databases.open())) {
            std::fprintf(stderr, "chord library not read: %s\n", qPrintable(result.fullMessage()));
            return 1;
        }
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv))
            return 1;
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    return 0;
}
