#pragma once

#include "core/random/generic_range_generator.h"
#include "core/random/random_engine.h"

#include <QtCore/QSharedPointer>

namespace TRandom {

// A range generator over a standard-style distribution D (one with a(), b() and a call
// operator taking an engine). The distribution object is kept for the last range asked
// for, so a distribution with memory (the decaying sequence) remembers across calls until
// the range changes. Draws come from the calling thread's engine: the 64-bit one for
// 64-bit values, the 32-bit one otherwise.
template <typename D>
class RangeGeneratorImpl : public IGenericRangeGenerator<typename D::result_type>
{
public:
    using result_type = typename D::result_type;

    result_type generate(result_type min, result_type max) override
    {
        // A single possible value needs no draw and must not reset the memory.
        if (min == max)
            return min;
        if (!m_distribution || m_distribution->a() != min || m_distribution->b() != max)
            m_distribution = QSharedPointer<D>::create(min, max);
        if constexpr (sizeof(result_type) > 4)
            return (*m_distribution)(engine64());
        else
            return (*m_distribution)(engine());
    }

private:
    QSharedPointer<D> m_distribution;
};

} // namespace TRandom
