#pragma once

#include "content/music/note_name.h"

#include <QtCore/QString>

// The spelling rules the play lists rely on: note names to MIDI numbers and back, and
// the note-string text of a name.
namespace NoteSpelling {

// Semitone of the name (C 0 .. B 11, accidentals added, so C flat is -1) plus 12 per
// octave; 0 for a name that is no note.
int noteNameToMidi(TNoteName name, int octave);
// The name of a number from the sharp or the flat row, in octave number / 12; nnNone
// and octave 0 for a negative number.
TNoteName midiToNoteName(int number, bool sharps, int &octave);
// "C=", "C-", "C", "C#", "C*" ...; empty for a name that is no note.
QString noteNameText(TNoteName name);

} // namespace NoteSpelling
