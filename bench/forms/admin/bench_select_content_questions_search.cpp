// The library question selection over 20,000 in-memory questions, 200 of them chosen already:
// a search typed into the form until its lists are filled offscreen (target: under 100 ms),
// beside the selection's search without the form and the bare content search with the
// same filter.

#include "../../content/question_search_library.h"
#include "bench_widget_main.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/files/content_file_data.h"
#include "content/library/content_question_data.h"
#include "forms/admin/pages/select_content_questions_form.h"
#include "forms/admin/pages/select_content_questions_search.h"
#include "widget/controls/line_edit.h"
#include "widget/library/content_questions_widget.h"

#include <QtWidgets/QRadioButton>

#include <memory>

namespace {

constexpr int AppNum = 2;
constexpr int ChosenQuestions = 200;

// Searches of three terms and of one, each with a second text of the same kind that the
// form's search alternates with, so that every search is a change.
const char *const SearchTexts[][2] = {{"cadence minuet baroque", "cadence gavotte baroque"}, {"interval", "bars"}};

QList<int> chosenNums()
{
    QList<int> numbers;
    for (int q = 0; q < ChosenQuestions; ++q)
        numbers.append(1000000 + 97 * q);
    return numbers;
}

// What the selection opened from a course entry passes: the application's questions, 200 of
// them chosen already, every type, supplied and custom questions shown.
TSelectContentQuestionsSearch::Filter entryFilter()
{
    TSelectContentQuestionsSearch::Filter filter;
    filter.appNum = AppNum;
    filter.selected = chosenNums();
    return filter;
}

// The library in the program's own library objects, and the form opened editable on the
// chosen questions with the search as its source, shown offscreen.
struct TFormFixture
{
    TAppSession session;
    std::unique_ptr<TSelectContentQuestionsForm> form;
    TLineEdit *search = nullptr;
    TContentQuestionsWidget *matching = nullptr;
    QString error;

    ~TFormFixture()
    {
        form.reset();
        TContentQuestionData::instance()->clear();
    }

    bool start()
    {
        TProgramSettings::instance()->initApplication(AppNum, QStringLiteral("Zentoria"));
        TQuestionSearchBench::fillFiles(*TContentFileData::instance());
        TQuestionSearchBench::fillQuestions(*TContentQuestionData::instance());
        form = std::make_unique<TSelectContentQuestionsForm>(&session, nullptr);
        form->resize(900, 600);
        static_cast<QWidget *>(form.get())->show();
        form->showQuestions(chosenNums(), false, AppNum, {}, false);
        auto *source = form->findChild<QRadioButton *>(QStringLiteral("searchText"));
        search = form->findChild<TLineEdit *>(QStringLiteral("search"));
        matching = form->findChild<TContentQuestionsWidget *>(QStringLiteral("matching"));
        if (!source || !search || !matching) {
            error = QStringLiteral("the form lacks its search controls");
            return false;
        }
        source->click();
        return true;
    }
};

} // namespace

// The teacher's search in the form: the text set, the delayed edit signal its timer would
// send, and both lists filled (target: under 100 ms).
static void BM_SelectionFormSearch(benchmark::State &state)
{
    TFormFixture *made = startedBenchFixture<TFormFixture>(state);
    if (!made)
        return;
    const auto &texts = SearchTexts[state.range(0)];
    int round = 0;
    for (auto _ : state) {
        made->search->setText(QString::fromLatin1(texts[round++ % 2]));
        emit made->search->textEditedDelayed();
    }
    // The rows each of the two texts offers.
    for (const char *text : texts) {
        made->search->setText(QString::fromLatin1(text));
        emit made->search->textEditedDelayed();
        state.counters[text] = made->matching->topLevelItemCount();
    }
}
BENCHMARK(BM_SelectionFormSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The selection's search without the form.
static void BM_SelectionSearch(benchmark::State &state)
{
    TSelectContentQuestionsSearch search(TQuestionSearchBench::files(), TQuestionSearchBench::questions());
    const TSelectContentQuestionsSearch::Filter filter = entryFilter();
    const QString text = QString::fromLatin1(SearchTexts[state.range(0)][0]);
    qsizetype found = 0;
    for (auto _ : state) {
        found = search.questionNums(text, filter).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = double(found);
}
BENCHMARK(BM_SelectionSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The bare content search with the same filter: the floor.
static void BM_BareContentSearch(benchmark::State &state)
{
    TContentSearch search(TQuestionSearchBench::files(), TQuestionSearchBench::questions());
    const TContentSearch::SearchParams params = TSelectContentQuestionsSearch::searchParams(entryFilter());
    const QString text = QString::fromLatin1(SearchTexts[state.range(0)][0]);
    qsizetype found = 0;
    for (auto _ : state) {
        found = search.searchForQuestionSelect(text, params).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = double(found);
}
BENCHMARK(BM_BareContentSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, QStringLiteral("*.debug=false\nkd.*.warning=false"));
}
