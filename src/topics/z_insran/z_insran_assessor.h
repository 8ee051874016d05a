#pragma once

#include "topics/drill/drill_assessor.h"

// Marks a stored instrument ranges question for courses and tests from the base
// properties: the four ranges in choices (each with its one-bar score and its sound) and
// the correct bar in choice. The answer is a score whose selected-measures text names the
// chosen bar. It can be made by its type name.
class TZInsRanAssessor : public TDrillAssessor
{
    Q_OBJECT

public:
    explicit TZInsRanAssessor(QObject *parent = nullptr);
    ~TZInsRanAssessor() override;

    bool assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result) override;
};
