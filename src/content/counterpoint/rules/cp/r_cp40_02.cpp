/*
 * Supplies the key, texts and pair filter for parallel fifths; the filter is a plain function of
 * the pairs and captures nothing.
 */
#include "content/counterpoint/rules/cp/r_cp40_02.h"

#include "content/counterpoint/helpers/pair_filters.h"

namespace TCounterpoint {

R_CP40_02::R_CP40_02()
    : BeatPairRule(QStringLiteral("CP40.02"), QStringLiteral("Parallel 5th"), tr("Parallel 5th"),
                   tr("Consecutive perfect consonances of the same size are not allowed."),
                   [](const QList<NotePair> &pairs) {
                       using namespace TIntervalNameNS;
                       // The twelfth is listed beside the fifth so that the compound form is
                       // covered too.
                       return parallelPairs(pairs, {intPer5, intPer12});
                   })
{
}

} // namespace TCounterpoint
