/*
 * Compares the two diagonals of each note pair: the first counterpoint note with the second cantus
 * firmus note, then the first cantus firmus note with the second counterpoint note. Each diagonal
 * gets its own passed or failed result, so three pairs give six results, in pair order.
 */
#include "content/counterpoint/rules/cp/r_cp40_10.h"

#include "content/counterpoint/analysis/analysis.h"

namespace TCounterpoint {

R_CP40_10::R_CP40_10()
{
    jsonKey = QStringLiteral("CP40.10");
    name = QStringLiteral("Cross relations");
    group = Vertical;
    shortName = QStringLiteral("Cross relations");
    errorType = tr("Cross relations");
    errorDesc = tr("Cross relations occur when two notes with the same letter name but different accidentals occur consecutively between the counterpoint and the cantus firmus.");
    errorPenalty.defaultValue = errorPenalty.value = 2;
    markAtEndNote = true;
    markType = LineBetweenNotes;
    markColorRole = 57;
    markArrows = 2;
}

namespace {

// The same degree (so the same letter) with different accidentals.
bool crossRelation(const TScaDeg &a, const TScaDeg &b)
{
    // Octave plays no part, since degree and accidental are all that is compared: F then F sharp
    // is a cross relation, F then F is not.
    return a.scaleDegree == b.scaleDegree && a.accidental != b.accidental;
}

} // namespace

QList<RuleResult> R_CP40_10::check(const Analysis &analysis) const
{
    QList<RuleResult> results;
    results.reserve(2 * analysis.notePairs.size());
    for (const NotePair &pair : analysis.notePairs) {
        RuleResult toCantus = makePairResult(pair);
        toCantus.setPassed(!crossRelation(pair.first.cpDegree, pair.second.cfDegree));
        // Placed at the second counterpoint note, the mark ends at the cantus firmus under it.
        toCantus.marks.first().end = pair.second.cfPosition.indexes;
        results.append(std::move(toCantus));

        RuleResult fromCantus = makePairResult(pair);
        fromCantus.setPassed(!crossRelation(pair.first.cfDegree, pair.second.cpDegree));
        // The cantus firmus note comes first on this diagonal, so the start of the mark is moved
        // and its end stays as makePairResult() left it.
        fromCantus.marks.first().start = pair.first.cfPosition.indexes;
        results.append(std::move(fromCantus));
    }
    return results;
}

} // namespace TCounterpoint
