/*
 * Rejects augmented and diminished melodic moves. check() passes isAugmentedOrDiminished() to
 * failMovesWhere(), which gets the verdict from the return value and the trace from the text
 * argument.
 */
#include "content/counterpoint/rules/cp/r_cp60_05.h"

#include "content/counterpoint/analysis/analysis.h"
#include "content/counterpoint/rules/fail_pairs_where.h"
#include "content/part_writing/rules/rule_wording.h"

namespace TCounterpoint {

R_CP60_05::R_CP60_05()
{
    jsonKey = QStringLiteral("CP60.05");
    name = QStringLiteral("Melodic leaps: Aug/Dim");
    group = Melody;
    shortName = QStringLiteral("Melodic leaps: Aug/Dim");
    errorType = tr("Melodic leaps: Aug/Dim");
    errorDesc = tr("Augmented and diminished melodic intervals are not allowed");
    errorPenalty.defaultValue = errorPenalty.value = 2;
    markAtEndNote = true;
    markType = LineBetweenNotes;
    markColorRole = 57;
    markArrows = 2;
}

QList<RuleResult> R_CP60_05::check(const Analysis &analysis) const
{
    return failMovesWhere(analysis.notePairs, *this, isAugmentedOrDiminished);
}


bool R_CP60_05::isAugmentedOrDiminished(const NotePair &pair, QString &text)
{
    // An offset of zero marks an unaltered quality; any other value, positive or negative, is
    // rejected, whatever the interval size or direction.
    const bool plain = pair.cpMotion.qualityOffset == 0;
    text = QStringLiteral("%1 %2, %3")
               .arg(pair.cpMotion.intervalKey(), TPartWriting::allowedText(plain), TPartWriting::passFailText(plain));
    // The text above uses plain as its pass flag, while the caller expects true for a fault, hence
    // the negation.
    return !plain;
}

} // namespace TCounterpoint
