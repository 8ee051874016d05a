#pragma once

#include "topics/drill/drill_notes.h"

// What the diatonic chord drill, its form and its assessor share about a chord's notes.
namespace TZDiaChoNotes {

inline constexpr int WholeNoteCode = 1;
using TDrillNotes::ArpeggioThenBlock;

} // namespace TZDiaChoNotes
