#pragma once

#include "content/music/pitch.h"

class TKey;
class TMidiPlayList;
class TNotation;
class TNotationMeasure;
class TNotationPart;
class TNotationScore;

// What drills, their forms and their assessors share about the notes of a question.
namespace TDrillNotes {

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

} // namespace TDrillNotes
