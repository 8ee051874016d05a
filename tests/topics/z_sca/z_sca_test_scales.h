#pragma once

#include "content/music/note_name.h"
#include "content/theory_reference/scale.h"
#include "core/task_result.h"
#include "packaged_test_database.h"
#include "sound/midi/midi_play_list.h"

#include <QtCore/QStringList>

// The packaged scale records, read once into the program-wide scale data; false with the
// reason when they cannot be read.
inline bool loadPackagedScales(TPackagedTestDatabase &databases, QString *problem)
{
    const QSqlDatabase database = databases.open();
    TTaskResult result;
    if (!database.isOpen() || !TScaleData::instance()->readDB(result, database)) {
        *problem = result.fullMessage();
        return false;
    }
    return true;
}

// A note name as letter and accidentals: "F#", "Bb", "Ebb", "C##".
inline QString spelling(int noteName)
{
    static const char *const marks[] = {"bb", "b", "", "#", "##"};
    if (noteName < 0 || noteName >= TNoteNameNS::nnNone)
        return QStringLiteral("?");
    return QChar(QLatin1Char("CDEFGAB"[noteName / 5])) + QLatin1String(marks[noteName % 5]);
}

// The sounding notes with their octaves: "D5 E5 F#5".
inline QString spelledNotes(const TMidiPlayList &list)
{
    QStringList names;
    for (const TMidiPlayNote &note : list) {
        if (note.isNote())
            names.append(spelling(note.noteName) + QString::number(note.octave));
    }
    return names.join(u' ');
}

// A list of notes of one length from such a text.
inline TMidiPlayList notesOfText(const QString &text, int code = 1)
{
    TMidiPlayList list;
    for (const QString &name : text.split(u' ', Qt::SkipEmptyParts)) {
        const int letter = int(QStringLiteral("CDEFGAB").indexOf(name.at(0)));
        int position = 1;
        int accidental = 0;
        for (; position < name.size() && (name.at(position) == u'#' || name.at(position) == u'b'); ++position)
            accidental += name.at(position) == u'#' ? 1 : -1;
        list.addNote(TNoteName(letter * 5 + 2 + accidental), name.mid(position).toInt(), code);
    }
    return list;
}
