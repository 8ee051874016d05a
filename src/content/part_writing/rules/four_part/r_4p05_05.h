#pragma once

#include "content/part_writing/rules/four_part/chord_rule.h"
#include "content/part_writing/rules/options/value_option.h"

namespace TPartWriting {

class ChordPosition;

// Rule 4P05.05 "Doubling - Neapolitan (bII) and Aug6".
class R_4P05_05 : public ChordRule
{
public:
    R_4P05_05();
    Q_DISABLE_COPY_MOVE(R_4P05_05)

    // Every doubled member of Neapolitan and augmented-sixth chords, against the options of
    // the chord's kind.
    RuleResult testChord(const ChordPosition &position) const override;

    CheckBoxOption option1a{QStringLiteral("1a: Neapolitan bII Chordal root [default: on]")};
    CheckBoxOption option1b{QStringLiteral("1b: Neapolitan bII Chordal 3rd [default: on]")};
    CheckBoxOption option1c{QStringLiteral("1c: Neapolitan bII Chordal 5th [default: off]")};
    CheckBoxOption option2a{QStringLiteral("2a: Aug6 It Only the chordal 3rd [default: on]")};
    CheckBoxOption option3a{QStringLiteral("3a: Aug6 Ger, Aug6 Fr None [default: on]")};
    CheckBoxOption notAllowedOption{QStringLiteral("not_allowed: always off to pass to fns [default: off]")};

    QString memberNotAllowedText;
    QString doublingNotAllowedText;
};

} // namespace TPartWriting
