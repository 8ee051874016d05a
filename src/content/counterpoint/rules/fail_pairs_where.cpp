/*
 * Turns lists of note pairs into rule steps, with the musical test supplied by the caller as a
 * function. Three of the helpers report failures alone, so an empty list means that nothing broke
 * the rule, while finalMoveStep() returns exactly one step whatever the outcome. Marks are added
 * before the status is set, because the status takes its bar and beat from the first mark.
 */
#include "content/counterpoint/rules/fail_pairs_where.h"

#include "content/counterpoint/helpers/interval_spec.h"
#include "content/counterpoint/rules/rule_base.h"
#include "core/text/text_helpers.h"

namespace TCounterpoint {

QList<RuleResult> failPairsWhere(const QList<NotePair> &pairs, const RuleBase &rule, QString &failureText,
                                 QStringList &traceLines, const PairPredicate &breaksRule)
{
    QList<RuleResult> results;
    for (const NotePair &pair : pairs) {
        // The same two objects go to every call, so whatever the predicate writes stays in place
        // for later pairs, and in the caller's variables, until it is rewritten.
        if (!breaksRule(pair, failureText, traceLines))
            continue;
        RuleResult result = rule.makeResult();
        rule.appendNoteMark(result.marks, pair.first.cpPosition, QString());
        result.errorDesc = failureText;
        result.appendMessages(traceLines);
        result.setFail();
        results.append(std::move(result));
    }
    return results;
}

QList<RuleResult> finalMoveStep(const QList<NotePair> &pairs, const RuleBase &rule, const QString &label,
                                const std::function<bool(const NotePair &pair)> &holds)
{
    RuleResult result = rule.makeResult();
    // Must come before constLast(), which needs a non-empty list. Without marks the step ends up
    // at bar 0, beat 0.
    if (pairs.isEmpty()) {
        result << QStringLiteral("score is too short to have multiple maximums");
        result.setNotApplicable();
        return {result};
    }
    const NotePair &pair = pairs.constLast();
    const bool outcome = holds(pair);
    result << label.arg(boolText(outcome));
    rule.appendMark(result.marks, pair.first.cpPosition, pair.second.cpPosition, QString());
    result.setPassed(outcome);
    return {result};
}

QList<RuleResult> failMovesWhere(const QList<NotePair> &pairs, const RuleBase &rule, const MovePredicate &breaksRule)
{
    QList<RuleResult> results;
    for (const NotePair &pair : pairs) {
        // Fresh for each pair, so no text carries over from an earlier move.
        QString text;
        if (!breaksRule(pair, text))
            continue;
        RuleResult result = rule.makePairResult(pair);
        result << text;
        result.setFail();
        results.append(std::move(result));
    }
    return results;
}

QList<RuleResult> failMovesMatching(const QList<NotePair> &pairs, const RuleBase &rule,
                                    const QList<IntervalSpec> &specs, const SpecText &textOf)
{
    QList<RuleResult> results;
    for (const IntervalSpec &spec : specs) {
        if (spec.allowed)
            continue;
        // Results are grouped by spec, then by pair, and a move that matches two disallowed specs
        // gives two failed steps. Capturing by reference works because failMovesWhere() does not
        // keep the function beyond the call.
        results += failMovesWhere(pairs, rule, [&](const NotePair &pair, QString &text) {
            if (!pair.cpMotionMatches(spec))
                return false;
            text = textOf(pair, spec);
            return true;
        });
    }
    return results;
}

} // namespace TCounterpoint
