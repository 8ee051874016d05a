/*
 * Holds what is needed to mark taps later and, when an answer arrives, bundles it for the shared
 * assessment.
 */
#include "topics/drill/tapping_assessor.h"

TTappingAssessor::TTappingAssessor(QObject *parent)
    : TDrillAssessor(parent)
{
}

TTappingAssessor::~TTappingAssessor() = default;

void TTappingAssessor::setOptions(const Tapping::Options &value)
{
    if (!(mOptions == value))
        mOptions = value;
}

void TTappingAssessor::setCorrectTimes(const Tapping::TapList &value)
{
    if (mCorrectTimes != value)
        mCorrectTimes = value;
}

void TTappingAssessor::setQuestionSMF(const QSharedPointer<TSMF> &value)
{
    // This compares pointers, so another file object with equal content still replaces the held
    // one.
    if (mSMF != value)
        mSMF = value;
}

Tapping::StoredQuestion TTappingAssessor::storedQuestion() const
{
    // The score and the file are passed as shared pointers, not duplicated.
    return Tapping::StoredQuestion{ mOptions, mCorrectTimes, notation(), mSMF };
}

bool TTappingAssessor::assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result)
{
    // False asks for a cloned score in the result section.
    return Tapping::assessStoredTaps(storedQuestion(), false, answer, feedback, result);
}
