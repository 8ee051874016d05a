#pragma once

#include "notation/model/notation_note_indexes.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPair>
#include <QtCore/QString>

namespace TPartWriting {

// Where a voice stands in the score: (part index, voice index within the measure), from 0.
using VoicePosition = QPair<int, int>;

// Voice number of an analysed note to its name: 0 "unknown", 1 "soprano" .. 4 "bass",
// 5 "counterpoint", 6 "cantusfirmus".
extern const QMap<int, QString> voiceNames;
// Position of a note in its chord's note list to its voice number: 0 -> 1 .. 3 -> 4.
extern const QMap<int, int> chordNoteVoices;
// The reverse: voice number 1..4 to the note's position in the chord.
extern const QMap<int, int> voiceChordNotes;
// Voice number 1..4 to its place on the two-staff score: soprano and alto are voices 0 and 1
// of the upper part, tenor and bass of the lower.
extern const QMap<int, VoicePosition> voicePositions;
// The reverse of voicePositions.
extern const QMap<VoicePosition, int> positionVoices;
// Three layouts of the four voices, soprano first: row 0 the two-staff layout of
// voicePositions, rows 1 and 2 one part per voice.
extern const QList<QList<VoicePosition>> voicePositionRows;

// The voice index (0 soprano .. 3 bass) of the entry of the row that holds the address's
// part and voice; 4 when none does, such as a third voice on a staff.
int voiceIndexOfNoteIndexes(const TNotationNoteIndexes &address, const QList<VoicePosition> &row);

} // namespace TPartWriting
