#include "../drill_question_timing.h"

#include "content/reference/ornament.h"
#include "core/random/random.h"
#include "topics/z_orn/z_orn_assessor.h"
#include "topics/z_orn/z_orn_drill.h"
#include "topics/z_orn/z_orn_level.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>

#include <vector>

namespace {

constexpr int ZOrnQuestions = 10000;

// Seven ornaments in four groups, one of each type, as the supplied list holds them; the
// drill reads no picture.
void installOrnaments(TZOrnLevel &level)
{
    TOrnamentData &all = TOrnamentData::instance();
    all.clear();
    const int groups[] = {1, 2, 2, 3, 3, 4, 4};
    for (int i = 0; i < 7; ++i) {
        auto ornament = QSharedPointer<TOrnament>::create();
        ornament->number = i + 1;
        ornament->group = groups[i];
        ornament->type = i;
        ornament->useInTypeQuestions = true;
        all.append(ornament);
    }
    level.examplesOn = true;
    level.namesOn = true;
    level.accidentals = true;
    level.ornaments = all;
}

} // namespace

// 10,000 seeded questions over every ornament and both kinds, made and filled in for the
// form with the assessor the runner keeps.
static void BM_OrnQuestions(benchmark::State &state)
{
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    TZOrnLevel level;
    installOrnaments(level);
    TZOrnDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(1);
    timeEachQuestion(state, ZOrnQuestions, [&drill](int) { return makeAndFillQuestion<TZOrnAssessor>(drill); });
}
BENCHMARK(BM_OrnQuestions)->Iterations(1)->Unit(benchmark::kMillisecond);

// 900 stored answers, every other one right, read back and marked with their feedback.
static void BM_OrnStoredAnswers900(benchmark::State &state)
{
    TZOrnLevel level;
    installOrnaments(level);
    TZOrnDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(2);
    std::vector<TStoredAnswer> stored;
    for (int i = 0; i < StoredAnswers; ++i) {
        if (const QString error = drill.generateQuestion(); !error.isEmpty()) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        TDrill::Question question;
        TZOrnAssessor assessor;
        drill.fillQuestion(question, &assessor);
        TStoredAnswer entry;
        entry.question = qobjectToJson(&assessor, jsonExcludedNames()).toObject();
        const int count = int(question.choices->list.size());
        entry.answer.choice = i % 2 == 0 ? assessor.choice() : (assessor.choice() + 1) % count;
        stored.push_back(entry);
    }
    assessStoredAnswers<TZOrnAssessor>(state, stored, StoredAnswers / 2);
}
BENCHMARK(BM_OrnStoredAnswers900)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
