#include "content/topics/generic_drill_assessor.h"

#include "core/task_result.h"
#include "topics/drill/drill_question.h"

#include <QtCore/QCoreApplication>

TGenericDrillAssessor::TGenericDrillAssessor(QObject *parent)
    : TDrillAssessor(parent)
{
}

TGenericDrillAssessor::~TGenericDrillAssessor() = default;

bool TGenericDrillAssessor::assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback,
    TTaskResult &result)
{
    return assessAnswerShort(answer, feedback, 0, result);
}

// Marking by question type arrives with the answer comparisons.
bool TGenericDrillAssessor::assessAnswerShort(const TDrill::UserAnswer &, TDrill::Feedback &, int,
    TTaskResult &result)
{
    result.setError(QCoreApplication::translate("TGenericDrillAssessor",
                        "Assessment of library questions is not available."),
        TErrorTypeNS::etGeneralError);
    return false;
}

void TGenericDrillAssessor::resetAttachedNotations()
{
    TDrillAssessor::resetAttachedNotations();
    TDrill::Question::resetMouseMode(mNotationCompare);
    for (const TGenericDrillChoicePtr &choice : std::as_const(mDrillChoices)) {
        if (choice)
            TDrill::Question::resetMouseMode(choice->drillNotation);
    }
    for (const QSharedPointer<TNotationScore> &score : std::as_const(mBeamingCorrect))
        TDrill::Question::resetMouseMode(score);
}

QString TGenericDrillAssessor::isAnswerComplete()
{
    return TDrillAssessor::isAnswerComplete();
}

bool TGenericDrillAssessor::tapsDuringPlay()
{
    return questionType() == TDrill::Question::Tap && mOptions.libraryDrillType == Tapping::drillDuringPlay;
}

// The correct answer of each question type arrives with the answer comparisons.
bool TGenericDrillAssessor::correctAnswer(TDrill::UserAnswer &answer, TTaskResult &result)
{
    return TDrillAssessor::correctAnswer(answer, result);
}
