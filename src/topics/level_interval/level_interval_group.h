#pragma once

#include "core/random/decaying_sequence_distribution.h"
#include "core/random/range_generator_impl.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QList>
#include <QtCore/QString>

class QSqlDatabase;
class TTaskResult;
class TTopicLevelBatch;

// The intervals of an interval level, each selected in a direction group: 1 ascending,
// 2 descending, 3 harmonic, and the pairs 4/5, 6/7 and 8/9 (ascending/descending) for
// questions from a random starting note, in major keys and in minor keys. One L_INTERVAL
// row per selection. The owning topic level says which groups and intervals it accepts;
// stored selections outside them are not read, so the next write drops them.
class TLevelIntervalGroup
{
    Q_DECLARE_TR_FUNCTIONS(TLevelIntervalGroup)

public:
    struct Selection
    {
        int group = 0;
        int interval = -1;

        friend bool operator==(const Selection &a, const Selection &b) = default;
    };

    bool readChildren(TTaskResult &result, TTopicLevelBatch &batch, int levelNum);
    bool writeChildren(TTaskResult &result, const QSqlDatabase &database, int levelNum) const;

    int countInGroup(int group) const;
    // The selections in either group whose interval spans more than an octave.
    int countIntervals(int groupA, int groupB) const;
    // The distinct intervals selected in either group, counting a pair that a student
    // cannot tell apart by ear (an augmented 4th and a tritone, ...) once.
    int countDistinctIntervals(int groupA, int groupB) const;
    // Picks the question's selection among those of the two groups (the perfect unison
    // only when allowUnison) and fills choices with the candidates' intervals, without
    // intervals that pair with one already there, with their inversions when asked for,
    // cut at random to maxChoices and sorted in interval order. The question's interval
    // and the inversion of it are never cut. Without a candidate, out is group 0 and
    // interval -1, and choices is empty.
    void chooseInterval(Selection &out, int groupA, int groupB, QList<int> &choices, int maxChoices,
                        bool withInversions, bool allowUnison) const;

    // "Asc.", "Desc.", "Harmonic" ...; empty for a number that is no group.
    static QString groupName(int group);
    // Ascending by code, except that the tritone sorts between the augmented 4th's
    // neighbours 38 and 39 and the compound tritone between 107 and 108, beside the
    // intervals they sound like.
    static bool intervalLess(int a, int b);

    QList<int> allowedIntervals;
    QList<int> allowedGroups;
    QList<Selection> selections;

private:
    // Remembers the last question for the life of the level, so that it seldom repeats.
    mutable TRandom::RangeGeneratorImpl<TRandom::decaying_sequence_distribution<int>> mQuestion;
};
