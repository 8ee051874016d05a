/*
 * Judges how the exercise ends, from the interval under the last analysed note alone. The
 * constructor sets identity, texts and mark style; check returns exactly one result holding trace,
 * mark and verdict.
 */
#include "content/counterpoint/rules/cp/r_cp20_02.h"

#include "content/counterpoint/analysis/analysis.h"
#include "core/text/text_helpers.h"

namespace TCounterpoint {

R_CP20_02::R_CP20_02()
{
    jsonKey = QStringLiteral("CP20.02");
    name = QStringLiteral("End interval");
    group = StartAndEnd;
    shortName = QStringLiteral("End interval");
    errorType = tr("End interval");
    errorDesc = tr("The final counterpoint pitch must form one of the following intervals with the cantus firmus: 1,8");
    markType = LabelColor;
}

QList<RuleResult> R_CP20_02::check(const Analysis &analysis) const
{
    RuleResult result = makeResult();
    // constLast needs a non-empty list, so this guard must come first. Fewer than two notes gives
    // a not-applicable result rather than a failure.
    if (analysis.notes.size() < 2) {
        result << QStringLiteral("score is too short to have a last interval");
        result.setNotApplicable();
        return {result};
    }
    const NoteAnalysis &note = analysis.notes.constLast();
    // Steps count from zero but interval names from one: 0 steps is a unison (1), 7 steps an
    // octave (8).
    const int number = note.vertical.steps + 1;
    result << QStringLiteral("last interval is %1 note steps").arg(number);
    appendNoteMark(result.marks, note.cpPosition, note.intervalLabelText());
    const bool holds = number == 1 || number == 8;
    result << QStringLiteral("within [%1]: %2").arg(QStringLiteral("1,8"), boolText(holds));
    result.setPassed(holds);
    return {result};
}

} // namespace TCounterpoint
