#pragma once

#include "topics/drill/drill_assessor.h"

// Marks a stored chord-scale relationship question for courses and tests: the question
// is kept in the base properties, the offered scales as choices and the correct one's
// index as choice. It can be made by its type name.
class TZChoScaRelAssessor : public TDrillAssessor
{
    Q_OBJECT

public:
    explicit TZChoScaRelAssessor(QObject *parent = nullptr);
    ~TZChoScaRelAssessor() override;

    bool assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result) override;
};
