/*
 * Marks an answer to a stored subdivision question without needing the drill that made it. It
 * checks the stored data first, then the student's choice, and then fills the feedback with the
 * sentence, the verdict and the staff. It also registers its type at startup.
 */
#include "topics/z_rhysub/z_rhysub_assessor.h"

#include "core/task_result.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/z_rhysub/z_rhysub_drill.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaType>

namespace {

constexpr int CountTotal = int(SUBDIVISION_COUNTS.size());

} // namespace

TZRhySubAssessor::TZRhySubAssessor(QObject *parent)
    : TDrillAssessor(parent)
{
}

TZRhySubAssessor::~TZRhySubAssessor() = default;

bool TZRhySubAssessor::assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback,
                                    TTaskResult &result)
{
    // Both the stored right index and the choices index the count list.
    const int choiceCount = choices() ? int(choices()->list.size()) : 0;
    // Checked before any lookup: the stored choice must be an index into the counts, and the
    // choice list may not be longer than they are. The second test makes an answer below
    // choiceCount a valid count index as well.
    if (choice() < 0 || choice() >= CountTotal || choiceCount > CountTotal) {
        result.setError(tr("Invalid answer data"), TErrorTypeNS::etGeneralError);
        return false;
    }
    if (answer.choice < 0 || answer.choice >= choiceCount) {
        result.setError(tr("Invalid user answer"), TErrorTypeNS::etInvalidUserAnswer);
        return result.isOk();
    }
    // The index is turned into a count here: a stored choice of 3 gives the sentence for 4.
    feedback.questionCaption = TZRhySubDrill::countSentence(SUBDIVISION_COUNTS[std::size_t(choice())], mQuestionDesc);
    feedback.correct = answer.choice == choice();
    if (!feedback.correct)
        feedback.answerCaption = tr("You chose %1.").arg(SUBDIVISION_COUNTS[std::size_t(answer.choice)]);
    feedback.questionNotation = notation();
    return true;
}

namespace {

void registerRhythmSubdivisionAssessor()
{
    qRegisterMetaType<TZRhySubAssessor>();
}

} // namespace

// Runs when the application object is created, so the type is known by name before stored
// questions are read.
Q_COREAPP_STARTUP_FUNCTION(registerRhythmSubdivisionAssessor)
