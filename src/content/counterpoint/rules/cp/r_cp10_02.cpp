/*
 * Checks in minor keys that scale degree 6 is raised exactly when it leads to the penultimate
 * leading note. check() drops other keys and gives breaksRule() to failPairsWhere() as the test. A
 * pair is judged by its first note, with the second deciding whether raising is required.
 */
#include "content/counterpoint/rules/cp/r_cp10_02.h"
#include "content/counterpoint/rules/trace_text.h"

#include "content/counterpoint/analysis/analysis.h"
#include "content/counterpoint/analysis/position_helpers.h"
#include "content/counterpoint/rules/fail_pairs_where.h"
#include "content/music/note_desc.h"
#include "content/part_writing/rules/rule_wording.h"
#include "core/text/text_helpers.h"

namespace TCounterpoint {

R_CP10_02::R_CP10_02()
{
    jsonKey = QStringLiteral("CP10.02");
    name = QStringLiteral("Raised 6th");
    group = Melody;
    shortName = QStringLiteral("The 6th must be raised");
    errorType = tr("Raised 6th");
    errorDesc = tr("The 6th must be raised");
    raisingRequiredText = tr("Scale degree 6 must be raised when it precedes the penultimate leading note.");
    raisingNotRequiredText = tr("Scale degree 6 must only be raised when it precedes the penultimate leading note.");
}

QList<RuleResult> R_CP10_02::check(const Analysis &analysis) const
{
    QString failureText = raisingRequiredText;
    QStringList traceLines;
    if (!isMinor(analysis.key))
        return {};
    // Depends on the key alone, so it is worked out once for all pairs.
    const bool minorTonality = isMinorTonality(analysis.key);
    return failPairsWhere(analysis.notePairs, *this, failureText, traceLines,
                          [&](const NotePair &pair, QString &text, QStringList &lines) {
                              return breaksRule(analysis, pair, minorTonality, text, lines);
                          });
}

bool R_CP10_02::breaksRule(const Analysis &analysis, const NotePair &pair, bool minorTonality, QString &failureText,
                           QStringList &traceLines) const
{
    // Leaves before the text and the trace are touched, so they may still hold the values of an
    // earlier pair.
    if (pair.first.cpDegree.scaleDegree != 6)
        return false;
    traceLines = {argText(u"key: ", keyDescription(analysis.key)),
                  argText(u"6th: ", TNoteDesc::rawName(pair.first.cpPitch.noteName, false))};
    // The next note must be a 7th, be the penultimate note, and be raised if minorTonality is true
    // or unraised if it is false.
    const bool required = pair.second.cpDegree.scaleDegree == 7 && pair.second.isPenultimateNote
                          && pair.second.cpRaised == minorTonality;
    traceLines << traceArg(u"raisedRequired: ", boolText(required));
    failureText = required ? raisingRequiredText : raisingNotRequiredText;
    const bool raised = pair.first.cpRaised;
    traceLines << traceArg(u"isRaised: ", boolText(raised));
    // Fails when raised and required differ. A raised 6th before a 5th is not required to be
    // raised and fails; an unraised one there passes.
    return required ? !raised : raised;
}

} // namespace TCounterpoint
