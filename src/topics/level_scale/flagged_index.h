#pragma once

#include "core/random/generic_range_generator.h"

#include <array>

// One of the set flags at random, as an index 0 to 11; -1 when no flag is set. Drills with
// twelve switchable entries (the clef pairs of the clef-transposition drill) pick their
// entry with it.
int chooseFlaggedIndex(const std::array<bool, 12> &flags, TRandom::IGenericRangeGenerator<int> &generator);
