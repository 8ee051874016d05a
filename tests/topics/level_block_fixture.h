#pragma once

#include "content/topics/topic_level.h"
#include "core/task_result.h"
#include "database/topic_levels/topic_level_batch.h"
#include "topics/level_chord/level_chord.h"
#include "topics/level_duration/level_clefs.h"
#include "topics/level_duration/level_duration.h"

#include "content/music/pitch_range.h"

#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

// Topic levels that hold the chord, clef and duration blocks the way the topics' own
// level classes do: a chord level of the chords topic (its batch holds L_CHORD and
// L_CHORD_CONTEXT, its level table the clef columns) and a level of the note-values topic
// (its batch holds L_DURATION).

constexpr int ChordTopicNum = 124;
constexpr int RhythmTopicNum = 121;

inline const QString &chordLevelTable()
{
    static const QString name = QStringLiteral("Z_CHO");
    return name;
}

inline const QString &rhythmLevelTable()
{
    static const QString name = QStringLiteral("Z_RHYNOT");
    return name;
}

class TChordTestLevel : public TTopicLevel
{
public:
    QString check() const override
    {
        const QString clefProblem = clefs.check();
        return clefProblem.isEmpty() ? chord.check() : clefProblem;
    }
    void bindValues(TSqlQuery &query) const override
    {
        clefs.bindValues(query);
        chord.bindValues(query, withDirections);
    }
    void readValues(TSqlQuery &query) override
    {
        clefs.readValues(query);
        chord.readValues(query, withDirections);
    }
    bool readChildren(TTaskResult &result, TTopicLevelBatch &batch) override
    {
        return chord.readChildren(result, batch, levelNum);
    }
    bool writeChildren(TTaskResult &result, const QSqlDatabase &database) override
    {
        return chord.writeChildren(result, database, levelNum);
    }

    TLevelChord chord;
    TLevelClefs clefs;
    bool withDirections = false;
};

class TRhythmTestLevel : public TTopicLevel
{
public:
    QString check() const override { return QString(); }
    bool readChildren(TTaskResult &result, TTopicLevelBatch &batch) override
    {
        return duration.readChildren(result, batch, levelNum);
    }
    bool writeChildren(TTaskResult &result, const QSqlDatabase &database) override
    {
        return duration.writeChildren(result, database, levelNum);
    }

    TLevelDuration duration;
};

// Reads a level of the topic through a batch of its own.
inline bool readTestLevel(const QSqlDatabase &database, TTopicLevel &level, int levelNum, int topicNum,
                          const QString &table, TTaskResult &result)
{
    TTopicLevelBatch batch(database);
    batch.addLevel(levelNum, topicNum, table);
    level.levelNum = levelNum;
    return batch.run(result, false) && level.readDB(result, batch, table, TPitchRange(), false);
}

// Writes the level's row and child rows in one transaction.
inline bool writeTestLevel(const QSqlDatabase &database, TTopicLevel &level, int levelNum, const QString &table,
                           TTaskResult &result)
{
    level.levelNum = levelNum;
    level.valuesModified = true;
    level.childrenModified = true;
    return level.writeDB(result, database, table);
}
