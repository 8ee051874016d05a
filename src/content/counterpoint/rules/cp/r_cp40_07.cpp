/*
 * Supplies the key, texts and pair filter for octaves and their relatives linked by contrary
 * motion.
 */
#include "content/counterpoint/rules/cp/r_cp40_07.h"

#include "content/counterpoint/helpers/pair_filters.h"

namespace TCounterpoint {

R_CP40_07::R_CP40_07()
    : BeatPairRule(QStringLiteral("CP40.07"), QStringLiteral("Contrary 8ve"), tr("Contrary 8ve"),
                   tr("Consecutive perfect consonances of the same size are not allowed."),
                   [](const QList<NotePair> &pairs) {
                       using namespace TIntervalNameNS;
                       // Three sizes need three pairings: unison with octave, unison with
                       // fifteenth, and octave with fifteenth.
                       return contraryPairsOf(pairs, {{{intUnison}, {intPer8}}, {{intUnison}, {intPer15}}, {{intPer8}, {intPer15}}});
                   })
{
}

} // namespace TCounterpoint
