#include "notation_bench_main.h"

#include "notation/io/notation_score_json.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <benchmark/benchmark.h>

namespace {

constexpr int PartCount = 4;
constexpr int BarCount = 1000;

// Four parts of BarCount bars: eighths and quarters in the upper two, quarters and halves
// in the lower two, a phrase of notes in every measure.
QSharedPointer<TNotationScore> documentScore()
{
    static const QString rhythms[PartCount][2] = {
        {QStringLiteral("L8 C D E F G A B > C"), QStringLiteral("L4 E G L8 A B > C D")},
        {QStringLiteral("L4 E G L8 A B > C D"), QStringLiteral("L8 C D E F G A B > C")},
        {QStringLiteral("O4 L4 C G C G"), QStringLiteral("O4 L2 C L4 E G")},
        {QStringLiteral("O4 L2 C L4 E G"), QStringLiteral("O4 L4 C G C G")},
    };
    auto score = QSharedPointer<TNotationScore>::create();
    for (int bar = 0; bar < BarCount; ++bar)
        score->BarAdd(-1);
    for (const auto &partRhythms : rhythms) {
        TNotationPart *part = score->PartAdd(-1);
        if (partRhythms[0].startsWith(QLatin1StringView("O4")))
            part->ClefSet(TClefTypeNS::ctBass);
    }
    score->PartsMeasuresEqualize();
    for (int p = 0; p < PartCount; ++p) {
        for (int bar = 0; bar < BarCount; ++bar)
            score->Part(p)->MeasureAt(bar)->VoicePlayStringLoad(rhythms[p][bar % 2], 0, 0, 1);
    }
    return score;
}

void BM_NativeSave(benchmark::State &state)
{
    const auto score = documentScore();
    qsizetype size = 0;
    for (auto _ : state)
        size = score->SaveData(true).size();
    state.counters["bytes"] = double(size);
}
BENCHMARK(BM_NativeSave)->Unit(benchmark::kMillisecond);

// Loading reads the document and lays out the whole score but the placement of its
// systems, which waits until positions are first asked for, as every load into a score
// without a host does.
void BM_NativeLoad(benchmark::State &state)
{
    const QByteArray data = documentScore()->SaveData(true);
    for (auto _ : state) {
        TNotationScore score;
        const QString error = score.LoadData(data);
        if (!error.isEmpty()) {
            state.SkipWithError(qPrintable(error));
            break;
        }
    }
}
BENCHMARK(BM_NativeLoad)->Unit(benchmark::kMillisecond);

// The JSON form as records store it: the object, then its compact text.
void BM_JsonSave(benchmark::State &state)
{
    const auto score = documentScore();
    qsizetype size = 0;
    for (auto _ : state)
        size = QJsonDocument(scoreToJson(score).toObject()).toJson(QJsonDocument::Compact).size();
    state.counters["bytes"] = double(size);
}
BENCHMARK(BM_JsonSave)->Unit(benchmark::kMillisecond);

void BM_JsonLoad(benchmark::State &state)
{
    const QByteArray text = QJsonDocument(scoreToJson(documentScore()).toObject()).toJson(QJsonDocument::Compact);
    for (auto _ : state) {
        if (!scoreFromJson(QJsonDocument::fromJson(text).object())) {
            state.SkipWithError("the JSON form did not read");
            break;
        }
    }
}
BENCHMARK(BM_JsonLoad)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return notationBenchmarksRun(argc, argv);
}
