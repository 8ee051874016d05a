/*
 * Counts, filters, draws and sorts keys by scanning the inherited list, with tonality as the
 * criterion. Sorting relies on the order that TKey defines.
 */
#include "content/music/key_list.h"

#include <algorithm>

void TKeyList::appendKey(TTonality tonality, int accidentals, bool sharps)
{
    append(TKey(tonality, accidentals, sharps));
}

qsizetype TKeyList::countKeysWithTonality(TTonality tonality) const
{
    return std::count_if(cbegin(), cend(), [tonality](const TKey &key) { return key.keyTonality == tonality; });
}

void TKeyList::filterByTonality(TKeyList &output, TTonality tonality) const
{
    // The output must be a different list, as clearing this one would leave nothing to copy.
    output.clear();
    for (const TKey &key : *this) {
        if (key.keyTonality == tonality)
            output.append(key);
    }
}

TKey TKeyList::randomKey(TTonality tonality)
{
    QList<TKey> candidates;
    // The const view keeps the loop from detaching shared list data.
    for (const TKey &key : std::as_const(*this)) {
        if (tonality == TTonalityNS::tonNone || key.keyTonality == tonality)
            candidates.append(key);
    }
    // Checked before the draw, whose upper bound would otherwise be -1.
    if (candidates.isEmpty())
        return TKey(TTonalityNS::tonNone, 0, false);
    return candidates.at(mGenerator.generate(0, int(candidates.size()) - 1));
}

void TKeyList::removeTonality(TTonality tonality)
{
    removeIf([tonality](const TKey &key) { return key.keyTonality == tonality; });
}

void TKeyList::sort()
{
    std::sort(begin(), end());
}
