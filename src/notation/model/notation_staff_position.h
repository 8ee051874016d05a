#pragma once

#include "content/music/clef_type.h"

#include <QtCore/QStringView>

// Note-name codes (letter × 5 + accidental offset, 35 for no pitch) and vertical staff
// positions: 5 units a diatonic step, 0 on the middle line, positive downwards.

int noteNameLetter(int noteName);
int noteNameAccidentalOffset(int noteName);
// The accidental type (1 double flat .. 5 double sharp) of a note name.
int noteNameAccidentalType(int noteName);
int noteNameWithAccidental(int noteName, int offset);
// Diatonic steps from C in octave 0.
int noteNameStep(int octave, int noteName);
// 5 × letter + 2 + shift for a single letter "A" to "G"; 35 for any other text.
int noteNameFromLetter(QStringView text, int shift);

// A clef without lines reads like the treble clef.
TClefType keySigClef(TClefType clef);

// An unpitched note sits 20 below the middle line on side 1, 20 above on side 2 and on
// it otherwise; no pitch (35) gives the middle line.
int staffPosition(int noteName, int octave, bool unpitched, TClefType clef, int side);
// The natural note nearest to a height measured upwards (the negated staff position),
// held within C in octave 1 and B in octave 9.
void staffPositionToNote(int heightUp, TClefType clef, int &noteName, int &octave);
