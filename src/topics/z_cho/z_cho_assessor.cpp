/*
 * Marks an answer to a stored chord question and fills the feedback shown for it.
 * TZChoDrill::fillQuestion supplies the stored side: the note string, question type, score, and
 * for naming questions the choices with their chord numbers. assessAnswer first checks that stored
 * data, then the answer, and only then writes captions, scores, counts and playback. Written
 * chords are marked by the drill's own checkEnteredChord, so both places judge them alike.
 */
#include "topics/z_cho/z_cho_assessor.h"

#include "content/solfege/assign_solfege_options.h"
#include "content/theory_reference/chord_data.h"
#include "core/task_result.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enums.h"
#include "notation/part/notation_part.h"
#include "sound/midi/midi_play_list.h"
#include "sound/midi/smf.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/z_cho/z_cho_drill.h"
#include "topics/z_cho/z_cho_notes.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaType>

using namespace TZChoNotes;

namespace {

constexpr int IdentifyQuestion = 0;
constexpr int EnterQuestion = 1;

} // namespace

using TDrillNotes::playableCopy;

TZChoAssessor::TZChoAssessor(QObject *parent)
    : TDrillAssessor(parent)
{
}

TZChoAssessor::~TZChoAssessor() = default;

void TZChoAssessor::setSolfege(const std::optional<TSolfegeOptions> &value)
{
    assignSolfegeOptions(mSolfege, value);
}

// Returns false with an error in result when the question or the answer cannot be marked. A wrong
// answer is not an error: it returns true with feedback.correct false.
bool TZChoAssessor::assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result)
{
    TMidiPlayList correctNotes;
    correctNotes.setNoteString(mCorrectMPNotes, true);
    const int type = questionType();
    const bool identify = type == IdentifyQuestion;
    // A note string that yields no first pitch counts as invalid. notation() is tested here
    // because it is dereferenced further down without another check.
    bool storedValid = (identify || type == EnterQuestion) && !firstPitch(correctNotes).isNone() && notation();
    if (storedValid && identify) {
        // The choice texts and the chord numbers are read with the same index later, so the two
        // lists have to be equally long and the right index has to lie inside them.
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
    if (identify && (answer.choice < 0 || answer.choice >= values().size())) {
        result.setError(tr("Invalid user answer"), TErrorTypeNS::etInvalidUserAnswer);
        return false;
    }
    // Reading the answer below goes through the first part alone, so a score with more or fewer
    // than one part and one measure is turned away.
    if (!identify && (!entered || entered->PartCount() != 1 || entered->Part(0)->MeasureCount() != 1)) {
        result.setError(tr("Invalid user answer notation"), TErrorTypeNS::etInvalidUserAnswer);
        return false;
    }

    const int style = TZChoDrill::chordStyleOf(topicNum());
    const QSharedPointer<TChordData> library = TChordData::instance();
    // A chord number that is no longer found gives an empty caption, and marking still goes on
    // from the stored notes.
    const QSharedPointer<TChord> asked = library->chords.findChord(questionValue());
    feedback.questionCaption = asked ? asked->displayName(style) : QString();
    feedback.questionNotation = playableCopy(*notation());

    TMidiPlayList answerNotes;
    if (identify) {
        feedback.correct = answer.choice == choice();
        if (!feedback.correct) {
            feedback.answerCaption = choices()->list.at(answer.choice).text;
            // Two parts in the stored score mean that the question was drawn on a grand staff, so
            // the chosen chord is taken in its voiced form too.
            const bool grandStaff = notation()->PartCount() == 2;
            if (const QSharedPointer<TChord> chosen = library->chords.findChord(values().at(answer.choice))) {
                answerNotes = chosen->playList(grandStaff, false, true);
                // Starting the chosen chord on the asked chord's first pitch lets the two be
                // compared from the same note. If the chord is not found, answerNotes stays empty
                // and empty staves are loaded below.
                answerNotes.transposeToStartPitch(firstPitch(correctNotes));
            }
            QSharedPointer<TNotationScore> shown = playableCopy(*notation());
            const TMidiPlayList upper = answerNotes.notesAbove(UpperPartLowest);
            const TMidiPlayList lower = answerNotes.notesBelow(LowerPartHighest);
            // Two staves are filled only when the score has both and the chord has notes for both;
            // otherwise the whole chord goes on the first.
            if (shown->PartCount() == 2 && !upper.isEmpty() && !lower.isEmpty()) {
                shown->Part(0)->PlayNotesLoad(upper, shown.get(), 0, TNotationStemDirectionNS::StemEither, true);
                shown->Part(1)->PlayNotesLoad(lower, shown.get(), 0, TNotationStemDirectionNS::StemEither, true);
            } else {
                shown->Part(0)->PlayNotesLoad(answerNotes, shown.get(), 0, TNotationStemDirectionNS::StemEither,
                                              true);
                // An empty list is loaded because the second part was copied from the question and
                // would not show the chosen chord.
                if (shown->PartCount() == 2)
                    shown->Part(1)->PlayNotesLoad(TMidiPlayList(), shown.get(), 0,
                                                  TNotationStemDirectionNS::StemEither, true);
            }
            shown->Relayout();
            feedback.answerNotation = shown;
        }
    } else {
        entered->Part(0)->PlayNotesGet(answerNotes, 0);
        const TZChoDrill::EnteredChordCheck check =
            TZChoDrill::checkEnteredChord(correctNotes, answerNotes, feedback.questionCaption);
        // The check's text serves here just as the mark: empty means right. The feedback gets its
        // own caption, set only when the chord would sound correct.
        feedback.correct = check.text.isEmpty();
        if (!feedback.correct) {
            if (check.wouldSoundCorrect)
                feedback.answerCaption =
                    tr("Your answer would sound correct, but the notes on the staff weren't correct.");
            feedback.answerNotation = playableCopy(*entered);
        }
        // These counts already leave out the first note, which the question gives to the user.
        feedback.complexExpected = check.expected;
        feedback.complexCorrect = check.right;
        feedback.complexIncorrect = check.incorrect;
    }

    if (mSolfege)
        feedback.applySolfege(*mSolfege);
    feedback.questionSMF = TDrillNotes::chordSmf(correctNotes);
    // answerNotes holds the chosen chord for a naming question and the entered notes for a writing
    // question.
    if (!feedback.correct)
        feedback.answerSMF = TDrillNotes::chordSmf(answerNotes);
    return true;
}

namespace {

void registerChordAssessor()
{
    qRegisterMetaType<TZChoAssessor>();
}

} // namespace

// Runs registerChordAssessor when the application object is constructed, before a stored question
// can ask for the type by name.
Q_COREAPP_STARTUP_FUNCTION(registerChordAssessor)
