/*
 * Judges a score by handing testChordPositions a callback that runs the derived rule's testChord
 * on a position.
 */
#include "content/part_writing/rules/four_part/chord_rule.h"

#include "content/part_writing/rules/rule_checks.h"

namespace TPartWriting {

RuleResult ChordRule::test(const ScoreMap &scoreMap) const
{
    return testChordPositions(scoreMap, [this](const ChordPosition &position) { return testChord(position); });
}

} // namespace TPartWriting
