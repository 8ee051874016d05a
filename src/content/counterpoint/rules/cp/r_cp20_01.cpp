#include "content/counterpoint/rules/cp/r_cp20_01.h"

namespace TCounterpoint {

R_CP20_01::R_CP20_01()
{
    jsonKey = QStringLiteral("CP20.01");
    name = QStringLiteral("Start interval");
    group = StartAndEnd;
    shortName = QStringLiteral("Start interval");
    errorType = tr("Start interval");
    errorDesc = tr("The starting counterpoint pitch must form the following interval(s) with the cantus firmus: 1,5,8");
    markType = LabelColor;
    upperStartText = tr("The starting pitch of an upper counterpoint must form one of the following interval(s) with the cantus firmus: 1,5,8");
    lowerStartText = tr("The starting pitch of a lower counterpoint must be the tonic of the key.");
}

QList<RuleResult> R_CP20_01::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
