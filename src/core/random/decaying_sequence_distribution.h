#pragma once

#include <QtCore/QtGlobal>

#include <cstdint>
#include <type_traits>

namespace TRandom {

// A distribution over [a, b] that seldom repeats its previous value: drills use it so that
// the same question does not come twice in a row. The first draw is uniform; right after a
// fresh value the chance of repeating it is 1 / (2 * count), and each further repeat halves
// that chance again, while all other values share the rest evenly.
template <typename T>
class decaying_sequence_distribution
{
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, qint64>);

public:
    using result_type = T;

    decaying_sequence_distribution(T a, T b)
        : m_minimum(a)
        // Unsigned arithmetic: a span too wide for T wraps instead of overflowing.
        , m_count(T(Unsigned(b) - Unsigned(a) + 1u))
        , m_repeatProbability(1.0 / double(m_count))
    {
    }

    T a() const { return m_minimum; }
    T b() const { return T(Unsigned(m_minimum) + Unsigned(m_count) - 1u); }

    // Uniform u in [0, 1) with 64 bits of randomness: two draws of a 32-bit engine (the
    // first the low half) or one of a 64-bit engine. Rounding to double can make u 1.0;
    // the draw step allows for that.
    template <typename Engine>
    T operator()(Engine &engine)
    {
        constexpr double twoTo32 = 4294967296.0;
        constexpr double twoTo64 = twoTo32 * twoTo32;
        double canonical;
        if constexpr (Engine::max() - Engine::min() > 0xFFFFFFFFull) {
            canonical = double(std::uint64_t(engine() - Engine::min())) / twoTo64;
        } else {
            const double low = double(std::uint32_t(engine() - Engine::min()));
            const double high = double(std::uint32_t(engine() - Engine::min()));
            canonical = (low + high * twoTo32) / twoTo64;
        }
        return draw(canonical * (m_realUpper - m_realLower) + m_realLower);
    }

    // The draw step for a given uniform value u in [0, 1]; the call operator feeds it.
    T draw(double u)
    {
        if (m_count < 2)
            return m_minimum;
        if (!(m_repeatProbability > u)) {
            const double p = m_repeatProbability;
            T fresh = T((u - p) / (1.0 - p) * double(m_count - 1));
            // u at (or rounding to) 1.0 would give count - 1, which the skip below turns
            // into an index past the range.
            if (fresh > m_count - 2)
                fresh = m_count - 2;
            if (fresh >= m_lastIndex)
                ++fresh;
            m_lastIndex = fresh;
            m_repeatProbability = 1.0 / double(m_count);
        }
        m_repeatProbability /= m_decayFactor;
        return T(Unsigned(m_minimum) + Unsigned(m_lastIndex));
    }

private:
    using Unsigned = std::make_unsigned_t<T>;

    T m_minimum;
    T m_count;
    double m_decayFactor = 2.0;
    double m_realLower = 0.0;
    double m_realUpper = 1.0;
    T m_lastIndex = 0;
    double m_repeatProbability;
};

} // namespace TRandom
