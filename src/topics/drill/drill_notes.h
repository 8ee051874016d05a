#pragma once

#include "content/music/pitch.h"

#include <QtCore/QSharedPointer>

class TKey;
class TMidiPlayList;
class TNotation;
class TNotationMeasure;
class TNotationPart;
class TNotationScore;
class TSMF;

// What drills, their forms and their assessors share about the notes of a question.
namespace TDrillNotes {

// The chord play style of the chord topics' feedback: an arpeggio, then the block chord.
inline constexpr int ArpeggioThenBlock = 2;

// The first sounding note; no pitch when there is none.
TPitch firstPitch(const TMidiPlayList &notes);
// The staff of a question added to an empty score: one part in the clef with one measure, no
// time signature, and the key with its signature where showKey. Answers the part; the caller
// adds the bar.
TNotationPart *addStaff(TNotationScore *score, int clef, bool showKey, const TKey &key);
// The first measure of the first part; null when there is none.
TNotationMeasure *firstMeasure(TNotation *notation);
// Marks the first note of the measure's first voice as the given one, which the student
// cannot change.
void markFirstNoteGiven(TNotationMeasure *measure);
// The same in the part's first measure; nothing without a part or a measure.
void markFirstNoteGiven(TNotationPart *part);

// The notes as a block chord, played as an arpeggio and then together.
QSharedPointer<TSMF> chordSmf(const TMidiPlayList &notes);
// A copy of the score with its measures, played from a selection; with notes given, its
// first part holds them instead.
QSharedPointer<TNotationScore> playableCopy(const TNotationScore &score, const TMidiPlayList *notes = nullptr);

} // namespace TDrillNotes
