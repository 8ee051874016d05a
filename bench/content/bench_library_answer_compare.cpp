/*
 * Times the comparison of a student's score with the question's score, once for notes and rhythms
 * and once for chord symbols. scoreXml writes both scores from one pattern and puts known mistakes
 * into the answer. CompareFixture loads the chord and harmony data from the packaged database and
 * then builds the two scores, which serve as masters. The benchmarks copy from these masters with
 * the timer paused, so that only the comparison is measured.
 */
#include "packaged_bench_database.h"

#include "../bench_fixture.h"

#include "content/harmony/har_data.h"
#include "content/theory_reference/chord_data.h"
#include "content/topics/generic_drill_info.h"
#include "core/task_result.h"
#include "notation/model/notation_score.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

// The library drill's answer comparisons on a score of 32 bars of 4 parts (target: under
// 10 ms each): the notes and rhythms of every editable voice, the figured chord boxes below
// the staves and the jazz chord symbols above them.

namespace {

constexpr int Bars = 32;
constexpr int Parts = 4;

// A zero offset writes no bar-offset attribute, so the box carries no position of its own.
// chordBox(13, 4800, false) gives a chord with bar-offset 4800 and chord-num 13 and without the
// editable attribute.
QString chordBox(int num, int offset, bool editable)
{
    // The two-string arg fills the first two places in one pass; the number then goes to the
    // lowest place left, the third.
    return QStringLiteral("<chord%1%2 chord-num=\"%3\"/>")
        .arg(editable ? QStringLiteral(" editable=\"yes\"") : QString(),
             offset ? QStringLiteral(" bar-offset=\"%1\"").arg(offset) : QString())
        .arg(num);
}

QString jazzChord(int num, int root, bool editable)
{
    return QStringLiteral("<chord%1 chord-num=\"%2\" is-jazz=\"yes\" jazz-root-degree=\"%3\"/>")
        .arg(editable ? QStringLiteral(" editable=\"yes\"") : QString())
        .arg(num)
        .arg(root);
}

// Four parts of quarter notes, every voice 1 editable, two chord boxes below and one jazz
// chord above each bar. The answer has a wrong note every fifth bar in each part and a
// wrong chord every seventh bar.
QByteArray scoreXml(bool answer)
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<notation version=\"2\">\n<rows>"
                                 "<row above=\"yes\" row=\"0\" widget-type=\"ChordSymbol\" height=\"24\"/>"
                                 "<row row=\"0\" widget-type=\"ChordSymbol\" height=\"28\"/></rows>\n<bars>\n");
    for (int b = 0; b < Bars; ++b) {
        // Bars 3, 10, 17, 24 and 31, counted from 0, so 5 of the 32 bars have a wrong chord in the
        // answer.
        const bool wrongChord = answer && b % 7 == 3;
        // Only the answer's chords are marked editable. The first box is the same in both scores;
        // in a wrong bar the second box has 10 instead of 13 and the jazz chord 30 instead of 29.
        // The jazz root runs from 1 to 7 and starts again.
        xml += QStringLiteral("<bar>") + chordBox(1, 0, answer) + chordBox(wrongChord ? 10 : 13, 4800, answer)
            + jazzChord(wrongChord ? 30 : 29, 1 + b % 7, answer) + QStringLiteral("</bar>\n");
    }
    xml += QStringLiteral("</bars>\n<parts>\n");
    QString palette;
    for (int p = 0; p < Parts; ++p) {
        xml += QStringLiteral("<part editable=\"yes\">");
        for (int b = 0; b < Bars; ++b) {
            // The wrong bar moves on by one with each part: part 0 is wrong in bars 0, 5 and so on
            // to 30, part 1 in bars 1 to 31. No bar is wrong in two parts, and bars 4, 9, 14 and
            // so on are right in all four. That makes 7 + 7 + 6 + 6 = 26 wrong notes.
            const bool wrongNote = answer && b % 5 == p;
            // The whole-number division gives octave 4 to parts 0 and 1 and octave 3 to parts 2
            // and 3. A wrong note changes only the last quarter of the bar, from F to G.
            xml += QStringLiteral("<measure><voice midiplay=\"X1L4O%1CDE%2\"/></measure>")
                       .arg(4 - p / 2)
                       .arg(wrongNote ? QStringLiteral("G") : QStringLiteral("F"));
        }
        xml += QStringLiteral("</part>\n");
        // The palette counts parts from 1. Its attributes are gathered here because the palette
        // element is written only after the parts.
        palette += QStringLiteral(" part-%1-voice-1-editable=\"yes\"").arg(p + 1);
    }
    xml += QStringLiteral("</parts>\n<palette version5=\"yes\"%1/>\n</notation>\n").arg(palette);
    return xml.toUtf8();
}

struct CompareFixture
{
    QString error;
    QTemporaryDir temp;
    QSharedPointer<TNotationScore> question;
    QSharedPointer<TNotationScore> answer;

    bool start()
    {
        {
            // The block drops the database handle once the data is in memory; building the scores
            // does not use it.
            QSqlDatabase database = openPackagedBenchDatabase(temp, QStringLiteral("bench-answer-compare"), error);
            if (!database.isOpen())
                return false;
            TTaskResult result;
            if (!TChordData::instance()->readDB(result, database)) {
                error = result.fullMessage();
                return false;
            }
            QStringList errors;
            THarData::instance().loadHarmonyData(database, errors);
            if (!errors.isEmpty()) {
                error = errors.first();
                return false;
            }
        }
        // The scores refer to chords by number, so they are built only after the chord and harmony
        // data have been loaded.
        question = load(false);
        answer = load(true);
        return question && answer;
    }

    QSharedPointer<TNotationScore> load(bool asAnswer)
    {
        auto score = QSharedPointer<TNotationScore>::create();
        error = score->LoadData(scoreXml(asAnswer));
        // LoadData returns its error as text; an empty text means that the score loaded.
        if (!error.isEmpty())
            return {};
        score->Relayout();
        return score;
    }

    // A fresh copy, as every assessment marks the score it is given.
    static QSharedPointer<TNotationScore> copy(const TNotationScore &score)
    {
        auto made = QSharedPointer<TNotationScore>::create();
        made->Assign(score, true, false, true);
        return made;
    }
};

void BM_CompareNotation(benchmark::State &state)
{
    CompareFixture *fixture = startedBenchFixture<CompareFixture>(state);
    if (!fixture)
        return;
    int expected = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QSharedPointer<TNotationScore> answer = CompareFixture::copy(*fixture->answer);
        // The counts are set back for each iteration because compareNotation takes them as
        // variables to fill. Only expected lives outside the loop, so that the last value can be
        // reported.
        expected = 0;
        int incorrect = 0;
        int correct = 0;
        state.ResumeTiming();
        TNotationCompareContext options;
        const QString result = TGenericDrillInfo::compareNotation(false, false, options, fixture->question, answer,
                                                                  expected, incorrect, correct);
        benchmark::DoNotOptimize(result);
    }
    state.counters["expected"] = expected;
}
BENCHMARK(BM_CompareNotation)->Unit(benchmark::kMillisecond);

void BM_CompareChordSymbols(benchmark::State &state)
{
    CompareFixture *fixture = startedBenchFixture<CompareFixture>(state);
    if (!fixture)
        return;
    const bool jazz = state.range(0) != 0;
    int expected = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TChordSymbolCompare compare;
        compare.jazz = jazz;
        compare.notationCorrect = CompareFixture::copy(*fixture->question);
        // The feedback goes to the same copy as the correct notation, so both pointers share one
        // score and marks made through one are seen through the other.
        compare.notationFeedback = compare.notationCorrect;
        compare.notationAnswer = CompareFixture::copy(*fixture->answer);
        compare.showAnswerRows = true;
        TTaskResult result;
        state.ResumeTiming();
        if (!TGenericDrillInfo::compareChordSymbols(result, compare)) {
            state.SkipWithError(qPrintable(result.fullMessage()));
            return;
        }
        expected = compare.expected;
    }
    state.counters["expected"] = expected;
}
// Runs the benchmark twice: with 0 for the figured chord boxes below the staves and with 1 for the
// jazz symbols above them.
BENCHMARK(BM_CompareChordSymbols)->ArgName("jazz")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform when the application object is made, so this has to come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    benchmark::Initialize(&argc, argv);
    // A mistyped option ends the program here, before any fixture is built.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    releaseBenchFixtures();
    return 0;
}
