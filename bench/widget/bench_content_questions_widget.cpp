// The question list filled with 3,000 library questions of every kind, each with ratings
// and every third a favourite, in a shown tree, as the question list page refills it after
// a search. The library is looked up once for the whole list and the type icons are built
// once. Target: under 250 ms for the fill and its first paint.

#include "bench_widget_main.h"

#include "content/library/content_question.h"
#include "content/library/content_question_data.h"
#include "content/library/content_question_user_override.h"
#include "core/int_text_list.h"
#include "widget/library/content_questions_widget.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int QuestionCount = 3000;
constexpr int FirstNumber = 1000001;

void addLibrary()
{
    const QSharedPointer<TContentQuestionData> library = TContentQuestionData::instance();
    for (int i = 0; i < QuestionCount; ++i) {
        auto question = TContentQuestionPtr::create();
        question->questionNum = FirstNumber + i;
        question->questionType = i % 19;
        question->enterChordSymbolType = i % 2;
        question->editable = i % 5 != 0;
        question->name.setText(QStringLiteral("Question %1 of the school's library").arg(i));
        question->instructions.setText(QStringLiteral("Answer question %1").arg(i));
        QList<int> ratings;
        for (int rating = 1; rating <= 1 + i % 5; ++rating)
            ratings.append(rating);
        question->setRatings(ratings);
        library->addQuestion(question, TContentQuestionUserOverridePtr::create());
    }
}

} // namespace

static void BM_FillQuestionTree(benchmark::State &state)
{
    TIntTextList list(QuestionCount);
    QSet<int> favourites;
    for (int i = 0; i < QuestionCount; ++i) {
        list.add(FirstNumber + i, QString());
        if (i % 3 == 0)
            favourites.insert(FirstNumber + i);
    }
    TContentQuestionsWidget tree;
    tree.resize(900, 600);
    tree.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        tree.setQuestionList(list, favourites);
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * QuestionCount);
}
BENCHMARK(BM_FillQuestionTree)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, QStringLiteral("*.debug=false"), addLibrary);
}
