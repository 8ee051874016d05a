#include "content/counterpoint/rules/cp/r_cp10_01.h"

namespace TCounterpoint {

R_CP10_01::R_CP10_01()
{
    jsonKey = QStringLiteral("CP10.01");
    name = QStringLiteral("Raised 7th");
    group = Melody;
    shortName = QStringLiteral("The 7th must be raised");
    errorType = tr("Raised 7th");
    errorDesc = tr("The 7th must be raised");
    penultimateRaisedText = tr("Scale degree 7 must be raised when it occurs as the penultimate note");
    onlyPenultimateRaisedText = tr("Scale degree 7 must ONLY be raised when it occurs as the penultimate note");
    phrygianText = tr("Scale degree 7 must not be raised in phrygian mode");
    locrianText = tr("Scale degree 7 must not be raised in locrian mode");
}

QList<RuleResult> R_CP10_01::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
