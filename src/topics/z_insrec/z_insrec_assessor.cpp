/*
 * Compares a chosen index with the stored one and fills the feedback with captions, recordings and
 * pictures. assessAnswer tests the stored question first and the answer second, and reads list
 * entries only after both tests. The choices and the played index must be set beforehand, as
 * TZInsRecDrill::fillQuestion does.
 */
#include "topics/z_insrec/z_insrec_assessor.h"

#include "core/task_result.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_user_answer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaType>

TZInsRecAssessor::TZInsRecAssessor(QObject *parent)
    : TDrillAssessor(parent)
{
}

TZInsRecAssessor::~TZInsRecAssessor() = default;

bool TZInsRecAssessor::assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result)
{
    const QSharedPointer<TDrill::Choices> stored = choices();
    // The played instrument must be one of the stored choices before its name is read.
    if (!stored || stored->list.isEmpty() || choice() < 0 || choice() >= stored->list.size()) {
        result.setError(tr("Invalid answer data"), TErrorTypeNS::etGeneralError);
        return false;
    }
    // With six stored choices the indices 0 to 5 pass, while -1 and 6 are refused. The separate
    // error type tells a bad answer from a bad stored question, and feedback is still untouched in
    // both cases.
    if (answer.choice < 0 || answer.choice >= stored->list.size()) {
        result.setError(tr("Invalid user answer"), TErrorTypeNS::etInvalidUserAnswer);
        return false;
    }
    feedback.correct = answer.choice == choice();
    const TDrill::Choice &played = stored->list.at(choice());
    feedback.questionCaption = tr("The instrument was %1.").arg(played.text.toHtmlEscaped());
    feedback.questionPlayAudioUrl = played.audio;
    feedback.questionImage = played.image;
    // After a right answer the answer fields are not written, so they keep what the caller's
    // feedback object held.
    if (!feedback.correct) {
        const TDrill::Choice &chosen = stored->list.at(answer.choice);
        feedback.answerCaption = tr("You chose %1.").arg(chosen.text.toHtmlEscaped());
        feedback.answerPlayAudioUrl = chosen.audio;
        feedback.answerImage = chosen.image;
    }
    return true;
}

namespace {

void registerRecognitionAssessor()
{
    qRegisterMetaType<TZInsRecAssessor>();
}

} // namespace

// The type is registered as the application object is constructed, before a stored question can
// ask for it by name.
Q_COREAPP_STARTUP_FUNCTION(registerRecognitionAssessor)
