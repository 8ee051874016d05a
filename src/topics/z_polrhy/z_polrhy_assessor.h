#pragma once

#include "topics/drill/tapping_assessor.h"

// Marks a stored polyrhythm question: the taps of each hand against the expected taps of
// its part (the left hand's only when both hands tap), shown on the question's score of
// every repetition.
// It can be made by its type name.
class TZPolRhyAssessor : public TTappingAssessor
{
    Q_OBJECT
    Q_PROPERTY(Tapping::Options options READ options WRITE setOptions)
    Q_PROPERTY(Tapping::TapList correctTimes READ correctTimes WRITE setCorrectTimes)
    Q_PROPERTY(Tapping::TapList correctTimesRight READ correctTimesRight WRITE setCorrectTimesRight)
    Q_PROPERTY(QSharedPointer<TSMF> questionSMF READ questionSMF WRITE setQuestionSMF)

public:
    explicit TZPolRhyAssessor(QObject *parent = nullptr);
    ~TZPolRhyAssessor() override;

    bool assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result) override;

    // correctTimes: the left hand's expected taps, empty when only the right hand taps;
    // questionSMF: the question's pattern on the hands' drums.
    Tapping::TapList correctTimesRight() const { return mCorrectTimesRight; }
    void setCorrectTimesRight(const Tapping::TapList &value);

private:
    Tapping::TapList mCorrectTimesRight;
};
