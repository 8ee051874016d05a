#pragma once

#include "content/reference/concept.h"
#include "content/topics/topic_level.h"
#include "topics/knowledge/knowledge_bag.h"

#include <QtCore/QList>
#include <QtCore/QSharedPointer>

// A level of the concepts topic (table Z_CON, which holds no columns of its own): the
// concepts it asks, one L_CONCEPT row each, and the concepts not yet asked in the current
// round.
class TZConLevel : public TTopicLevel
{
    Q_OBJECT

public:
    explicit TZConLevel(QObject *parent = nullptr);
    ~TZConLevel() override;

    QString check() const override;
    // Concepts whose numbers have left the concept list are dropped; a new round starts.
    bool readChildren(TTaskResult &result, TTopicLevelBatch &batch) override;
    bool writeChildren(TTaskResult &result, const QSqlDatabase &database) override;
    // A new round starts at the next concept.
    void restartQuestions() override { bag.clear(); }

    // The next concept of the round; null when the level has none.
    QSharedPointer<TConcept> takeNextConcept();
    QList<int> conceptNumbers() const;

    // In the order read or saved.
    QList<QSharedPointer<TConcept>> concepts;
    TKnowledgeBag<TConcept> bag;
};
