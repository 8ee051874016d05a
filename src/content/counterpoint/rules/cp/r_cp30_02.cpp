#include "content/counterpoint/rules/cp/r_cp30_02.h"

namespace TCounterpoint {

R_CP30_02::R_CP30_02()
{
    jsonKey = QStringLiteral("CP30.02");
    name = QStringLiteral("Interval (Downbeat)");
    group = Vertical;
    shortName = QStringLiteral("Interval (Downbeat)");
    errorType = tr("Interval (Downbeat)");
    errorDesc = tr("Only the following interior vertical intervals can occur on the strong beats of the bar: Perfect consonances (Perfect 5ths, 8ves), imperfect consonances (Major and minor 3rds, 6ths) and their compound forms.");
    markType = LabelColor;
    options.append({&option1, &option1a, &option2, &option3, &option4, &option5, &option6});
}

QList<RuleResult> R_CP30_02::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
