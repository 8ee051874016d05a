#include "content/counterpoint/rules/cp/r_cp20_02.h"

namespace TCounterpoint {

R_CP20_02::R_CP20_02()
{
    jsonKey = QStringLiteral("CP20.02");
    name = QStringLiteral("End interval");
    group = StartAndEnd;
    shortName = QStringLiteral("End interval");
    errorType = tr("End interval");
    errorDesc = tr("The final counterpoint pitch must form one of the following intervals with the cantus firmus: 1,8");
    markType = LabelColor;
}

QList<RuleResult> R_CP20_02::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
