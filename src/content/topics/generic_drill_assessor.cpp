/*
 * Passes a normal marking call on to the mode-based one, resets the mouse mode of scores the
 * assessor stores, and tells whether taps count during play.
 */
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

void TGenericDrillAssessor::resetAttachedNotations()
{
    TDrillAssessor::resetAttachedNotations();
    TDrill::Question::resetMouseMode(mNotationCompare);
    // A missing choice is skipped here, whereas assessChoices fails on one.
    for (const TGenericDrillChoicePtr &choice : std::as_const(mDrillChoices)) {
        if (choice)
            TDrill::Question::resetMouseMode(choice->drillNotation);
    }
    for (const QSharedPointer<TNotationScore> &score : std::as_const(mBeamingCorrect))
        TDrill::Question::resetMouseMode(score);
}

bool TGenericDrillAssessor::tapsDuringPlay()
{
    // Both conditions are needed: the stored tapping options do not themselves show that the
    // question is a tapping one.
    return questionType() == TDrill::Question::Tap && mOptions.libraryDrillType == Tapping::drillDuringPlay;
}
