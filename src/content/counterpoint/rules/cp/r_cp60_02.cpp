#include "content/counterpoint/rules/cp/r_cp60_02.h"

namespace TCounterpoint {

R_CP60_02::R_CP60_02()
{
    jsonKey = QStringLiteral("CP60.02");
    name = QStringLiteral("Melodic leaps: 6ths");
    group = Melody;
    shortName = QStringLiteral("Melodic leaps: 6ths");
    errorType = tr("Melodic leaps: 6ths");
    errorDesc = tr("Only the following melodic 6ths are allowed: Ascending minor 6ths");
    errorPenalty.defaultValue = errorPenalty.value = 2;
    enabled.defaultValue = enabled.value = TPartWriting::CheckBoxOption::offText();
    markAtEndNote = true;
    markType = LineBetweenNotes;
    markColorRole = 57;
    markArrows = 2;
}

QList<RuleResult> R_CP60_02::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
