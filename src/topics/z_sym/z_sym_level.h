#pragma once

#include "content/reference/symbol.h"
#include "content/topics/topic_level.h"
#include "topics/knowledge/knowledge_bag.h"

// A level of the musical symbols topic (table Z_SYM, which holds no columns of its own):
// the symbols its questions ask, one L_SYMBOL row each, and the symbols of the current
// round not yet asked.
class TZSymLevel : public TTopicLevel
{
    Q_OBJECT

public:
    explicit TZSymLevel(QObject *parent = nullptr);
    ~TZSymLevel() override;

    QString check() const override;
    // Numbers missing from the symbol list are dropped, the order kept.
    bool readChildren(TTaskResult &result, TTopicLevelBatch &batch) override;
    bool writeChildren(TTaskResult &result, const QSqlDatabase &database) override;
    // A new round starts at the next symbol.
    void restartQuestions() override { mPool.clear(); }

    // The next symbol of the round; null when the level has none.
    QSharedPointer<TSymbol> takeNextSymbol();
    // The level's symbols become these; the round starts again.
    void setSymbols(const TSymbolList &list);
    const TSymbolList &symbols() const { return mSymbols; }
    const TKnowledgeBag<TSymbol> &pool() const { return mPool; }

private:
    TSymbolList mSymbols;
    TKnowledgeBag<TSymbol> mPool;
};
