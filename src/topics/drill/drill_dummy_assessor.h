#pragma once

#include "topics/drill/drill_assessor.h"

// The assessor of a question whose topic has none of its own: it keeps the question's
// state like any assessor but refuses to mark. It can be made by its type name.
class TDrillDummyAssessor : public TDrillAssessor
{
    Q_OBJECT

public:
    explicit TDrillDummyAssessor(QObject *parent = nullptr);
    ~TDrillDummyAssessor() override;

    bool assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result) override;
};
