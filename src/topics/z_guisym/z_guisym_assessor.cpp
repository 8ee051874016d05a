/*
 * Marks an answer by comparing two indexes into the stored choices, the student's and the correct
 * one. Both are checked against the list first; on failure the error goes into the result and the
 * feedback is left untouched. The same indexes then pick the texts and symbol numbers for the
 * captions and pictures.
 */
#include "topics/z_guisym/z_guisym_assessor.h"

#include "core/task_result.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/z_guisym/z_guisym_image.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaType>

TZGuiSymAssessor::TZGuiSymAssessor(QObject *parent)
    : TDrillAssessor(parent)
{
}

TZGuiSymAssessor::~TZGuiSymAssessor() = default;

bool TZGuiSymAssessor::assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback,
                                    TTaskResult &result)
{
    const QSharedPointer<TDrill::Choices> stored = choices();
    // The stored choices, their symbol numbers and the correct index must agree before
    // any of them is read.
    if (!stored || values().size() != stored->list.size() || choice() < 0 || choice() >= stored->list.size()) {
        result.setError(tr("Invalid answer data"), TErrorTypeNS::etGeneralError);
        return false;
    }
    // Reported apart from bad stored data, as the question itself is sound here. With three
    // choices, 0 to 2 pass, while 3 or the -1 of no choice is refused.
    if (answer.choice < 0 || answer.choice >= stored->list.size()) {
        result.setError(tr("Invalid user answer"), TErrorTypeNS::etInvalidUserAnswer);
        return false;
    }
    feedback.correct = answer.choice == choice();
    // The caption is HTML, so the symbol text is escaped before it goes between the tags.
    feedback.questionCaption =
        tr("The symbol was <i>%1</i>.").arg(stored->list.at(choice()).text.toHtmlEscaped());
    feedback.questionImage = guitarSymbolImage(values().at(choice()));
    // A correct answer gets no caption or picture of its own, since they would repeat the
    // question's.
    if (!feedback.correct) {
        feedback.answerCaption = tr("You chose <i>%1</i>.").arg(stored->list.at(answer.choice).text.toHtmlEscaped());
        feedback.answerImage = guitarSymbolImage(values().at(answer.choice));
    }
    return true;
}

namespace {

void registerGuiSymAssessor()
{
    qRegisterMetaType<TZGuiSymAssessor>();
}

} // namespace

// Runs the registration when the QCoreApplication is constructed, so the class can be found by
// name from then on.
Q_COREAPP_STARTUP_FUNCTION(registerGuiSymAssessor)
