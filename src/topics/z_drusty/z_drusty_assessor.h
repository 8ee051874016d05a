#pragma once

#include "topics/drill/tapping_assessor.h"

// Marks a stored drum style question: the taps of the student against the expected taps of
// the tapped drum part, shown on a playable copy of the question's score.
// It can be made by its type name.
class TZDruStyAssessor : public TTappingAssessor
{
    Q_OBJECT
    Q_PROPERTY(Tapping::Options options READ options WRITE setOptions)
    Q_PROPERTY(Tapping::TapList correctTimes READ correctTimes WRITE setCorrectTimes)
    Q_PROPERTY(QSharedPointer<TSMF> correctSMF READ correctSMF WRITE setCorrectSMF)

public:
    explicit TZDruStyAssessor(QObject *parent = nullptr);
    ~TZDruStyAssessor() override;

    // The groove with the tapped part, played from the result.
    QSharedPointer<TSMF> correctSMF() const { return questionSMF(); }
    void setCorrectSMF(const QSharedPointer<TSMF> &value) { setQuestionSMF(value); }
};
