#pragma once

#include "topics/knowledge/knowledge_assessor.h"

// Marks a stored concepts question from the base properties: the five definitions in
// choices, the right one's index in choice and the concept text in text. It can be made by its
// type name.
class TZConAssessor : public TKnowledgeAssessor
{
    Q_OBJECT

public:
    explicit TZConAssessor(QObject *parent = nullptr);
    ~TZConAssessor() override;

protected:
    QString questionCaptionTemplate() const override;
    QString answerCaptionTemplate() const override;
};
