#include "content/counterpoint/rules/cp/r_cp40_10.h"

namespace TCounterpoint {

R_CP40_10::R_CP40_10()
{
    jsonKey = QStringLiteral("CP40.10");
    name = QStringLiteral("Cross relations");
    group = Vertical;
    shortName = QStringLiteral("Cross relations");
    errorType = tr("Cross relations");
    errorDesc = tr("Cross relations occur when two notes with the same letter name but different accidentals occur consecutively between the counterpoint and the cantus firmus.");
    errorPenalty.defaultValue = errorPenalty.value = 2;
    markAtEndNote = true;
    markType = LineBetweenNotes;
    markColorRole = 57;
    markArrows = 2;
}

QList<RuleResult> R_CP40_10::check(const Analysis &) const
{
    return {};
}

} // namespace TCounterpoint
