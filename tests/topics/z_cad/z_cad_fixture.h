#pragma once

#include "content/music/tonality_data.h"
#include "content/music/pitch_range.h"
#include "content/reference/cadence_midi.h"
#include "core/task_result.h"
#include "database/topic_levels/topic_level_batch.h"
#include "topics/z_cad/z_cad_level.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

#include <array>

// What the cadence tests share: the tonalities and cadence files loaded from a database,
// levels written as short texts, and levels read through a batch of their own.

constexpr int CadenceTopicNum = 137;
inline const QString CadenceTable = QStringLiteral("Z_CAD");

// Loads the tonalities and the cadence files; the error, empty on success.
inline QString loadCadences(const QSqlDatabase &database)
{
    TTaskResult result;
    if (!TTonalityData::instance().readDB(result, database) || !TCadenceMidiData::instance().readDB(result, database))
        return result.fullMessage();
    return QString();
}

inline QString indexesText(const QList<int> &indexes)
{
    QStringList texts;
    for (const int index : indexes)
        texts.append(QString::number(index));
    return texts.join(u',');
}

// Every parameter of a cadence level as one text.
inline QString levelText(const TZCadLevel &level)
{
    return QStringLiteral("major %1 minor %2 names %3 [%4] numbers %5 [%6] terminology %7 play %8%9%10")
        .arg(int(level.major))
        .arg(int(level.minor))
        .arg(int(level.cadenceNames))
        .arg(indexesText(level.nameIndexes))
        .arg(int(level.cadenceNums))
        .arg(indexesText(level.numberIndexes))
        .arg(level.terminology)
        .arg(int(level.playMethods[0]))
        .arg(int(level.playMethods[1]))
        .arg(int(level.playMethods[2]));
}

inline bool readCadenceLevel(const QSqlDatabase &database, TZCadLevel &level, int levelNum, TTaskResult &result)
{
    TTopicLevelBatch batch(database);
    batch.addLevel(levelNum, CadenceTopicNum, CadenceTable);
    level.levelNum = levelNum;
    level.topicNum = CadenceTopicNum;
    return batch.run(result, false) && level.readDB(result, batch, CadenceTable, TPitchRange(), false);
}

// A level that names the cadences by name in the terminology, or by chord numbers.
inline void setLevel(TZCadLevel &level, bool major, bool minor, const QList<int> &names, const QList<int> &numbers,
                     int terminology, std::array<bool, 3> play)
{
    level.major = major;
    level.minor = minor;
    level.cadenceNames = !names.isEmpty();
    level.nameIndexes = names;
    level.cadenceNums = !numbers.isEmpty();
    level.numberIndexes = numbers;
    level.terminology = terminology;
    level.playMethods = play;
}
