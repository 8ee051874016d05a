#pragma once

#include "sound/midi/smf.h"
#include "topics/drill/drill_assessor.h"
#include "topics/drill/tapping_options.h"
#include "widget/drill/tap_item.h"

#include <QtCore/QSharedPointer>

// Marks a stored drum sticking question: the taps of the student against the expected taps
// of the pattern, shown on the question's own score, whose notes the drill labelled with the
// hands and left playable.
// It can be made by its type name.
class TZDruStiAssessor : public TDrillAssessor
{
    Q_OBJECT
    Q_PROPERTY(Tapping::Options options READ options WRITE setOptions)
    Q_PROPERTY(Tapping::TapList correctTimes READ correctTimes WRITE setCorrectTimes)
    Q_PROPERTY(QSharedPointer<TSMF> questionSMF READ questionSMF WRITE setQuestionSMF)

public:
    explicit TZDruStiAssessor(QObject *parent = nullptr);
    ~TZDruStiAssessor() override;

    bool assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result) override;

    Tapping::Options options() const { return mOptions; }
    void setOptions(const Tapping::Options &value);
    // The expected taps.
    Tapping::TapList correctTimes() const { return mCorrectTimes; }
    void setCorrectTimes(const Tapping::TapList &value);
    // The question's file, played from the result.
    QSharedPointer<TSMF> questionSMF() const { return mSMF; }
    void setQuestionSMF(const QSharedPointer<TSMF> &value);

private:
    Tapping::Options mOptions;
    Tapping::TapList mCorrectTimes;
    QSharedPointer<TSMF> mSMF;
};
