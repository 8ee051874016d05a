/*
 * Sets up the texts and the single option of the contrary-fifths rule and leaves the whole search
 * to testContraryMotion, which receives the two intervals and a callback that judges a pair.
 */
#include "content/part_writing/rules/four_part/r_4p18_02.h"

#include "content/part_writing/model/chord_position.h"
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
    // The callback ignores both the pair and the chord, so the checkbox alone decides, for the
    // whole score at once. It reads the option when called.
    return testContraryMotion(*this, scoreMap, {TIntervalNameNS::intPer5, TIntervalNameNS::intPer12},
                              [this](const NotePair &, const ChordPosition &) { return option1.isOn(); });
}

} // namespace TPartWriting
