#pragma once

#include "content/melody/melody_db.h"
#include "notation/part/notation_part.h"
#include "packaged_time_signatures.h"
#include "sound/midi/midi_play_list.h"
#include "topics/z_cletra/z_cletra_drill.h"
#include "z_cletra_level_text.h"

#include <QtCore/QStringList>

// The supplied melody note sets, rhythm fragments and time signatures, which the melody
// generator draws from; empty on success.
inline QString loadMelodyMaterial(TPackagedTimeSignatures &supplied)
{
    const QString error = supplied.load();
    if (!error.isEmpty())
        return error;
    qint64 count = 0;
    return loadMelodyData(supplied.connection(), count).join(u'\n');
}

// A level asking the question types ("1", "2", "12") about the pairs (see
// z_cletra_level_text.h), with the bar count, key signatures and melody material.
inline void setUpLevel(TZCleTraLevel &level, const QString &types, const QString &pairs, int bars = 2,
                       const QString &melody = QStringLiteral("1:4:7"), const QString &keys = QStringLiteral("0 shown"))
{
    setQuestions(level, types);
    setPairs(level, pairs);
    level.numberBar = bars;
    setMelody(level, melody);
    setKeySigs(level.keySigs, keys);
}

// Quarter notes by MIDI number, 0 a quarter rest.
inline TMidiPlayList quarters(const QList<int> &numbers)
{
    TMidiPlayList list;
    for (const int number : numbers)
        list.addNoteNum(number, 4, 0, true);
    return list;
}

// MIDI numbers of the entries, 0 for rests.
inline QList<int> numbersOf(const TMidiPlayList &list)
{
    QList<int> numbers;
    for (const TMidiPlayNote &note : list)
        numbers.append(note.isNote() ? note.noteNum : 0);
    return numbers;
}

// The entries as spelled pitches with lengths: "C5/4 r/4 F#4/8".
inline QString spelled(const TMidiPlayList &list)
{
    QStringList words;
    for (const TMidiPlayNote &note : list)
        words.append((note.isNote() ? QStringLiteral("%1:%2").arg(int(note.noteName)).arg(note.octave) : QStringLiteral("r"))
                     + QStringLiteral("/%1.%2").arg(note.duration).arg(note.dotted));
    return words.join(u' ');
}

// The notes of voice 1 of a part, as a play list.
inline TMidiPlayList notesOf(const TNotationPart &part)
{
    TMidiPlayList list;
    part.PlayNotesGet(list, 0);
    return list;
}
