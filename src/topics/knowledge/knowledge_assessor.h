#pragma once

#include "topics/drill/drill_assessor.h"

// The assessor of a stored knowledge question from the base properties alone: choices (the
// texts offered, plain text), choice (the right one's index) and text (what was asked).
// The topic's assessor gives the caption templates; the stored texts fill them escaped.
class TKnowledgeAssessor : public TDrillAssessor
{
    Q_OBJECT

public:
    explicit TKnowledgeAssessor(QObject *parent = nullptr);
    ~TKnowledgeAssessor() override;

    bool assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result) override;

protected:
    // Rich text with %1 the asked text and %2 the right choice.
    virtual QString questionCaptionTemplate() const = 0;
    // Rich text with %1 the chosen choice.
    virtual QString answerCaptionTemplate() const = 0;
};
