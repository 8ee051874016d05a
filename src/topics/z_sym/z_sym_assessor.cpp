#include "topics/z_sym/z_sym_assessor.h"

#include "core/task_result.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_image.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/z_sym/z_sym_drill.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaType>

TZSymAssessor::TZSymAssessor(QObject *parent)
    : TDrillAssessor(parent)
{
}

TZSymAssessor::~TZSymAssessor() = default;

bool TZSymAssessor::assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result)
{
    const QSharedPointer<TDrill::Choices> stored = choices();
    // A stored right index outside the choices cannot be read either.
    if (!stored || choice() < 0 || choice() >= stored->list.size()) {
        result.setError(tr("Invalid answer data"), TErrorTypeNS::etGeneralError);
        return false;
    }
    if (answer.choice < 0 || answer.choice >= stored->list.size()) {
        result.setError(tr("Invalid user answer"), TErrorTypeNS::etInvalidUserAnswer);
        return false;
    }
    feedback.correct = answer.choice == choice();
    feedback.questionCaption = tr("The symbol means <i>%1</i>.").arg(stored->list.at(choice()).text.toHtmlEscaped());
    feedback.questionImage = symbolImage(mQuestionSymbolNum);
    if (!feedback.correct)
        feedback.answerCaption = tr("You chose <i>%1</i>.").arg(stored->list.at(answer.choice).text.toHtmlEscaped());
    return true;
}

namespace {

void registerSymAssessor()
{
    qRegisterMetaType<TZSymAssessor>();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerSymAssessor)
