/*
 * Measures what share of the consonances between the first and last note are imperfect, and
 * returns a single failure for the whole exercise when it is under 50%. A sufficient share gives
 * an empty list, not a passed result.
 */
#include "content/counterpoint/rules/cp/r_cp50_02.h"

#include "content/counterpoint/analysis/analysis.h"

#include <cmath>

namespace TCounterpoint {

R_CP50_02::R_CP50_02()
{
    jsonKey = QStringLiteral("CP50.02");
    name = QStringLiteral("Perfect vs imperfect consonance %");
    group = Vertical;
    shortName = QStringLiteral("Perfect vs imperfect consonance %");
    errorType = tr("Perfect vs imperfect consonance %");
    errorDesc = tr("Imperfect consonances should form greater than 50% of the total number of consonant intervals.");
    errorPenalty.defaultValue = errorPenalty.value = -1;
    generalRule = 1;
}

QList<RuleResult> R_CP50_02::check(const Analysis &analysis) const
{
    constexpr int smallestShare = 50;
    QList<NoteAnalysis> inner;
    for (const NoteAnalysis &note : analysis.notes) {
        if (!note.isFirstNote && !note.isLastNote)
            inner.append(note);
    }
    // With no inner notes there is nothing to measure, and constFirst() below needs a non-empty
    // list.
    if (inner.isEmpty())
        return {};
    int consonant = 0;
    int imperfect = 0;
    for (const NoteAnalysis &note : inner) {
        if (note.vertical.isConsonance)
            ++consonant;
        if (note.vertical.isImperfectConsonance)
            ++imperfect;
    }
    // No consonances at all counts as 100%, which avoids a division by zero and reports nothing.
    const double share = consonant == 0 ? 100.0 : double(imperfect) / double(consonant) * 100.0;
    if (share >= smallestShare)
        return {};
    RuleResult result = makeResult();
    result.firstNoteIndexes = inner.constFirst().cpPosition.indexes;
    // Rounding down keeps the text in line with the failure: 49.7 is shown as 49, never as 50.
    result << QStringLiteral("Imperfect consonances form %1% of all internal vertical consonant intervals")
                  .arg(qint64(std::floor(share)))
           << QStringLiteral("They should form > or = %1%").arg(smallestShare);
    result.setFail();
    return {result};
}

} // namespace TCounterpoint
