#include "core/random/random.h"

#include "core/random/range_generator_impl.h"

#include <cstdint>

namespace TRandom {

namespace {

struct ThreadState
{
    std::mt19937 engine32{0u};
    std::mt19937_64 engine64{0u};
    RangeGeneratorImpl<std::uniform_int_distribution<int>> defaultGenerator;
};

ThreadState &threadState()
{
    thread_local ThreadState state;
    return state;
}

// Uniform in [0, n) for 1 <= n <= 2^32 from one 32-bit draw of the thread's engine.
std::uint64_t uniformBelow32(std::uint64_t n)
{
    return TRandom::uniformBelow32(threadState().engine32, n);
}

// The same method in 64-bit words, each 64-bit value made of two 32-bit draws.
std::uint64_t uniformBelow64(std::uint64_t n)
{
    std::mt19937 &e = threadState().engine32;
    const auto draw64 = [&e] {
        const std::uint64_t high = std::uint32_t(e());
        return (high << 32) | std::uint32_t(e());
    };
    using Wide = unsigned __int128;
    Wide m = Wide(draw64()) * n;
    if (std::uint64_t(m) < n) {
        const std::uint64_t threshold = (0 - n) % n;
        while (std::uint64_t(m) < threshold)
            m = Wide(draw64()) * n;
    }
    return std::uint64_t(m >> 64);
}

} // namespace

IGenericRangeGenerator<int> &defaultGenerator()
{
    return threadState().defaultGenerator;
}

std::mt19937 &engine()
{
    return threadState().engine32;
}

std::mt19937_64 &engine64()
{
    return threadState().engine64;
}

bool randomBool()
{
    return randomInt(2) == 0;
}

bool randomBoolFrom(IGenericRangeGenerator<int> &generator)
{
    return generator.generate(0, 1) == 0;
}

int randomIndex(int n, IGenericRangeGenerator<int> &generator)
{
    if (n < 1)
        return 0;
    return generator.generate(0, n - 1);
}

int randomInt(int n)
{
    if (n <= 0)
        return 0;
    return int(uniformBelow32(std::uint64_t(n)));
}

qint64 randomInt64(qint64 n)
{
    if (n <= 0)
        return 0;
    const auto count = std::uint64_t(n);
    if (count - 1 <= 0xFFFFFFFFu)
        return qint64(uniformBelow32(count));
    return qint64(uniformBelow64(count));
}

bool randomPercent(int percent)
{
    return randomInt(100) < percent;
}

int randomRange(int a, int b)
{
    const int low = qMin(a, b);
    const int high = qMax(a, b);
    const std::uint32_t count = std::uint32_t(high) - std::uint32_t(low) + 1u;
    // The whole 32-bit span wraps to 0: every raw draw is then a valid offset.
    const std::uint32_t offset = count == 0 ? std::uint32_t(threadState().engine32())
                                            : std::uint32_t(uniformBelow32(count));
    return int(std::uint32_t(low) + offset);
}

QList<int> randomSequence(const QList<int> &source, qint64 count)
{
    if (count == 0)
        count = source.size();
    QList<int> result;
    if (source.isEmpty() || count < 0)
        return result;
    result.reserve(count);
    QList<int> pool = source;

    if (count <= source.size()) {
        while (result.size() < count)
            result.append(pool.takeAt(randomInt64(pool.size())));
        return result;
    }

    while (result.size() < count) {
        bool holdingBack = false;
        int heldBack = 0;
        if (pool.isEmpty()) {
            pool = source;
            // A new pass must not open with the value that closed the previous one.
            if (source.size() > 1 && !result.isEmpty()) {
                heldBack = result.last();
                pool.removeOne(heldBack);
                holdingBack = true;
            }
        }
        result.append(pool.takeAt(randomInt64(pool.size())));
        if (holdingBack)
            pool.append(heldBack);
    }
    return result;
}

unsigned seed(unsigned value)
{
    ThreadState &state = threadState();
    state.engine32.seed(value);
    state.engine64.seed(std::uint64_t(value));
    return value;
}

unsigned seedFromDevice()
{
    std::random_device device;
    return seed(unsigned(device()));
}

qsizetype weightedIndex(const QList<int> &weights)
{
    if (weights.isEmpty())
        return -1;
    // 64-bit sums: a long list of large weights must not overflow. For totals that fit in
    // int the 64-bit draw is the same draw as randomInt.
    QList<qint64> cumulative;
    cumulative.reserve(weights.size());
    qint64 total = 0;
    for (int weight : weights) {
        if (weight < 0)
            return -1;
        total += weight;
        cumulative.append(weight == 0 ? 0 : total);
    }
    const qint64 r = randomInt64(total);
    for (qsizetype i = 0; i < cumulative.size(); ++i) {
        if (cumulative.at(i) > r)
            return i;
    }
    return -1;
}

} // namespace TRandom
