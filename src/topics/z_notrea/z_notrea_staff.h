#pragma once

#include "content/music/pitch.h"
#include "sound/midi/midi_play_list.h"

#include <QtCore/QList>
#include <QtCore/QSharedPointer>

class TNotationScore;

// The eight spellings note reading never asks nor offers: Cb, Cbb, E#, E double sharp,
// Fb, Fbb, B# and B double sharp.
extern const QList<TNoteName> excludedNoteNames;

// The note as every choice, caption and instruction of these topics names it: the
// letter and the accidental's word, nothing for a natural.
QString noteDisplayName(int noteName);
// A note name without accidental; false for no note.
bool isNatural(int noteName);

// One whole note of the pitch.
TMidiPlayList wholeNoteOf(const TPitch &pitch);

// A staff without time signature or bar lines, its notes in the middle: one part in the
// clef holding the pitch as one whole note (none for the none pitch).
QSharedPointer<TNotationScore> noteStaff(int clef, const TPitch &pitch);

// A copy of the score for showing a result, whose first measure of part 0 holds just the
// notes.
QSharedPointer<TNotationScore> staffShowing(const TNotationScore &score, const TMidiPlayList &notes);
