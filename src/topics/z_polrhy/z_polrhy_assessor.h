#pragma once

#include "sound/midi/smf.h"
#include "topics/drill/drill_assessor.h"
#include "topics/drill/tapping_options.h"
#include "widget/drill/tap_item.h"

#include <QtCore/QSharedPointer>

// Marks a stored polyrhythm question: the taps of each hand against the expected taps of
// its part (the left hand's only when both hands tap), shown on the question's score of
// every repetition.
// It can be made by its type name.
class TZPolRhyAssessor : public TDrillAssessor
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

    Tapping::Options options() const { return mOptions; }
    void setOptions(const Tapping::Options &value);
    // The left hand's expected taps; empty when only the right hand taps.
    Tapping::TapList correctTimes() const { return mCorrectTimes; }
    void setCorrectTimes(const Tapping::TapList &value);
    Tapping::TapList correctTimesRight() const { return mCorrectTimesRight; }
    void setCorrectTimesRight(const Tapping::TapList &value);
    // The question's pattern on the hands' drums, played from the result.
    QSharedPointer<TSMF> questionSMF() const { return mSMF; }
    void setQuestionSMF(const QSharedPointer<TSMF> &value);

private:
    Tapping::Options mOptions;
    Tapping::TapList mCorrectTimes;
    Tapping::TapList mCorrectTimesRight;
    QSharedPointer<TSMF> mSMF;
};
