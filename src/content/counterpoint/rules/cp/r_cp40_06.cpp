/*
 * Supplies the key, texts and pair filter for fifths that follow one another in contrary motion.
 */
#include "content/counterpoint/rules/cp/r_cp40_06.h"

#include "content/counterpoint/helpers/pair_filters.h"

namespace TCounterpoint {

R_CP40_06::R_CP40_06()
    : BeatPairRule(QStringLiteral("CP40.06"), QStringLiteral("Contrary 5th"), tr("Contrary 5th"),
                   tr("Consecutive perfect consonances of the same size are not allowed."),
                   [](const QList<NotePair> &pairs) {
                       using namespace TIntervalNameNS;
                       // Simple and compound size go in separate lists, because voices moving
                       // apart turn a fifth into a twelfth.
                       return contraryPairs(pairs, {intPer5}, {intPer12});
                   })
{
}

} // namespace TCounterpoint
