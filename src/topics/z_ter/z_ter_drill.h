#pragma once

#include "content/reference/term.h"
#include "topics/knowledge/knowledge_definition_drill.h"

#include <QtCore/QSharedPointer>
#include <QtCore/QStringList>

// The drill of the musical terms topic: one term of the level and five meanings, one of
// them right. The drill form writes the student's choice into chosenIndex.
class TZTerDrill : public TKnowledgeDefinitionDrill
{
    Q_OBJECT

public:
    TZTerDrill(TTopic *topic, QObject *parent);
    ~TZTerDrill() override;

    // No term, five empty meanings, no right or chosen index.
    void clearQuestion();

    QString generateQuestion() override;

    // Empty before a question.
    QString termText() const;
    QString rightMeaning() const { return rightChoice(); }

    QSharedPointer<TTerm> currentTerm;
    // Always five entries, in display order.
    QStringList meanings;

protected:
    QString askedText() const override { return termText(); }
    const QStringList &choiceTexts() const override { return meanings; }
    QString wrongAnswerTemplate() const override;
    QString rightAnswerTemplate() const override;
};
