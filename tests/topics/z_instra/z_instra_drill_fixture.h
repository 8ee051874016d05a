#pragma once

#include "content/melody/melody_db.h"
#include "content/music/interval.h"
#include "content/music/key.h"
#include "packaged_time_signatures.h"
#include "sound/midi/midi_play_list.h"
#include "topics/z_instra/z_instra_drill.h"
#include "z_instra_fixture.h"

// The supplied time signatures, instruments and melody material; empty on success.
inline QString loadInsTraMaterial(TPackagedTimeSignatures &supplied)
{
    const QString error = supplied.load();
    if (!error.isEmpty())
        return error;
    qint64 count = 0;
    return loadMelodyData(supplied.connection(), count).join(u'\n');
}

inline void setUpLevel(TZInsTraLevel &level, const QString &types, const QList<int> &instruments,
                       const QString &keys = QStringLiteral("0 shown"), int bars = 0, bool extended = false)
{
    setQuestions(level, types);
    setInstruments(level, instruments);
    setKeySigs(level.keySigs, keys);
    level.melody = bars > 0;
    level.melodyBars = bars > 0 ? bars : 1;
    level.keyExtended = extended;
}

// How far the key range's written part lies above the sound, in semitones.
inline int writtenDistance(const TInstrumentKeyRange &range)
{
    return intervalSemitones(range.transposeInterval) + 12 * range.octave;
}

// The part as someone who knows the instrument writes it, note by note: the written key's
// spelling of each note's degree of the concert key, at the pitch the range asks. A note
// outside the concert key's degrees keeps its sound and takes the written key's spelling
// of that sound.
inline TMidiPlayList writtenByHand(const TMidiPlayList &concert, const TKey &concertKey, const TKey &writtenKey,
                                   int distance)
{
    TMidiPlayList written = concert;
    for (TMidiPlayNote &note : written) {
        if (!note.isNote())
            continue;
        const int target = note.noteNum + distance;
        const int degree = concertKey.degreeOfExact(note.noteName);
        const TNoteName name = degree > 0 ? writtenKey.degreeNoteName(degree) : TNoteNameNS::nnNone;
        bool placed = false;
        for (int octave = 0; name != TNoteNameNS::nnNone && octave <= 10 && !placed; ++octave) {
            const TPitch pitch(name, octave);
            if (pitch.midiNote() == target) {
                note.setPitch(pitch);
                placed = true;
            }
        }
        if (!placed)
            note.setNoteNum(target, writtenKey.keySignature.sharps);
    }
    return written;
}

// The MIDI numbers of the sounding notes.
inline QList<int> midiNumbers(const TMidiPlayList &list)
{
    QList<int> numbers;
    for (const TMidiPlayNote &note : list) {
        if (note.isNote())
            numbers.append(note.noteNum);
    }
    return numbers;
}

// The one distance in semitones from every note of the first list to the same note of the
// second; -1000 when the lists do not move by one distance.
inline int commonDistance(const TMidiPlayList &from, const TMidiPlayList &to)
{
    const QList<int> a = midiNumbers(from);
    const QList<int> b = midiNumbers(to);
    if (a.isEmpty() || a.size() != b.size())
        return -1000;
    const int distance = b.first() - a.first();
    for (qsizetype i = 1; i < a.size(); ++i) {
        if (b.at(i) - a.at(i) != distance)
            return -1000;
    }
    return distance;
}
