/*
 * Rejects melodic sevenths by handing a one-row interval table to failMovesMatching(), which tests
 * the note pairs against it.
 */
#include "content/counterpoint/rules/cp/r_cp60_03.h"

#include "content/counterpoint/analysis/analysis.h"
#include "content/counterpoint/rules/fail_pairs_where.h"
#include "content/counterpoint/helpers/interval_spec.h"

namespace TCounterpoint {

R_CP60_03::R_CP60_03()
{
    jsonKey = QStringLiteral("CP60.03");
    name = QStringLiteral("Melodic leaps: 7ths");
    group = Melody;
    shortName = QStringLiteral("Melodic leaps: 7ths");
    errorType = tr("Melodic leaps: 7ths");
    errorDesc = tr("Melodic leaps of a 7th are not allowed");
    errorPenalty.defaultValue = errorPenalty.value = 2;
    markAtEndNote = true;
    markType = LineBetweenNotes;
    markColorRole = 57;
    markArrows = 2;
}

QList<RuleResult> R_CP60_03::check(const Analysis &analysis) const
{
    using namespace TIntervalNameNS;
    // One row is enough because both directions and both qualities share the same verdict.
    // Fourteenths are listed separately since a compound interval has its own enumerator.
    const QList<IntervalSpec> specs = {
        {{intMin7, intMaj7, intMin14, intMaj14}, {Ascending, Descending}, false},
    };
    // The text is built from the pair and the spec together, not from the spec alone.
    return failMovesMatching(analysis.notePairs, *this, specs,
                             [](const NotePair &pair, const IntervalSpec &spec) { return pair.specText(spec); });
}

} // namespace TCounterpoint
