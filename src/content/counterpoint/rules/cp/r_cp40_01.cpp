/*
 * Sets up a beat-pair rule by handing the base class its key, texts and a filter that selects the
 * offending pairs.
 */
#include "content/counterpoint/rules/cp/r_cp40_01.h"

#include "content/counterpoint/helpers/pair_filters.h"

namespace TCounterpoint {

R_CP40_01::R_CP40_01()
    : BeatPairRule(QStringLiteral("CP40.01"), QStringLiteral("Parallel Unison"), tr("Parallel Unison"),
                   tr("Consecutive perfect consonances of the same size are not allowed."),
                   [](const QList<NotePair> &pairs) {
                       using namespace TIntervalNameNS;
                       // Only the unison is listed; octaves and fifteenths belong to CP40.03.
                       return parallelPairs(pairs, {intUnison});
                   })
{
}

} // namespace TCounterpoint
