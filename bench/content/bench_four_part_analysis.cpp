// Applying the 40 four-part rules to laid-out answers of 32 and 128 chords as the drill does
// for every check: the score map, the rules run under the stored settings, the marking and
// the feedback rows. The answers are laid out once, outside the timed loop; every eighth
// chord has a wrong note in the alto so that the checks find something.
// Targets: under 25 ms for 32 chords, under 120 ms for 128.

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

void BM_ApplyRules(benchmark::State &state)
{
    if (!harmonyLoaded().isEmpty()) {
        state.SkipWithError(qPrintable(harmonyLoaded()));
        return;
    }
    TNotationScore *score = fourPartAnswer(int(state.range(0)) / 4);
    TPartWriting::Blob container;
    container.load(container.document());
    TPartWriting::RuleFeedbackTableModel model;
    qsizetype chords = 0;
    qsizetype rows = 0;
    double marks = 0;
    for (auto _ : state) {
        const TPartWriting::ScoreMap map(score);
        TPartWriting::FourPartAnalysis analysis;
        analysis.runRules(&map, &container, 1);
        analysis.computeMarks(container.marking.params);
        analysis.fillFeedbackModel(&model);
        chords = map.chords.size();
        rows = model.rowCount();
        marks = analysis.marksAvailable;
        // An integer: with GCC the register form of DoNotOptimize garbled a double here.
        benchmark::DoNotOptimize(rows);
    }
    state.counters["chords"] = double(chords);
    state.counters["rows"] = double(rows);
    state.counters["marks_available"] = marks;
}
BENCHMARK(BM_ApplyRules)->Arg(32)->Arg(128)->Unit(benchmark::kMillisecond);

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
