#pragma once

#include "content/music/direction.h"
#include "content/music/interval_name.h"
#include "content/music/note_name.h"
#include "content/music/pitch.h"
#include "content/music/transposition_interval.h"

#include <QtCore/QList>
#include <QtCore/QString>

// Operations on spelled intervals. The table accessors answer 0 (the inversion intNone,
// the simple form the value itself) for a value outside the table. Where a direction is
// taken, 1 is down and every other value up.

int intervalSemitones(int interval);
// Letter steps: 0 for a unison up to 14 for a fifteenth.
int intervalSteps(int interval);
// -5 quintuple diminished .. +5 quintuple augmented; 0 for perfect, minor and major.
int intervalQualityOffset(int interval);
// Simple intervals: the inversion within the octave; compound ones: the simple form.
TIntervalName intervalInversion(int interval);
bool intervalIsCompound(int interval);
TIntervalName intervalToSimple(int interval);
QString intervalName(int interval);
QString intervalShortName(int interval);

// The usual name of a size in semitones (either sign; sizes above two octaves lose whole
// octaves), a tritone for 6.
TIntervalName intervalFromSemitones(int semitones);
// The interval of that many letter steps and semitones; intNone when there is none.
TIntervalName intervalFromStepsAndSemitones(int steps, int semitones);
// Letter steps between the two notes, ignoring accidentals; never negative.
int letterStepsBetween(int firstNoteName, int secondNoteName, int firstOctave, int secondOctave);
// The interval from the first note to the second. Without absolute, a second note up to
// four semitones below the first on the same letter gives a diminished unison or less,
// anything further below intNone. Intervals of 15 to 20 letter steps lose two octaves.
TIntervalName intervalBetween(int firstNoteName, int secondNoteName, int firstOctave, int secondOctave,
                              bool absolute);
// The interval from the lower of the two to the higher, and whether q lies above p.
TTranspositionInterval intervalWithDirection(const TPitch &p, const TPitch &q);
// The note at the interval found by its sound and then spelled on the interval's letter.
TPitch pitchAtInterval(const TPitch &start, int interval, int direction);
// The note at the interval by letter and semitone arithmetic; no note when it cannot be
// spelled with at most two accidentals within octaves 1..9.
TPitch spelledPitchAtInterval(const TPitch &start, int interval, int direction);
// A note name moved by one of the sixteen intervals within the octave that transposition
// offers (direction 2 keeps it); unsupported intervals keep the name, and a result that
// needs more than two accidentals is no note.
TNoteName NoteTransposeInterval(int noteName, int interval, int direction);
// Adds an answer choice unless it is there already or pairs with one that is (an
// augmented 4th and a tritone, a diminished 2nd and an augmented unison, ...); a random
// one of such a pair is kept. The excluded interval (the right answer) always stays.
void addIntervalChoice(QList<TIntervalName> &choices, TIntervalName interval, TIntervalName excluded);
