#pragma once

#include "content/part_writing/rules/rule_base.h"
#include "content/part_writing/rules/options/pitch_range_options.h"

namespace TPartWriting {

class ChordPosition;
class Note;
class PitchRangeOption;

// Rule 4P02 "Range".
class R_4P02 : public RuleBase
{
public:
    R_4P02();
    Q_DISABLE_COPY_MOVE(R_4P02)

    // Every note lies within the range of its voice, both ends included.
    RuleResult test(const ScoreMap &scoreMap) const override;
    RuleResult testPositions(const ChordPosition &position) const;
    QList<RuleResult> testChord(const ChordPosition &position) const;
    RuleResult testNote(const Note &note, const ChordPosition &position) const;
    // The range of voice 1 (soprano) to 4 (bass); null for any other voice.
    const PitchRangeOption *rangeOfVoice(int voice) const;

    PitchRangesOption option1{QStringLiteral(
        "1: Voices should stay within ranges [default: soprano: C4-G5, alto: G3-D5, tenor: C3-G4, "
        "bass: E2-D4]")};
};

} // namespace TPartWriting
