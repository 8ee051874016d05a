// The library drill form putting a question on the screen offscreen: a question of eight
// notation choices and a notation-entry question (target: under 150 ms each). Each run
// counts the layout requests that showing the question sets off ("relayouts").

#include "../../tests/topics/generic_drill/support/generic_drill_form_fixture.h"
#include "bench_fixture.h"

#include "content/library/question_extract.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <optional>

namespace {

using Q = TDrill::Question;
using U = TQuestionExtract;

enum QuestionNum { EightNotationChoices = 1, NotationEntry = 2 };

struct Library
{
    TLibraryFixture fixture;
    QString error;

    bool start()
    {
        if (!fixture.open(error))
            return false;
        const QStringList bars{QStringLiteral("4=C 4=D 4=E 4=F"), QStringLiteral("4=G 4=A 4=B 4=C"),
                               QStringLiteral("2=E 2=G"), QStringLiteral("1=C")};
        TContentQuestionPtr choices = fixture.addQuestion(EightNotationChoices, Q::MultipleChoice);
        choices->choiceExtractType = 3;
        choices->choiceColumns = 2;
        for (int c = 0; c < 8; ++c) {
            const int notation = fixture.addFile(cmtNotation, TLibraryFixture::nativeNotation({bars}),
                                                 QStringLiteral("choice%1.kdml").arg(c));
            TLibraryFixture::addChoice(choices, QStringLiteral("Notation %1").arg(c), c == 3,
                                       {{U::ChoiceDrillNotation, notation}});
        }
        const int update = fixture.addFile(cmtNotation, TLibraryFixture::nativeNotation({bars, bars}),
                                           QStringLiteral("update.kdml"));
        TContentQuestionPtr entry = fixture.addQuestion(NotationEntry, Q::UpdateNotation,
                                                        {{U::NotationUpdate, update}, {U::NotationCorrect, update}});
        // The student rewrites the first bar.
        TNotationContentOptions entryOptions;
        entryOptions.partsUsage = TNotationContentOptions::PartsUsage::Edit;
        entryOptions.partEntry(0).voice1 = TNotationContentOptions::VoiceUsage::Editable;
        entryOptions.selectionAdd(0, 0, 0, 0);
        entry->questionExtract(U::NotationUpdate)->optionsText = entryOptions.toString();
        return true;
    }
};

// Made in main once the application exists and gone before it ends: its databases and the
// content registries it fills must not outlive Qt's own.
std::optional<Library> made;

Library &library()
{
    return *made;
}

// Counts the layout requests delivered to any object.
class TLayoutRequestCounter : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

void showQuestion(benchmark::State &state, int questionNum)
{
    static const bool started = library().start();
    if (!started) {
        state.SkipWithError(qPrintable(library().error));
        return;
    }
    TGenericDrillFormRun run({questionNum});
    run.form->show();
    QString error;
    if (!run.next(error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    QCoreApplication::sendPostedEvents();
    TLayoutRequestCounter counter;
    qApp->installEventFilter(&counter);
    for (auto _ : state) {
        run.form->showDrill();
        // The layout requests that showing the question posted belong to showing it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    qApp->removeEventFilter(&counter);
    state.counters["relayouts"] = benchmark::Counter(counter.count, benchmark::Counter::kAvgIterations);
}

void BM_ShowEightNotationChoices(benchmark::State &state)
{
    showQuestion(state, EightNotationChoices);
}
BENCHMARK(BM_ShowEightNotationChoices)->Unit(benchmark::kMillisecond);

void BM_ShowNotationEntry(benchmark::State &state)
{
    showQuestion(state, NotationEntry);
}
BENCHMARK(BM_ShowNotationEntry)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir folder;
    if (!isolateBenchProgramData(folder))
        return 1;
    QApplication app(argc, argv);
    made.emplace();
    QLoggingCategory::setFilterRules(QStringLiteral("kd.*.debug=false\nkd.*.info=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    made.reset();
    return 0;
}
