/*
 * Passes a score down from positions to voices: test calls checkPosition, which calls checkChord,
 * which leaves each note to the derived rule's checkVoice.
 */
#include "content/part_writing/rules/four_part/melodic_interval_rule.h"

#include "content/part_writing/model/chord_position.h"
#include "content/part_writing/rules/melodic_checks.h"
#include "content/part_writing/rules/rule_checks.h"

namespace TPartWriting {

RuleResult MelodicIntervalRule::test(const ScoreMap &scoreMap) const
{
    return testChordPositions(scoreMap, [this](const ChordPosition &position) { return checkPosition(position); });
}

RuleResult MelodicIntervalRule::checkPosition(const ChordPosition &position) const
{
    // The last chord has no following chord to move into, so checkVoice is not asked there and
    // lastChordResult supplies the result.
    return position.isLast ? lastChordResult(position) : checkChord(position);
}

RuleResult MelodicIntervalRule::checkChord(const ChordPosition &position) const
{
    return testVoiceMoves(position, [this](const Note &note, const ChordPosition &at) { return checkVoice(note, at); });
}

} // namespace TPartWriting
