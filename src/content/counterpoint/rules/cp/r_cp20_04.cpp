#include "content/counterpoint/rules/cp/r_cp20_04.h"

#include "content/counterpoint/analysis/analysis.h"
#include "core/text/text_helpers.h"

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
    RuleResult result = makeResult();
    if (analysis.notePairs.isEmpty()) {
        result << QStringLiteral("score is too short to have multiple maximums");
        result.setNotApplicable();
        return {result};
    }
    const NotePair &pair = analysis.notePairs.constLast();
    const bool holds = pair.isContrary();
    result << QStringLiteral("Final cadence motion contrary: %1").arg(boolText(holds));
    result.marks.append(makeMark(pair.first.cpPosition, pair.second.cpPosition, QString()));
    result.setPassed(holds);
    return {result};
}

} // namespace TCounterpoint
