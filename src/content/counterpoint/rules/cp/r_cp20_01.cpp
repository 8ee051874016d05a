/*
 * Judges the first note of the counterpoint and returns a single result. An upper counterpoint is
 * measured by its interval, while a lower one is compared by note name with the final of the mode.
 */
#include "content/counterpoint/rules/cp/r_cp20_01.h"
#include "content/counterpoint/rules/trace_text.h"

#include "content/counterpoint/analysis/analysis.h"
#include "content/counterpoint/analysis/position_helpers.h"
#include "content/music/note_desc.h"
#include "core/text/text_helpers.h"

namespace TCounterpoint {

R_CP20_01::R_CP20_01()
{
    jsonKey = QStringLiteral("CP20.01");
    name = QStringLiteral("Start interval");
    group = StartAndEnd;
    shortName = QStringLiteral("Start interval");
    errorType = tr("Start interval");
    errorDesc = tr("The starting counterpoint pitch must form the following interval(s) with the cantus firmus: 1,5,8");
    markType = LabelColor;
    upperStartText = tr("The starting pitch of an upper counterpoint must form one of the following interval(s) with the cantus firmus: 1,5,8");
    lowerStartText = tr("The starting pitch of a lower counterpoint must be the tonic of the key.");
}

QList<RuleResult> R_CP20_01::check(const Analysis &analysis) const
{
    RuleResult result = makeResult();
    // Has to come before constFirst(), which needs a list that is not empty.
    if (analysis.notes.isEmpty()) {
        result << QStringLiteral("score is too short to have a first interval");
        result.setNotApplicable();
        return {result};
    }
    // A counterpoint that opens with a rest is judged at its first sounding note.
    const NoteAnalysis &note = analysis.notes.constFirst();
    // Added before the verdict, so a passing start carries the mark and its interval label too.
    appendNoteMark(result.marks, note.cpPosition, note.intervalLabelText());
    bool holds = false;
    if (analysis.cpUpper) {
        // Steps count from 0 and interval numbers from 1: 0 steps is a unison (1), 4 a fifth (5)
        // and 7 an octave (8). A third has 2 steps, gives 3 and fails.
        const int number = note.vertical.steps + 1;
        holds = number == 1 || number == 5 || number == 8;
        result << QStringLiteral("CP is upper") << traceArg(u"note steps: ", number)
               << traceArg(u"within allowed: ", boolText(holds));
        result.errorDesc = upperStartText;
    } else {
        // The interval is not read in this branch, so a lower counterpoint that starts a fifth
        // away from the cantus firmus still fails unless its note is the final.
        const TNoteName expected = modeFinal(analysis.key);
        const TNoteName actual = note.cpPitch.noteName;
        result << QStringLiteral("CP is lower")
               << QStringLiteral("first note expected: %1 actual: %2")
                      .arg(TNoteDesc::rawName(expected, false), TNoteDesc::rawName(actual, false));
        holds = expected == actual;
        result.errorDesc = lowerStartText;
    }
    result.setPassed(holds);
    return {result};
}

} // namespace TCounterpoint
