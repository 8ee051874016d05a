#pragma once

#include "content/music/metronome_options.h"

class TDrillOptions;

namespace GenericDrillInfo {

// Whether the question type compares the answer with a second copy of the correct notation.
bool comparesWithCopy(int questionType);
// The metronome settings of a drill's options.
TMetronomeOptions metronomeOptionsOf(const TDrillOptions &options);

} // namespace GenericDrillInfo
