#pragma once

#include "content/part_writing/rules/rule_base.h"

namespace TPartWriting {

class ChordPosition;

// The frame of the rules that judge a score chord by chord: the rule's chord check at every
// chord position in score order, the results combined with no chord and an empty title. A
// rule judges one position in testChord.
class ChordRule : public RuleBase
{
public:
    ChordRule() = default;
    Q_DISABLE_COPY_MOVE(ChordRule)

    RuleResult test(const ScoreMap &scoreMap) const override;
    virtual RuleResult testChord(const ChordPosition &position) const = 0;
};

} // namespace TPartWriting
