// The notation editor page on a generated MusicXML score of four parts of 1,000 measures:
// Import through the File menu, Save As of the native file and notationBytes (target: each
// within 1.2 times its peer), beside the peers on the same file: the score's bare reader
// (LoadFile, then the layout every load ends with) and its bare writers (SaveFile, and
// SaveData for the bytes).
#include "bench_widget_main.h"
#include "../../notation/four_part_bench_score.h"

#include "forms/admin/notation_editor/notation_editor_user.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"
#include "widget/admin/admin_ids.h"
#include "widget/message/file_chooser.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QMessageBox>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Only imported() uses this. fillFourPartBenchScore is given the bar count alone, so this number
// has to match the parts it makes, or every page benchmark reports an error.
constexpr int PartCount = 4;
constexpr int BarCount = 1000;

// One temporary folder holds the generated score and both save targets. It is made on the first
// call and removed with its files when the static is destroyed at program exit.
QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// The benchmarks' four-part score, written once as a MusicXML file.
const QString &scoreFile()
{
    // The lambda runs on the first call only. Later calls return the stored path, so all
    // benchmarks read the same file.
    static const QString path = [] {
        TNotationScore score;
        fillFourPartBenchScore(score, BarCount);
        const QString name = folder().filePath(QStringLiteral("four parts.musicxml"));
        if (!score.MusicXmlSave(name))
            qFatal("the score could not be written");
        return name;
    }();
    return path;
}

// A main page with the file chooser answering path and every box and dialog answered.
struct TBenchPage
{
    // The handlers are installed through static calls and cleared by the destructor, so two of
    // these pages must not be alive at once. The answer is captured by value because the handler
    // outlives the constructor's argument.
    explicit TBenchPage(const QString &answer)
    {
        TFileChooser::install([answer](const TFileChooser::TAsked &) -> std::optional<QString> { return answer; });
        TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
            // Questions get Yes and every other kind gets Ok, so no box waits for a user in the
            // middle of a timed run.
            return asked.kind == QLatin1String("question") ? int(QMessageBox::Yes) : int(QMessageBox::Ok);
        });
        // The page belongs to the parent widget, which deletes it after the destructor body has
        // already cleared the scripted handlers.
        page = new TNotationEditorUser(ADMIN_NOTATION_EDITOR, nullptr, &parent);
    }
    ~TBenchPage()
    {
        TFileChooser::clear();
        TScriptedAnswers::clear();
    }
    // The lookup is by object name and gives null when nothing matches. The callers trigger the
    // result unchecked, so their names must match the page's actions exactly.
    QAction *action(const char *name) const { return page->findChild<QAction *>(QString::fromLatin1(name)); }
    bool imported() const { return page->notation()->BarCount() == BarCount && page->notation()->PartCount() == PartCount; }

    QWidget parent;
    TNotationEditorUser *page = nullptr;
};

void BM_PageImport(benchmark::State &state)
{
    TBenchPage bench(scoreFile());
    // Triggering an action returns no result, so success is judged after the loop from the bars
    // and parts the notation then holds.
    for (auto _ : state)
        bench.action("actionOpenXML")->trigger();
    if (!bench.imported())
        state.SkipWithError("the score was not imported");
}

void BM_BareLoadFile(benchmark::State &state)
{
    TNotationScore score;
    for (auto _ : state) {
        // LoadFile returns an error text, and an empty one means success.
        if (!score.LoadFile(scoreFile()).isEmpty()) {
            state.SkipWithError("the score was not read");
            return;
        }
        score.Relayout();
    }
}

void BM_PageSaveAsNative(benchmark::State &state)
{
    const QString target = folder().filePath(QStringLiteral("page.kolml"));
    TBenchPage bench(scoreFile());
    bench.action("actionOpenXML")->trigger();
    // The import needs the chooser to name the score, so the answer is switched to the target only
    // afterwards. Every timed save then goes to this one path.
    TFileChooser::install([target](const TFileChooser::TAsked &) -> std::optional<QString> { return target; });
    for (auto _ : state)
        bench.action("actionSaveAsXML")->trigger();
    // The file's existence alone would not show what was saved. The notation must still hold the
    // whole score and the page must have taken the target as its file name.
    if (!bench.imported() || bench.page->fileName() != target || !QFile::exists(target))
        state.SkipWithError("the score was not written");
}

void BM_BareSaveFile(benchmark::State &state)
{
    const QString target = folder().filePath(QStringLiteral("bare.kolml"));
    TNotationScore score;
    // The score is read once before the loop, so only the writing is timed.
    if (!score.LoadFile(scoreFile()).isEmpty()) {
        state.SkipWithError("the score was not read");
        return;
    }
    for (auto _ : state) {
        if (!score.SaveFile(target).isEmpty()) {
            state.SkipWithError("the score was not written");
            return;
        }
    }
}

void BM_PageNotationBytes(benchmark::State &state)
{
    TBenchPage bench(scoreFile());
    bench.action("actionOpenXML")->trigger();
    // The size outlives the loop, so the last result can be checked for being empty and reported
    // beside the bare writer's count.
    qsizetype size = 0;
    for (auto _ : state)
        size = bench.page->notationBytes().size();
    if (!bench.imported() || size == 0)
        state.SkipWithError("no bytes");
    state.counters["bytes"] = double(size);
}

void BM_BareSaveData(benchmark::State &state)
{
    TNotationScore score;
    if (!score.LoadFile(scoreFile()).isEmpty()) {
        state.SkipWithError("the score was not read");
        return;
    }
    qsizetype size = 0;
    for (auto _ : state)
        size = score.SaveData(true).size();
    state.counters["bytes"] = double(size);
}

} // namespace

// The fixed count replaces the library's own choice of iterations, so page and peer are both
// averaged over five runs.
BENCHMARK(BM_PageImport)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BareLoadFile)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PageSaveAsNative)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BareSaveFile)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PageNotationBytes)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BareSaveData)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    // The rules silence debug output of all categories and warnings of the kd ones, which keeps
    // logging out of the timings.
    return runWidgetBenchmarks(argc, argv, QStringLiteral("*.debug=false\nkd.*.warning=false"));
}
