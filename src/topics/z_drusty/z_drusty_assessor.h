#pragma once

#include "sound/midi/smf.h"
#include "topics/drill/drill_assessor.h"
#include "topics/drill/tapping_options.h"
#include "widget/drill/tap_item.h"

#include <QtCore/QSharedPointer>

// Marks a stored drum style question: the taps of the student against the expected taps of
// the tapped drum part, shown on a playable copy of the question's score.
// It can be made by its type name.
class TZDruStyAssessor : public TDrillAssessor
{
    Q_OBJECT
    Q_PROPERTY(Tapping::Options options READ options WRITE setOptions)
    Q_PROPERTY(Tapping::TapList correctTimes READ correctTimes WRITE setCorrectTimes)
    Q_PROPERTY(QSharedPointer<TSMF> correctSMF READ correctSMF WRITE setCorrectSMF)

public:
    explicit TZDruStyAssessor(QObject *parent = nullptr);
    ~TZDruStyAssessor() override;

    bool assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result) override;

    Tapping::Options options() const { return mOptions; }
    void setOptions(const Tapping::Options &value);
    // The expected taps.
    Tapping::TapList correctTimes() const { return mCorrectTimes; }
    void setCorrectTimes(const Tapping::TapList &value);
    // The groove with the tapped part, played from the result.
    QSharedPointer<TSMF> correctSMF() const { return mSMF; }
    void setCorrectSMF(const QSharedPointer<TSMF> &value);

private:
    Tapping::Options mOptions;
    Tapping::TapList mCorrectTimes;
    QSharedPointer<TSMF> mSMF;
};
