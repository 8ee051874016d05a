/*
 * Supplies the key, texts and pair filter for octaves and fifteenths reached by direct motion,
 * with the same line style as CP40.04.
 */
#include "content/counterpoint/rules/cp/r_cp40_05.h"

#include "content/counterpoint/helpers/pair_filters.h"

namespace TCounterpoint {

R_CP40_05::R_CP40_05()
    : BeatPairRule(QStringLiteral("CP40.05"), QStringLiteral("Hidden 8ve"), tr("Hidden 8ve"),
                   tr("Perfect consonances cannot be approached by similar motion unless the upper voice moves by step."),
                   [](const QList<NotePair> &pairs) {
                       using namespace TIntervalNameNS;
                       return directPairs(pairs, {intPer8, intPer15});
                   })
{
    // It has to follow the base constructor, which would otherwise have the last word on this
    // field.
    markLineStyle = 2;
}

} // namespace TCounterpoint
