#pragma once

#include "content/topics/topic_level.h"

#include <QtCore/QList>

class TGuitarSymbolList;

// A level of the guitar chord symbol topic (table Z_GUISYM, which holds no columns of its
// own): the numbers of the guitar symbols its questions are drawn from, one L_GUITAR_SYMBOL
// row each.
class TZGuiSymLevel : public TTopicLevel
{
    Q_OBJECT

public:
    explicit TZGuiSymLevel(QObject *parent = nullptr);
    ~TZGuiSymLevel() override;

    QString check() const override;
    bool readChildren(TTaskResult &result, TTopicLevelBatch &batch) override;
    bool writeChildren(TTaskResult &result, const QSqlDatabase &database) override;

    // Up to count of the level's symbols found in the global guitar symbol list, drawn at
    // random without repeats and sorted by display text; returns the index of the correct
    // one, drawn at random, or -1 when none was found.
    int chooseSymbols(TGuitarSymbolList &chosen, int count) const;

    QList<int> symbols;
};
