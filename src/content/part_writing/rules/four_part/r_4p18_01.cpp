/*
 * Finds pairs of voices that move in contrary motion from one octave or its equivalent to another.
 * test passes the intervals and a callback to testContraryMotion, and the callback asks isAllowed
 * whether the single option excuses a pair.
 */
#include "content/part_writing/rules/four_part/r_4p18_01.h"

#include "content/part_writing/model/chord_position.h"
#include "content/part_writing/rules/rule_checks.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P18_01::R_4P18_01()
{
    id = QStringLiteral("4P18.01");
    name = QStringLiteral("Contrary 8ves");
    type = Type::Resolution;
    description = QStringLiteral("Contrary 8ves not usually allowed");
    options = {&option1};
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P18_01", "Contrary 8ves");
    definition = QCoreApplication::translate("R_4P18_01",
        "Contrary octaves or parallel octaves by contrary motion, occur when two voices are separated by "
        "an octave (or equivalent interval) and move in contrary motion to notes that are also separated "
        "by an octave (or equivalent interval)");
}

RuleResult R_4P18_01::test(const ScoreMap &scoreMap) const
{
    // Unison and double octave are listed because contrary motion changes the distance, for
    // example from an octave to a fifteenth.
    const QList<TIntervalName> octaves{TIntervalNameNS::intUnison, TIntervalNameNS::intPer8,
                                       TIntervalNameNS::intPer15};
    return testContraryMotion(*this, scoreMap, octaves, [this](const NotePair &pair, const ChordPosition &position) {
        return isAllowed(pair, position);
    });
}

bool R_4P18_01::isAllowed(const NotePair &pair, const ChordPosition &position) const
{
    // The choices go from loosest to strictest: 1 excuses all pairs, 2 those leading to the final
    // chord, 3 only soprano with bass there. Any other index, 0 included, excuses none.
    switch (option1.currentIndex) {
    case 1:
        return true;
    case 2:
        return leadsToFinalChord(position);
    case 3:
        return leadsToFinalChord(position) && pair.first.isSoprano() && pair.second.isBass();
    default:
        return false;
    }
}

} // namespace TPartWriting
