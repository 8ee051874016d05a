#include "content/counterpoint/rules/cp/r_cp20_03.h"

#include "content/counterpoint/analysis/analysis.h"
#include "core/text/text_helpers.h"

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
    RuleResult result = makeResult();
    if (analysis.notePairs.isEmpty()) {
        result << QStringLiteral("score is too short to have multiple maximums");
        result.setNotApplicable();
        return {result};
    }
    const NotePair &pair = analysis.notePairs.constLast();
    const bool holds = pair.cpMotion.isStep;
    result << QStringLiteral("Final cp note resolution by step: %1").arg(boolText(holds));
    result.marks.append(makeMark(pair.first.cpPosition, pair.second.cpPosition, QString()));
    result.setPassed(holds);
    return {result};
}

} // namespace TCounterpoint
