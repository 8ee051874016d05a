/*
 * Marks an ornaments answer by comparing the chosen index with the stored correct one, then fills
 * the feedback with pictures for the examples kind or with names for the other.
 */
#include "topics/z_orn/z_orn_assessor.h"

#include "core/task_result.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_stored_choice.h"
#include "topics/drill/drill_user_answer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaType>

TZOrnAssessor::TZOrnAssessor(QObject *parent)
    : TDrillAssessor(parent)
{
}

TZOrnAssessor::~TZOrnAssessor() = default;

bool TZOrnAssessor::assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result)
{
    // The list must be present before the at() calls below, which need both indexes to lie within
    // it.
    const QSharedPointer<TDrill::Choices> stored = storedChoicesFor(*this, answer, result);
    if (!stored)
        return false;
    feedback.correct = answer.choice == choice();
    const TDrill::Choice &right = stored->list.at(choice());
    const TDrill::Choice &chosen = stored->list.at(answer.choice);
    if (questionType() == 0) {
        feedback.questionCaption = tr("The correct interpretation is:");
        feedback.questionImage = right.image;
        if (!feedback.correct) {
            feedback.answerCaption = tr("You chose:");
            feedback.answerImage = chosen.image;
        }
    } else {
        // The caption is rich text, so the names are escaped before they are put inside the
        // markup.
        feedback.questionCaption = tr("The ornament was <i>%1</i>.").arg(right.text.toHtmlEscaped());
        feedback.questionImage = mQuestionImage;
        if (!feedback.correct)
            feedback.answerCaption = tr("You chose <i>%1</i>.").arg(chosen.text.toHtmlEscaped());
    }
    return true;
}

namespace {

void registerOrnamentAssessor()
{
    // Runs when the application object is created, so the type name is known before stored
    // questions are marked.
    qRegisterMetaType<TZOrnAssessor>();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerOrnamentAssessor)
