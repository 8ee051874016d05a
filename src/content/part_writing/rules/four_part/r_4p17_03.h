#pragma once

#include "content/part_writing/model/chord_pattern.h"
#include "content/part_writing/rules/four_part/chord_rule.h"
#include "content/part_writing/rules/options/value_option.h"

namespace TPartWriting {

class ChordPosition;
class Note;

// Rule 4P17.03 "Preparing Cadential 64s".
class R_4P17_03 : public ChordRule
{
public:
    R_4P17_03();
    Q_DISABLE_COPY_MOVE(R_4P17_03)

    // The tonic of a cadential six-four before a dominant is prepared in its own voice.
    RuleResult testChord(const ChordPosition &position) const override;
    bool isPreparationAllowed(const Note &tonic) const;

    CheckBoxOption option1{QStringLiteral("1: Common Tone [default: on]")};
    CheckBoxOption option2{QStringLiteral("2: Step [default: on]")};

    const ChordPattern dominantPattern{QStringLiteral("V_!inversions[6|64|65|43]_!applied")};
    const ChordPattern cadentialPattern{QStringLiteral("[I|i]_inversions[64]_!mix")};
};

} // namespace TPartWriting
