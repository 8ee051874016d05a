#pragma once

#include "content/music/key.h"
#include "core/random/range_generator_impl.h"

#include <QtCore/QList>

#include <random>

// The keys a level offers, with a random generator of its own for drawing them.
class TKeyList : public QList<TKey>
{
public:
    using QList<TKey>::QList;

    void appendKey(TTonality tonality, int accidentals, bool sharps);
    qsizetype countKeysWithTonality(TTonality tonality) const;
    // Replaces the output with this list's keys of the tonality, in order.
    void filterByTonality(TKeyList &output, TTonality tonality) const;
    // A random key of the tonality (of any tonality for tonNone); no key (tonality 0, no
    // accidentals, flats) when the list has none.
    TKey randomKey(TTonality tonality);
    void removeTonality(TTonality tonality);
    void sort();

private:
    TRandom::RangeGeneratorImpl<std::uniform_int_distribution<int>> mGenerator;
};
