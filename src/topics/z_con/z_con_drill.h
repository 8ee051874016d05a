#pragma once

#include "content/reference/concept.h"
#include "topics/knowledge/knowledge_definition_drill.h"

#include <QtCore/QSharedPointer>
#include <QtCore/QStringList>

// The drill of the concepts topic: one concept of the level and five definitions, one of
// them right, their note values named as the drill options choose for the question. The
// drill form writes the student's choice into chosenIndex.
class TZConDrill : public TKnowledgeDefinitionDrill
{
    Q_OBJECT

public:
    TZConDrill(TTopic *topic, QObject *parent);
    ~TZConDrill() override;

    // No concept, no texts, no right or chosen index.
    void clearQuestion();

    QString generateQuestion() override;

    QString rightDefinition() const { return rightChoice(); }

    QSharedPointer<TConcept> currentConcept;
    // The concept's name, its duration tags expanded.
    QString conceptText;
    // Always five entries, in display order, their duration tags expanded.
    QStringList definitions;

protected:
    QString askedText() const override { return conceptText; }
    const QStringList &choiceTexts() const override { return definitions; }
    // One definition a row.
    int choiceColumns() const override { return 1; }
    QString wrongAnswerTemplate() const override;
    QString rightAnswerTemplate() const override;
};
