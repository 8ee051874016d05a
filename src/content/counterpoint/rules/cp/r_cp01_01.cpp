#include "content/counterpoint/rules/cp/r_cp01_01.h"

namespace TCounterpoint {

R_CP01_01::R_CP01_01()
{
    jsonKey = QStringLiteral("CP01.01");
}

QList<RuleResult> R_CP01_01::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
