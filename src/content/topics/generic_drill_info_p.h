#pragma once

#include "sound/midi/midi_play_parts.h"

class TDrillOptions;
class TNotationScore;

namespace GenericDrillInfo {

// Whether the question type compares the answer with a second copy of the correct notation.
bool comparesWithCopy(int questionType);

// Parts with the defaults of a prompt: every part of the score at 90 beats a minute in 4/4.
TMidiPlayParts playPartsOf(const TNotationScore &score);

} // namespace GenericDrillInfo
