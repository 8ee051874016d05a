#include "core/json/binary_json.h"
#include "core/json/json_registry.h"
#include "sound/midi/smf.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_question.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonDocument>
#include <QtCore/QUuid>

#include <benchmark/benchmark.h>

namespace {

constexpr int roundTrips = 10'000;

// One track of eight quarter notes up the C major scale, at 96 ticks per quarter note.
QSharedPointer<TSMF> smallMidiFile()
{
    QByteArray events;
    for (const int key : {60, 62, 64, 65, 67, 69, 71, 72}) {
        events += QByteArray::fromHex("0090") + char(key) + char(100);
        events += QByteArray::fromHex("60") + char(0x80) + char(key) + char(64);
    }
    events += QByteArray::fromHex("00ff2f00");
    QByteArray bytes = QByteArray::fromHex("4d546864000000060000000100604d54726b");
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += char((events.size() >> shift) & 0xFF);
    bytes += events;

    auto smf = QSharedPointer<TSMF>::create();
    const QString error = smf->loadFromBlob(bytes, -1);
    if (!error.isEmpty())
        qFatal("The benchmark's MIDI file does not load: %s", qPrintable(error));
    return smf;
}

// A multiple-choice question with ten choices and a short melody to play.
TDrill::Question drillQuestion()
{
    TDrill::Question question;
    question.id = QUuid::createUuid();
    question.questionType = TDrill::Question::MultipleChoice;
    question.instructions = QStringLiteral("Listen to the melody and choose the scale it uses.");
    question.title = QStringLiteral("Scales");
    question.topicCode = QStringLiteral("SCALES");
    question.tempo = 96;
    question.tempoNote = 4;
    question.submitEnabled = true;
    question.playSMF = smallMidiFile();
    question.choices = QSharedPointer<TDrill::Choices>::create();
    for (int i = 0; i < 10; ++i) {
        TDrill::Choice choice(QStringLiteral("Scale number %1").arg(i + 1));
        choice.spacingBelow = 0.5 * i;
        question.choices->list.append(choice);
    }
    question.choices->answerIndex = 3;
    return question;
}

QJsonValue questionToJson(const TDrill::Question &question)
{
    return variantToJson(QVariant::fromValue(question));
}

TDrill::Question questionFromJson(const QJsonValue &json)
{
    return QVariant::fromValue(json).value<TDrill::Question>();
}

} // namespace

// A question travels between a drill, its form and the runner as JSON.
static void BM_QuestionJsonRoundTrip(benchmark::State &state)
{
    const TDrill::Question question = drillQuestion();
    for (auto _ : state) {
        qsizetype choiceCount = 0;
        for (int i = 0; i < roundTrips; ++i) {
            const TDrill::Question read = questionFromJson(questionToJson(question));
            choiceCount += read.choices->list.size();
        }
        benchmark::DoNotOptimize(choiceCount);
    }
    state.SetItemsProcessed(state.iterations() * roundTrips);
}
BENCHMARK(BM_QuestionJsonRoundTrip)->Unit(benchmark::kMillisecond);

// Course results store the question as a binary JSON document.
static void BM_QuestionStoredRoundTrip(benchmark::State &state)
{
    const TDrill::Question question = drillQuestion();
    qsizetype storedSize = 0;
    for (auto _ : state) {
        qsizetype choiceCount = 0;
        for (int i = 0; i < roundTrips; ++i) {
            const QByteArray stored = documentToBinaryJson(QJsonDocument(questionToJson(question).toObject()));
            storedSize = stored.size();
            const TDrill::Question read = questionFromJson(binaryJsonToDocument(stored).object());
            choiceCount += read.choices->list.size();
        }
        benchmark::DoNotOptimize(choiceCount);
    }
    state.SetItemsProcessed(state.iterations() * roundTrips);
    state.counters["stored_bytes"] = double(storedSize);
}
BENCHMARK(BM_QuestionStoredRoundTrip)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // The registry's converters are registered while the application object is built.
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
