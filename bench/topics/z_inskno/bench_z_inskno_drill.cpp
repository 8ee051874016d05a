/*
 * Times the making of instrument knowledge questions and the marking of stored answers to them, on
 * made-up data. installInstruments replaces the contents of the shared TInstrumentData and points
 * the level at the same instruments, so it must run before the drill makes a question. The stored
 * answer benchmark generates its questions first, saves each with a chosen answer and then has the
 * whole set assessed.
 */
#include "../drill_question_timing.h"

#include "content/reference/instrument_data.h"
#include "core/random/random.h"
#include "topics/z_inskno/z_inskno_assessor.h"
#include "topics/z_inskno/z_inskno_drill.h"
#include "topics/z_inskno/z_inskno_level.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>

#include <vector>

namespace {

constexpr int ZInsKnoQuestions = 10000;
constexpr int Instruments = 40;

// Nine questions of six answers and 40 instruments in six groups, the strings first, each
// answering every question but one; the level asks every type of all of them.
void installInstruments(TZInsKnoLevel &level)
{
    TInstrumentData &data = TInstrumentData::instance();
    // Both benchmarks call this on the same shared data, so without clearing, the second would add
    // its questions and instruments to those of the first.
    data.questions.clear();
    data.instruments.clear();
    for (int q = 0; q < TZInsKnoLevel::QuestionCount; ++q) {
        TInstrumentQuestion question;
        question.text.setSourceUtf8(QByteArray("Question ") + QByteArray::number(q + 1), false);
        // The answers are indexed 0 to 5, the range the instruments' values below must keep to.
        for (int a = 0; a < 6; ++a) {
            TTranslatedField<24> answer;
            answer.setSourceUtf8(QByteArray("Answer ") + QByteArray::number(a), false);
            question.answers.append(answer);
        }
        data.questions.append(question);
    }
    for (int i = 0; i < Instruments; ++i) {
        auto instrument = QSharedPointer<TInstrument>::create();
        // Numbered from 101, away from the piano's two families.
        instrument->number = 101 + i;
        instrument->name.setSourceUtf8(QByteArray("Instrument ") + QByteArray::number(i + 1), false);
        // Groups run from 1 to 6 and start again: i = 5 is in group 6 and i = 6 in group 1. Forty
        // instruments put seven in each of groups 1 to 4 and six in each of the last two.
        instrument->groups = {1 + i % 6};
        // -1 marks the one question an instrument leaves unanswered, and that question moves on
        // with i. Instrument 10 of the loop has no answer to question 1 and gives (10 + 0) % 6 = 4
        // to question 0.
        for (int q = 0; q < TZInsKnoLevel::QuestionCount; ++q)
            instrument->knowledgeAnswers[size_t(q)] = q == i % TZInsKnoLevel::QuestionCount ? -1 : (i + q) % 6;
        data.instruments.append(instrument);
    }
    level.questions.fill(true);
    // Taken after the loop above, once the shared list is complete.
    level.instruments.instruments = data.instruments;
}

} // namespace

static void BM_InsKnoQuestions(benchmark::State &state)
{
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    TZInsKnoLevel level;
    installInstruments(level);
    TZInsKnoDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(1);
    timeEachQuestion(state, ZInsKnoQuestions,
                     [&drill](int) { return makeAndFillQuestion<TZInsKnoAssessor>(drill); });
}
BENCHMARK(BM_InsKnoQuestions)->Iterations(1)->Unit(benchmark::kMillisecond);

// 900 stored answers, every other one right, read back and marked with their feedback.
static void BM_InsKnoStoredAnswers900(benchmark::State &state)
{
    TZInsKnoLevel level;
    installInstruments(level);
    TZInsKnoDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    // A different seed from the question benchmark, fixed as well, so the same answers are marked
    // in every run.
    TRandom::seed(2);
    std::vector<TStoredAnswer> stored;
    for (int i = 0; i < StoredAnswers; ++i) {
        if (const QString error = drill.generateQuestion(); !error.isEmpty()) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        TDrill::Question question;
        TZInsKnoAssessor assessor;
        drill.fillQuestion(question, &assessor);
        TStoredAnswer entry;
        // The question is kept as the assessor's properties in JSON, so the assessor must have
        // been filled just before.
        entry.question = qobjectToJson(&assessor, jsonExcludedNames()).toObject();
        const int count = int(question.choices->list.size());
        // Odd entries move one past the right choice and wrap round: with six choices, 5 becomes
        // 0.
        entry.answer.choice = i % 2 == 0 ? assessor.choice() : (assessor.choice() + 1) % count;
        stored.push_back(entry);
    }
    // The expected number of right answers, as every even entry was stored with the right choice.
    assessStoredAnswers<TZInsKnoAssessor>(state, stored, StoredAnswers / 2);
}
BENCHMARK(BM_InsKnoStoredAnswers900)->Unit(benchmark::kMillisecond);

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
