/*
 * Checks that the counterpoint closes by step. The work is left to finalMoveStep, which gets the
 * note pairs, this rule, a trace text and a test for one pair.
 */
#include "content/counterpoint/rules/cp/r_cp20_03.h"

#include "content/counterpoint/analysis/analysis.h"
#include "content/counterpoint/rules/fail_pairs_where.h"

namespace TCounterpoint {

R_CP20_03::R_CP20_03()
{
    jsonKey = QStringLiteral("CP20.03");
    name = QStringLiteral("Cadence: Stepwise");
    group = StartAndEnd;
    shortName = QStringLiteral("Cadence: Stepwise");
    errorType = tr("Cadence: Stepwise");
    errorDesc = tr("The penultimate note must resolve to the final note by step.");
    markAtEndNote = true;
    markType = ShortHorizLine;
    markArrows = 2;
}

QList<RuleResult> R_CP20_03::check(const Analysis &analysis) const
{
    // The test reads the counterpoint's own motion, so the cantus firmus plays no part in it.
    return finalMoveStep(analysis.notePairs, *this, QStringLiteral("Final cp note resolution by step: %1"),
                         [](const NotePair &pair) { return pair.cpMotion.isStep; });
}

} // namespace TCounterpoint
