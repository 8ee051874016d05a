#pragma once

#include "topics/level_melody/level_melody_tonality.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QList>
#include <QtCore/QString>

class QSqlDatabase;
class TMel_Params;
class TTaskResult;
class TTopicLevelBatch;

// Per tonality, the material from which a level's melodies are generated. The block owns
// its tonalities; a copy of the block holds copies of them.
class TLevelMelody
{
    Q_DECLARE_TR_FUNCTIONS(TLevelMelody)

public:
    TLevelMelody() = default;
    TLevelMelody(const TLevelMelody &other);
    TLevelMelody &operator=(const TLevelMelody &other);
    ~TLevelMelody();

    // Replaces the tonalities with the level's rows, in stored order. Scale degrees and
    // note sets of a tonality the level has no row for are dropped.
    bool readChildren(TTaskResult &result, TTopicLevelBatch &batch, int levelNum);
    bool writeChildren(TTaskResult &result, const QSqlDatabase &database, int levelNum) const;

    // Empty when every tonality has note sets and there is at least one tonality.
    QString check() const;
    // Sets the tonality, the note set and the largest interval (-1 for no limit) of a
    // melody for one question, from a random tonality and a random note set of it. With
    // no tonality nothing changes; a tonality without note sets keeps the note set.
    void chooseTonality(TMel_Params &parameters) const;

    void clear();
    void clearTonalities();
    // Takes ownership.
    void append(TLevelMelodyTonality *tonality);

    const QList<TLevelMelodyTonality *> &tonalities() const { return mTonalities; }

private:
    QList<TLevelMelodyTonality *> mTonalities;
};
