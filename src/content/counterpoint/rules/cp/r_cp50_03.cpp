#include "content/counterpoint/rules/cp/r_cp50_03.h"

namespace TCounterpoint {

R_CP50_03::R_CP50_03()
{
    jsonKey = QStringLiteral("CP50.03");
}

QList<RuleResult> R_CP50_03::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
