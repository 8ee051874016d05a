// The extract select dialog over a library of 5,000 notation files with three extracts each
// (the default one and two ranges) by 300 composers, held in memory: opening the dialog
// until its first paint offscreen (target: under 400 ms), one refresh of its tree for an
// empty search and for a composer's name (target: under 150 ms each, and within three times
// the bare extract search), and that bare search for the same texts, the peer.
#include "bench_first_paint.h"
#include "bench_widget_main.h"
#include "content/files/content_extract.h"
#include "content/files/content_file.h"
#include "content/files/content_file_data.h"
#include "content/files/content_media_type.h"
#include "content/library/content_question.h"
#include "content/library/content_question_data.h"
#include "content/reference/composer.h"
#include "content/search/content_search.h"
#include "forms/admin/extract_select/extract_select_form.h"
#include "widget/message/scripted_answers.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTreeWidget>

#include <benchmark/benchmark.h>

namespace {

using U = TQuestionExtract;

constexpr int FileCount = 5000;
constexpr int ComposerCount = 300;

const QStringList firstNames{"Johann", "Clara", "Franz", "Fanny", "Antonín", "Lili", "Pyotr", "Amy", "Gustav", "Louise"};
const QStringList lastNames{"Bach", "Schumann", "Schubert", "Mendelssohn", "Dvořák", "Boulanger", "Tchaikovsky",
                            "Beach", "Mahler", "Farrenc", "Haydn", "Purcell", "Byrd", "Monteverdi", "Vivaldi"};
const QStringList titles{"Minuet", "Chorale", "Nocturne", "Gavotte", "Sarabande", "Prelude", "Etude", "Waltz"};

// The library once per run: composers with names of the shared list, files spread over them
// (every tenth without one) with three extracts each.
void fillLibrary()
{
    const QSharedPointer<TComposerData> composers = TComposerData::instance();
    if (!composers->isEmpty())
        return;
    for (int c = 0; c < ComposerCount; ++c) {
        auto composer = QSharedPointer<TComposerItem>::create();
        composer->composerNum = 100 + c;
        composer->firstName.setText(firstNames.at(c % firstNames.size()));
        composer->lastName.setText(QStringLiteral("%1 %2").arg(lastNames.at(c % lastNames.size())).arg(c));
        composers->append(composer);
    }
    const QSharedPointer<TContentFileData> data = TContentFileData::instance();
    int extractNum = 0;
    for (int f = 0; f < FileCount; ++f) {
        auto file = TContentFilePtr::create();
        file->fileNum = f + 1;
        file->mediaType = cmtNotation;
        file->fileName = QStringLiteral("score%1.kdml").arg(f);
        file->composerNum = f % 10 == 9 ? 0 : 100 + (f * 7) % ComposerCount;
        for (int e = 0; e < 3; ++e) {
            auto extract = TContentExtractPtr::create();
            extract->extractNum = ++extractNum;
            extract->fileNum = file->fileNum;
            extract->isDefault = e == 0;
            extract->name.setText(e == 0 ? QStringLiteral("%1 %2").arg(titles.at(f % titles.size())).arg(f)
                                         : QStringLiteral("Phrase %1").arg(e));
            extract->description.setText(e == 1 ? QStringLiteral("Opening in [[duration=8 plural]]")
                                                : QStringLiteral("A piece for the library"));
            extract->startPos = e == 0 ? 0 : 8 * e - 7;
            extract->endPos = e == 0 ? 16 : 8 * e;
            extract->startTimeSig = f % 3 == 0 ? 7 : 8;
            extract->startTempo = 60 + f % 80;
            extract->file = file;
            file->extracts.append(extract);
        }
        file->titleText.setText(file->extracts.constFirst()->name.text());
        data->addFile(file);
    }
    data->sortFiles();
}

TContentQuestionPtr benchQuestion()
{
    auto question = TContentQuestionPtr::create();
    question->questionNum = 1000001;
    // Linked to an extract near the end of the list, so that the preselection looks far.
    question->setQuestionExtract(U::NotationShow, 3 * (FileCount - 10) + 2, QString());
    return question;
}

void BM_ExtractSelectFormOpen(benchmark::State &state)
{
    fillLibrary();
    const TContentQuestionPtr question = benchQuestion();
    int rows = 0;
    for (auto _ : state) {
        TExtractSelectForm *made = nullptr;
        if (!timeUntilFirstPaint(state,
                                 [&] {
                                     bool hasItems = false;
                                     made = new TExtractSelectForm(nullptr, question, U::NotationShow, QString(),
                                                                   hasItems, 0, nullptr, nullptr);
                                     rows = made->findChild<QTreeWidget *>(QStringLiteral("fileTree"))
                                                ->topLevelItemCount();
                                     return made;
                                 },
                                 10000))
            return;
    }
    state.counters["top_level_rows"] = rows;
}
BENCHMARK(BM_ExtractSelectFormOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

const QStringList searchTexts{QString(), QStringLiteral("Schubert 2")};

void BM_ExtractSelectFormRefresh(benchmark::State &state)
{
    fillLibrary();
    const TContentQuestionPtr question = benchQuestion();
    bool hasItems = false;
    TExtractSelectForm form(nullptr, question, U::NotationShow, searchTexts.at(state.range(0)), hasItems, 0, nullptr,
                            nullptr);
    form.show();
    QCoreApplication::processEvents();
    auto *tree = form.findChild<QTreeWidget *>(QStringLiteral("fileTree"));
    for (auto _ : state)
        form.refreshFileTree();
    int rows = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        ++rows;
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ExtractSelectFormRefresh)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// Refreshes whose results change each time: the search words alternate between the two
// texts, so that every refresh builds its tree anew (target: within three times the bare
// searches of the same two texts, taken in turn).
// On a shared machine instructions are the steadier figure: under
//   valgrind --tool=callgrind --collect-atstart=no
//     --toggle-collect='TExtractSelectForm::refreshFileTree()'
//     --dump-after='TExtractSelectForm::refreshFileTree()'
//     bench_extract_select_form --benchmark_filter=BM_ExtractSelectFormRefreshChanged
// each refresh is one dump (the first is the dialog's own fill; after it they alternate,
// the odd ones rebuilding the tree for the empty search), compared with the dumps of
// BM_ExtractSearchBare/0 counted the same way inside
// 'TContentSearch::searchForExtractSelect(QString const&, int)'.
void BM_ExtractSelectFormRefreshChanged(benchmark::State &state)
{
    fillLibrary();
    const TContentQuestionPtr question = benchQuestion();
    bool hasItems = false;
    TExtractSelectForm form(nullptr, question, U::NotationShow, searchTexts.at(0), hasItems, 0, nullptr, nullptr);
    form.show();
    QCoreApplication::processEvents();
    auto *search = form.findChild<QLineEdit *>(QStringLiteral("search"));
    if (!search) {
        state.SkipWithError("no search box");
        return;
    }
    qsizetype next = 1;
    for (auto _ : state) {
        state.PauseTiming();
        search->setText(searchTexts.at(next));
        next = 1 - next;
        state.ResumeTiming();
        form.refreshFileTree();
    }
}
BENCHMARK(BM_ExtractSelectFormRefreshChanged)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// The peer of the alternating refreshes: the bare searches of the two texts in turn.
void BM_ExtractSearchBareAlternating(benchmark::State &state)
{
    fillLibrary();
    TContentSearch search(TContentFileData::instance(), TContentQuestionData::instance());
    qsizetype next = 1;
    for (auto _ : state) {
        const TContentSearch::Result result = search.searchForExtractSelect(searchTexts.at(next), cmtNotation);
        next = 1 - next;
        benchmark::DoNotOptimize(result.fileQuestions.size());
    }
}
BENCHMARK(BM_ExtractSearchBareAlternating)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// The peer: the extract search alone, as each refresh runs it.
void BM_ExtractSearchBare(benchmark::State &state)
{
    fillLibrary();
    TContentSearch search(TContentFileData::instance(), TContentQuestionData::instance());
    int files = 0;
    for (auto _ : state) {
        const TContentSearch::Result result = search.searchForExtractSelect(searchTexts.at(state.range(0)), cmtNotation);
        files = int(result.fileQuestions.size());
    }
    state.counters["files"] = files;
}
BENCHMARK(BM_ExtractSearchBare)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, QStringLiteral("*.debug=false\nkd.*.warning=false"), [] {
        TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
            qWarning().noquote() << "asked:" << asked.kind << asked.title << asked.text;
            return 0;
        });
    });
}
