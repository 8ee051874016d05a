#pragma once

#include "topics/drill/drill_assessor.h"

// Marks a stored guitar chord symbol question for courses and tests from the base
// properties: the symbols' display texts in choices, their numbers in values (in choice
// order) and the correct index in choice. It can be made by its type name.
class TZGuiSymAssessor : public TDrillAssessor
{
    Q_OBJECT

public:
    explicit TZGuiSymAssessor(QObject *parent = nullptr);
    ~TZGuiSymAssessor() override;

    bool assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result) override;
};
