#pragma once

#include "content/music/key_signature.h"
#include "content/music/pitch.h"
#include "topics/drill/drill_notes.h"

class TMidiPlayList;
class TScale;

// The notes of scale questions that the drill and the assessor both build.
namespace ScaleNotes {

// The duration codes of the written (whole) and played (quarter) notes.
constexpr int WholeNoteCode = 1;
constexpr int QuarterNoteCode = 4;

using TDrillNotes::firstPitch;
// The scale in the direction, moved so that it starts on the pitch (the scale's first
// note as the first degree of a major key); answers that key's signature.
TKeySignature onStartPitch(const TScale &scale, int direction, const TPitch &start, TMidiPlayList &list);

} // namespace ScaleNotes
