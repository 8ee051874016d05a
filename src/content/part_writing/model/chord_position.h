#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

namespace TPartWriting {

class Chord;
class ChordHarmony;
class Note;
class ScoreMap;

// The step from one chord to the next: the chord is left through the analysis of its last
// symbol and the next one reached through the analysis of its first.
class ChordStep
{
public:
    // "assesing as <first> to <second> in <key>"; "invalid" without a next chord.
    QString toString() const;
    // Exactly two lists, the first chord's number in the first and the second's in the
    // second.
    bool hasChords(const QList<QList<int>> &numbers) const;

    bool isValid = false;
    const ChordHarmony *first = nullptr;
    const ChordHarmony *second = nullptr;
};

class ChordPosition;

// A cursor over the Notes of one chord position.
class NotePosition
{
public:
    // The voice name of the Note; "invalid" for an invalid position.
    QString toString() const;

    bool isValid = false;
    const ChordPosition *position = nullptr;
    int index = -1;
    const Note *note = nullptr;
    bool isFirst = false;
    bool isLast = false;
};

// A cursor over the chords of a score map, as the rule checks walk it.
class ChordPosition
{
public:
    // "chord <n>" counted from 1; "invalid" for an invalid position.
    QString toString() const;
    QList<NotePosition> notePositions() const;
    ChordStep next() const;
    // The position of the next chord; not valid (index -1, no chord) past the last.
    ChordPosition nextPosition() const;
    // The first chord symbol of the chord's division (in widget order) brings its own key.
    bool keyChangeMark() const;

    bool isValid = false;
    const ScoreMap *map = nullptr;
    int index = -1;
    const Chord *chord = nullptr;
    bool isFirst = false;
    bool isLast = false;
};

// One valid position per chord of the map, in order.
QList<ChordPosition> listChordPositions(const ScoreMap *map);

} // namespace TPartWriting
