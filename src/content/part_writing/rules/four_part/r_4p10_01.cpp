/*
 * Fails two voices that go from one perfect fifth or twelfth to another in parallel, unless the
 * chord they leave is a German sixth and the option lets that pass. testPair first drops pairs
 * with no onward move, then pairs without such motion, and only then reads the option, which
 * settles both the verdict and the sentence put into the definition.
 */
#include "content/part_writing/rules/four_part/r_4p10_01.h"

#include "content/part_writing/model/chord_harmony.h"
#include "content/part_writing/model/chord_number_sets.h"
#include "content/part_writing/model/chord_position.h"
#include "content/part_writing/model/failure_marks.h"
#include "content/part_writing/model/score_map.h"
#include "content/part_writing/rules/rule_checks.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P10_01::R_4P10_01()
{
    id = QStringLiteral("4P10.01");
    name = QStringLiteral("Parallel 5ths");
    type = Type::Resolution;
    description = QStringLiteral("Parallel 5ths are forbidden except in certain situations");
    options = {&option1};
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P10_01", "Parallel 5ths");
    definition = QCoreApplication::translate("R_4P10_01",
        "Parallel or consecutive fifths occur when a perfect fifth is approached in the same two parts "
        "by parallel motion ie a perfect fifth followed by another perfect fifth in the same voices.%1");
    afterGerInnerText = QCoreApplication::translate("R_4P10_01",
        " They are allowed following a Ger+6 if they include at least one inner voice");
    afterGerText = QCoreApplication::translate("R_4P10_01", "They are allowed following a Ger+6");
}


RuleResult R_4P10_01::testPair(const NotePair &pair, const ChordPosition &position) const
{
    RuleResult missing;
    if (!pairMovesOn(pair, &missing))
        return missing;
    if (!isParallelMotion(pair, {TIntervalNameNS::intPer5, TIntervalNameNS::intPer12}))
        return pairNotApplicableResult();

    // The chord the fifths start from decides, not the one they lead to.
    const ChordHarmony *harmony = position.chord->harmony;
    // A chord with no harmony counts as not German, so its fifths get no exemption.
    const bool afterGerman = harmony && germanSixthChords.contains(harmony->info.chordNumber);
    const bool innerVoice = pair.first.isAlto() || pair.first.isTenor() || pair.second.isAlto()
        || pair.second.isTenor();
    bool allowed = false;
    QString detail;
    // Index 0 and unknown indexes leave allowed false and detail empty. For soprano and bass
    // leaving a German sixth, index 1 fails the pair because neither voice is inner, while index 2
    // passes it.
    switch (option1.currentIndex) {
    case 1:
        allowed = afterGerman && innerVoice;
        detail = afterGerInnerText;
        break;
    case 2:
        allowed = afterGerman;
        detail = afterGerText;
        break;
    default:
        break;
    }

    RuleResult result = motionFindingResult(*this, !allowed, pair, position);
    // The rule's own definition keeps its %1 for the next pair; arg returns a filled copy, and an
    // empty detail simply removes the marker.
    result.definition = definition.arg(detail);
    if (result.status == 2)
        result.feedbackItems = solidLineItems(result.notes, position.map);
    return result;
}

} // namespace TPartWriting
