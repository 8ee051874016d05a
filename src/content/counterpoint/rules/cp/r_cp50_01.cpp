#include "content/counterpoint/rules/cp/r_cp50_01.h"

namespace TCounterpoint {

R_CP50_01::R_CP50_01()
{
    jsonKey = QStringLiteral("CP50.01");
    name = QStringLiteral("Imperfect consonance repetitions");
    group = Vertical;
    shortName = QStringLiteral("Imperfect consonance repetitions");
    errorType = tr("Imperfect consonance repetitions");
    errorDesc = tr("There are greater than %1 consecutive imperfect consonances on downbeats.");
    errorPenalty.defaultValue = errorPenalty.value = 2;
    markType = LabelColor;
}

QList<RuleResult> R_CP50_01::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
