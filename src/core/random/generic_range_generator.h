#pragma once

namespace TRandom {

// Turns a request for a number in [min, max] into a draw, possibly with a memory of
// earlier draws. Callers pass min <= max.
template <typename T>
class IGenericRangeGenerator
{
public:
    virtual T generate(T min, T max) = 0;
    virtual ~IGenericRangeGenerator() = default;
};

} // namespace TRandom
