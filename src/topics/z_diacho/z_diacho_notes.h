#pragma once

// What the diatonic chord drill, its form and its assessor share about a chord's notes.
namespace TZDiaChoNotes {

inline constexpr int WholeNoteCode = 1;
// The chord play style of result playback: an arpeggio, then the block chord.
inline constexpr int ArpeggioThenBlock = 2;

} // namespace TZDiaChoNotes
