#include "content/counterpoint/rules/cp/r_cp60_06.h"

#include "content/counterpoint/counterpoint_keys.h"
#include "content/part_writing/model/text_helpers.h"

#include <QtCore/QStringList>

namespace TCounterpoint {

R_CP60_06::ExtCheckBoxOption::ExtCheckBoxOption(const QString &optionText)
    : TPartWriting::CheckBoxOption(optionText.section(QLatin1Char('|'), 0, 0))
{
    const QStringList parts = optionText.split(QLatin1Char('|'));
    extension = parts.size() > 1 ? parts.at(1) : QString();
    const QStringList leaps = TPartWriting::splitCommaList(extension);
    firstLeap = leaps.value(0);
    secondLeap = leaps.value(1);
    firstLeapSteps = intervalSizeSteps(firstLeap);
    secondLeapSteps = intervalSizeSteps(secondLeap);
}

R_CP60_06::R_CP60_06()
{
    jsonKey = QStringLiteral("CP60.06");
    name = QStringLiteral("Melodic leaps: Recovery");
    group = Melody;
    shortName = QStringLiteral("Melodic leaps: Recovery");
    errorType = tr("Melodic leaps: Recovery");
    errorDesc = tr("Leaps of greater than a %1 must be followed by %2");
    errorPenalty.defaultValue = errorPenalty.value = 2;
    markType = FilledCircleAbove;
    markColorRole = 54;
    triadDescription = tr("Consecutive leaps (in the same direction) of two 3rds, a 3rd followed by a 4th, or a 4th followed by a 3rd, must be followed by %1");
    options.append({&option1, &option2m, &option2, &option4, &option4a, &option4b, &option4c, &option4d, &option4dm, &option4di});
}

QList<RuleResult> R_CP60_06::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
