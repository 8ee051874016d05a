// The result frame of a library question of eight choices, built for the shared result page
// offscreen (target: under 150 ms). Every choice's feedback has a notation moved with the
// question's transposition, an image and a text; the student chose two of the four right
// choices and all four wrong ones, so all eight are listed.

#include "../../tests/content/topics/support/library_level_drill.h"
#include "bench_widget_main.h"

#include "content/topics/generic_drill.h"
#include "content/topics/generic_drill_assessor.h"
#include "content/topics/generic_drill_info.h"
#include "content/topics/generic_level.h"
#include "content/topics/generic_topic.h"
#include "forms/results/result_form.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_user_answer.h"
#include "widget/drill_result/generic_topic_result_group.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using Q = TDrill::Question;
using U = TQuestionExtract;

constexpr int QuestionNum = 1;
// Choices with an even index are created right: 0, 2, 4 and 6 are right, 1, 3, 5 and 7 wrong. The
// indexes given as the answer in Run::start depend on this split.
constexpr int ChoiceCount = 8;

// Holds the one question the benchmark shows and the files its choices refer to. It has to be
// started before a Run is made, because Run asks for the question by QuestionNum.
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
        TContentQuestionPtr question = fixture.addQuestion(QuestionNum, Q::MultipleChoice);
        question->choiceMustSelectAllCorrect = true;
        question->minImageHeight = 120;
        for (int c = 0; c < ChoiceCount; ++c) {
            // Each choice gets files of its own, numbered by c, and the numbers that addFile
            // returns tie them to the choice below.
            const int notation = fixture.addFile(cmtNotation, TLibraryFixture::nativeNotation({bars, bars}),
                                                 QStringLiteral("feedback%1.kdml").arg(c));
            const int image = fixture.addFile(cmtImage, TLibraryFixture::pngImage(320, 160),
                                              QStringLiteral("feedback%1.png").arg(c));
            TQuestionChoicePtr choice = TLibraryFixture::addChoice(
                question, QStringLiteral("Choice %1").arg(c), c % 2 == 0,
                {{U::ChoiceResultNotationShow, notation}, {U::ChoiceResultImage2, image}});
            // These two types repeat the keys under which the notation and the image were attached
            // above; change a key and its type together.
            choice->resultShowType = U::ChoiceResultNotationShow;
            choice->resultShow2Type = U::ChoiceResultImage2;
            choice->feedbackText.setText(QStringLiteral("Feedback of choice %1,\nover two lines.").arg(c));
        }
        return true;
    }
};

// Puts a drill into the state it has after a wrong answer, so that the result frame can be built
// without running the drill's own forms.
struct Run : TLibraryLevelDrill
{
    Run()
        : TLibraryLevelDrill({QuestionNum})
    {
        drill.useLibraryQuestion();
        // The cast gives null when the drill's info is of another type; start reports that as an
        // error before anything uses the pointer.
        engine = dynamic_cast<TGenericDrillInfo *>(drill.genericInfo.data());
    }

    QString start()
    {
        if (!engine)
            return QStringLiteral("no library engine");
        if (const QString error = engine->generateQuestion(); !error.isEmpty())
            return error;
        TDrill::Question question;
        TTaskResult result;
        // Fills the assessor as well as the question, so it has to follow a successful
        // generateQuestion.
        if (!engine->getQuestion(question, assessor, result))
            return result.fullMessage();
        // Two of the four right choices and every wrong one.
        engine->answerRecord->choiceIndexes = {0, 1, 3, 5, 6, 7};
        // The verdict and its text are written in directly; no assessment of the answer runs here.
        drill.correct = false;
        drill.feedbackText = QStringLiteral("Incorrect.");
        // Set after generateQuestion, so it replaces whatever transposition was there: the frame
        // is built for a question moved up a major second.
        Transpose::Params up;
        up.interval = TTranspositionInterval(TIntervalNameNS::intMaj2, TDirectionNS::dirUp);
        engine->appliedTranspose = up;
        return {};
    }

    TGenericDrillAssessor assessor;
    // Points into the drill of the base class and is not owned here.
    TGenericDrillInfo *engine = nullptr;
};

void BM_EightChoiceResultFrame(benchmark::State &state)
{
    Library *library = startedBenchFixture<Library>(state);
    if (!library)
        return;
    // Made once outside the loop, so generating the question is not timed; each iteration builds a
    // new page from the same run.
    Run run;
    if (const QString error = run.start(); !error.isEmpty()) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    int groups = 0;
    for (auto _ : state) {
        QWidget *page = run.engine->resultForm(nullptr);
        // The layout requests that building the frame posted belong to building it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // Counting the groups and taking the page down stay out of the measured time.
        state.PauseTiming();
        auto *form = qobject_cast<TResultForm *>(page);
        // Gives 0 when the page is not a TResultForm or has no custom page, so a frame that was
        // not built shows up in the counter.
        groups = form && form->customPage() ? int(form->customPage()->findChildren<TGenericTopicResultGroup *>().size()) : 0;
        if (form)
            form->removeCustomWidget();
        // Objects given to deleteLater wait for an event loop, and none runs between iterations,
        // so their deletion is delivered by hand. Without it they would pile up over the run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["groups"] = benchmark::Counter(groups);
}
BENCHMARK(BM_EightChoiceResultFrame)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, QStringLiteral("kd.*.debug=false\nkd.*.info=false"));
}
