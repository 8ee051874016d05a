#pragma once

#include "topics/drill/drill_assessor.h"

// Marks a stored instrument recognition question for courses and tests from the base
// properties: the offered instruments in choices, each with its name, recording address
// and picture, and the played one's index in choice. It can be made by its type name.
class TZInsRecAssessor : public TDrillAssessor
{
    Q_OBJECT

public:
    explicit TZInsRecAssessor(QObject *parent = nullptr);
    ~TZInsRecAssessor() override;

    // The names fill rich-text captions, so they are escaped first.
    bool assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result) override;
};
