/*
 * Marks a stored answer to an instrument question and words the feedback, with no drill object
 * needed. The question type and the instrument number tell whether two answers count as right;
 * otherwise only the stored index does. The feedback is written after the checks, so an error
 * leaves it untouched.
 */
#include "topics/z_inskno/z_inskno_assessor.h"

#include "core/task_result.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/z_inskno/z_inskno_drill.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaType>

TZInsKnoAssessor::TZInsKnoAssessor(QObject *parent)
    : TDrillAssessor(parent)
{
}

TZInsKnoAssessor::~TZInsKnoAssessor() = default;

// The stored texts are plain text; the captions are rich text and get them escaped.
bool TZInsKnoAssessor::assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result)
{
    const QSharedPointer<TDrill::Choices> stored = choices();
    // Worked out with the same static test the drill uses, so both agree on which question has two
    // right answers.
    const bool doubleAnswer = TZInsKnoDrill::isDoubleAnswer(questionType(), mInstrumentNum);
    const qsizetype count = stored ? stored->list.size() : 0;
    // The right answer's text must be among the stored choices before it is read.
    if (!stored
        || (doubleAnswer ? count <= TZInsKnoDrill::DoubleAnswerFirst : (choice() < 0 || choice() >= count))) {
        result.setError(tr("Invalid answer data"), TErrorTypeNS::etGeneralError);
        return false;
    }
    if (answer.choice < 0 || answer.choice >= count) {
        result.setError(tr("Invalid user answer"), TErrorTypeNS::etInvalidUserAnswer);
        return false;
    }
    QString rightText;
    if (doubleAnswer) {
        feedback.correct =
            answer.choice == TZInsKnoDrill::DoubleAnswerFirst || answer.choice == TZInsKnoDrill::DoubleAnswerSecond;
        // Translated in the drill's context, so the wording matches TZInsKnoDrill::correctText().
        rightText = TZInsKnoDrill::tr("%1 or %2")
                        .arg(stored->list.at(TZInsKnoDrill::DoubleAnswerFirst).text,
                             stored->list.at(TZInsKnoDrill::DoubleAnswerSecond).text);
    } else {
        feedback.correct = answer.choice == choice();
        rightText = stored->list.at(choice()).text;
    }
    feedback.message = mQuestionText.toHtmlEscaped();
    feedback.questionCaption = tr("The answer is <i>%1</i>.").arg(rightText.toHtmlEscaped());
    // The index was checked against the list above, so the chosen text can be read directly.
    if (!feedback.correct)
        feedback.answerCaption = tr("You chose <i>%1</i>.").arg(stored->list.at(answer.choice).text.toHtmlEscaped());
    return true;
}

namespace {

// Runs when the application object is created, which makes the type known by name.
void registerInsKnoAssessor()
{
    qRegisterMetaType<TZInsKnoAssessor>();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerInsKnoAssessor)
