#pragma once

#include "content/harmony/har_data.h"
#include "content/music/pitch.h"
#include "content/music/tonality_data.h"
#include "core/task_result.h"
#include "database/topic_levels/topic_level_batch.h"
#include "sound/midi/midi_play_list.h"
#include "topics/z_diacho/z_diacho_level.h"

#include "content/music/pitch_range.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

// What the diatonic chord tests share: the harmony data loaded from a database, levels
// written as short texts, and notes written by name.

constexpr int DiatonicTopicNum = 128;
inline const QString DiatonicTable = QStringLiteral("Z_DIACHO");

// Loads the tonalities and the harmony data the labels and chords come from; the errors
// joined, empty on success.
inline QString loadHarmony(const QSqlDatabase &database)
{
    TTaskResult result;
    if (!TTonalityData::instance().readDB(result, database))
        return result.fullMessage();
    QStringList errors;
    THarData::instance().loadHarmonyData(database, errors);
    return errors.join(QLatin1Char('\n'));
}

// The sounding notes by name, in order: "C5,E5,G5" (octave 5 holds middle C).
inline QString namesOf(const TMidiPlayList &notes)
{
    QStringList names;
    for (const TMidiPlayNote &note : notes) {
        if (note.isNote())
            names.append(note.pitch().toString());
    }
    return names.join(u',');
}

// "C#4", "Bb3", "F##5": letter, accidentals, octave.
inline TPitch pitchOf(const QString &text)
{
    static const QString letters = QStringLiteral("CDEFGAB");
    int accidental = 0;
    int position = 1;
    for (; position < text.size() && (text.at(position) == u'#' || text.at(position) == u'b'); ++position)
        accidental += text.at(position) == u'#' ? 1 : -1;
    return TPitch(TNoteName(int(letters.indexOf(text.at(0))) * 5 + accidental + 2), text.mid(position).toInt());
}

// The notes "C5,E5,G5" as one whole-note chord, in the order given; "" no notes.
inline TMidiPlayList chordOf(const QString &text)
{
    TMidiPlayList notes;
    const QStringList names = text.split(u',', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < names.size(); ++i)
        notes.addPitch(pitchOf(names.at(i)), i + 1 == names.size() ? 1 : 0);
    return notes;
}

// The tonalities as "1:1,10,13 2:1,4" (tonality, then its chords).
inline void setTonalities(TLevelHarmony &harmony, const QString &text)
{
    harmony.clearTonalities();
    for (const QString &block : text.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList parts = block.split(u':');
        TLevelHarmonyTonality *tonality = harmony.tonality(parts.at(0).toInt());
        for (const QString &chord : parts.value(1).split(u',', Qt::SkipEmptyParts))
            tonality->chords.append(chord.toInt());
    }
}

inline QString tonalitiesOf(const TLevelHarmony &harmony)
{
    QStringList blocks;
    for (const auto &tonality : harmony.tonalities()) {
        QStringList chords;
        for (const int chord : tonality->chords)
            chords.append(QString::number(chord));
        blocks.append(QStringLiteral("%1:%2").arg(tonality->tonality).arg(chords.join(u',')));
    }
    return blocks.join(u' ');
}

// Every parameter of a diatonic chord level as one text.
inline QString levelText(const TZDiaChoLevel &level)
{
    QString keySigs;
    for (const bool on : level.harmony.keySigs.sharps)
        keySigs += on ? QLatin1Char('1') : QLatin1Char('0');
    keySigs += QLatin1Char('/');
    for (const bool on : level.harmony.keySigs.flats)
        keySigs += on ? QLatin1Char('1') : QLatin1Char('0');
    const TChordLabelOptions &options = level.harmony.labelOptions;
    return QStringLiteral("questions %1%2; terms %3%4%5; clefs %6%7%8%9; roman %10 figured %11 alternate %12; "
                          "keys %13 shown %14; first note %15; tonalities %16")
        .arg(int(level.questionTypes[0]))
        .arg(int(level.questionTypes[1]))
        .arg(int(level.terminologies[0]))
        .arg(int(level.terminologies[1]))
        .arg(int(level.terminologies[2]))
        .arg(int(level.clefs.treble))
        .arg(int(level.clefs.alto))
        .arg(int(level.clefs.tenor))
        .arg(int(level.clefs.bass))
        .arg(options.terminology)
        .arg(int(options.figuredBass))
        .arg(int(options.germanInversionNames))
        .arg(keySigs)
        .arg(int(level.harmony.keySigs.showKeySignature))
        .arg(int(level.displayFirstNote))
        .arg(tonalitiesOf(level.harmony));
}

// Reads a stored level through a batch of its own.
inline bool readDiatonicLevel(const QSqlDatabase &database, TZDiaChoLevel &level, int levelNum, TTaskResult &result)
{
    TTopicLevelBatch batch(database);
    batch.addLevel(levelNum, DiatonicTopicNum, DiatonicTable);
    level.levelNum = levelNum;
    level.topicNum = DiatonicTopicNum;
    return batch.run(result, false) && level.readDB(result, batch, DiatonicTable, TPitchRange(), false);
}
