#pragma once

#include "core/random/generic_range_generator.h"

#include <array>
#include <cstddef>

// One of the set flags of a level's fixed row of flags (its question types, its play
// methods, its modulation types), as its position 0 to N-1; -1 when no flag is set, and
// the generator is then not asked. Otherwise the generator is asked exactly once, for an
// index among the set flags in position order, so a seeded generator repeats its picks.
template <std::size_t N>
int randomEnabledIndexOf(const std::array<bool, N> &flags, TRandom::IGenericRangeGenerator<int> &generator)
{
    std::array<int, N> enabled{};
    int count = 0;
    for (std::size_t i = 0; i < N; ++i) {
        if (flags[i])
            enabled[std::size_t(count++)] = int(i);
    }
    if (count == 0)
        return -1;
    return enabled[std::size_t(generator.generate(0, count - 1))];
}

int randomEnabledIndexOf2(const std::array<bool, 2> &flags, TRandom::IGenericRangeGenerator<int> &generator);
int randomEnabledIndexOf3(const std::array<bool, 3> &flags, TRandom::IGenericRangeGenerator<int> &generator);
int randomEnabledIndexOf4(const std::array<bool, 4> &flags, TRandom::IGenericRangeGenerator<int> &generator);
int randomEnabledIndexOf9(const std::array<bool, 9> &flags, TRandom::IGenericRangeGenerator<int> &generator);
