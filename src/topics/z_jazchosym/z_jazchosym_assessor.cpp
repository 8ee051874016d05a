/*
 * Marks an answer from the stored choices alone, with no live drill. For the two multiple-choice
 * types it compares the chosen index with the stored one; for an entered chord it compares the
 * pitches in the first parts of the stored and the entered score. Bad data puts an error in the
 * result and returns false. A true return says nothing about whether the answer was right:
 * feedback.correct holds that.
 */
#include "topics/z_jazchosym/z_jazchosym_assessor.h"

#include "core/task_result.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "sound/midi/midi_play_list.h"
#include "sound/midi/note_compare_result.h"
#include "sound/midi/smf.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/z_jazchosym/z_jazchosym_drill.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaType>

namespace {


TMidiPlayList firstPartNotesOf(const TNotationScore &score)
{
    TMidiPlayList notes;
    // A score without parts gives an empty list instead of a read of part 0.
    if (score.PartCount() > 0)
        score.Part(0)->PlayNotesGet(notes, 0);
    return notes;
}

} // namespace

TZJazChoSymAssessor::TZJazChoSymAssessor(QObject *parent)
    : TDrillAssessor(parent)
{
}

TZJazChoSymAssessor::~TZJazChoSymAssessor() = default;

bool TZJazChoSymAssessor::assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback,
                                       TTaskResult &result)
{
    const int type = questionType();
    const QSharedPointer<TDrill::Choices> stored = choices();
    if (type == TZJazChoSymDrill::ChordFromSymbol || type == TZJazChoSymDrill::SymbolFromChord) {
        // The stored data is checked before the answer, so damaged data is reported as a general
        // error and not as the user's mistake.
        if (!stored || choice() < 0 || choice() >= stored->list.size()) {
            result.setError(tr("Invalid assessor data choices"), TErrorTypeNS::etGeneralError);
            return false;
        }
        if (answer.choice < 0 || answer.choice >= stored->list.size()) {
            result.setError(tr("Invalid user answer choices"), TErrorTypeNS::etInvalidUserAnswer);
            return false;
        }
        const TDrill::Choice &right = stored->list.at(choice());
        if (!right.notation || !right.smf) {
            result.setError(tr("Invalid assessor data choices"), TErrorTypeNS::etGeneralError);
            return false;
        }
        feedback.correct = answer.choice == choice();
        feedback.questionNotation = right.notation;
        feedback.questionSMF = right.smf;
        // Only a wrong answer needs the chosen chord, so its missing score or sound is an error
        // only here.
        if (!feedback.correct) {
            const TDrill::Choice &chosen = stored->list.at(answer.choice);
            if (!chosen.notation || !chosen.smf) {
                result.setError(tr("Invalid assessor data choices"), TErrorTypeNS::etGeneralError);
                return false;
            }
            feedback.answerNotation = chosen.notation;
            feedback.answerSMF = chosen.smf;
        }
        return true;
    }
    if (type == TZJazChoSymDrill::EnterChord) {
        if (!stored || stored->list.size() != 1 || !stored->list.at(0).notation || !stored->list.at(0).smf) {
            result.setError(tr("Invalid assessor notate choices"), TErrorTypeNS::etGeneralError);
            return false;
        }
        if (!answer.notation || answer.notation->PartCount() != 1) {
            result.setError(tr("Invalid user answer notate"), TErrorTypeNS::etInvalidUserAnswer);
            return false;
        }
        const TDrill::Choice &right = stored->list.at(0);
        // An entered chord's feedback gets clones, while the multiple-choice types share the
        // stored scores.
        feedback.questionNotation.reset(right.notation->Clone(true, false, true));
        feedback.questionSMF = right.smf;
        feedback.answerNotation.reset(answer.notation->Clone(true, false, true));
        const TMidiPlayList expected = firstPartNotesOf(*right.notation);
        TMidiPlayList entered = firstPartNotesOf(*answer.notation);
        TNoteCompareResult compared;
        expected.comparePitches(entered, compared);
        // All expected notes must match and nothing may be added: with 4 expected, 4 correct and 1
        // extra is still wrong.
        feedback.correct = compared.correct == compared.expected && compared.extra == 0;
        if (feedback.correct) {
            feedback.answerNotation.reset();
        } else {
            // The milder message needs each remaining note to sound alike: of 4 expected, 3
            // correct and 1 sounding alike qualify, 3 correct and 1 missing do not.
            if (compared.extra == 0 && compared.soundAlike > 0
                && compared.correct + compared.soundAlike == compared.expected)
                feedback.message =
                    tr("The chord you clicked in would sound correct, but the notes on the staff weren't correct.");
            feedback.answerSMF = TZJazChoSymDrill::chordSMF(entered);
        }
        return true;
    }
    return true;
}

namespace {

void registerJazzChordSymbolAssessor()
{
    qRegisterMetaType<TZJazChoSymAssessor>();
}

} // namespace

// Runs while the application object is being constructed, so making the assessor by its type name
// works only after that.
Q_COREAPP_STARTUP_FUNCTION(registerJazzChordSymbolAssessor)
