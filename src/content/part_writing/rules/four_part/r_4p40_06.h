#pragma once

#include "content/part_writing/rules/rule_base.h"
#include "content/part_writing/rules/options/value_option.h"

namespace TPartWriting {

class ChordPosition;
class Note;

// Rule 4P40.06 "7ths".
class R_4P40_06 : public RuleBase
{
public:
    R_4P40_06();
    Q_DISABLE_COPY_MOVE(R_4P40_06)

    // Every voice's leap of a seventh (of any quality, not a fourteenth) into the next chord
    // fails unless option 1 allows it.
    RuleResult test(const ScoreMap &scoreMap) const override;
    RuleResult checkPosition(const ChordPosition &position) const;
    RuleResult checkChord(const ChordPosition &position) const;
    RuleResult checkVoice(const Note &note, const ChordPosition &position) const;

    CheckBoxOption option1{QStringLiteral("1: Allow in either direction [default: off]")};
};

} // namespace TPartWriting
