#pragma once

#include "content/part_writing/rules/four_part/melodic_interval_rule.h"
#include "content/part_writing/model/chord_pattern.h"
#include "content/part_writing/rules/options/value_option.h"

namespace TPartWriting {

// Rule 4P40.04 "Aug and Dim Leaps".
class R_4P40_04 : public MelodicIntervalRule
{
public:
    R_4P40_04();
    Q_DISABLE_COPY_MOVE(R_4P40_04)

    // Every augmented or diminished melodic interval of an upper voice into the next chord
    // fails unless an exception that is on allows it.
    RuleResult checkVoice(const Note &note, const ChordPosition &position) const override;
    bool exceptionApplies(const Note &note, const ChordPosition &position) const;
    // The note leads into a pivot chord read as V7 in one key and as a German sixth in the other.
    bool leadsIntoEnharmonicPivot(const ChordPosition &position) const;

    CheckBoxOption option1{QStringLiteral("1: Neapolitan chord resolution: Scale degrees b2 - 7 [default: on]")};
    CheckBoxOption option2{QStringLiteral("2: Augmented unisons [default: on]")};
    CheckBoxOption option2a{QStringLiteral(
        "2a: If directly preceding an enharmonic modulation V7<->Ger+6 [default: on]")};
    CheckBoxOption option3a{QStringLiteral(
        "3a: Descending in an upper voice when resolving by contrary stepwise motion [default: on]")};
    CheckBoxOption option3b{QStringLiteral(
        "3b: Ascending in an upper voice when resolving by contrary stepwise motion [default: on]")};
    CheckBoxOption option4a{QStringLiteral(
        "4a: Descending in an upper voice when resolving by contrary stepwise motion [default: off]")};
    CheckBoxOption option4b{QStringLiteral(
        "4b: Ascending in an upper voice when resolving by contrary stepwise motion [default: off]")};
    CheckBoxOption option5{QStringLiteral("5: Alto voice [default: off]")};
    CheckBoxOption option6{QStringLiteral("6: Tenor voice [default: off]")};

    const ChordPattern dominantSeventhPattern{QStringLiteral("V_seventh_!applied")};
    const ChordPattern germanSixthPattern{QStringLiteral("contains[Ger]")};
};

} // namespace TPartWriting
