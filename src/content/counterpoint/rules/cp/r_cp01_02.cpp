#include "content/counterpoint/rules/cp/r_cp01_02.h"

namespace TCounterpoint {

R_CP01_02::R_CP01_02()
{
    jsonKey = QStringLiteral("CP01.02");
}

QList<RuleResult> R_CP01_02::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
