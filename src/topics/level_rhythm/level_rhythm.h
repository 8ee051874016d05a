#pragma once

#include "topics/level_rhythm/level_rhythm_time_sig.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

class QSqlDatabase;
class TTaskResult;
class TTopicLevelBatch;

// The rhythm block of the rhythm levels (beaming, metre recognition, rhythm tapping): the
// settings of every time signature the level uses, kept in L_RHYTHM_TIME, L_RHYTHM_NOTE
// and L_RHYTHM_FRAGMENT, and the random choices of a question. Time signatures are
// program codes in memory (8 is 4/4, 42 none) and database numbers in the tables.
class TLevelRhythm
{
    Q_DECLARE_TR_FUNCTIONS(TLevelRhythm)

public:
    TLevelRhythm();
    ~TLevelRhythm();
    TLevelRhythm(const TLevelRhythm &) = delete;
    TLevelRhythm &operator=(const TLevelRhythm &) = delete;

    // Empty when valid, else the first problem.
    QString check(int minTimeSigs, int minNotes) const;
    // Fills timeSigs from the batch; false when one of the three tables is not in it. Rows
    // of time signatures or fragments that are not known are dropped.
    bool readChildren(TTaskResult &result, TTopicLevelBatch &batch, int levelNum);
    // Replaces the level's rows of the three tables, in the caller's transaction.
    bool writeChildren(TTaskResult &result, const QSqlDatabase &database, int levelNum) const;

    void clearTimeSigs();
    int indexOfTimeSig(int timeSig) const;
    // A random time signature of the level; null when it has none.
    TLevelRhythmTimeSig *chooseTimeSig() const;
    // The metre types of the level's time signatures, each once, in their order.
    QStringList meterTypeNames() const;
    // The answers of a metre-type question: up to wrongCount other metre types and the
    // correct one, sorted. Answers the correct one's index, -1 when it is missing.
    int chooseMeterTypeChoices(QStringList &choices, int wrongCount, int correctTimeSig) const;
    // The answers of a time-signature question, as names ordered by beat unit and beat
    // count: up to wrongCount of the level's other time signatures, never one that
    // sounds the same as the correct one (2/2 and 4/4, 3/4 and 6/8), and the correct one.
    int chooseTimeSigChoices(QStringList &choices, int wrongCount, int correctTimeSig) const;

    // The time signatures a level of this kind may use; owners may remove entries.
    QList<int> availableTimeSigs;
    // Owned.
    QList<TLevelRhythmTimeSig *> timeSigs;
};
