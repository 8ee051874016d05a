/*
 * Tests each pair of neighbouring notes for large leaps in both voices at once. The check method
 * passes the analysed pairs to checkPairs, which returns one result per pair in the same order, or
 * an empty list when there are no pairs.
 */
#include "content/counterpoint/rules/cp/r_cp60_12.h"
#include "content/counterpoint/rules/trace_text.h"

#include "content/counterpoint/analysis/analysis.h"

namespace TCounterpoint {

R_CP60_12::R_CP60_12()
{
    jsonKey = QStringLiteral("CP60.12");
    name = QStringLiteral("Simultaneous leaps");
    group = Melody;
    shortName = QStringLiteral("Simultaneous leaps");
    errorType = tr("Simultaneous leaps");
    errorDesc = tr("The counterpoint melody cannot leap (greater than a 3rd) when the cantus firmus is also leaping.  (The non-leaping part should move by step and in contrary motion.)");
    errorPenalty.defaultValue = errorPenalty.value = 1;
    markAtEndNote = true;
    markType = LineBetweenNotes;
    markColorRole = 57;
    markLineStyle = 1;
    pairCantusMark = true;
}

QList<RuleResult> R_CP60_12::check(const Analysis &analysis) const
{
    return checkPairs(analysis.notePairs);
}

QList<RuleResult> R_CP60_12::checkPairs(const QList<NotePair> &pairs) const
{
    QList<RuleResult> results;
    results.reserve(pairs.size());
    for (const NotePair &pair : pairs) {
        RuleResult result = makePairResult(pair);
        result << traceArg(u"cp notesteps: ", pair.cpMotion.steps)
               << traceArg(u"cf notesteps: ", pair.cfMotion.steps);
        // Two steps make a 3rd, so only a 4th or more counts. Steps of 3 and 4 fail together,
        // while 3 and 2 pass because one voice stays within a 3rd.
        result.setPassed(!(pair.cpMotion.steps > 2 && pair.cfMotion.steps > 2));
        results.append(std::move(result));
    }
    return results;
}

} // namespace TCounterpoint
