#pragma once

#include "content/music/sca_deg.h"
#include "content/part_writing/model/note_interval.h"
#include "notation/model/notation_note_indexes.h"

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>

class TNotationBar;
class TNotationBarChord;
class TNotationDivision;
class TNotationNote;

namespace TPartWriting {

class ChordHarmony;
class ChordPattern;
class ChordSlot;
class ScoreMap;

// One analysed note of a chord: its voice, its degrees, its chord-member role and its
// motion from the previous chord and to the next. Borrows every pointer from its map.
class Note
{
public:
    Note() = default;
    // The note of column c of slot i of the map.
    Note(const ScoreMap *map, int slotIndex, int column);

    bool isSoprano() const { return voice == 1; }
    bool isAlto() const { return voice == 2; }
    bool isTenor() const { return voice == 3; }
    bool isBass() const { return voice == 4; }
    // "soprano" .. "bass"; empty for a voice without a name.
    QString voiceName() const;

    const ScoreMap *map = nullptr;
    TNotationNote *note = nullptr;
    bool isFirst = false;
    bool isLast = false;
    // 1 soprano .. 4 bass from the column; 0 for a fifth column and after.
    int voice = 0;
    TScaDeg scoreDegree;
    TScaDeg chordDegree;
    int noteName = 35;
    int column = 0;
    int partIndex = -1;
    int voiceIndex = -1;
    QPair<int, int> voiceId{-1, -1};
    NoteInterval toNext;
    TNotationNote *nextNote = nullptr;
    TScaDeg nextDegree;
    NoteInterval fromPrevious;
    TNotationNote *previousNote = nullptr;
    TScaDeg previousDegree;
    const ChordHarmony *harmony = nullptr;
    const ChordHarmony *nextHarmony = nullptr;
    const ChordHarmony *previousHarmony = nullptr;
    bool isRoot = false;
    bool isThird = false;
    bool isFifth = false;
    bool isSeventh = false;
    bool isDoubled = false;
    bool scoreInMajor = false;
};

// One analysed chord: a chord slot with its harmonies and one Note per column.
class Chord
{
public:
    Chord() = default;
    Chord(const ScoreMap *map, int slotIndex);

    // The first Note of the voice; null for none.
    const Note *sopranoNote() const { return noteOfVoice(1); }
    const Note *altoNote() const { return noteOfVoice(2); }
    const Note *tenorNote() const { return noteOfVoice(3); }
    const Note *bassNote() const { return noteOfVoice(4); }
    const Note *noteOfVoice(int voiceNumber) const;
    // The first Note with the note name.
    const Note *noteById(int noteName) const;
    // Every Note whose score degree is the degree (accidental included), in column order.
    QList<const Note *> notesOfDegree(const TScaDeg &degree) const;
    static QList<const Note *> noteListWithDegree(const QList<Note> &notes, const TScaDeg &degree);
    // The Notes of the list with the note name, in column order.
    static QList<const Note *> noteEntriesWithNoteName(const QList<Note> &notes, int noteName);
    // The notes of the harmony's note list with the note name.
    QList<TNotationNote *> notesWithNoteName(int noteName) const;
    // The address of the first event at the chord's division.
    TNotationNoteIndexes noteIndexes() const;

    // Pattern k matches the chord offset + k places on, for every k.
    bool matchesSequence(const QList<ChordPattern> &patterns, int offset) const;
    // The chord number of the harmony offset + k places on is in list k, for every k.
    bool hasChordAt(const QList<QList<int>> &numbers, int offset) const;

    const ScoreMap *map = nullptr;
    int index = 0;
    const ChordSlot *slot = nullptr;
    TNotationDivision *division = nullptr;
    TNotationBarChord *chordSymbol = nullptr;
    TNotationBar *bar = nullptr;
    int barIndex = -1;
    int barOffset = -1;
    const ChordHarmony *harmony = nullptr;
    const ChordHarmony *approachHarmony = nullptr;
    bool isFirst = false;
    bool isLast = false;
    const ChordHarmony *nextHarmony = nullptr;
    const ChordHarmony *previousHarmony = nullptr;
    QList<Note> notes;
    int precedingInBar = 0;
    int ordinalInBar = 1;
};

// The option-style text of the note's pitch ("C4"); a null note reads as no note.
QString notePitchText(const TNotationNote *note);
// "Soprano", "Alto", "Tenor", "Bass" for voices 1 to 4; empty otherwise.
QString voiceLabel(int voiceNumber);

} // namespace TPartWriting
