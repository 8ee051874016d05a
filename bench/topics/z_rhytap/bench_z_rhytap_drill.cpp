// 2,000 seeded rhythm tapping questions made and filled in for the form, each timed (mean
// and slowest), on the packaged metres, rhythm fragments and melody material: drum rhythms
// of sixteenths with syncopation over four bars, and melodies on them.

#include "../drill_question_timing.h"

#include "content/melody/melody_db.h"
#include "content/rhythm_gen/rhy_db_fragment_list.h"
#include "core/random/random.h"
#include "packaged_time_signatures.h"
#include "topics/z_rhytap/z_rhytap_assessor.h"
#include "topics/z_rhytap/z_rhytap_drill.h"
#include "topics/z_rhytap/z_rhytap_level.h"

#include <QtCore/QLoggingCategory>
#include <QtWidgets/QApplication>

namespace {

constexpr int ZRhyTapQuestions = 2000;

// Fills a level for one kind of playing, drum or melody, and times its questions. The melody
// material and rhythm fragments must be loaded first, which main does.
void makeZRhyTapQuestions(benchmark::State &state, bool melodic)
{
    TZRhyTapLevel level;
    for (const int timeSig : {6, 7, 8}) {
        auto *record = new TLevelRhythmTimeSig;
        record->timeSig = timeSig;
        // Quarter, eighth, sixteenth and dotted quarter; the second argument is the number of
        // dots.
        record->notes = {TDuration(4), TDuration(8), TDuration(16), TDuration(4, 1)};
        record->syncopated = true;
        // Equal lower and upper limits fix the length at four bars, so the times don't vary with a
        // drawn bar count.
        record->numberBar = record->numberBarMax = 4;
        // The two flags are opposites, so a record never allows both kinds and each benchmark
        // measures one of them.
        record->playPercussive = !melodic;
        record->playMelodic = melodic;
        record->accuracy = 5;
        level.rhythm.timeSigs.append(record);
    }
    TZRhyTapDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    // The same seed for both benchmarks, set last, makes each run repeatable and independent of
    // the order they run in.
    TRandom::seed(1);
    timeEachQuestion(state, ZRhyTapQuestions, [&drill](int) { return makeAndFillQuestion<TZRhyTapAssessor>(drill); });
}

} // namespace

// Target: a mean under 5 ms.
static void BM_DrumRhythmQuestions(benchmark::State &state)
{
    makeZRhyTapQuestions(state, false);
}
BENCHMARK(BM_DrumRhythmQuestions)->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_MelodyQuestions(benchmark::State &state)
{
    makeZRhyTapQuestions(state, true);
}
BENCHMARK(BM_MelodyQuestions)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    TPackagedTimeSignatures data;
    // The three loads report failure in different ways: a string, a list of strings and a false
    // return with the message in result. Whichever fails, the program ends with 1 before a
    // benchmark starts.
    if (const QString error = data.load(); !error.isEmpty()) {
        qCritical().noquote() << error;
        return 1;
    }
    // Filled by the call below and not read again here.
    qint64 count = 0;
    if (const QStringList errors = loadMelodyData(data.connection(), count); !errors.isEmpty()) {
        qCritical().noquote() << errors.join(u'\n');
        return 1;
    }
    TTaskResult result;
    if (!TRhy_DBFragmentList::instance().loadRhythmData(result, data.connection())) {
        qCritical().noquote() << result.fullMessage();
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
