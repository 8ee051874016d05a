#pragma once

#include "topics/knowledge/knowledge_assessor.h"

// Marks a stored musical terms question from the base properties: the five meanings in
// choices, the right one's index in choice and the term in text. It can be made by its
// type name.
class TZTerAssessor : public TKnowledgeAssessor
{
    Q_OBJECT

public:
    explicit TZTerAssessor(QObject *parent = nullptr);
    ~TZTerAssessor() override;

protected:
    QString questionCaptionTemplate() const override;
    QString answerCaptionTemplate() const override;
};
