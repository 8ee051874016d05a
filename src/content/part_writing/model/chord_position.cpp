/*
 * Provides cursors for walking the chords of a score map, the notes of a chord and the steps
 * between neighbours. listChordPositions creates the chord cursors, from which notePositions, next
 * and nextPosition lead on. The cursors hold pointers into the map's lists, so the map must stay
 * alive and unchanged while they are used.
 */
#include "content/part_writing/model/chord_position.h"

#include "content/part_writing/model/enum_name_tables.h"
#include "content/part_writing/model/score_map.h"
#include "notation/bar/widgets/notation_bar_chord.h"

namespace TPartWriting {

QString ChordStep::toString() const
{
    if (!isValid)
        return QStringLiteral("invalid");
    return QStringLiteral("assesing as %1 to %2 in %3").arg(harmonyText(*first), harmonyText(*second), first->key.name());
}

bool ChordStep::hasChords(const QList<QList<int>> &numbers) const
{
    // For numbers {{13, 14, 15}, {19}} a step from 14 to 19 holds and one from 19 to 14 does not.
    // The size test comes before the at calls, which need both entries.
    return isValid && numbers.size() == 2 && numbers.at(0).contains(first->chordNumber)
        && numbers.at(1).contains(second->chordNumber);
}

QString NotePosition::toString() const
{
    return isValid ? voiceNames.value(note->voice) : QStringLiteral("invalid");
}

QString ChordPosition::toString() const
{
    return isValid ? QStringLiteral("chord %1").arg(index + 1) : QStringLiteral("invalid");
}

QList<NotePosition> ChordPosition::notePositions() const
{
    QList<NotePosition> positions;
    if (!isValid)
        return positions;
    const qsizetype count = chord->notes.size();
    for (int n = 0; n < count; ++n) {
        NotePosition position;
        position.isValid = true;
        // The note cursor points back to this very object, so it must not outlive the
        // ChordPosition it came from.
        position.position = this;
        position.index = n;
        position.note = &chord->notes.at(n);
        position.isFirst = n == 0;
        position.isLast = n + 1 == count;
        positions.append(position);
    }
    return positions;
}

ChordStep ChordPosition::next() const
{
    ChordStep step;
    if (!isValid || isLast)
        return step;
    step.isValid = true;
    step.first = map->chords.at(index).harmony;
    step.second = map->chords.at(index + 1).approachHarmony;
    return step;
}

ChordPosition ChordPosition::nextPosition() const
{
    ChordPosition position;
    position.map = map;
    const int next = index + 1;
    // The map is handed on before this test, so a position past the end still knows its map while
    // index stays -1 and chord null.
    if (!isValid || !map || next >= map->chords.size())
        return position;
    position.isValid = true;
    position.index = next;
    position.chord = &map->chords.at(next);
    position.isFirst = next == 0;
    position.isLast = next + 1 == map->chords.size();
    return position;
}

bool ChordPosition::keyChangeMark() const
{
    return isValid && chord->chordSymbol && chord->chordSymbol->figureKeySet;
}

QList<ChordPosition> listChordPositions(const ScoreMap *map)
{
    QList<ChordPosition> positions;
    if (!map)
        return positions;
    const qsizetype count = map->chords.size();
    for (int n = 0; n < count; ++n) {
        ChordPosition position;
        position.isValid = true;
        position.map = map;
        position.index = n;
        position.chord = &map->chords.at(n);
        position.isFirst = n == 0;
        position.isLast = n + 1 == count;
        positions.append(position);
    }
    return positions;
}

} // namespace TPartWriting
