#include "content/counterpoint/rules/cp/r_cp60_08.h"

namespace TCounterpoint {

R_CP60_08::R_CP60_08()
{
    jsonKey = QStringLiteral("CP60.08");
}

QList<RuleResult> R_CP60_08::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
