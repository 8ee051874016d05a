/*
 * Times how long the drill engine takes to generate and fill questions from a stored content
 * library, and sets that against loading the questions' notations alone. Main builds one Library
 * once the application exists; the benchmark copies its question numbers into a level, points a
 * drill at that level and walks an engine over it by moving the drill's question counter. Each
 * question is timed by hand with a steady clock, and the counters come from those samples. A
 * failed set-up travels as text in the library's error and makes the benchmark skip.
 */
#include "../../tests/content/topics/support/library_fixture.h"

#include "content/topics/generic_drill.h"
#include "content/topics/generic_drill_assessor.h"
#include "content/topics/generic_drill_info.h"
#include "content/topics/generic_level.h"
#include "content/topics/generic_topic.h"
#include "topics/drill/drill_question.h"

#include <QtCore/QLoggingCategory>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>

namespace {

using Q = TDrill::Question;
using U = TQuestionExtract;
using Clock = std::chrono::steady_clock;

constexpr int QuestionCount = 200;

// 200 library questions of every kind the engine fills, over a few dozen stored files: text,
// image and notation choices, text entry, extended choices, presentations that play a
// notation, and notation updates.
struct Library
{
    TLibraryFixture fixture;
    QList<int> questions;
    QString error;

    Library()
    {
        if (!fixture.open(error))
            return;
        const QStringList bars{QStringLiteral("4=C 4=D 4=E 4=F"), QStringLiteral("4=G 4=A 4=B 4=C"),
                               QStringLiteral("2=E 2=G"), QStringLiteral("1=C")};
        TNotationContentOptions textOptions;
        textOptions.textSingleLine = true;
        textOptions.textSingleAssessList = QStringLiteral("G major");
        QList<int> notations;
        QList<int> images;
        // Each round appends a native file and then a MusicXML one, so even positions in notations
        // are native and odd ones MusicXML: 40 notations and 20 images in the end.
        for (int i = 0; i < 20; ++i) {
            notations.append(fixture.addFile(cmtNotation, TLibraryFixture::nativeNotation({bars, bars}),
                                             QStringLiteral("n%1.kdml").arg(i)));
            notations.append(
                fixture.addFile(cmtNotation, TLibraryFixture::musicXmlNotation(bars), QStringLiteral("x%1.xml").arg(i)));
            images.append(fixture.addFile(cmtImage, TLibraryFixture::pngImage(64, 48), QStringLiteral("p%1.png").arg(i)));
        }
        // The remainder by 6 picks the kind, so kinds alternate along the sequence instead of
        // coming in blocks. Remainders 1 and 2 come up 34 times in the 200, the other four 33
        // times.
        for (int n = 1; n <= QuestionCount; ++n) {
            // The remainder wraps round the shared files, so questions reuse them: question 45
            // takes notation 5 and image 5, as question 5 does.
            const int notation = notations.at(n % notations.size());
            const int image = images.at(n % images.size());
            TContentQuestionPtr question;
            switch (n % 6) {
            case 0:
                question = fixture.addQuestion(n, Q::MultipleChoice);
                for (int c = 0; c < 4; ++c)
                    TLibraryFixture::addChoice(question, QStringLiteral("Choice %1").arg(c), c == 1);
                break;
            case 1:
                // n is odd here, and three neighbouring positions give three different files of
                // both formats: question 1 links positions 1, 2 and 3, which are x0.xml, n1.kdml
                // and x1.xml.
                question = fixture.addQuestion(n, Q::MultipleChoice);
                question->choiceExtractType = 3;
                for (int c = 0; c < 3; ++c)
                    TLibraryFixture::addChoice(question, QStringLiteral("Notation %1").arg(c), c == 0,
                                               {{U::ChoiceDrillNotation, notations.at((n + c) % notations.size())}});
                break;
            case 2:
                question = fixture.addQuestion(n, Q::EnterText, {{U::NotationBlank, 0}, {U::DrillImage, image}});
                question->promptShowType = U::DrillImage;
                question->questionExtract(U::NotationBlank)->optionsText = textOptions.toString();
                break;
            case 3:
                question = fixture.addQuestion(n, Q::ExtendedChoices);
                TLibraryFixture::addExtendedCell(question, 1, 1, 1, QStringLiteral("Key"),
                                                 {{QStringLiteral("C"), true}, {QStringLiteral("G"), false}});
                TLibraryFixture::addExtendedCell(question, 2, 1, 1, QStringLiteral("Metre"),
                                                 {{QStringLiteral("3/4"), false}, {QStringLiteral("4/4"), true}});
                break;
            case 4:
                question = fixture.addQuestion(n, Q::Presentation, {{U::NotationPlay, notation}, {U::NotationShow, notation}});
                question->promptPlayType = U::NotationPlay;
                question->promptShowType = U::NotationShow;
                break;
            default: {
                // n is odd for this remainder, so the notation to update is always MusicXML:
                // question 5 gets x2.xml. The presentations above have an even n and so always get
                // a native file.
                question = fixture.addQuestion(n, Q::UpdateNotation, {{U::NotationUpdate, notation}});
                // The student rewrites the first bar.
                TNotationContentOptions updateOptions;
                updateOptions.partsUsage = TNotationContentOptions::PartsUsage::Edit;
                updateOptions.partEntry(0).voice1 = TNotationContentOptions::VoiceUsage::Editable;
                updateOptions.selectionAdd(0, 0, 0, 0);
                question->questionExtract(U::NotationUpdate)->optionsText = updateOptions.toString();
                break;
            }
            }
            questions.append(n);
        }
    }
};

// Made in main once the application exists and gone before it ends: its databases and the
// content registries it fills must not outlive Qt's own.
std::optional<Library> made;

// Dereferences the optional unchecked, so it may be called only between emplace and reset in main.
Library &library()
{
    return *made;
}

// The notation loads a question needs on its own: every notation extract it or its choices
// link, loaded and cut as the engine does.
void loadNotationsOf(const TContentQuestion &question)
{
    // Takes a fresh score and result for each extract, so no load builds on the one before;
    // passing the part count to DoNotOptimize keeps the load from being optimised away.
    const auto load = [](int extractNum) {
        TNotationScore score;
        score.jazzSymbolMap = {{1, QStringLiteral("maj7")}};
        TTaskResult result;
        TGenericDrillInfo::loadExtractNotation(result, TContentFileData::instance()->findExtract(extractNum), score);
        benchmark::DoNotOptimize(score.PartCount());
    };
    for (const TQuestionExtractPtr &link : question.extracts) {
        if (link->extractUsage != U::NotationBlank && TQuestionExtract::mediaKind(link->extractUsage) == U::mkNotation)
            load(link->extractNum);
    }
    for (const TQuestionChoicePtr &choice : question.choices) {
        if (const TQuestionExtractPtr link = choice->questionExtract(U::ChoiceDrillNotation))
            load(link->extractNum);
    }
}

double percentile(QList<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values.at(std::min<qsizetype>(values.size() - 1, qsizetype(fraction * double(values.size()))));
}

// Generates and fills each of the 200 questions in turn, the content warmed by one pass
// first. Reports per question the median and 95th percentile in milliseconds, and the
// time of all questions against the time of their notation loads alone.
void BM_GenerateAndFillLibraryQuestions(benchmark::State &state)
{
    Library &lib = library();
    if (!lib.error.isEmpty()) {
        state.SkipWithError(qPrintable(lib.error));
        return;
    }
    TGenericTopic topic(1000001);
    TGenericDrill drill(&topic, nullptr);
    TGenericLevel level;
    level.questionSequence = lib.questions;
    drill.setSingleLevel(&level, lib.questions);
    level.questionSequence = lib.questions;
    drill.options.jazzSymbols = TLibraryFixture::allJazzSymbols();
    TGenericDrillInfo engine(&drill);

    // Runs the whole sequence once and returns the first error, or an empty string on success.
    // Either pointer may be null, which turns off that measurement, as the warming pass does.
    const auto runAll = [&](QList<double> *times, double *loadsMs) {
        for (int i = 0; i < QuestionCount; ++i) {
            drill.counters.que = i;
            const Clock::time_point start = Clock::now();
            const QString error = engine.generateQuestion();
            TDrill::Question question;
            TGenericDrillAssessor assessor;
            TTaskResult result;
            // The fill runs only if generation gave no error; both fall inside the timed span,
            // together with making the question, assessor and result objects.
            const bool filled = error.isEmpty() && engine.getQuestion(question, assessor, result);
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            if (!filled)
                return error.isEmpty() ? result.fullMessage() : error;
            if (times)
                times->append(ms);
            // The comparison load comes after ms is taken, so it does not add to the question's
            // own time.
            if (loadsMs) {
                const Clock::time_point loadStart = Clock::now();
                loadNotationsOf(*engine.state.question);
                *loadsMs += std::chrono::duration<double, std::milli>(Clock::now() - loadStart).count();
            }
        }
        return QString();
    };
    const QString warmError = runAll(nullptr, nullptr);
    if (!warmError.isEmpty()) {
        state.SkipWithError(qPrintable(warmError));
        return;
    }
    QList<double> times;
    double loadsMs = 0;
    // The framework's time for an iteration includes the comparison loads, since nothing pauses
    // it; times and loadsMs add up over all iterations.
    for (auto _ : state) {
        const QString error = runAll(&times, &loadsMs);
        if (!error.isEmpty()) {
            state.SkipWithError(qPrintable(error));
            return;
        }
    }
    double totalMs = 0;
    for (double ms : std::as_const(times))
        totalMs += ms;
    state.counters["median_ms"] = percentile(times, 0.5);
    state.counters["p95_ms"] = percentile(times, 0.95);
    // A value of 1.5 means that questions take half as long again as their notation loads alone; 0
    // stands for no measured load time and avoids a division by zero.
    state.counters["vs_notation_loads"] = loadsMs > 0 ? totalMs / loadsMs : 0;
}

BENCHMARK(BM_GenerateAndFillLibraryQuestions)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    made.emplace();
    QLoggingCategory::setFilterRules(QStringLiteral("kd.*.debug=false\nkd.*.info=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Left to itself the global would be destroyed after main returns, later than the local app.
    made.reset();
    return 0;
}
