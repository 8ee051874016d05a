/*
 * Supplies the key, texts and pair filter for parallel octaves, plus one more constructor argument
 * that the other beat-pair rules leave out.
 */
#include "content/counterpoint/rules/cp/r_cp40_03.h"

#include "content/counterpoint/helpers/pair_filters.h"

namespace TCounterpoint {

R_CP40_03::R_CP40_03()
    : BeatPairRule(QStringLiteral("CP40.03"), QStringLiteral("Parallel 8ve"), tr("Parallel 8ve"),
                   tr("Consecutive perfect consonances of the same size are not allowed."),
                   [](const QList<NotePair> &pairs) {
                       using namespace TIntervalNameNS;
                       // The fifteenth is the compound octave; unisons have their own rule,
                       // CP40.01.
                       return parallelPairs(pairs, {intPer8, intPer15});
                   },
                   true)
{
}

} // namespace TCounterpoint
