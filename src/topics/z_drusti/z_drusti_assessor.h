#pragma once

#include "topics/drill/tapping_assessor.h"

// Marks a stored drum sticking question: the taps of the student against the expected taps
// of the pattern, shown on the question's own score, whose notes the drill labelled with the
// hands and left playable.
// It can be made by its type name.
class TZDruStiAssessor : public TTappingAssessor
{
    Q_OBJECT
    Q_PROPERTY(Tapping::Options options READ options WRITE setOptions)
    Q_PROPERTY(Tapping::TapList correctTimes READ correctTimes WRITE setCorrectTimes)
    Q_PROPERTY(QSharedPointer<TSMF> questionSMF READ questionSMF WRITE setQuestionSMF)

public:
    explicit TZDruStiAssessor(QObject *parent = nullptr);
    ~TZDruStiAssessor() override;

    bool assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result) override;
};
