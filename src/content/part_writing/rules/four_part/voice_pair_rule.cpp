/*
 * Runs a rule's own testPair over the voice pairs of one chord by handing it to testVoicePairs as
 * a callback.
 */
#include "content/part_writing/rules/four_part/voice_pair_rule.h"

#include "content/part_writing/model/chord_position.h"
#include "content/part_writing/rules/rule_checks.h"

namespace TPartWriting {

RuleResult VoicePairRule::testChord(const ChordPosition &position) const
{
    return testVoicePairs(position,
                          [this](const NotePair &pair, const ChordPosition &at) { return testPair(pair, at); });
}

} // namespace TPartWriting
