#include "content/counterpoint/rules/cp/r_cp50_01.h"

namespace TCounterpoint {

R_CP50_01::R_CP50_01()
{
    jsonKey = QStringLiteral("CP50.01");
}

QList<RuleResult> R_CP50_01::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
