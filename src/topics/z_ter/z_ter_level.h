#pragma once

#include "content/reference/term.h"
#include "content/topics/topic_level.h"
#include "topics/knowledge/knowledge_bag.h"

#include <QtCore/QList>
#include <QtCore/QSharedPointer>

// A level of the musical terms topic (table Z_TER, which holds no columns of its own): the
// terms it asks, one L_TERM row each, and the terms not yet asked in the current round.
class TZTerLevel : public TTopicLevel
{
    Q_OBJECT

public:
    explicit TZTerLevel(QObject *parent = nullptr);
    ~TZTerLevel() override;

    QString check() const override;
    // Terms whose numbers have left the term list are dropped; a new round starts.
    bool readChildren(TTaskResult &result, TTopicLevelBatch &batch) override;
    bool writeChildren(TTaskResult &result, const QSqlDatabase &database) override;
    // A new round starts at the next term.
    void restartQuestions() override { bag.clear(); }

    // The next term of the round, leaving out the terms of the language the program
    // excludes; null when none is left.
    QSharedPointer<TTerm> takeNextTerm();

    // In the order read or saved.
    QList<QSharedPointer<TTerm>> terms;
    TKnowledgeBag<TTerm> bag;
};
