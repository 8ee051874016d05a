#pragma once

#include "content/part_writing/rules/rule_base.h"

namespace TPartWriting {

class ChordPosition;
class Note;

// The frame of the rules that judge the melodic interval each voice makes into the next
// chord: chord position by chord position, voice by voice, the results combined upwards. A
// rule judges one note in checkVoice. Not a ChordRule: its steps keep the names checkPosition
// and checkChord that these three rules are known by.
class MelodicIntervalRule : public RuleBase
{
public:
    MelodicIntervalRule() = default;
    Q_DISABLE_COPY_MOVE(MelodicIntervalRule)

    RuleResult test(const ScoreMap &scoreMap) const override;
    // The last chord's result at the last position, the chord's otherwise.
    RuleResult checkPosition(const ChordPosition &position) const;
    // The voice results of one chord combined into one.
    RuleResult checkChord(const ChordPosition &position) const;
    virtual RuleResult checkVoice(const Note &note, const ChordPosition &position) const = 0;
};

} // namespace TPartWriting
