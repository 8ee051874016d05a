/*
 * Marks a stored answer against the stored choices and writes the outcome and captions into the
 * feedback. One type of question is marked on a single choice, the degree question on two, the
 * second read from choices2. The class is registered as a meta type at program start so that it
 * can be found by name.
 */
#include "topics/z_scahomkey/z_scahomkey_assessor.h"

#include "content/music/sca_deg.h"
#include "core/task_result.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_user_answer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaType>

namespace {

constexpr int DegreeQuestionType = 2;
constexpr int AnswerOrdinalStyle = 3;

} // namespace

TZScaHomKeyAssessor::TZScaHomKeyAssessor(QObject *parent)
    : TDrillAssessor(parent)
{
}

TZScaHomKeyAssessor::~TZScaHomKeyAssessor() = default;

// False means that the stored data or the answer could not be used, with the reason in result. A
// wrong but valid answer returns true, with feedback.correct false.
bool TZScaHomKeyAssessor::assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback,
                                       TTaskResult &result)
{
    if (!choices()) {
        result.setError(tr("Invalid answer data 1"), TErrorTypeNS::etGeneralError);
        return false;
    }
    const auto &entries = choices()->list;
    // Checked before any use, as the index later picks the text for the caption.
    if (answer.choice < 0 || answer.choice >= entries.size()) {
        result.setError(tr("Invalid user answer 1"), TErrorTypeNS::etInvalidUserAnswer);
        return false;
    }
    feedback.questionCaption = correctMessage();
    // Every type other than 2 is marked by the first choice alone and leaves the complex counts
    // untouched.
    if (questionType() != DegreeQuestionType) {
        feedback.correct = answer.choice == choice();
        if (!feedback.correct)
            feedback.answerCaption = tr("You chose %1.").arg(entries.at(answer.choice).text);
        return true;
    }

    if (!choices2()) {
        result.setError(tr("Invalid answer data 2"), TErrorTypeNS::etGeneralError);
        return false;
    }
    const auto &scales = choices2()->list;
    if (answer.choice2 < 0 || answer.choice2 >= scales.size()) {
        result.setError(tr("Invalid user answer 2"), TErrorTypeNS::etInvalidUserAnswer);
        return false;
    }
    // One point for the degree and one for the scale. The right degree in the wrong scale gives 1,
    // so 1 correct, 1 incorrect and the whole answer wrong.
    const int right = int(answer.choice == choice()) + int(answer.choice2 == choice2());
    feedback.complexExpected = 2;
    feedback.complexCorrect = right;
    feedback.complexIncorrect = 2 - right;
    feedback.correct = right == 2;
    // The choice is an index from 0, so index 4 is named as degree 5; the choices must therefore
    // list the degrees upwards from 1. Both texts go into one arg call, so a percent sign in the
    // first is not taken for a placeholder.
    if (!feedback.correct)
        feedback.answerCaption = tr("You chose the %1 degree of the %2 scale.")
                                     .arg(TScaDeg::degreeText(answer.choice + 1, AnswerOrdinalStyle),
                                          scales.at(answer.choice2).text);
    return true;
}

namespace {

void registerScaHomKeyAssessor()
{
    qRegisterMetaType<TZScaHomKeyAssessor>();
}

} // namespace

// Runs when the QCoreApplication is constructed, so no other code has to call the registration.
Q_COREAPP_STARTUP_FUNCTION(registerScaHomKeyAssessor)
