/*
 * Judges how far the counterpoint moves over a bar line. check() turns the chosen option into a
 * step limit and a description once, then has checkPair() produce one step per event pair, so
 * pairs that do not apply are reported too. Each step gets its mark first and its status last,
 * because setting the status reads the bar and beat from the mark.
 */
#include "content/counterpoint/rules/cp/r_cp60_13.h"
#include "content/counterpoint/rules/trace_text.h"

#include "content/counterpoint/analysis/analysis.h"
#include "content/counterpoint/counterpoint_keys.h"
#include "content/counterpoint/rules/condition.h"

namespace TCounterpoint {

R_CP60_13::R_CP60_13()
{
    jsonKey = QStringLiteral("CP60.13");
    name = QStringLiteral("Melodic leap placement");
    group = Melody;
    shortName = QStringLiteral("Melodic leap placement");
    errorType = tr("Melodic leap placement");
    errorDesc = tr("The maximum allowed interval across the bar line is a %1. Where possible, only include leaps larger than a %1 within the bar.");
    // makeResult() copies value, while defaultValue is the rule's default, so both must change
    // together.
    errorPenalty.defaultValue = errorPenalty.value = 1;
    markType = LineBetweenNotes;
    markColorRole = 57;
    markLineStyle = 1;
    markArrows = 2;
    // Appending is what brings the option into the inherited reset, fromJson and toJson.
    options.append({&option1});
}

QList<RuleResult> R_CP60_13::check(const Analysis &analysis) const
{
    const QString size = option1.valueText();
    const int threshold = intervalSizeSteps(size);
    // One arg() call fills both %1 markers, since it replaces every occurrence of the
    // lowest-numbered one.
    const QString description = errorDesc.arg(size);
    QList<RuleResult> results;
    results.reserve(analysis.eventPairs.size());
    for (const NotePair &pair : analysis.eventPairs)
        results.append(checkPair(pair, size, threshold, description));
    return results;
}

RuleResult R_CP60_13::checkPair(const NotePair &pair, const QString &size, int threshold,
                                const QString &description) const
{
    RuleResult result = makePairResult(pair);
    result.errorDesc = description;
    if (result.appendCondition(pair.restCondition())) {
        result.setNotApplicable();
        return result;
    }
    // The condition is recorded even when it ends the check, so the trace shows why the pair did
    // not apply.
    if (!result.appendCondition(pair.barCrossingCondition())) {
        result.setNotApplicable();
        return result;
    }
    result << traceArg(u"Leap is ", pair.cpMotion.steps) << traceArg(u"Leap threshold str is ", size)
           << traceArg(u"Leap threshold is ", threshold);
    // The limit itself is allowed: with a threshold of 2, a move of 2 steps passes and one of 3
    // fails.
    const bool greater = result.appendCondition(
        Condition(QStringLiteral("is leap greater than threshold"), threshold < pair.cpMotion.steps));
    result.setPassed(!greater);
    return result;
}

} // namespace TCounterpoint
