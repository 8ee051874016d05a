/*
 * Times the making of cadence questions and the turning of cadence files into MIDI. main reads the
 * packaged database and fills suppliedLevels before any benchmark runs, because the benchmarks
 * load nothing themselves. makeQuestions takes one supplied level per run, while prepareEveryFile
 * and readerPassEveryFile walk the same file list, the second parsing the XML alone to give the
 * baseline for the first.
 */
#include "../drill_question_timing.h"
#include "z_cad_fixture.h"

#include "core/random/random.h"
#include "notation/fonts/notation_fonts.h"
#include "notation/model/notation_score.h"
#include "packaged_test_database.h"
#include "sound/midi/smf.h"
#include "topics/z_cad/drill_cadence.h"
#include "topics/z_cad/z_cad_assessor.h"
#include "topics/z_cad/z_cad_drill.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QXmlStreamReader>
#include <QtWidgets/QApplication>

#include <cstdio>
#include <memory>

namespace {

constexpr int ZCadQuestions = 1000;
// Shared by both file benchmarks, so that their times can be compared directly.
constexpr int Passes = 100;

// Filled by main in order of level number: index 0 holds level 137001 and index 4 holds 137005.
QList<std::shared_ptr<TZCadLevel>> suppliedLevels;

// Target: p95 under 80 ms per question.
void makeQuestions(benchmark::State &state)
{
    // The argument runs from 0 to 4 through DenseRange below, so the list must hold five levels by
    // now.
    TZCadLevel &level = *suppliedLevels.at(state.range(0));
    state.SetLabel(std::to_string(level.levelNum));
    TZCadDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    // Reseeded for each level, so its questions don't depend on which benchmarks ran before it.
    TRandom::seed(1);
    timeEachQuestion(state, ZCadQuestions, [&drill](int) { return makeAndFillQuestion<TZCadAssessor>(drill); });
}
BENCHMARK(makeQuestions)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(1);

// Every supplied file loaded into a key of three sharps (or its own key), laid out and
// made into its MIDI file. Target: at most ten times the bare reader pass below.
void prepareEveryFile(benchmark::State &state)
{
    const auto &files = TCadenceMidiData::instance().files;
    for (auto _ : state) {
        for (int pass = 0; pass < Passes; ++pass) {
            for (const auto &file : files) {
                TNotationScore score;
                // Even passes ask for 0 accidentals and odd ones for three sharps, 50 passes of
                // each. With three sharps a major file goes to A major and a minor one to F sharp
                // harmonic minor.
                const TKey key = TKey::fromSignedAccidentals(pass % 2 ? 3 : 0, file->major ? TTonalityNS::tonMajor
                                                                                        : TTonalityNS::tonHarmonicMinor);
                // A non-empty string is an error. The run is then marked with the file's name and
                // left at once.
                if (!score.MusicXmlLoadData(file->xml, key).isEmpty()) {
                    state.SkipWithError(qPrintable(file->fileName));
                    return;
                }
                TSMF smf;
                TDrillCadence::buildCadenceSMF(smf, score, file->isPiano);
                benchmark::DoNotOptimize(smf.eventCount());
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * Passes * files.size());
}
BENCHMARK(prepareEveryFile)->Unit(benchmark::kMillisecond);

void readerPassEveryFile(benchmark::State &state)
{
    const auto &files = TCadenceMidiData::instance().files;
    for (auto _ : state) {
        for (int pass = 0; pass < Passes; ++pass) {
            for (const auto &file : files) {
                QXmlStreamReader reader(file->xml);
                int elements = 0;
                // The comparison adds 1 for a start element and 0 for any other token. atEnd() is
                // also true after a parse error, so a malformed file ends the loop too.
                while (!reader.atEnd())
                    elements += reader.readNext() == QXmlStreamReader::StartElement;
                benchmark::DoNotOptimize(elements);
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * Passes * files.size());
}
BENCHMARK(readerPassEveryFile)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Qt reads this when the application object is built, so it has to be set first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    notationFontsLoad();
    {
        // The cadence files and supplied levels of the packaged database.
        TPackagedTestDatabase databases(QStringLiteral("bench-z-cad"));
        const QSqlDatabase database = databases.isValid() ? databases.open() : QSqlDatabase();
        // Without a valid database the error is set here, which keeps the loop below from reading
        // any level.
        QString error = databases.isValid() ? loadCadences(database) : QStringLiteral("no database");
        for (int levelNum = 137001; error.isEmpty() && levelNum <= 137005; ++levelNum) {
            auto level = std::make_shared<TZCadLevel>();
            TTaskResult result;
            if (!readCadenceLevel(database, *level, levelNum, result))
                error = result.fullMessage();
            // Runs for a level that failed as well, but error is then set and main returns before
            // a benchmark can use the list.
            suppliedLevels.append(level);
        }
        if (!error.isEmpty()) {
            std::fprintf(stderr, "cadence data not read: %s\n", qPrintable(error));
            return 1;
        }
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv))
            return 1;
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        // The list is a global, so it is emptied here while the application and the database
        // object still exist.
        suppliedLevels.clear();
    }
    return 0;
}
