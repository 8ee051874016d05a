#pragma once

#include "content/part_writing/rules/four_part/chord_rule.h"

namespace TPartWriting {

struct NotePair;

// The frame of the rules that follow each pair of voices into the next chord: the six voice
// pairs of each chord, the results combined under the chord. A rule judges one pair in
// testPair.
class VoicePairRule : public ChordRule
{
public:
    VoicePairRule() = default;
    Q_DISABLE_COPY_MOVE(VoicePairRule)

    // The pair results of the chord at the position, or the last chord's result.
    RuleResult testChord(const ChordPosition &position) const override;
    virtual RuleResult testPair(const NotePair &pair, const ChordPosition &position) const = 0;
};

} // namespace TPartWriting
