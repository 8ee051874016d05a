#include "content/counterpoint/rules/cp/r_cp30_04.h"

namespace TCounterpoint {

R_CP30_04::R_CP30_04()
{
    jsonKey = QStringLiteral("CP30.04");
    name = QStringLiteral("Interval (Weak beat)");
    showName = 1;
    group = Vertical;
    shortName = QStringLiteral("Interval (Weak beat)");
    errorType = tr("Interval (Weak beat)");
    errorDesc = tr("Only the following interior vertical intervals can occur on beat 3 of the bar: Perfect consonances (Perfect 5ths, 8ves), imperfect consonances (Major and minor 3rds, 6ths), dissonances (2nds, P4, A4, d5, 7ths) and their compound forms.");
    markType = LabelColor;
    options.append({&option1, &option2});
}

QList<RuleResult> R_CP30_04::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
