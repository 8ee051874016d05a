#pragma once

#include "content/music/metronome_options.h"

class TDrillOptions;

// The metronome clicks that a drill's options set.
TMetronomeOptions metronomeOptionsOf(const TDrillOptions &options);
