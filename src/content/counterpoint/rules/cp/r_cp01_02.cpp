/*
 * Measures, in the fourth species, how many bar lines are crossed by a tie and passes when the
 * share reaches the minimum set in option1. Another species gets an empty list rather than a
 * not-applicable result.
 */
#include "content/counterpoint/rules/cp/r_cp01_02.h"
#include "content/counterpoint/rules/trace_text.h"

#include "content/counterpoint/analysis/analysis.h"

namespace TCounterpoint {

R_CP01_02::R_CP01_02()
{
    jsonKey = QStringLiteral("CP01.02");
    name = QStringLiteral("Ties %: Bar lines");
    group = Rhythm;
    shortName = QStringLiteral("Ties %: Bar lines");
    // Looked up under the context of R_CP01_01. A plain tr() would search this class's own context
    // and miss translations filed there.
    errorType = QCoreApplication::translate("R_CP01_01", "Ties %: Bar lines");
    errorDesc = QCoreApplication::translate("R_CP01_01", "Ties across the bar line (excluding the final bar) must occur >=60% of the time.");
    generalRule = 1;
    options.append({&option1});
}

QList<RuleResult> R_CP01_02::check(const Analysis &analysis) const
{
    if (analysis.species != QLatin1String("fourth"))
        return {};
    int barLines = 0;
    int ties = 0;
    for (const NotePair &pair : analysis.beatPairs3to1) {
        // The step into the last note is left out of both counts, so a tie there neither helps nor
        // harms.
        if (pair.secondIsLastNote)
            continue;
        ++barLines;
        if (pair.second.tiedFromPrevious)
            ++ties;
    }
    RuleResult result = makeResult();
    result << traceArg(u"numBarLines: ", barLines) << traceArg(u"numTiesOver: ", ties);
    // Must come before the division, which would otherwise be 0 by 0.
    if (barLines == 0) {
        result << QStringLiteral("score too short to count bar lines");
        result.setPass();
        return {result};
    }
    const double percent = double(ties) / double(barLines) * 100.0;
    const double minimum = option1.value;
    result << QStringLiteral("tiesPercent: %1").arg(percent, 0, 'g')
           << QStringLiteral("minTiesPercent: %1").arg(minimum, 0, 'g');
    // Reaching the minimum exactly is enough: with a minimum of 60, 3 ties over 5 bar lines pass
    // and 2 over 4, at 50, fail.
    result.setPassed(percent >= minimum);
    return {result};
}

} // namespace TCounterpoint
