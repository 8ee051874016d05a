/*
 * Times key signature questions of each of the four types on their own, then the marking of stored
 * answers to a mixture of them. The level setup takes one flag per type, and a type's number is
 * its index in that array. To prepare the marking run, storeZKeySigAnswers makes questions and
 * answers them as a student would: by a choice, or by a signature that entryFor spells out and the
 * fixture helper writes into a measure.
 */
#include "../drill_question_timing.h"
#include "key_sig_entry_fixture.h"
#include "notation/notation_bench_main.h"

#include "content/music/key.h"
#include "core/json/json_value.h"
#include "core/random/random.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_question.h"
#include "topics/z_keysig/z_keysig_assessor.h"
#include "topics/z_keysig/z_keysig_drill.h"
#include "topics/z_keysig/z_keysig_level.h"

#include <QtCore/QJsonObject>
#include <QtCore/QLoggingCategory>
#include <QtCore/QStringList>

#include <vector>

namespace {

constexpr int ZKeySigQuestions = 10000;
// Index of the type answered by entering a signature. It serves both as a position in the level's
// flags and as the value compared with the drill's question type.
constexpr int EnterKeyType = 3;

// A level in all four clefs with every major and harmonic minor key, asking the question
// types whose flags are given.
void setUpZKeySigLevel(TZKeySigLevel &level, const std::array<bool, 4> &types)
{
    level.questionTypes = types;
    level.clefs.treble = true;
    level.clefs.alto = true;
    level.clefs.tenor = true;
    level.clefs.bass = true;
    level.keys.keys.clear();
    // Negative counts are flats and positive ones sharps. The 15 counts with two modes each give
    // 30 keys.
    for (int count = -7; count <= 7; ++count) {
        level.keys.keys.append(TKey::fromSignedAccidentals(count, TTonalityNS::tonMajor));
        level.keys.keys.append(TKey::fromSignedAccidentals(count, TTonalityNS::tonHarmonicMinor));
    }
}

// Questions of one type made and filled in for the form, with the assessor the runner
// keeps. Target: a mean under 0.2 ms, none over 50 ms.
void makeZKeySigQuestions(benchmark::State &state, int type)
{
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    std::array<bool, 4> types{false, false, false, false};
    // The type is used as an unchecked index, so it must lie between 0 and 3.
    types[std::size_t(type)] = true;
    TZKeySigLevel level;
    setUpZKeySigLevel(level, types);
    TZKeySigDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(1);
    timeEachQuestion(state, ZKeySigQuestions, [&drill](int) { return makeAndFillQuestion<TZKeySigAssessor>(drill); });
}

// The signature of the key as a student clicks it in, one accidental short when wrong.
QString entryFor(const TKey &key, bool right)
{
    const int count = key.signedAccidentals();
    QStringList words;
    // Builds one word per accidental, numbered from 0: three sharps give "s0 s1 s2" and two flats
    // "f0 f1". A count of 0 leaves the list empty.
    for (int i = 0; i < std::abs(count); ++i)
        words.append((count > 0 ? QStringLiteral("s") : QStringLiteral("f")) + QString::number(i));
    if (!right) {
        // A signature without accidentals has none to drop, so its wrong version gets a sharp
        // instead. Otherwise the last word goes, and "s0 s1 s2" becomes "s0 s1".
        if (words.isEmpty())
            words.append(QStringLiteral("s0"));
        else
            words.removeLast();
    }
    return words.join(u' ');
}

// Questions of all four types as the runner stores them, every other one answered right.
QString storeZKeySigAnswers(std::vector<TStoredAnswer> &stored)
{
    TZKeySigLevel level;
    setUpZKeySigLevel(level, {true, true, true, true});
    TZKeySigDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(2);
    for (int i = 0; i < StoredAnswers; ++i) {
        // Stops at the first question that can't be made and hands its error to the caller. The
        // empty string returned after the loop stands for success.
        if (const QString error = drill.generateQuestion(); !error.isEmpty())
            return error;
        TDrill::Question question;
        TZKeySigAssessor assessor;
        drill.fillQuestion(question, &assessor);
        TStoredAnswer entry;
        // Taken after fillQuestion, so that the JSON describes the question being answered below.
        entry.question = qobjectToJson(&assessor, jsonExcludedNames()).toObject();
        const bool right = i % 2 == 0;
        if (drill.questionType == EnterKeyType) {
            entry.answer.notation = QSharedPointer<TNotationScore>::create();
            TNotationPart *part = entry.answer.notation->PartAdd(0);
            part->ClefSet(drill.clef);
            // The measure has to be added before MeasureAt(0) can give the signature that is
            // filled in below.
            part->MeasureAdd(0);
            entry.answer.notation->BarAdd(0);
            // The entry is written for the question's clef, the same one that was set on the part.
            fillKeySigEntry(part->MeasureAt(0)->keySig, drill.clef, entryFor(drill.questionKey, right));
        } else {
            // The wrong choice is the next one, wrapping to 0 after the last, so it stays within
            // the range of valid choices.
            entry.answer.choice = right ? assessor.choice() : (assessor.choice() + 1) % TZKeySigDrill::ChoiceCount;
        }
        stored.push_back(entry);
    }
    return {};
}

} // namespace

static void BM_KeySigWhichKeyQuestions(benchmark::State &state)
{
    // The number is the index of the one flag that makeZKeySigQuestions switches on.
    makeZKeySigQuestions(state, 0);
}
BENCHMARK(BM_KeySigWhichKeyQuestions)->Iterations(1)->Unit(benchmark::kMillisecond);

static void BM_KeySigRelativeMajorQuestions(benchmark::State &state)
{
    makeZKeySigQuestions(state, 1);
}
BENCHMARK(BM_KeySigRelativeMajorQuestions)->Iterations(1)->Unit(benchmark::kMillisecond);

static void BM_KeySigRelativeMinorQuestions(benchmark::State &state)
{
    makeZKeySigQuestions(state, 2);
}
BENCHMARK(BM_KeySigRelativeMinorQuestions)->Iterations(1)->Unit(benchmark::kMillisecond);

static void BM_KeySigEnterQuestions(benchmark::State &state)
{
    makeZKeySigQuestions(state, EnterKeyType);
}
BENCHMARK(BM_KeySigEnterQuestions)->Iterations(1)->Unit(benchmark::kMillisecond);

// 900 stored answers read back and marked with their feedback. Target: under 2 s.
static void BM_KeySigStoredAnswers900(benchmark::State &state)
{
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    std::vector<TStoredAnswer> stored;
    // The answers are prepared once, before the timed marking, and an error skips the benchmark.
    if (const QString error = storeZKeySigAnswers(stored); !error.isEmpty()) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    // Even indexes were answered right, so half of the list, 450 of 900, is passed as the last
    // argument.
    assessStoredAnswers<TZKeySigAssessor>(state, stored, StoredAnswers / 2);
}
BENCHMARK(BM_KeySigStoredAnswers900)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Start-up and the running of the benchmarks are left to the runner shared by the notation
    // benchmarks.
    return notationBenchmarksRun(argc, argv);
}
