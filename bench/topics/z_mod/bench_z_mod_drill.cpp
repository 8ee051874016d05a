// 2,000 seeded modulation questions made and filled in for the form, each timed (mean and
// slowest), on the packaged metres and passages, with every kind of modulation, both kinds
// of question and every start key asked: each question reads its passage from the
// database, decodes it, moves it into the start key and lays it out on two staves.

#include "../drill_question_timing.h"

#include "core/random/random.h"
#include "packaged_time_signatures.h"
#include "topics/z_mod/modulation_assessor.h"
#include "topics/z_mod/z_mod_drill.h"
#include "topics/z_mod/z_mod_level.h"

#include <QtCore/QLoggingCategory>
#include <QtWidgets/QApplication>

namespace {

constexpr int ZModQuestions = 2000;

QSqlDatabase gDatabase;

} // namespace

// Target: a mean under 5 ms.
static void BM_ModulationQuestions(benchmark::State &state)
{
    TZModLevel level;
    level.questionTypes.fill(true);
    level.modulationTypes.fill(true);
    level.sharps = 7;
    level.flats = 7;
    TZModDrill drill(nullptr, nullptr);
    drill.database = gDatabase;
    drill.setSingleLevel(&level, {});
    TRandom::seed(1);
    timeEachQuestion(state, ZModQuestions, [&drill](int) { return makeAndFillQuestion<TModulationAssessor>(drill); });
}
BENCHMARK(BM_ModulationQuestions)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    TPackagedTimeSignatures data;
    if (const QString error = data.load(); !error.isEmpty()) {
        qCritical().noquote() << error;
        return 1;
    }
    gDatabase = data.connection();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The connection closes with the data, once no copy holds it.
    gDatabase = QSqlDatabase();
    return 0;
}
