/*
 * Finds two voices going from one perfect octave or fifteenth to another in parallel and fails
 * them while the option is on. testPair turns away pairs that do not move on and pairs without
 * this motion before it builds a finding, so the option has a say in real parallels only.
 */
#include "content/part_writing/rules/four_part/r_4p11_01.h"

#include "content/part_writing/model/chord_position.h"
#include "content/part_writing/model/failure_marks.h"
#include "content/part_writing/model/score_map.h"
#include "content/part_writing/rules/rule_checks.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P11_01::R_4P11_01()
{
    id = QStringLiteral("4P11.01");
    name = QStringLiteral("Parallel 8ves");
    type = Type::Resolution;
    description = QStringLiteral("Parallel 8ves are forbidden");
    options = {&option1};
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P11_01", "Parallel 8ves");
    definition = QCoreApplication::translate("R_4P11_01",
        "Parallel or consecutive octaves occur when a perfect octave is approached in the same two parts "
        "by parallel motion ie a perfect octave followed by another perfect octave in the same voices");
}


RuleResult R_4P11_01::testPair(const NotePair &pair, const ChordPosition &position) const
{
    RuleResult missing;
    if (!pairMovesOn(pair, &missing))
        return missing;
    if (!isParallelMotion(pair, {TIntervalNameNS::intPer8, TIntervalNameNS::intPer15}))
        return pairNotApplicableResult();

    // With the option off the octaves stay in the tree as passes and cost nothing.
    RuleResult result = motionFindingResult(*this, option1.isOn(), pair, position);
    // Lines are made for failures alone, so the passes kept with the option off get none here.
    if (result.status == 2)
        result.feedbackItems = solidLineItems(result.notes, position.map);
    return result;
}

} // namespace TPartWriting
