#pragma once

#include "content/music/clef_type.h"
#include "content/music/pitch.h"
#include "core/random/generic_range_generator.h"

#include <QtCore/QList>

// Where notes sit on a five-line staff, for the note-reading drills. Accidentals do not
// move a note on the staff.

// On a line or in a space, counted from any clef: E5, the treble staff's bottom line, is
// on a line. A value that is no note is in a space.
bool noteOnLine(int noteName, int octave);
bool noteOnSpace(int noteName, int octave);
// Within three ledger lines of the clef's staff, with every accidental of the outermost
// letters; true for any value that is no clef.
bool noteInClefRange(int clef, int noteName, int octave);
// A random natural on the staff or on up to four ledger positions above or below it, on
// lines or in spaces; the draws go through the generator, or the thread's own when none
// is given. No note for a clef outside treble, bass, alto and tenor.
TPitch randomStaffNote(int clef, bool onLine, int positionsAbove, int positionsBelow,
                       TRandom::IGenericRangeGenerator<int> *generator = nullptr);
// The name in the octave nearest the reference where it sits on a line (or in a space;
// a random one of the two when randomSide is set with onLine), preferring, among octaves
// almost as near, one within the clef's range.
TPitch pitchOnLineOrSpaceNear(const TPitch &reference, int noteName, bool onLine, bool randomSide, int clef);
// The clefs allowed, in the order treble, alto, tenor, bass.
QList<TClefType> clefChoiceList(bool treble, bool alto, bool tenor, bool bass);
// A random clef of the list; ctNone for an empty list.
TClefType randomClef(const QList<TClefType> &clefs);
