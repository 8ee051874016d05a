/*
 * Supplies the key, texts and pair filter for fifths and twelfths reached by direct motion, then
 * adjusts the line style.
 */
#include "content/counterpoint/rules/cp/r_cp40_04.h"

#include "content/counterpoint/helpers/pair_filters.h"

namespace TCounterpoint {

R_CP40_04::R_CP40_04()
    : BeatPairRule(QStringLiteral("CP40.04"), QStringLiteral("Hidden 5th"), tr("Hidden 5th"),
                   tr("Perfect consonances cannot be approached by similar motion unless the upper voice moves by step."),
                   [](const QList<NotePair> &pairs) {
                       using namespace TIntervalNameNS;
                       return directPairs(pairs, {intPer5, intPer12});
                   })
{
    // Set in the body, after the base constructor has run, so this value is the one that stays.
    markLineStyle = 2;
}

} // namespace TCounterpoint
