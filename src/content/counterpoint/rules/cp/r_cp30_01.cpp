/*
 * Limits how far apart the two voices may be. check returns one result per analysed note, in note
 * order, and each result carries a mark between the two voices whether it passes or fails.
 */
#include "content/counterpoint/rules/cp/r_cp30_01.h"
#include "content/counterpoint/rules/trace_text.h"

#include "content/counterpoint/analysis/analysis.h"
#include "core/text/text_helpers.h"

namespace TCounterpoint {

R_CP30_01::R_CP30_01()
{
    jsonKey = QStringLiteral("CP30.01");
    name = QStringLiteral("Spacing");
    group = Vertical;
    shortName = QStringLiteral("Spacing");
    errorType = tr("Spacing");
    errorDesc = tr("The maximum allowed interval between parts is a 12th");
    errorPenalty.defaultValue = errorPenalty.value = 1;
    markType = LineBetweenNotes;
    markColorRole = 56;
    markLineStyle = 1;
    markArrows = 3;
}

QList<RuleResult> R_CP30_01::check(const Analysis &analysis) const
{
    QList<RuleResult> results;
    results.reserve(analysis.notes.size());
    for (const NoteAnalysis &note : analysis.notes) {
        RuleResult result = makeResult();
        appendMark(result.marks, note.cpPosition, note.cfPosition, QString());
        // Counted without reduction: three octaves and a third is 24, not 10.
        const int actual = note.vertical.letterSteps + 1;
        result << traceArg(u"Max allowed interval: ", 12) << traceArg(u"Actual interval: ", actual);
        // The limit is inclusive and counts note letters, not semitones: 11 letter steps give 12
        // and pass, 12 letter steps give 13 and fail.
        result.setPassed(actual <= 12);
        results.append(std::move(result));
    }
    return results;
}

} // namespace TCounterpoint
