// The transposition dialog's preview on a score of 100 bars in four parts (two treble and
// two bass staves, four quarter notes a bar): one change of the interval restores the score
// from the dialog's copy and transposes it again (target: under 100 ms per change), beside
// the peer: the bare transposition of the same score, alternately up and down.
#include "bench_widget_main.h"

#include "../../../tests/forms/admin/transpose_options_form/fixtures/transpose_staff.h"

#include "content/music/tonality_data.h"
#include "core/task_result.h"
#include "forms/admin/transpose_options_form.h"
#include "notation/transpose/transpose_operations.h"
#include "packaged_test_database.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/combo_box.h"

#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlDatabase>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace TIntervalNameNS;
using Transpose::Direction;
using Transpose::Type;

// With four staves of four notes a bar, each transposition handles 4 x 4 x 100 = 1,600 notes.
constexpr int Bars = 100;

// One staff of Bars bars, repeating the four-bar phrase.
QStringList staffBars(const QStringList &phrase)
{
    // The index wraps with the phrase length: bars 0 to 3 take the four strings, bar 4 starts
    // again at the first, and 100 bars make 25 rounds. The phrase must not be empty, since its
    // size is the divisor.
    QStringList bars;
    for (int b = 0; b < Bars; ++b)
        bars.append(phrase.at(b % phrase.size()));
    return bars;
}

std::unique_ptr<TNotationScore> fourPartScore()
{
    auto score = std::make_unique<TNotationScore>(nullptr);
    score->KeySet(TKey(TTonalityNS::tonMajor, 0, true));
    staffAdd(*score, TClefTypeNS::ctTreble, 0,
             staffBars({QStringLiteral("E6 F6 G6 E6"), QStringLiteral("D6 C6 D6 E6"), QStringLiteral("C6 A5 B5 C6"),
                        QStringLiteral("D6 B5 C6 C6")}));
    staffAdd(*score, TClefTypeNS::ctTreble, 0,
             staffBars({QStringLiteral("C6 C6 B5 C6"), QStringLiteral("B5 A5 B5 C6"), QStringLiteral("A5 F5 G5 A5"),
                        QStringLiteral("A5 G5 G5 E5")}));
    staffAdd(*score, TClefTypeNS::ctBass, 0,
             staffBars({QStringLiteral("G4 A4 D5 G4"), QStringLiteral("G4 E4 G4 G4"), QStringLiteral("E4 C5 D5 E4"),
                        QStringLiteral("F4 D4 E4 G4")}));
    staffAdd(*score, TClefTypeNS::ctBass, 0,
             staffBars({QStringLiteral("C4 F4 G4 C4"), QStringLiteral("G3 A3 G3 C4"), QStringLiteral("A3 F3 G3 A3"),
                        QStringLiteral("F3 G3 C4 C4")}));
    // One layout after the last staff covers the whole score, before any timing starts.
    score->Relayout();
    return score;
}

// The preview runs inside the dialog, answered through the scripted answers: each
// iteration changes the interval, which previews at once.
void BM_TransposePreview(benchmark::State &state)
{
    std::unique_ptr<TNotationScore> score = fourPartScore();
    QWidget host;
    bool ran = false;
    // The handler captures the benchmark's locals by reference, so it must be cleared before they
    // go out of scope.
    TScriptedAnswers::install([&](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
        if (asked.kind != QStringLiteral("TransposeOptionsForm"))
            return std::nullopt;
        // The dialog is found among the children of host, which is why host is passed to
        // transposeNotation below.
        auto *dialog = host.findChild<TransposeOptionsForm *>();
        auto *type = dialog ? dialog->findChild<TComboBox *>(QStringLiteral("transposeType")) : nullptr;
        auto *interval = dialog ? dialog->findChild<TComboBox *>(QStringLiteral("interval")) : nullptr;
        auto *direction = dialog ? dialog->findChild<TComboBox *>(QStringLiteral("direction")) : nullptr;
        // Leaving here keeps ran false, so a missing dialog or control ends as a reported error
        // instead of a null access.
        if (!type || !interval || !direction)
            return QDialog::Rejected;
        // The type, a first interval and the direction are set before timing, so the loop measures
        // interval changes alone.
        type->setCurrentValue(int(Type::Interval));
        interval->setCurrentValue(intMin3);
        direction->setCurrentValue(int(Direction::Up));
        // The modified flag shows that the first preview reached the score. It is read again after
        // the loop, and both readings must be true.
        ran = score->modified;
        bool second = false;
        for (auto _ : state) {
            // The start value is intMin3, so the first pass sets intMaj2, the second intMin3 and
            // so on. No pass sets the value already shown, which would be no change to preview.
            interval->setCurrentValue(second ? intMin3 : intMaj2);
            second = !second;
        }
        ran = ran && score->modified;
        return QDialog::Rejected;
    });
    // The timed loop runs inside this call, from the scripted answer, so the checks below see its
    // outcome.
    TransposeOptionsForm::transposeNotation(*score, &host);
    TScriptedAnswers::clear();
    if (!ran)
        state.SkipWithError("the preview did not transpose the score");
    state.counters["parts"] = score->PartCount();
    state.counters["bars"] = score->BarCount();
}

// The peer: the score transposed in place with nothing restored.
void BM_BareTransposeScore(benchmark::State &state)
{
    std::unique_ptr<TNotationScore> score = fourPartScore();
    // The options are resolved into parameters once, outside the loop, so the peer times only
    // transposeScore.
    const Transpose::ScoreInfo info = Transpose::availableOptions(*score);
    Transpose::SelectedOption up;
    up.type = Type::Interval;
    up.direction = Direction::Up;
    up.interval = intMaj2;
    up.clef = TClefTypeNS::ctPercussion;
    Transpose::SelectedOption down = up;
    down.direction = Direction::Down;
    // Entry 0 goes up and entry 1 goes down. Picking by n % 2 keeps the score within one step of
    // its start instead of climbing with every pass.
    const Transpose::Params params[2] = {Transpose::paramsFromOptions(info, up), Transpose::paramsFromOptions(info, down)};
    if (!params[0].errors.isEmpty() || !params[1].errors.isEmpty()) {
        state.SkipWithError("the transposition could not be resolved");
        return;
    }
    int n = 0;
    for (auto _ : state) {
        // A true result means failure here, the reverse of the usual success flag.
        if (Transpose::transposeScore(params[n % 2], *score)) {
            state.SkipWithError("the transposition failed");
            return;
        }
        ++n;
    }
    state.counters["parts"] = score->PartCount();
    state.counters["bars"] = score->BarCount();
}

} // namespace

// Twenty is even, so the preview sets each interval ten times and the peer makes ten moves up and
// ten down.
BENCHMARK(BM_TransposePreview)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_BareTransposeScore)->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char **argv)
{
    // The folder is declared before the database, so the connection object is destroyed before the
    // folder is removed. Both outlive the run, as the setup lambda refers to them.
    QTemporaryDir folder;
    QSqlDatabase database;
    return runWidgetBenchmarks(argc, argv, QStringLiteral("*.debug=false\nkd.*.warning=false"), [&] {
        QString error;
        database = openPackagedDatabaseCopy(folder.filePath(QStringLiteral("transpose.fdb")), QStringLiteral("transpose"),
                                            &error);
        TTaskResult result;
        // The read is skipped when the database did not open. The message prints both texts
        // because either step can be the one that failed.
        if (!database.isOpen() || !TTonalityData::instance().readDB(result, database))
            qFatal("the tonalities could not be read: %s %s", qPrintable(error), qPrintable(result.fullMessage()));
    });
}
