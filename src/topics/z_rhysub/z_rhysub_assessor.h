#pragma once

#include "topics/drill/drill_assessor.h"

// Marks a stored rhythm subdivision question for courses and tests. Besides the base
// properties (the ten counts in values, the right index in choice, the choices and the
// shown value's staff in notation) it keeps the name of the counted value. It can be made
// by its type name.
class TZRhySubAssessor : public TDrillAssessor
{
    Q_OBJECT
    Q_PROPERTY(QString questionDesc READ questionDesc WRITE setQuestionDesc)

public:
    explicit TZRhySubAssessor(QObject *parent = nullptr);
    ~TZRhySubAssessor() override;

    bool assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result) override;

    QString questionDesc() const { return mQuestionDesc; }
    void setQuestionDesc(const QString &value) { mQuestionDesc = value; }

private:
    QString mQuestionDesc;
};
