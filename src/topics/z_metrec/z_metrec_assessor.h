#pragma once

#include "sound/midi/smf.h"
#include "topics/drill/drill_assessor.h"

#include <QtCore/QSharedPointer>

// Marks a stored metre recognition question for courses and tests: a choice against the
// correct index of the stored choices (types 0 and 1), or the bar lines of the stored
// answer score against the correctly barred rhythm in the assessor's notation (type 2).
// It keeps the question's rhythm file and can be made by its type name.
class TZMetRecAssessor : public TDrillAssessor
{
    Q_OBJECT
    Q_PROPERTY(QSharedPointer<TSMF> questionSMFMetro READ questionSMFMetro WRITE setQuestionSMFMetro)

public:
    explicit TZMetRecAssessor(QObject *parent = nullptr);
    ~TZMetRecAssessor() override;

    bool assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result) override;

    QSharedPointer<TSMF> questionSMFMetro() const { return mSMF; }
    void setQuestionSMFMetro(const QSharedPointer<TSMF> &value);

private:
    bool assessBarLines(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result);

    QSharedPointer<TSMF> mSMF;
};
