#include "content/counterpoint/rules/cp/r_cp60_11.h"

namespace TCounterpoint {

R_CP60_11::R_CP60_11()
{
    jsonKey = QStringLiteral("CP60.11");
}

QList<RuleResult> R_CP60_11::check(const Analysis &) const
{
    return {};
}

QList<TNotationFeedbackItem> R_CP60_11::noteMarks(const QList<NoteAnalysis> &, const QString &) const
{
    return {};
}

} // namespace TCounterpoint
