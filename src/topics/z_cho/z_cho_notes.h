#pragma once

#include "notation/measure/notation_measure.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_note.h"
#include "notation/voice/notation_voice.h"
#include "sound/midi/midi_play_list.h"
#include "topics/drill/drill_notes.h"

// What the chord drill, its form and its assessor share about a chord's notes.
namespace TZChoNotes {

// A voiced chord's upper part holds the notes above this one, its lower part those below
// LowerPartHighest.
inline constexpr int UpperPartLowest = 59;
inline constexpr int LowerPartHighest = 60;
inline constexpr int WholeNoteCode = 1;
using TDrillNotes::ArpeggioThenBlock;

using TDrillNotes::firstPitch;
using TDrillNotes::markFirstNoteGiven;

} // namespace TZChoNotes
