#pragma once

#include "content/music/pitch_list.h"
#include "sound/instruments/controller_options.h"

#include <QtCore/QString>

// What the on-screen instruments share about the notes they hold and their key labels.
namespace InstrumentNotes {

// Appends the pitch unless the list holds the same note name and octave already.
void appendUnlessListed(TPitchList &pitches, const TPitch &pitch);
// The label of a keyboard's white key (empty for a black key or none in the mode): every
// C and, in NameOctave mode, every white key with its octave number (MIDI / 12 plus the
// adjustment); the letter alone in NameOnly mode.
QString whiteKeyLabel(int midi, ControllerOptions::NamesOnKeys mode, int octaveAdjust);

} // namespace InstrumentNotes
