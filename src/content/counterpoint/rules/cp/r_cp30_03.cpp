/*
 * Reports voice crossing. check returns one result per analysed note and takes the answer from the
 * voicesCrossed flag the analysis already holds, without comparing pitches itself.
 */
#include "content/counterpoint/rules/cp/r_cp30_03.h"
#include "content/counterpoint/rules/trace_text.h"

#include "content/counterpoint/analysis/analysis.h"
#include "core/text/text_helpers.h"

namespace TCounterpoint {

R_CP30_03::R_CP30_03()
{
    jsonKey = QStringLiteral("CP30.03");
    name = QStringLiteral("Voice crossing");
    group = Vertical;
    shortName = QStringLiteral("Voice crossing");
    errorType = tr("Voice crossing");
    errorDesc = tr("The counterpoint and the cantus firmus cannot cross.");
    errorPenalty.defaultValue = errorPenalty.value = 1;
    markType = LineBetweenNotes;
    markColorRole = 54;
    markArrows = 3;
}

QList<RuleResult> R_CP30_03::check(const Analysis &analysis) const
{
    QList<RuleResult> results;
    results.reserve(analysis.notes.size());
    for (const NoteAnalysis &note : analysis.notes) {
        RuleResult result = makeResult();
        // Added before the verdict is known, so notes that pass carry the mark as well.
        appendMark(result.marks, note.cpPosition, note.cfPosition, QString());
        result << traceArg(u"notes crossed: ", boolText(note.voicesCrossed));
        // The flag is true for a crossing, so it is negated to give the verdict.
        result.setPassed(!note.voicesCrossed);
        results.append(std::move(result));
    }
    return results;
}

} // namespace TCounterpoint
