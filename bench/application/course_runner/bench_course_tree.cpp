#include "application/course_runner/course_runner_base.h"
#include "application/course_runner/course_tree.h"
#include "content/course/course_type_enums.h"
#include "content/course/records/course_entry_drill.h"

#include <QtCore/QLoggingCategory>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Entries = 100;
constexpr int QuestionsPerEntry = 20;

class TBenchRunner : public TCourseRunnerBase
{
public:
    explicit TBenchRunner(QWidget *parentWidget)
        : TCourseRunnerBase(nullptr, nullptr, parentWidget, nullptr, TLtiTaskPtr(), false)
    {
    }

    void activateEntryWindow() override {}
};

// A test whose questions may be reviewed, of 100 timed library drills of 20 questions, half
// way through: every row of every question is shown.
void fillRunner(TCourseRunnerBase &runner)
{
    runner.course->COURSE_TYPE = TCourseTypeEnumNS::TCourseType::ctTest;
    runner.course->ALLOW_QUESTION_REVIEW = true;
    runner.course->COURSE_NAME.setText(QStringLiteral("Large Test"));
    for (int entryNum = 1; entryNum <= Entries; ++entryNum) {
        auto record = TCourseEntryPtr::create();
        record->ENTRY_NUM = entryNum;
        record->ENTRY_TITLE_IS_AUTO = false;
        record->ENTRY_TITLE.setText(QStringLiteral("Harmonic intervals, part %1").arg(entryNum));
        record->setEntryType(TCourseTypeEnumNS::TCourseEntryType::cetDrillLibrary);
        record->drill()->QUESTIONS = QuestionsPerEntry;
        record->TIME_LIMIT_SECS = 120;
        auto entry = TCourseRunnerEntryPtr::create(record);
        for (int i = 0; i < entry->questions.size(); ++i) {
            entry->questions.at(i)->questionNum = entryNum * 100 + i;
            if (entryNum <= Entries / 2)
                entry->questions.at(i)->state = TDrill::ContentInfo::qsCompleted;
        }
        if (entryNum <= Entries / 2)
            entry->usedMs = 30 * 1000;
        runner.entries.append(entry);
    }
    runner.entryCount = Entries;
    runner.curEntryNum = Entries / 2;
    runner.highwater = Entries / 2;
    runner.currentEntry = runner.entries.at(runner.curEntryNum - 1);
}

} // namespace

// A new attempt in the shown navigator: the rebuild and its first refresh, until the tree
// has laid out, stored its row heights and painted its rows; to stay under 100 ms.
void BM_CourseTreeSetRunner(benchmark::State &state)
{
    QWidget mainWindow;
    TBenchRunner runner(&mainWindow);
    fillRunner(runner);
    for (auto _ : state) {
        state.PauseTiming();
        auto tree = std::make_unique<TCourseTree>(&mainWindow);
        tree->show();
        QApplication::processEvents();
        state.ResumeTiming();
        tree->setRunner(&runner);
        tree->updateEntriesInTree();
        QApplication::processEvents();
        benchmark::DoNotOptimize(tree->currentItem());
    }
}
BENCHMARK(BM_CourseTreeSetRunner)->Unit(benchmark::kMillisecond);

// One second of the entry countdown; to stay under 1 ms.
void BM_CourseTreeEntryTimerTick(benchmark::State &state)
{
    QWidget mainWindow;
    TBenchRunner runner(&mainWindow);
    fillRunner(runner);
    TCourseTree tree(&mainWindow);
    tree.setRunner(&runner);
    tree.updateEntriesInTree();
    tree.show();
    QApplication::processEvents();
    int secs = 3600;
    for (auto _ : state) {
        tree.entryTimerTick(QStringLiteral("00:%1:%2").arg(secs / 60 % 60).arg(secs % 60), false);
        --secs;
    }
}
BENCHMARK(BM_CourseTreeEntryTimerTick)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
