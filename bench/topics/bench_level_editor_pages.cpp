// Two waits of a teacher on the level editor pages, offscreen:
// - a chord click on the harmony page with the vocabulary part shown, over 200 vocabularies
//   and 300 sequences: the vocabulary list and the six cadence lists are refilled and
//   painted. Target: under 50 ms.
// - opening the rhythm fragments dialog with 300 candidates, each a notation view, until its
//   first paint. Target: under 1.5 s.
// Both read the supplied harmony, time signatures and fragments from a copy of the packaged
// database and add made-up records up to those sizes.

#include "bench_first_paint.h"
#include "bench_fixture.h"
#include "content/packaged_harmony.h"

#include "content/harmony/har_data.h"
#include "content/music/duration_list.h"
#include "content/music/time_sig.h"
#include "content/rhythm_gen/rhy_db_fragment_list.h"
#include "content/rhythm_gen/rhy_generator.h"
#include "notation/fonts/notation_fonts.h"
#include "topics/level_editor/level_edit_rhythm_fragments.h"
#include "topics/level_editor/level_editor_harmony.h"
#include "topics/level_harmony/level_harmony.h"
#include "widget/controls/button_group.h"
#include "widget/controls/check_box_list.h"

#include <QtCore/QLoggingCategory>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyleFactory>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

constexpr int Vocabularies = 200;
constexpr int Sequences = 300;
constexpr int Candidates = 300;
constexpr int MajorTonality = 1;

// The chords of the major level: triads and sevenths a progression level would hold.
const QList<int> levelChords{1, 2, 3, 4, 5, 10, 11, 13, 14, 15, 16, 22, 23, 30, 31};
// The chord the benchmark clicks on and off: in half of the made-up vocabularies.
constexpr int ClickedChord = 17;

// Made-up vocabularies and cadences over the level's chords, so that the click changes
// which vocabularies are offered and the cadence lists are long.
void addHarmonyRecords(THarData &data)
{
    QList<THar_DBChord *> chords;
    for (const int number : levelChords)
        chords.append(data.chord(number));
    for (int i = int(data.vocabs.size()); i < Vocabularies; ++i) {
        auto *vocab = new THar_DBVocab;
        vocab->vocabNum = 30000 + i;
        vocab->major = true;
        for (int k = 0; k < chords.size(); ++k) {
            if ((i + k) % 3 != 0)
                vocab->chords.append(chords.at(k));
        }
        if (i % 2 == 0)
            vocab->chords.append(data.chord(ClickedChord));
        data.vocabs.append(vocab);
    }
    for (int i = int(data.sequences.size()); i < Sequences; ++i) {
        auto *sequence = new THar_DBSequence;
        sequence->sequenceNum = 30000 + i;
        sequence->cadence = 1 + i % 5;
        sequence->major = true;
        sequence->chords.append(chords.at(i % chords.size()));
        sequence->chords.append(chords.at((i / chords.size() + 3) % chords.size()));
        if (i % 4 == 0)
            sequence->chords.append(data.chord(ClickedChord));
        sequence->chords.append(data.chord(1));
        data.sequences.append(sequence);
    }
}

// A generator of 4/4 over the fragments, every plain and dotted note value allowed, with its
// candidates drawn up.
TRhy_Generator prepared44(const TRhy_DBFragmentList &fragments)
{
    TRhy_Generator generator(fragments);
    generator.timeSigNum = TTimeSigNS::ts44;
    generator.numBars = 2;
    for (const int code : {1, 2, 4, 8, 16, 32}) {
        for (const int dots : {0, 1, 2})
            generator.durations.append(TDuration(code, dots));
    }
    generator.prepare(false);
    return generator;
}

// Copies of the supplied candidates of 4/4, numbered apart.
void copyFragments(const TRhy_DBFragmentList &supplied, TRhy_DBFragmentList &candidates)
{
    const TRhy_Generator models = prepared44(supplied);
    for (int i = 0; models.fragmentCount() > 0 && i < Candidates; ++i) {
        auto *copy = new TRhy_DBFragment(*models.fragment(i % models.fragmentCount()).fragment);
        copy->rhythmNum = 50000 + i;
        candidates.append(copy);
    }
}

class TPagesFixture
{
public:
    bool start()
    {
        error = loadPackagedHarmony(QStringLiteral("bench_level_editor_pages"));
        if (!error.isEmpty())
            return false;
        addHarmonyRecords(THarData::instance());
        const QString connection = QStringLiteral("bench_level_editor_fragments");
        QTemporaryDir temp;
        {
            QSqlDatabase database = openPackagedBenchDatabase(temp, connection, error);
            TRhy_DBFragmentList supplied;
            TTaskResult result;
            if (database.isOpen() && !supplied.loadRhythmData(result, database))
                error = result.fullMessage();
            copyFragments(supplied, mCandidates);
            database.close();
        }
        QSqlDatabase::removeDatabase(connection);
        notationFontsLoad();
        return error.isEmpty();
    }

    TRhy_Generator generator() const { return prepared44(mCandidates); }

    QString error;

private:
    TRhy_DBFragmentList mCandidates;
};

void BM_HarmonyChordClick(benchmark::State &state)
{
    TPagesFixture *fixture = startedBenchFixture<TPagesFixture>(state);
    if (!fixture)
        return;
    TLevelEditorHarmony page;
    page.setShowVocab(true);
    page.setShowCadence(true);
    TLevelHarmony level;
    TLevelHarmonyTonality *major = level.tonality(MajorTonality);
    major->chords = levelChords;
    // Every made-up vocabulary without the clicked chord, and one with it.
    for (int i = 11; i < Vocabularies; i += 2)
        major->vocabGroups.append(30000 + i);
    major->vocabGroups.append(30010);
    QList<int> offered;
    for (int number = 1; number <= 200; ++number)
        offered.append(number);
    page.resize(1000, 600);
    page.show();
    page.showHarmony(level, offered, 158);
    QCoreApplication::processEvents();
    QAbstractButton *box = page.findChild<TButtonGroup *>()->button(ClickedChord);
    if (!box || !box->isEnabled()) {
        state.SkipWithError("the clicked chord has no enabled box");
        return;
    }
    const auto *vocabs = page.findChild<TCheckBoxList *>(QStringLiteral("vocabs"));
    const auto *finals = page.findChild<TCheckBoxList *>(QStringLiteral("final_perfect"));
    if (vocabs->checkedCount() == 0 || finals->count() == 0) {
        state.SkipWithError("the level shows no vocabulary or no cadence");
        return;
    }
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        box->click();
        QCoreApplication::processEvents();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["vocabs"] = vocabs->count();
    state.counters["final_perfect"] = finals->count();
}
BENCHMARK(BM_HarmonyChordClick)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_OpenFragmentsDialog(benchmark::State &state)
{
    TPagesFixture *fixture = startedBenchFixture<TPagesFixture>(state);
    if (!fixture)
        return;
    const TRhy_Generator prepared = fixture->generator();
    if (prepared.fragmentCount() != Candidates) {
        state.SkipWithError(qPrintable(QStringLiteral("%1 candidates only").arg(prepared.fragmentCount())));
        return;
    }
    for (auto _ : state) {
        if (!timeUntilFirstPaint(state, [&] { return new TLevelEditRhythmFragments(prepared, false); }, 10000))
            return;
    }
    state.counters["candidates"] = prepared.fragmentCount();
}
BENCHMARK(BM_OpenFragmentsDialog)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("fusion")));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    releaseBenchFixtures();
    return 0;
}
