#pragma once

#include "content/music/key.h"
#include "core/random/decaying_sequence_distribution.h"
#include "core/random/range_generator_impl.h"

#include <QtCore/QList>

namespace Transpose {

// The keys a stored choice offers, with a generator that seldom repeats its last draw
// for callers that pick one of them at random.
struct KeyList
{
    QList<TKey> keys;
    TRandom::RangeGeneratorImpl<TRandom::decaying_sequence_distribution<int>> generator;
};

} // namespace Transpose
