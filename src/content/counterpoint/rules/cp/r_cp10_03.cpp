#include "content/counterpoint/rules/cp/r_cp10_03.h"

namespace TCounterpoint {

R_CP10_03::R_CP10_03()
{
    jsonKey = QStringLiteral("CP10.03");
    name = QStringLiteral("Chromatic pitch");
    group = Melody;
    shortName = QStringLiteral("This chromatic pitch is not allowed");
    errorType = tr("Chromatic pitch");
    errorDesc = tr("This chromatic pitch is not allowed");
}

QList<RuleResult> R_CP10_03::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
