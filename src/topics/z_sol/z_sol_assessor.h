#pragma once

#include "topics/drill/drill_assessor.h"

// Marks a stored solfege hand-sign question for courses and tests: the question is kept in
// the base properties, the seven syllables as choices and the index of the right one
// (the degree asked - 1) as choice. The feedback names the right and the chosen syllable
// with the address and size of their hand-sign pictures. It can be made by its type name.
class TZSolAssessor : public TDrillAssessor
{
    Q_OBJECT

public:
    explicit TZSolAssessor(QObject *parent = nullptr);
    ~TZSolAssessor() override;

    bool assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result) override;
};
