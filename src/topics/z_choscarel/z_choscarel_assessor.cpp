/*
 * Marks an answer from the stored choices alone, without the drill that made the question. The
 * chosen index is compared with the stored one, and both indexes look up their scale names in the
 * same list for the captions.
 */
#include "topics/z_choscarel/z_choscarel_assessor.h"

#include "core/task_result.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_stored_choice.h"
#include "topics/drill/drill_user_answer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaType>

TZChoScaRelAssessor::TZChoScaRelAssessor(QObject *parent)
    : TDrillAssessor(parent)
{
}

TZChoScaRelAssessor::~TZChoScaRelAssessor() = default;

bool TZChoScaRelAssessor::assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback,
                                       TTaskResult &result)
{
    const QSharedPointer<TDrill::Choices> stored = storedChoicesFor(*this, answer, result);
    if (!stored)
        return false;
    // The caption is rich text, so the scale name is escaped before it goes between the tags.
    feedback.questionCaption =
        tr("The correct answer was <i>%1</i>.").arg(stored->list.at(choice()).text.toHtmlEscaped());
    feedback.correct = answer.choice == choice();
    if (!feedback.correct)
        feedback.answerCaption = tr("You chose <i>%1</i>.").arg(stored->list.at(answer.choice).text.toHtmlEscaped());
    return true;
}

namespace {

void registerChoScaRelAssessor()
{
    qRegisterMetaType<TZChoScaRelAssessor>();
}

} // namespace

// Runs when the application object is constructed, so the type is registered before code that
// needs it by name can run in the event loop.
Q_COREAPP_STARTUP_FUNCTION(registerChoScaRelAssessor)
