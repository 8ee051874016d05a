#pragma once

#include "topics/drill/drill_assessor.h"

// Marks a stored jazz chord symbol question for courses and tests from what the drill put
// into the base: the question type, each offered chord as a score with its symbol and as a
// sound, and the right one's index (a written chord question keeps only its own chord).
// It can be made by its type name.
class TZJazChoSymAssessor : public TDrillAssessor
{
    Q_OBJECT

public:
    explicit TZJazChoSymAssessor(QObject *parent = nullptr);
    ~TZJazChoSymAssessor() override;

    bool assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result) override;
};
