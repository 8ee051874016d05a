#include "content/counterpoint/rules/fail_pairs_where.h"

#include "content/counterpoint/rules/rule_base.h"

namespace TCounterpoint {

QList<RuleResult> failPairsWhere(const QList<NotePair> &pairs, const RuleBase &rule, QString &failureText,
                                 QStringList &traceLines, const PairPredicate &breaksRule)
{
    QList<RuleResult> results;
    for (const NotePair &pair : pairs) {
        if (!breaksRule(pair, failureText, traceLines))
            continue;
        RuleResult result = rule.makeResult();
        result.marks.append(rule.makeNoteMark(pair.first.cpPosition, QString()));
        result.errorDesc = failureText;
        result.appendMessages(traceLines);
        result.setFail();
        results.append(result);
    }
    return results;
}

} // namespace TCounterpoint
