#include "content/part_writing/rules/four_part/r_4p18_02.h"

#include "content/part_writing/model/chord_harmony.h"
#include "content/part_writing/model/chord_label.h"
#include "content/part_writing/model/chord_position.h"
#include "content/part_writing/model/failure_marks.h"
#include "content/part_writing/model/score_map.h"
#include "content/part_writing/model/text_helpers.h"
#include "content/part_writing/rules/rule_checks.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P18_02::R_4P18_02()
{
    id = QStringLiteral("4P18.02");
    name = QStringLiteral("Contrary 5ths");
    type = Type::Resolution;
    description = QStringLiteral("Contrary 5ths are not allowed");
    options = {&option1};
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P18_02", "Contrary 5ths");
    definition = QCoreApplication::translate("R_4P18_02",
        "Contrary fifths or parallel fifths by contrary motion, occur when two voices are separated by a "
        "fifth (or equivalent interval) and move in contrary motion to notes that are also separated by "
        "a fifth (or equivalent interval)");
}

RuleResult R_4P18_02::test(const ScoreMap &scoreMap) const
{
    return testChordPositions(scoreMap, [this](const ChordPosition &position) {
        return testVoicePairs(position, [this](const NotePair &pair, const ChordPosition &at) { return testPair(pair, at); });
    });
}

RuleResult R_4P18_02::testPair(const NotePair &pair, const ChordPosition &position) const
{
    RuleResult missing;
    if (!pairMovesOn(pair, &missing))
        return missing;
    if (!isContraryMotionBetween(pair, {TIntervalNameNS::intPer5, TIntervalNameNS::intPer12}))
        return pairNotApplicableResult();
    const bool allowed = isAllowed(pair, position);
    RuleResult result = motionFindingResult(*this, !allowed, pair, position);
    if (!allowed)
        result.feedbackItems = solidLineItems(result.notes, position.map);
    return result;
}

bool R_4P18_02::isAllowed(const NotePair &pair, const ChordPosition &position) const
{
    Q_UNUSED(pair)
    Q_UNUSED(position)
    return option1.isOn();
}

} // namespace TPartWriting
