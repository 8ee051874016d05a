/*
 * Marks a stored answer by comparing its index with the stored right index, then words the
 * captions. Missing choices and an answer index outside the list end in an error on the result
 * instead of feedback. The type is registered when the application object is created, so that it
 * is known by name.
 */
#include "topics/z_inskey/z_inskey_assessor.h"

#include "core/task_result.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_user_answer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaType>

TZInsKeyAssessor::TZInsKeyAssessor(QObject *parent)
    : TDrillAssessor(parent)
{
}

TZInsKeyAssessor::~TZInsKeyAssessor() = default;

bool TZInsKeyAssessor::assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result)
{
    const QSharedPointer<TDrill::Choices> stored = choices();
    if (!stored) {
        result.setError(tr("Invalid assessor data"), TErrorTypeNS::etGeneralError);
        return false;
    }
    if (answer.choice < 0 || answer.choice >= stored->list.size()) {
        result.setError(tr("Invalid user answer"), TErrorTypeNS::etInvalidUserAnswer);
        return false;
    }
    feedback.correct = answer.choice == choice();
    feedback.questionCaption = mCorrectMessage;
    // Only a wrong answer gets this caption; the key's text is escaped because the caption is rich
    // text.
    if (!feedback.correct)
        feedback.answerCaption = tr("You chose %1.").arg(stored->list.at(answer.choice).text.toHtmlEscaped());
    return true;
}

namespace {

void registerInsKeyAssessor()
{
    qRegisterMetaType<TZInsKeyAssessor>();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerInsKeyAssessor)
