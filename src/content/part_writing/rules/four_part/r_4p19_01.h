#pragma once

#include "content/part_writing/rules/rule_base.h"
#include "content/part_writing/model/chord_pattern.h"
#include "content/part_writing/rules/options/value_option.h"

namespace TPartWriting {

// Rule 4P19.01 "Cross Relations".
class R_4P19_01 : public RuleBase
{
public:
    R_4P19_01();
    Q_DISABLE_COPY_MOVE(R_4P19_01)

    CheckBoxOption option1{QStringLiteral("1: Allow [default: on]")};
    CheckBoxOption option1a{QStringLiteral("1a: If between the bass + an inner voice (alto or tenor) [default: on]")};
    CheckBoxOption option1b{QStringLiteral("1b: If both notes occur in the same voice [default: on]")};
    CheckBoxOption option1c{QStringLiteral("1c: If between the outer parts [default: off]")};
    CheckBoxOption option1d{QStringLiteral(
        "1d: If between upper voices (any combination of soprano, alto, tenor)  [default: off]")};
    CheckBoxOption option1e{QStringLiteral(
        "1e: If directly preceding an enharmonic modulation V7<->Ger+6)  [default: on]")};
    CheckBoxOption option2{QStringLiteral("2: Allow always in a bII6 - V progression [default: on]")};

    const ChordPattern dominantSeventhPattern{QStringLiteral("V_seventh_!applied")};
    const ChordPattern germanSixthPattern{QStringLiteral("contains[Ger]")};
    const QList<ChordPattern> neapolitanToDominantPatterns =
        chordPatternList(QStringLiteral("bII_inversions[6], V_!applied_!seventh_!inversions[6|64]"));
};

} // namespace TPartWriting
