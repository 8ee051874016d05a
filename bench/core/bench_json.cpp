#include "core/json/binary_json.h"
#include "core/json/json_registry.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/options/notation_creative_options.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/voice/notation_voice.h"
#include "sound/midi/smf.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_question.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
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

// A melody of bars: quarter notes walking up and down the C major scale, a half note
// closing every fourth bar.
QSharedPointer<TNotationScore> scoreOfBars(int bars)
{
    auto score = QSharedPointer<TNotationScore>::create();
    TNotationPart *part = score->PartAdd(-1);
    int step = 0;
    for (int b = 0; b < bars; ++b) {
        TNotationVoice *voice = part->Measure(b)->Voice(0);
        const int notes = b % 4 == 3 ? 3 : 4;
        for (int n = 0; n < notes; ++n, ++step) {
            auto *event = new TNotationEvent;
            event->duration = notes == 3 && n == 2 ? 2 : 4;
            const int degree = step % 14 < 7 ? step % 7 : 6 - step % 7;
            // Note names count five accidental spellings a letter; +2 is the natural.
            event->notes.NoteAdd(degree * 5 + 2, 5, false, false);
            voice->Append(event);
        }
        voice->GapsCompute();
    }
    score->Relayout();
    return score;
}

// A question as a stored library drill carries it: three scores of 32 bars, six scored
// choices, a sequence to play and the options of a tapping question.
TDrill::Question largeQuestion()
{
    TDrill::Question question = drillQuestion();
    question.questionType = TDrill::Question::Tap;
    question.notation = scoreOfBars(32);
    question.notationShow = scoreOfBars(32);
    question.notationShow2 = scoreOfBars(32);
    question.choices = QSharedPointer<TDrill::Choices>::create();
    for (int i = 0; i < 6; ++i) {
        TDrill::Choice choice(QStringLiteral("Version %1").arg(i + 1));
        choice.notation = scoreOfBars(2);
        question.choices->list.append(choice);
    }
    question.choices->answerIndex = 4;
    Tapping::Options tapping;
    tapping.bothHands = true;
    tapping.ticksPerBar = 1024;
    tapping.ticksPerPulse = 256;
    tapping.allowedErrorTicks = 64;
    tapping.drumNumberLeft = 38;
    tapping.drumNumberRight = 42;
    question.tapping = tapping;
    question.creativeOptions = QSharedPointer<TNotationCreativeOptions>::create();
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

// The large question one way, then the other; each against the same data as a plain
// variant map turned into a JSON object and back, the floor of any conversion.
static void BM_LargeQuestionToJson(benchmark::State &state)
{
    const TDrill::Question question = largeQuestion();
    qsizetype keys = 0;
    for (auto _ : state)
        keys += questionToJson(question).toObject().size();
    benchmark::DoNotOptimize(keys);
    state.counters["json_bytes"] =
        double(QJsonDocument(questionToJson(question).toObject()).toJson(QJsonDocument::Compact).size());
}
BENCHMARK(BM_LargeQuestionToJson)->Unit(benchmark::kMillisecond);

static void BM_LargeQuestionFromJson(benchmark::State &state)
{
    const QJsonValue json = questionToJson(largeQuestion());
    qsizetype choices = 0;
    for (auto _ : state)
        choices += questionFromJson(json).choices->list.size();
    benchmark::DoNotOptimize(choices);
}
BENCHMARK(BM_LargeQuestionFromJson)->Unit(benchmark::kMillisecond);

// The read-back and then the positions of every score, as showing the question needs
// them: the placement the read leaves for later.
static void BM_LargeQuestionFromJsonPlaced(benchmark::State &state)
{
    const QJsonValue json = questionToJson(largeQuestion());
    qsizetype width = 0;
    for (auto _ : state) {
        const TDrill::Question read = questionFromJson(json);
        for (const auto &score : {read.notation, read.notationShow, read.notationShow2})
            width += score->PreferredWidth();
        for (const TDrill::Choice &choice : read.choices->list)
            width += choice.notation->PreferredWidth();
    }
    benchmark::DoNotOptimize(width);
}
BENCHMARK(BM_LargeQuestionFromJsonPlaced)->Unit(benchmark::kMillisecond);

// Most of the large question's read-back is its three long scores: one of them alone.
static void BM_ScoreOfBarsFromJson(benchmark::State &state)
{
    const QJsonValue json = variantToJson(QVariant::fromValue(scoreOfBars(32)));
    qsizetype bars = 0;
    for (auto _ : state)
        bars += QVariant::fromValue(json).value<QSharedPointer<TNotationScore>>()->BarCount();
    benchmark::DoNotOptimize(bars);
}
BENCHMARK(BM_ScoreOfBarsFromJson)->Unit(benchmark::kMillisecond);

static void BM_LargeVariantMapToJson(benchmark::State &state)
{
    const QVariantMap map = questionToJson(largeQuestion()).toObject().toVariantMap();
    qsizetype keys = 0;
    for (auto _ : state)
        keys += QJsonDocument(QJsonObject::fromVariantMap(map)).object().size();
    benchmark::DoNotOptimize(keys);
}
BENCHMARK(BM_LargeVariantMapToJson)->Unit(benchmark::kMillisecond);

static void BM_LargeVariantMapFromJson(benchmark::State &state)
{
    const QJsonDocument document(questionToJson(largeQuestion()).toObject());
    qsizetype keys = 0;
    for (auto _ : state)
        keys += document.toVariant().toMap().size();
    benchmark::DoNotOptimize(keys);
}
BENCHMARK(BM_LargeVariantMapFromJson)->Unit(benchmark::kMillisecond);

// The same both ways as stored text: the question written as JSON text and that text read
// into a question, against the plain variant map written as the same text and read back.
static void BM_LargeQuestionToJsonText(benchmark::State &state)
{
    const TDrill::Question question = largeQuestion();
    qsizetype bytes = 0;
    for (auto _ : state)
        bytes += QJsonDocument(questionToJson(question).toObject()).toJson(QJsonDocument::Compact).size();
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(BM_LargeQuestionToJsonText)->Unit(benchmark::kMillisecond);

static void BM_LargeVariantMapToJsonText(benchmark::State &state)
{
    const QVariantMap map = questionToJson(largeQuestion()).toObject().toVariantMap();
    qsizetype bytes = 0;
    for (auto _ : state)
        bytes += QJsonDocument::fromVariant(map).toJson(QJsonDocument::Compact).size();
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(BM_LargeVariantMapToJsonText)->Unit(benchmark::kMillisecond);

// Reading the text back: into a question, and into the plain variant map.
static void BM_LargeQuestionFromJsonText(benchmark::State &state)
{
    const QByteArray text = QJsonDocument(questionToJson(largeQuestion()).toObject()).toJson(QJsonDocument::Compact);
    qsizetype choices = 0;
    for (auto _ : state)
        choices += questionFromJson(QJsonDocument::fromJson(text).object()).choices->list.size();
    benchmark::DoNotOptimize(choices);
}
BENCHMARK(BM_LargeQuestionFromJsonText)->Unit(benchmark::kMillisecond);

static void BM_LargeVariantMapFromJsonText(benchmark::State &state)
{
    const QByteArray text = QJsonDocument(questionToJson(largeQuestion()).toObject()).toJson(QJsonDocument::Compact);
    qsizetype keys = 0;
    for (auto _ : state)
        keys += QJsonDocument::fromJson(text).toVariant().toMap().size();
    benchmark::DoNotOptimize(keys);
}
BENCHMARK(BM_LargeVariantMapFromJsonText)->Unit(benchmark::kMillisecond);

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
