/*
 * Grades a diatonic chord answer from the stored question alone, with no drill object at hand.
 * assessAnswer checks the stored data, then the user's answer, and only after both begins to fill
 * the feedback, so a false return leaves an error in the result and the feedback as it was. Note
 * building and comparison go through static functions of TZDiaChoDrill, which keeps the rules the
 * same as in the drill. The notes gathered along the way, expected and wrongNotes, become the
 * sound files at the end, so each change to a shown score has its match in them.
 */
#include "topics/z_diacho/z_diacho_assessor.h"

#include "content/harmony/har_data.h"
#include "core/task_result.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "sound/midi/midi_play_list.h"
#include "sound/midi/smf.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_notes.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/z_diacho/z_diacho_drill.h"
#include "topics/z_diacho/z_diacho_notes.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaType>

using namespace TZDiaChoNotes;

namespace {

constexpr int IdentifyQuestion = TZDiaChoDrill::IdentifyQuestion;
constexpr int NotateQuestion = TZDiaChoDrill::NotateQuestion;

} // namespace

using TDrillNotes::playableCopy;

TZDiaChoAssessor::TZDiaChoAssessor(QObject *parent)
    : TDrillAssessor(parent)
{
}

TZDiaChoAssessor::~TZDiaChoAssessor() = default;

bool TZDiaChoAssessor::assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback,
                                    TTaskResult &result)
{
    const int type = questionType();
    const bool identify = type == IdentifyQuestion;
    // The checks of the chord topics' assessor, kept here so that the messages are this
    // class's own texts to translate.
    bool storedValid = (identify || type == NotateQuestion) && notation() && notation()->PartCount() > 0;
    // Labels and chord numbers are parallel lists: index i must mean the same chord in both. The
    // equal sizes checked here let one range check on the answer cover the at() calls on both
    // lists.
    if (storedValid && identify) {
        const QSharedPointer<TDrill::Choices> offered = choices();
        storedValid = offered && offered->list.size() == values().size() && choice() >= 0
            && choice() < values().size();
    }
    if (!storedValid) {
        result.setError(tr("Invalid answer data"), TErrorTypeNS::etGeneralError);
        return false;
    }

    // The answer is checked before anything of the feedback is filled.
    const QSharedPointer<TNotationScore> &entered = answer.notation;
    // A choice of -1, meaning nothing selected, is refused here as an invalid answer and does not
    // count as a wrong one.
    if (identify && (answer.choice < 0 || answer.choice >= values().size())) {
        result.setError(tr("Invalid user answer"), TErrorTypeNS::etInvalidUserAnswer);
        return false;
    }
    if (!identify && (!entered || entered->PartCount() != 1 || entered->Part(0)->MeasureCount() != 1)) {
        result.setError(tr("Invalid user answer notation"), TErrorTypeNS::etInvalidUserAnswer);
        return false;
    }

    // The expected notes are read back from the copied score, since the assessor stores no note
    // list of its own.
    feedback.questionNotation = playableCopy(*notation());
    TMidiPlayList expected;
    feedback.questionNotation->Part(0)->PlayNotesGet(expected, 0);
    feedback.questionCaption = mQuestionChord;

    TMidiPlayList wrongNotes;
    if (identify) {
        feedback.correct = answer.choice == choice();
        if (!feedback.correct) {
            feedback.answerCaption = choices()->list.at(answer.choice).text;
            // Only chord numbers of the offered choices are stored, so the wrong chord's notes are
            // rebuilt from its number, the packed key and the clef of the question's staff. An
            // unknown number leaves wrongNotes empty.
            if (const THar_DBChord *chosen = THarData::instance().chord(values().at(answer.choice)))
                wrongNotes = TZDiaChoDrill::chordNotes(*chosen, TKey::fromCode(mKeyNum),
                                                       feedback.questionNotation->Part(0)->clefType);
            feedback.answerNotation = playableCopy(*notation(), &wrongNotes);
        }
    } else {
        TMidiPlayList written;
        entered->Part(0)->PlayNotesGet(written, 0);
        // checkNotation trims its own copy; this trim is for the sound file made from the same
        // notes below.
        written = TZDiaChoDrill::withoutTrailingRests(written);
        const TZDiaChoDrill::NotationCheck check =
            TZDiaChoDrill::checkNotation(expected, written, mQuestionDisplayFirstNote);
        feedback.correct = check.correct;
        // A correct answer may stand in another octave than the stored chord when no first note
        // was given, so the student's own score and notes replace the expected ones.
        if (feedback.correct) {
            feedback.questionNotation = playableCopy(*entered);
            expected = written;
        } else {
            if (check.wouldSoundCorrect)
                feedback.answerCaption =
                    tr("Your answer would sound correct, but the notes on the staff weren't correct.");
            // Moves the expected chord into the octave the student wrote in, so that the two
            // staves differ only where the answer is wrong. The score is rebuilt from the shifted
            // notes to agree with the sound.
            if (!mQuestionDisplayFirstNote && check.octaveOffset != 0) {
                expected.shiftOctaves(check.octaveOffset);
                feedback.questionNotation = playableCopy(*notation(), &expected);
            }
            feedback.answerNotation = playableCopy(*entered);
            wrongNotes = written;
        }
        feedback.complexExpected = check.expected;
        feedback.complexCorrect = check.right;
        feedback.complexIncorrect = check.incorrect;
    }

    feedback.questionSMF = TDrillNotes::chordSmf(expected);
    if (!feedback.correct)
        feedback.answerSMF = TDrillNotes::chordSmf(wrongNotes);
    // True means that the answer could be graded; whether it was right stands in feedback.correct.
    return true;
}

namespace {

void registerDiatonicChordAssessor()
{
    qRegisterMetaType<TZDiaChoAssessor>();
}

} // namespace

// Qt runs the function when the QCoreApplication is constructed, and the type can be found by name
// from then on.
Q_COREAPP_STARTUP_FUNCTION(registerDiatonicChordAssessor)
