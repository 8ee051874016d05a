#pragma once

#include "content/theory_reference/scale.h"
#include "core/random/decaying_sequence_distribution.h"
#include "core/random/range_generator_impl.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

class QSqlDatabase;
class TSqlQuery;
class TTaskResult;
class TTopicLevelBatch;

// The scales a scale level asks and the directions in which they are written: the flags
// are columns of the level row, the scales rows of L_SCALE. Directions are numbered 0 up,
// 1 down and 2 up, then down. The melodic minor is never asked coming down, since it then
// is the natural minor.
class TLevelScale
{
    Q_DECLARE_TR_FUNCTIONS(TLevelScale)

public:
    enum Direction {
        Ascending = 0,
        Descending = 1,
        AscendingDescending = 2
    };

    // Binds :SCALE_UP, :SCALE_DOWN and :SCALE_UP_DOWN.
    void bindValues(TSqlQuery &query) const;
    void readValues(TSqlQuery &query);
    // Empty when valid, else the problem.
    QString check() const;
    // The level's scales of the scale library, in the stored order; numbers that name no
    // scale are left out.
    bool readChildren(TTaskResult &result, TTopicLevelBatch &batch, int levelNum);
    bool writeChildren(TTaskResult &result, const QSqlDatabase &database, int levelNum) const;

    // The scale to ask and, in direction, how; null (direction untouched) when the level
    // has nothing it can ask. allowUpDown: the question may ask up, then down.
    QSharedPointer<TScale> chooseScale(int &direction, bool allowUpDown);
    // The answers of an "identify this scale" question: up to otherCount other scales of
    // the level, then the asked one, sorted by name. Answers the asked scale's index;
    // without an asked scale, a random index of the list (-1 when it is empty).
    int chooseScaleChoices(TScaleList &choices, int direction, int otherCount, const QSharedPointer<TScale> &asked);

    TRandom::RangeGeneratorImpl<TRandom::decaying_sequence_distribution<int>> choiceGenerator;
    TRandom::RangeGeneratorImpl<TRandom::decaying_sequence_distribution<int>> scaleGenerator;
    bool scaleUp = true;
    bool scaleDown = false;
    bool scaleUpDown = false;
    TScaleList scales;
};
