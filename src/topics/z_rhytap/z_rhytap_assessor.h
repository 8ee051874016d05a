#pragma once

#include "topics/drill/tapping_assessor.h"

// Marks a stored rhythm tapping question: the taps of the student against the expected taps
// of the rhythm, shown on a playable copy of the question's score.
// It can be made by its type name.
class TZRhyTapAssessor : public TTappingAssessor
{
    Q_OBJECT
    Q_PROPERTY(Tapping::Options options READ options WRITE setOptions)
    Q_PROPERTY(Tapping::TapList correctTimes READ correctTimes WRITE setCorrectTimes)
    Q_PROPERTY(QSharedPointer<TSMF> questionSMF READ questionSMF WRITE setQuestionSMF)

public:
    explicit TZRhyTapAssessor(QObject *parent = nullptr);
    ~TZRhyTapAssessor() override;
};
