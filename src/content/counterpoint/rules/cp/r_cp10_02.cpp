#include "content/counterpoint/rules/cp/r_cp10_02.h"

namespace TCounterpoint {

R_CP10_02::R_CP10_02()
{
    jsonKey = QStringLiteral("CP10.02");
    name = QStringLiteral("Raised 6th");
    group = Melody;
    shortName = QStringLiteral("The 6th must be raised");
    errorType = tr("Raised 6th");
    errorDesc = tr("The 6th must be raised");
    raisingRequiredText = tr("Scale degree 6 must be raised when it precedes the penultimate leading note.");
    raisingNotRequiredText = tr("Scale degree 6 must only be raised when it precedes the penultimate leading note.");
}

QList<RuleResult> R_CP10_02::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
