/*
 * Flattens a chord level to one line of text, so that two levels can be compared as strings, and
 * loads a stored level from the database. Loading picks the table by topic number, collects the
 * level in a batch, runs that batch and then lets the level read itself from it.
 */
#pragma once

#include "content/music/pitch_range.h"
#include "core/task_result.h"
#include "database/topic_levels/topic_level_batch.h"
#include "sound/midi/pitch_play_string.h"
#include "topics/z_cho/z_cho_level.h"

#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

constexpr int ClassicalChordTopicNum = 124;
constexpr int JazzChordTopicNum = 127;

// Any number other than 127 gives Z_CHO, not just 124.
inline QString chordLevelTable(int topicNum)
{
    return topicNum == JazzChordTopicNum ? QStringLiteral("Z_JAZCHO") : QStringLiteral("Z_CHO");
}

// Every parameter of a chord level as one text, in member order.
inline QString levelText(const TZChoLevel &level)
{
    QStringList parts;
    QStringList chords;
    // Chord 5 with contexts 1 and 3, followed by chord 7 with none, gives "chords 5(1/3),7()". A
    // null context is written as 0, so it still shows in the text.
    for (const QSharedPointer<TChord> &chord : level.chords.chords) {
        QStringList contexts;
        for (const QSharedPointer<TChordContext> &context : chord->selectedContexts)
            contexts.append(QString::number(context ? context->contextNum : 0));
        chords.append(QStringLiteral("%1(%2)").arg(chord->chordNum).arg(contexts.join(QLatin1Char('/'))));
    }
    parts.append(QStringLiteral("chords ") + chords.join(QLatin1Char(',')));
    // Four flags run together as digits: treble and bass alone give "clefs 1001".
    parts.append(QStringLiteral("clefs %1%2%3%4")
                     .arg(int(level.clefs.treble))
                     .arg(int(level.clefs.alto))
                     .arg(int(level.clefs.tenor))
                     .arg(int(level.clefs.bass)));
    QString controllers;
    for (const bool on : level.controllers.controllers)
        controllers += on ? QLatin1Char('1') : QLatin1Char('0');
    parts.append(QStringLiteral("controllers %1 default %2 disable %3")
                     .arg(controllers)
                     .arg(level.controllers.defaultIndex)
                     .arg(int(level.controllers.disableOtherEntry)));
    parts.append(QStringLiteral("hide %1").arg(int(level.identifyHideNotation)));
    QStringList keys;
    // Each key becomes tonality, accidentals and the sharps flag, so two keys with equally many
    // accidentals still differ when one has sharps and the other flats.
    for (const TKey &key : level.keys.keys)
        keys.append(QStringLiteral("%1:%2:%3")
                        .arg(int(key.keyTonality))
                        .arg(key.keySignature.accidentals)
                        .arg(int(key.keySignature.sharps)));
    parts.append(QStringLiteral("keys ") + keys.join(QLatin1Char(',')));
    parts.append(QStringLiteral("questions %1%2").arg(int(level.identifyQuestion)).arg(int(level.enterQuestion)));
    parts.append(QStringLiteral("signature %1 in keys %2 voiced %3")
                     .arg(int(level.showKeySignature))
                     .arg(int(level.useKeys))
                     .arg(int(level.useVoiced)));
    parts.append(QStringLiteral("start %1 %2")
                     .arg(int(level.startNoteRange.fixedStart))
                     .arg(TPitchPlayString::toPlayString(level.startNoteRange.startNote)));
    return parts.join(QStringLiteral("; "));
}

// Reads a stored level through a batch of its own.
inline bool readChordLevel(const QSqlDatabase &database, TZChoLevel &level, int topicNum, int levelNum,
                           TTaskResult &result)
{
    // The level has to be added before the batch runs, and its own numbers are set before it
    // reads. When the run fails, && skips readDB, so the level is not filled from an incomplete
    // batch.
    TTopicLevelBatch batch(database);
    batch.addLevel(levelNum, topicNum, chordLevelTable(topicNum));
    level.levelNum = levelNum;
    level.topicNum = topicNum;
    return batch.run(result, false)
        && level.readDB(result, batch, chordLevelTable(topicNum), TPitchRange(), false);
}
