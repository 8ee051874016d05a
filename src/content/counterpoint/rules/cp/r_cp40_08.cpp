/*
 * Supplies the key, texts and pair filter for a diminished fifth followed by a perfect one, then
 * sets its own mark style.
 */
#include "content/counterpoint/rules/cp/r_cp40_08.h"

#include "content/counterpoint/helpers/pair_filters.h"

namespace TCounterpoint {

R_CP40_08::R_CP40_08()
    : BeatPairRule(QStringLiteral("CP40.08"), QStringLiteral("Unequal 5th"), tr("Unequal 5th"),
                   tr("A perfect 5th cannot be preceded by a dim5th and approached by similar motion."),
                   [](const QList<NotePair> &pairs) {
                       using namespace TIntervalNameNS;
                       // The order of the lists matters: the diminished sizes come first, the
                       // perfect ones they lead to second.
                       return similarPairs(pairs, {intDim5, intDim12}, {intPer5, intPer12});
                   })
{
    markColorRole = 57;
    markArrows = 2;
}

} // namespace TCounterpoint
