/*
 * Checks whether scale degree 7 is raised where the mode asks for it and left alone elsewhere.
 * check() prepares the trace lines that repeat and passes breaksRule() to failPairsWhere() as the
 * test for a pair. breaksRule() judges the first note of the pair and also writes the failure text
 * and the trace through its reference parameters.
 */
#include "content/counterpoint/rules/cp/r_cp10_01.h"
#include "content/counterpoint/rules/trace_text.h"

#include "content/counterpoint/analysis/analysis.h"
#include "content/counterpoint/analysis/position_helpers.h"
#include "content/counterpoint/rules/fail_pairs_where.h"
#include "content/music/note_desc.h"
#include "content/part_writing/rules/rule_wording.h"
#include "core/text/text_helpers.h"

namespace TCounterpoint {

R_CP10_01::R_CP10_01()
{
    jsonKey = QStringLiteral("CP10.01");
    name = QStringLiteral("Raised 7th");
    group = Melody;
    shortName = QStringLiteral("The 7th must be raised");
    errorType = tr("Raised 7th");
    errorDesc = tr("The 7th must be raised");
    penultimateRaisedText = tr("Scale degree 7 must be raised when it occurs as the penultimate note");
    onlyPenultimateRaisedText = tr("Scale degree 7 must ONLY be raised when it occurs as the penultimate note");
    phrygianText = tr("Scale degree 7 must not be raised in phrygian mode");
    locrianText = tr("Scale degree 7 must not be raised in locrian mode");
}

QList<RuleResult> R_CP10_01::check(const Analysis &analysis) const
{
    QString failureText = onlyPenultimateRaisedText;
    QStringList traceLines;
    // The key reads the same for every pair.
    SharedLines shared;
    shared.key = argText(u"key: ", keyDescription(analysis.key));
    // false and true index the arrays as 0 and 1, so breaksRule() can pick a ready-made line
    // directly by its flag.
    for (const bool value : {false, true}) {
        shared.raised[value] = argText(u"isRaised: ", boolText(value));
        shared.penultimate[value] = argText(u"isPenultimate: ", boolText(value));
    }
    return failPairsWhere(analysis.notePairs, *this, failureText, traceLines,
                          [&](const NotePair &pair, QString &text, QStringList &lines) {
                              // The lambda holds references to locals of check(), shared among
                              // them, so it must not be kept beyond this call.
                              return breaksRule(analysis, shared, pair, text, lines);
                          });
}

// Returns true when the pair breaks the rule, the opposite of the passed flag used inside. In
// minor, a raised 7th that is not the penultimate note gives passed = false, so the result is true
// with the "ONLY" text.
bool R_CP10_01::breaksRule(const Analysis &analysis, const SharedLines &shared, const NotePair &pair,
                           QString &failureText, QStringList &traceLines) const
{
    const NoteAnalysis &note = pair.first;
    const int degree = note.cpDegree.scaleDegree;
    const bool raised = note.cpRaised;
    // When the second note of the pair is the last one, the first is the penultimate.
    const bool penultimate = pair.secondIsLastNote;
    // The list is reused from pair to pair, so the lines of the previous one have to go first.
    traceLines.clear();
    // Five opening lines, one for the degree or mode, and one for the verdict.
    traceLines.reserve(7);
    traceLines << QStringLiteral("Option 1") << traceArg(u"degree: ", degree) << shared.key << shared.raised[raised]
               << shared.penultimate[penultimate];
    bool passed = true;
    if (degree != 7) {
        traceLines << QStringLiteral("not a 7th degree");
    } else if (isMinor(analysis.key) || isDorian(analysis.key) || isMixolydian(analysis.key)) {
        traceLines << QStringLiteral("minor, dorian or mixolydian");
        if (penultimate) {
            // The text is set before the verdict is known; it matters only if the pair then fails.
            failureText = penultimateRaisedText;
            passed = raised;
        } else {
            failureText = onlyPenultimateRaisedText;
            passed = !raised;
        }
    } else if (isPhrygian(analysis.key)) {
        traceLines << QStringLiteral("phrygian");
        failureText = phrygianText;
        passed = !raised;
    } else if (isLocrian(analysis.key)) {
        traceLines << QStringLiteral("locrian");
        failureText = locrianText;
        passed = !raised;
    } else {
        // In the remaining modes a 7th passes whether raised or not.
        traceLines << QStringLiteral("not a target mode");
    }
    traceLines << TPartWriting::passFailText(passed);
    return !passed;
}

} // namespace TCounterpoint
