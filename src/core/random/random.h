#pragma once

#include "core/random/generic_range_generator.h"
#include "core/random/random_engine.h"

#include <QtCore/QList>
#include <QtCore/QtGlobal>

#include <cstdint>

// The program's random numbers. Every random choice of question generation goes through
// here, so that one seed determines all questions that follow it. The state is per thread
// and needs no locks: seeding one thread leaves the others as they were.
namespace TRandom {

// Seeds both engines of the calling thread and returns the seed.
unsigned seed(unsigned value);
unsigned seedFromDevice();

// Uniform in [0, n); 0 without drawing when n <= 0.
int randomInt(int n);

// Uniform in [0, n) for 1 <= n <= 2^32 from one 32-bit draw of the engine: the high half of
// x * n, rejecting the few products whose low half would bias the result (the same method as
// the standard uniform integer distribution, so that one seed gives the same values through
// either).
inline std::uint64_t uniformBelow32(std::mt19937 &engine, std::uint64_t n)
{
    std::uint64_t m = std::uint64_t(std::uint32_t(engine())) * n;
    if ((m & 0xFFFFFFFFu) < n) {
        const std::uint64_t threshold = ((std::uint64_t(1) << 32) - n) % n;
        while ((m & 0xFFFFFFFFu) < threshold)
            m = std::uint64_t(std::uint32_t(engine())) * n;
    }
    return m >> 32;
}

// randomInt from the given engine: with the calling thread's (engine()) the same draws, for a
// loop of many draws that looks the thread's engine up once.
inline int randomIntFrom(std::mt19937 &engine, int n)
{
    return n <= 0 ? 0 : int(uniformBelow32(engine, std::uint64_t(n)));
}
qint64 randomInt64(qint64 n);
// Uniform in [min(a, b), max(a, b)], both ends included.
int randomRange(int a, int b);
bool randomBool();
// True with the given chance in percent: never for 0 or less, always for 100 or more.
bool randomPercent(int percent);

// The calling thread's uniform generator, for code that has no generator of its own.
IGenericRangeGenerator<int> &defaultGenerator();
// 0 when n < 1 (without asking the generator), else a value in [0, n).
int randomIndex(int n, IGenericRangeGenerator<int> &generator);
bool randomBoolFrom(IGenericRangeGenerator<int> &generator);

// An index drawn with probability proportional to its weight; -1 when the list is empty,
// any weight is negative or all weights are 0.
qsizetype weightedIndex(const QList<int> &weights);
// count values drawn from source without repeats until it is used up, then from a fresh
// copy, never starting a pass with the value that ended the previous one; count 0 means
// the source's size.
QList<int> randomSequence(const QList<int> &source, qint64 count);

} // namespace TRandom
