/*
 * Turns an interval level into one comparable text and reads a stored level back from the
 * database. A test can read a level with readIntervalLevel and compare its levelText with an
 * expected string, so a difference in one parameter shows up in the failure output. The topic
 * number and table name are shared here so that the batch and the level's own read name the same
 * record.
 */
#pragma once

#include "content/music/pitch_range.h"
#include "core/task_result.h"
#include "database/topic_levels/topic_level_batch.h"
#include "topics/z_int/z_int_level.h"

#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

constexpr int IntervalTopicNum = 114;

inline const QString &intervalLevelTable()
{
    static const QString name = QStringLiteral("Z_INT");
    return name;
}

// Every parameter of an interval level as one text, in member order.
inline QString levelText(const TZIntLevel &level)
{
    // The sections are joined with "; " at the end. Identify only, selections 4:23 and 5:44 and
    // the treble clef give "questions 100; intervals 4:23,5:44; clefs 1000; ..." and an empty list
    // leaves just its heading.
    QStringList parts;
    parts.append(QStringLiteral("questions %1%2%3")
                     .arg(int(level.identifyQuestion))
                     .arg(int(level.notateQuestion))
                     .arg(int(level.inverseQuestion)));
    QStringList selections;
    for (const TLevelIntervalGroup::Selection &selection : level.intervals.selections)
        selections.append(QStringLiteral("%1:%2").arg(selection.group).arg(selection.interval));
    parts.append(QStringLiteral("intervals ") + selections.join(QLatin1Char(',')));
    parts.append(QStringLiteral("clefs %1%2%3%4")
                     .arg(int(level.clefs.treble))
                     .arg(int(level.clefs.alto))
                     .arg(int(level.clefs.tenor))
                     .arg(int(level.clefs.bass)));
    parts.append(QStringLiteral("start %1%2").arg(int(level.startRandom)).arg(int(level.startTonic)));
    parts.append(QStringLiteral("signature %1").arg(int(level.showKeySignature)));
    QStringList keys;
    for (const TKey &key : level.keys.keys)
        keys.append(QStringLiteral("%1:%2:%3")
                        .arg(int(key.keyTonality))
                        .arg(key.keySignature.accidentals)
                        .arg(int(key.keySignature.sharps)));
    parts.append(QStringLiteral("keys ") + keys.join(QLatin1Char(',')));
    QString controllers;
    // One digit per controller in list order, so the position of a digit is the controller's
    // index.
    for (const bool on : level.controllers.controllers)
        controllers += on ? QLatin1Char('1') : QLatin1Char('0');
    parts.append(QStringLiteral("controllers %1 default %2 disable %3")
                     .arg(controllers)
                     .arg(level.controllers.defaultIndex)
                     .arg(int(level.controllers.disableOtherEntry)));
    parts.append(QStringLiteral("hide %1").arg(int(level.identifyHideNotation)));
    return parts.join(QStringLiteral("; "));
}

// Reads a stored level through a batch of its own.
inline bool readIntervalLevel(const QSqlDatabase &database, TZIntLevel &level, int levelNum, TTaskResult &result)
{
    TTopicLevelBatch batch(database);
    // The level must be added before the batch runs, and readDB takes its data from the batch that
    // ran. If the run fails, readDB is skipped and the level keeps its earlier parameters, though
    // levelNum is already the new one.
    batch.addLevel(levelNum, IntervalTopicNum, intervalLevelTable());
    level.levelNum = levelNum;
    return batch.run(result, false) && level.readDB(result, batch, intervalLevelTable(), TPitchRange(), false);
}
