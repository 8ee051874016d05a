// Applying the 40 four-part rules to laid-out answers of 32 and 128 chords as the drill does
// for every check: the score map, the rules run under the stored settings, the marking and
// the feedback rows. The answers are laid out once, outside the timed loop; every eighth
// chord has a wrong note in the alto so that the checks find something.
// Targets: under 25 ms for 32 chords, under 120 ms for 128.
//
// BM_CheckAllRules: what Check My Answer and Submit do with the default settings of all 40
// rules over answers of 32 and 128 chords in which every other bar holds a Neapolitan or an
// augmented sixth, so that the resolution and melodic-interval checks judge as well: the
// score map, the rules, the marking, the feedback rows and the score marks. Every fourth bar's
// Neapolitan resolves wrongly. The answers are laid out once, outside the timed loop.
// Targets: under 30 ms for 32 chords, under 150 ms for 128.

#include "../../tests/content/part_writing/model/part_writing_scores.h"

#include "content/harmony/har_data.h"
#include "content/music/time_sig_data.h"
#include "content/part_writing/analysis/four_part_analysis.h"
#include "content/part_writing/model/score_map.h"
#include "content/part_writing/part_writing_rule_feedback_table_model.h"
#include "content/part_writing/rules/blob.h"
#include "packaged_harmony.h"
#include "widget/skin/skinning.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlDatabase>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

// Loads the supplied harmony once; the error text, empty when it loaded.
const QString &harmonyLoaded()
{
    static const QString error = loadPackagedHarmony(QStringLiteral("bench-four-part"));
    return error;
}

TNotationScore *fourPartAnswer(int bars)
{
    static std::map<int, std::unique_ptr<TNotationScore>> scores;
    std::unique_ptr<TNotationScore> &score = scores[bars];
    if (!score) {
        score = std::make_unique<TNotationScore>();
        pwCadenceScore(*score, bars);
        // The alto of the second chord of every other bar a step too high: D in IV.
        for (int bar = 1; bar < bars; bar += 2)
            pwVoiceSet(*score, 0, 1, bar, QStringLiteral("C6 D6 B5 G5"));
        pwLayOut(*score);
    }
    return score.get();
}

// Bars of I IV V I in C major, every other bar Ger+6 I64 V I or bII6 V I I, the bII6's b2
// rising to 2 instead of falling to 7.
TNotationScore *chromaticAnswer(int bars)
{
    static std::map<int, std::unique_ptr<TNotationScore>> scores;
    std::unique_ptr<TNotationScore> &score = scores[bars];
    if (score)
        return score.get();
    struct Bar
    {
        QStringList voices;
        QList<int> chords;
    };
    const Bar cadence{{"E6 F6 D6 C6", "C6 C6 B5 G5", "G5 A5 G5 E5", "C4 F4 G4 C4"}, {1, 10, 13, 1}};
    const Bar german{{"C6 C6 B5 C6", "F#5 G5 G5 G5", "Eb5 E5 D5 E5", "Ab3 G3 G3 C4"}, {68, 3, 13, 1}};
    const Bar neapolitan{{"Db6 D6 C6 E6", "Ab5 G5 G5 G5", "F5 B4 C5 C5", "F4 G4 C4 C4"}, {61, 13, 1, 1}};
    score = std::make_unique<TNotationScore>();
    pwScoreSetUp(*score, bars, 2);
    for (int b = 0; b < bars; ++b) {
        const Bar &bar = b % 2 == 0 ? cadence : (b % 4 == 1 ? german : neapolitan);
        for (int v = 0; v < 4; ++v)
            pwVoiceSet(*score, v / 2, v % 2, b, bar.voices.at(v));
        for (int beat = 0; beat < 4; ++beat)
            pwChordAdd(*score, b, beat * kQuarterTicks, bar.chords.at(beat));
    }
    pwLayOut(*score);
    return score.get();
}

// The drill's steps on the answer under the default settings of every rule, timed; with
// scoreMarks also the marks the score shows.
void checkAnswer(benchmark::State &state, TNotationScore *score, bool scoreMarks)
{
    if (!harmonyLoaded().isEmpty()) {
        state.SkipWithError(qPrintable(harmonyLoaded()));
        return;
    }
    TPartWriting::Blob container;
    container.load(container.document());
    container.marking.updateParams();
    TPartWriting::RuleFeedbackTableModel model;
    qsizetype chords = 0;
    qsizetype rows = 0;
    qsizetype marks = 0;
    double marksAvailable = 0;
    for (auto _ : state) {
        const TPartWriting::ScoreMap map(score);
        TPartWriting::FourPartAnalysis analysis;
        analysis.runRules(&map, &container, 1);
        analysis.computeMarks(container.marking.params);
        analysis.fillFeedbackModel(&model);
        if (scoreMarks)
            marks = analysis.feedbackItems().size();
        chords = map.chords.size();
        rows = model.rowCount();
        marksAvailable = analysis.marksAvailable;
        // An integer: with GCC the register form of DoNotOptimize garbled a double here.
        benchmark::DoNotOptimize(rows);
    }
    state.counters["chords"] = double(chords);
    state.counters["rows"] = double(rows);
    state.counters["marks_available"] = marksAvailable;
    if (scoreMarks)
        state.counters["score_marks"] = double(marks);
}

void BM_ApplyRules(benchmark::State &state)
{
    checkAnswer(state, harmonyLoaded().isEmpty() ? fourPartAnswer(int(state.range(0)) / 4) : nullptr, false);
}
BENCHMARK(BM_ApplyRules)->Arg(32)->Arg(128)->Unit(benchmark::kMillisecond);

void BM_CheckAllRules(benchmark::State &state)
{
    checkAnswer(state, harmonyLoaded().isEmpty() ? chromaticAnswer(int(state.range(0)) / 4) : nullptr, true);
}
BENCHMARK(BM_CheckAllRules)->Arg(32)->Arg(128)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    TSkinning::buildColorTable(0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
