#include "../drill_question_timing.h"
#include "notation/notation_bench_main.h"

#include "core/json/json_value.h"
#include "core/random/random.h"
#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "sound/midi/midi_play_list.h"
#include "topics/drill/drill_question.h"
#include "topics/z_notrea/z_notrea_assessor.h"
#include "topics/z_notrea/z_notrea_drill.h"
#include "topics/z_notrea/z_notrea_level.h"

#include <QtCore/QJsonObject>
#include <QtCore/QLoggingCategory>

#include <vector>

namespace {

constexpr int ZNotReaQuestions = 10000;

// A level in all four clefs with every accidental. Lines only and no ledger lines leaves
// five names on the staff, so most distractors come from the search beyond the level's
// places; lines and spaces with four ledger places a side is the widest level.
void setUpZNotReaLevel(TZNotReaLevel &level, const std::array<bool, 3> &types, bool narrow)
{
    level.questionTypes = types;
    level.clefs.treble = true;
    level.clefs.alto = true;
    level.clefs.tenor = true;
    level.clefs.bass = true;
    level.accSharp = level.accDoubleSharp = level.accFlat = level.accDoubleFlat = true;
    level.noteLine = true;
    level.noteSpace = !narrow;
    level.ledgerAbove = level.ledgerBelow = !narrow;
    level.lineAbove = level.lineBelow = narrow ? 0 : 4;
}

// Questions of one type made and filled in for the form, with the assessor the runner
// keeps. Target: a mean under 0.2 ms, none over 50 ms.
void makeZNotReaQuestions(benchmark::State &state, int type, bool narrow)
{
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    std::array<bool, 3> types{false, false, false};
    types[std::size_t(type)] = true;
    TZNotReaLevel level;
    setUpZNotReaLevel(level, types, narrow);
    TZNotReaDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(1);
    timeEachQuestion(state, ZNotReaQuestions, [&drill](int) { return makeAndFillQuestion<TZNotReaAssessor>(drill); });
}

// Questions of both types as the runner stores them, every other one answered right; a
// click answer is the question note, or the next letter up when wrong.
QString storeZNotReaAnswers(std::vector<TStoredAnswer> &stored)
{
    TZNotReaLevel level;
    setUpZNotReaLevel(level, {true, true, false}, false);
    TZNotReaDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(2);
    for (int i = 0; i < StoredAnswers; ++i) {
        if (const QString error = drill.generateQuestion(); !error.isEmpty())
            return error;
        TDrill::Question question;
        TZNotReaAssessor assessor;
        drill.fillQuestion(question, &assessor);
        TStoredAnswer entry;
        entry.question = qobjectToJson(&assessor, jsonExcludedNames()).toObject();
        const bool right = i % 2 == 0;
        if (drill.questionType == TZNotReaDrill::EnterNoteType) {
            TPitch entered = drill.questionPitch;
            if (!right)
                entered = TPitch(TNoteName((entered.noteName + 5) % 35), entered.octave);
            TMidiPlayList notes;
            notes.addPitch(entered, 1);
            entry.answer.notation = QSharedPointer<TNotationScore>::create();
            TNotationPart *part = entry.answer.notation->PartAdd(0);
            part->ClefSet(drill.clef);
            part->MeasureAdd(0);
            entry.answer.notation->BarAdd(0);
            part->MeasureAt(0)->VoicePlayNotesLoad(notes, 0, TNotationStemDirectionNS::StemEither);
        } else {
            entry.answer.choice = right ? assessor.choice() : (assessor.choice() + 1) % TZNotReaDrill::ChoiceCount;
        }
        stored.push_back(entry);
    }
    return {};
}

} // namespace

static void BM_NoteReadingNameQuestionsNarrow(benchmark::State &state)
{
    makeZNotReaQuestions(state, TZNotReaDrill::NameNoteType, true);
}
BENCHMARK(BM_NoteReadingNameQuestionsNarrow)->Iterations(1)->Unit(benchmark::kMillisecond);

static void BM_NoteReadingNameQuestionsWide(benchmark::State &state)
{
    makeZNotReaQuestions(state, TZNotReaDrill::NameNoteType, false);
}
BENCHMARK(BM_NoteReadingNameQuestionsWide)->Iterations(1)->Unit(benchmark::kMillisecond);

static void BM_NoteReadingClickQuestions(benchmark::State &state)
{
    makeZNotReaQuestions(state, TZNotReaDrill::EnterNoteType, false);
}
BENCHMARK(BM_NoteReadingClickQuestions)->Iterations(1)->Unit(benchmark::kMillisecond);

// 900 stored answers read back and marked with their feedback. Target: under 2 s.
static void BM_NoteReadingStoredAnswers900(benchmark::State &state)
{
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    std::vector<TStoredAnswer> stored;
    if (const QString error = storeZNotReaAnswers(stored); !error.isEmpty()) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    assessStoredAnswers<TZNotReaAssessor>(state, stored, StoredAnswers / 2);
}
BENCHMARK(BM_NoteReadingStoredAnswers900)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return notationBenchmarksRun(argc, argv);
}
