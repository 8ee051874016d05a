/*
 * Writes a metre level's question flags and time signatures as short strings and fills a level
 * from the same strings, so that tests can set up a level in one line and compare it as text. A
 * note reads the same in both directions: its number, a full stop for each dot, then r for a rest.
 * Filling a level replaces both its flags and its time signatures.
 */
#pragma once

#include "content/music/duration.h"
#include "topics/z_metrec/z_metrec_level.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

// A metre level as text: its question flags ("101") and its time signatures with their
// note values in text order, bars and tempi ("6:4,4.,8|2-3|80-100 20:4.,8|2-2|60-80").
inline QString questionDigits(const TZMetRecLevel &level)
{
    QString digits;
    for (const bool set : level.questionTypes)
        digits += set ? u'1' : u'0';
    return digits;
}

inline QString timeSigsText(const TZMetRecLevel &level)
{
    QStringList words;
    for (const TLevelRhythmTimeSig *record : level.rhythm.timeSigs) {
        QStringList notes;
        for (const TDuration &note : record->notes)
            notes << QString::number(note.duration) + QString(note.dotted, u'.')
                         + (note.rest ? QStringLiteral("r") : QString());
        // The rows of the note table come back in no particular order.
        notes.sort();
        // The arg calls fill %1 to %6 in turn. The joined notes hold no percent sign, so a later
        // call cannot replace anything inside them.
        words << QStringLiteral("%1:%2|%3-%4|%5-%6")
                     .arg(record->timeSig)
                     .arg(notes.join(u','))
                     .arg(record->numberBar)
                     .arg(record->numberBarMax)
                     .arg(record->tempo)
                     .arg(record->tempoMax);
    }
    return words.join(u' ');
}

// Sets the flags from digits and the time signatures from the same text form.
inline void setLevel(TZMetRecLevel &level, const QString &digits, const QString &timeSigs)
{
    // The string needs a character for each question type, because at() does not accept an index
    // past the end. A character other than 1 clears the flag.
    for (int i = 0; i < TZMetRecLevel::QuestionTypeCount; ++i)
        level.questionTypes[std::size_t(i)] = digits.at(i) == u'1';
    // Clearing first makes the call replace the old time signatures. An empty text therefore
    // leaves the level with none.
    level.rhythm.clearTimeSigs();
    for (const QString &word : timeSigs.split(u' ', Qt::SkipEmptyParts)) {
        auto *record = new TLevelRhythmTimeSig;
        const QStringList fields = word.split(u'|');
        const QStringList head = fields.at(0).split(u':');
        record->timeSig = head.at(0).toInt();
        // A head without notes, such as "8:", gives an empty list here and a record with no notes.
        for (QString note : head.value(1).split(u',', Qt::SkipEmptyParts)) {
            // Each mark is read before it is removed, so that toInt() sees digits alone: "4.r"
            // gives a rest, then one dot, then 4.
            const bool rest = note.endsWith(u'r');
            note.remove(u'r');
            const int dots = int(note.count(u'.'));
            note.remove(u'.');
            record->notes.append(TDuration(note.toInt(), dots, rest));
        }
        // A short form such as "7:4,8" has one field, and the record then keeps the bars and tempi
        // it was constructed with.
        if (fields.size() > 2) {
            record->numberBar = fields.at(1).section(u'-', 0, 0).toInt();
            record->numberBarMax = fields.at(1).section(u'-', 1, 1).toInt();
            record->tempo = fields.at(2).section(u'-', 0, 0).toInt();
            record->tempoMax = fields.at(2).section(u'-', 1, 1).toInt();
        }
        record->playPercussive = true;
        record->playMelodic = false;
        level.rhythm.timeSigs.append(record);
    }
}
