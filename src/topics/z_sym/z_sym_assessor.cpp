/*
 * Marks a stored symbol question by comparing the chosen index with the right one, and words the
 * feedback from the stored meanings. The picture is looked up again from the symbol number, which
 * TZSymDrill::fillQuestion puts into the assessor.
 */
#include "topics/z_sym/z_sym_assessor.h"

#include "core/task_result.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_image.h"
#include "topics/drill/drill_stored_choice.h"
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
    const QSharedPointer<TDrill::Choices> stored = storedChoicesFor(*this, answer, result);
    // Without stored choices the marking ends here and the feedback is left untouched.
    if (!stored)
        return false;
    feedback.correct = answer.choice == choice();
    // The meaning is placed inside markup, so it is escaped: a "<" in it shows as a character.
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
