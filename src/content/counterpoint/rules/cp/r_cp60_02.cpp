/*
 * Describes melodic sixths as a table of interval, direction and verdict, and leaves the matching
 * against each note pair to failMovesMatching(). The trace text comes from the matched spec alone.
 */
#include "content/counterpoint/rules/cp/r_cp60_02.h"

#include "content/counterpoint/analysis/analysis.h"
#include "content/counterpoint/rules/fail_pairs_where.h"
#include "content/counterpoint/helpers/interval_spec.h"

namespace TCounterpoint {

R_CP60_02::R_CP60_02()
{
    jsonKey = QStringLiteral("CP60.02");
    name = QStringLiteral("Melodic leaps: 6ths");
    group = Melody;
    shortName = QStringLiteral("Melodic leaps: 6ths");
    errorType = tr("Melodic leaps: 6ths");
    errorDesc = tr("Only the following melodic 6ths are allowed: Ascending minor 6ths");
    errorPenalty.defaultValue = errorPenalty.value = 2;
    // Default and current value are both set, so the rule starts switched off and a reset to the
    // default leaves it off.
    enabled.defaultValue = enabled.value = TPartWriting::CheckBoxOption::offText();
    markAtEndNote = true;
    markType = LineBetweenNotes;
    markColorRole = 57;
    markArrows = 2;
}

QList<RuleResult> R_CP60_02::check(const Analysis &analysis) const
{
    using namespace TIntervalNameNS;
    // The last field is true only for the ascending minor sixth, the one move errorDesc allows.
    // Thirteenths are treated like their simple sixths.
    const QList<IntervalSpec> specs = {
        {{intMin6, intMin13}, {Ascending}, true},
        {{intMaj6, intMaj13}, {Ascending}, false},
        {{intMin6, intMin13}, {Descending}, false},
        {{intMaj6, intMaj13}, {Descending}, false},
    };
    return failMovesMatching(analysis.notePairs, *this, specs,
                             [](const NotePair &, const IntervalSpec &spec) { return spec.text(); });
}

} // namespace TCounterpoint
