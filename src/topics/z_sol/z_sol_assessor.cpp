/*
 * Assesses an answer to a solfege question and fills the feedback with captions and hand-sign
 * pictures. The stored choices supply the texts, and the position of a choice, counted from 0,
 * gives the degree, counted from 1.
 */
#include "topics/z_sol/z_sol_assessor.h"

#include "core/task_result.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_image.h"
#include "topics/drill/drill_stored_choice.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/z_sol/z_sol_drill.h"
#include "topics/z_sol/z_sol_hand_sign.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaType>

namespace {

// The feedback picture of the degree's hand sign; none when the program has no hand sign
// of that degree.
std::optional<TDrill::Image> handSignImage(int degree)
{
    if (!TZSolHandSign::find(degree))
        return std::nullopt;
    TDrill::Image image;
    image.url = TZSolDrill::solfegeImageUrl(degree);
    image.alignment = TDrill::Image::AlignCenter;
    image.zoom = TZSolDrill::PictureZoom;
    image.setSize(TZSolHandSign::pictureSize(degree));
    return image;
}

} // namespace

TZSolAssessor::TZSolAssessor(QObject *parent)
    : TDrillAssessor(parent)
{
}

TZSolAssessor::~TZSolAssessor() = default;

bool TZSolAssessor::assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result)
{
    // Without stored choices there is nothing to compare, and the feedback is left untouched.
    const QSharedPointer<TDrill::Choices> stored = storedChoicesFor(*this, answer, result);
    if (!stored)
        return false;
    feedback.correct = answer.choice == choice();
    feedback.questionCaption = tr("'%1'").arg(stored->list.at(choice()).text);
    // The question's caption and picture show the right choice: position 0 gives the picture of
    // degree 1.
    feedback.questionImage = handSignImage(choice() + 1);
    // The answer's caption and picture are filled only for a wrong answer, so the two signs can be
    // compared.
    if (feedback.correct)
        return true;
    feedback.answerCaption = tr("'%1'").arg(stored->list.at(answer.choice).text);
    feedback.answerImage = handSignImage(answer.choice + 1);
    return true;
}

namespace {

void registerSolAssessor()
{
    qRegisterMetaType<TZSolAssessor>();
}

} // namespace

// Qt runs the registration when the application object is created, so the type is known before the
// event loop starts.
Q_COREAPP_STARTUP_FUNCTION(registerSolAssessor)
