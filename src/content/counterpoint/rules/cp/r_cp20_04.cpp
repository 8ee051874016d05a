/*
 * Checks that the two voices close in contrary motion. Here check supplies just the trace text and
 * the pair test, and returns what finalMoveStep makes of them.
 */
#include "content/counterpoint/rules/cp/r_cp20_04.h"

#include "content/counterpoint/analysis/analysis.h"
#include "content/counterpoint/rules/fail_pairs_where.h"

namespace TCounterpoint {

R_CP20_04::R_CP20_04()
{
    jsonKey = QStringLiteral("CP20.04");
    name = QStringLiteral("Cadence: Contrary");
    group = StartAndEnd;
    shortName = QStringLiteral("Cadence: Contrary");
    errorType = tr("Cadence: Contrary");
    errorDesc = tr("The penultimate note must resolve to the final note by contrary motion to the cantus firmus.");
    markAtEndNote = true;
    markType = ShortHorizLine;
    markArrows = 2;
}

QList<RuleResult> R_CP20_04::check(const Analysis &analysis) const
{
    // The test asks the pair as a whole, because contrary motion depends on both voices and not on
    // the counterpoint alone.
    return finalMoveStep(analysis.notePairs, *this, QStringLiteral("Final cadence motion contrary: %1"),
                         [](const NotePair &pair) { return pair.isContrary(); });
}

} // namespace TCounterpoint
