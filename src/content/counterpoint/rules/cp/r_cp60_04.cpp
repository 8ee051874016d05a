/*
 * Rejects melodic moves wider than a perfect octave. check() passes isTooLarge() to
 * failMovesWhere() as the test for the note pairs, and the test supplies both the verdict and the
 * trace text.
 */
#include "content/counterpoint/rules/cp/r_cp60_04.h"

#include "content/counterpoint/analysis/analysis.h"
#include "content/counterpoint/rules/fail_pairs_where.h"
#include "content/part_writing/rules/rule_wording.h"

namespace TCounterpoint {

R_CP60_04::R_CP60_04()
{
    jsonKey = QStringLiteral("CP60.04");
    name = QStringLiteral("Melodic leaps: Max");
    group = Melody;
    shortName = QStringLiteral("Melodic leaps: Max");
    errorType = tr("Melodic leaps: Max");
    errorDesc = tr("Melodic leaps of greater than an 8ve are not allowed");
    errorPenalty.defaultValue = errorPenalty.value = 2;
    markAtEndNote = true;
    markType = LineBetweenNotes;
    markColorRole = 57;
    markArrows = 2;
}

QList<RuleResult> R_CP60_04::check(const Analysis &analysis) const
{
    // isTooLarge() is static, so it can be passed as a plain function without the rule object.
    return failMovesWhere(analysis.notePairs, *this, isTooLarge);
}


bool R_CP60_04::isTooLarge(const NotePair &pair, QString &text)
{
    // In the order of the enumeration: the augmented octave and everything from a ninth on.
    const bool tooLarge = int(pair.cpMotion.interval) > int(TIntervalNameNS::intPer8);
    // Written for either verdict. The pass text takes the negated flag because true means a fault
    // here: a perfect octave returns false and reads as a pass.
    text = QStringLiteral("%1 greater than %2, %3")
               .arg(pair.cpMotion.intervalKey(), QStringLiteral("Per8"), TPartWriting::passFailText(!tooLarge));
    return tooLarge;
}

} // namespace TCounterpoint
