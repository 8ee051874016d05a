#pragma once

#include "content/part_writing/rules/rule_base.h"

namespace TPartWriting {

class ChordPosition;
struct NotePair;

// The frame of the rules that follow each pair of voices into the next chord: chord position
// by chord position, the six voice pairs of each chord, the results combined upwards. A rule
// judges one pair in testPair.
class VoicePairRule : public RuleBase
{
public:
    VoicePairRule() = default;
    Q_DISABLE_COPY_MOVE(VoicePairRule)

    RuleResult test(const ScoreMap &scoreMap) const override;
    // The pair results of the chord at the position, or the last chord's result.
    RuleResult testChord(const ChordPosition &position) const;
    virtual RuleResult testPair(const NotePair &pair, const ChordPosition &position) const = 0;
};

} // namespace TPartWriting
