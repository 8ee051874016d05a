/*
 * Checks an answer to a stored key-change question by comparing choice indexes, then fills the
 * feedback with the stored message, score and MIDI file. It works from stored properties alone and
 * needs no drill object.
 */
#include "topics/z_mod/modulation_assessor.h"

#include "core/task_result.h"
#include "notation/model/notation_score.h"
#include "sound/midi/smf.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_user_answer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaType>

namespace {

// Must equal TDrillModulation::FinalKeyQuestion, because the drill stores its question type in the
// assessor as a plain number.
constexpr int FinalKeyQuestion = 1;

} // namespace

TModulationAssessor::TModulationAssessor(QObject *parent)
    : TDrillAssessor(parent)
{
}

TModulationAssessor::~TModulationAssessor() = default;

bool TModulationAssessor::assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback,
                                       TTaskResult &result)
{
    // The stored index is checked before the student's, so bad question data and a bad answer give
    // different error types. With three choices, indexes 0 to 2 pass.
    if (!choices() || choices()->list.isEmpty() || choice() < 0 || choice() >= choices()->list.size()) {
        result.setError(QStringLiteral("Invalid answer data"), TErrorTypeNS::etGeneralError);
        return false;
    }
    if (answer.choice < 0 || answer.choice >= choices()->list.size()) {
        result.setError(QStringLiteral("Invalid user answer"), TErrorTypeNS::etInvalidUserAnswer);
        return false;
    }
    feedback.correct = answer.choice == choice();
    feedback.questionCaption = mCorrectMessage;
    // A question without a score can still be marked; its feedback then has no notation.
    if (notation())
        notation()->MouseModeSet(TNotationMouseModeNS::SelectToPlay, true);
    feedback.questionNotation = notation();
    feedback.questionSMF = mQuestionSMF;
    if (!feedback.correct) {
        const QString chosen = choices()->list.at(answer.choice).text;
        feedback.answerCaption = questionType() == FinalKeyQuestion ? tr("You chose %1 to %2.").arg(mStartKeyDesc, chosen)
                                                                    : tr("You chose %1.").arg(chosen);
    }
    return true;
}

namespace {

void registerModulationAssessor()
{
    // Registration with the meta-type system is what lets the class be found by its type name.
    qRegisterMetaType<TModulationAssessor>();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerModulationAssessor)
