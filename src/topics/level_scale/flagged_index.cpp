/*
 * Gathers the indexes of the set flags, then lets the generator pick a position in that list.
 */
#include "topics/level_scale/flagged_index.h"

#include <QtCore/QList>

int chooseFlaggedIndex(const std::array<bool, 12> &flags, TRandom::IGenericRangeGenerator<int> &generator)
{
    QList<int> set;
    for (int i = 0; i < int(flags.size()); ++i) {
        if (flags[i])
            set.append(i);
    }
    if (set.isEmpty())
        return -1;
    // With flags 2, 5 and 9 set, a draw of 1 gives 5.
    return set.at(generator.generate(0, int(set.size()) - 1));
}
