#pragma once

#include "content/part_writing/rules/four_part/chord_rule.h"
#include "content/part_writing/rules/options/check_box_chord_options.h"
#include "content/part_writing/rules/options/value_option.h"

namespace TPartWriting {

class ChordHarmony;
class ChordPosition;

// Rule 4P04.01 "Doubling - Root".
class R_4P04_01 : public ChordRule
{
public:
    R_4P04_01();
    Q_DISABLE_COPY_MOVE(R_4P04_01)

    // A doubled root is allowed by the line of the decision that the chord reaches first.
    RuleResult testChord(const ChordPosition &position) const override;
    bool rootDoublingAllowed(const ChordPosition &position, const ChordHarmony &harmony) const;

    CheckBoxOption option1{QStringLiteral("1: Major root position triad [default: on]")};
    CheckBoxOption option2{QStringLiteral("2: Major 1st inversion triad [default: on]")};
    CheckBoxOption option3{QStringLiteral("3: Major 2nd inversion triad [default: off]")};
    CheckBoxOption option4{QStringLiteral("4: Minor Root position Triads [default: on]")};
    CheckBoxOption option5{QStringLiteral("5: Minor 1st inversion triads [default: on]")};
    CheckBoxOption option6{QStringLiteral("6: Minor 2nd inversion triads [default: off]")};
    CheckBoxOption option7{QStringLiteral("7: Diminished Triads any inversion [default: on]")};
    CheckBoxAllowChordOption option7a_v2{QStringLiteral("7a_v2: viio [chord: viio_!seventh_!applied] [default: on]")};
    CheckBoxAllowChordsOption option7ai{QStringLiteral(
        "7ai: only when moving to iii or applied base vi [chord: iii, applied_contains[/ vi]] "
        "[default: on]")};
    CheckBoxOption option7b{QStringLiteral("7b: iio [default: on]")};
    CheckBoxOption option8{QStringLiteral("8: 7ths - V7 [default: on]")};
    CheckBoxOption option9{QStringLiteral("9: 7ths - V65, V42 [default: off]")};
    CheckBoxOption option10{QStringLiteral("10: 7ths - ii7 [default: on]")};
    CheckBoxOption option10a{QStringLiteral("10a: 7ths - ii7 (Mixture) [default: off]")};
    CheckBoxOption option11{QStringLiteral("11: 7ths - ii65, ii42 [default: off]")};
    CheckBoxOption option12a{QStringLiteral("12a: iiø7 [default: on]")};
    CheckBoxOption option12b{QStringLiteral("12b: iiø65, iiø42 [default: off]")};
    CheckBoxOption option12c{QStringLiteral("12c: iiø7 (Mixture) [default: off]")};
    CheckBoxAllowChordOption option13a{QStringLiteral(
        "13a: 7ths - viiø7, viio7 (root position) [chord: "
        "[viio|viiø]_seventh_!applied_!inversions[43|42|65]] [default: on]")};
    CheckBoxAllowChordsOption option13ai{QStringLiteral(
        "13ai: 13a followed by iii or applied base vi [chord: iii, applied_contains[/ vi]] "
        "[default: on]")};
    CheckBoxAllowChordOption option13b{QStringLiteral(
        "13b: 7ths - viiø7, viio7 (inversions) [chord: "
        "[viio|viiø]_seventh_!applied_inversions[43|42|65]] [default: on]")};
    CheckBoxOption option14{QStringLiteral("14: 7ths - (Any) 43 [default: off]")};
    CheckBoxOption option15a{QStringLiteral("15a: All other 7th chords (Root position = 7) [default: on]")};
    CheckBoxOption option15b{QStringLiteral("15b: All other 7th chords (1st & 3rd inversions) [default: off]")};
    CheckBoxAllowChordOption option16{QStringLiteral("16: Augmented chords [chord: contains[+]] [default: on]")};
};

} // namespace TPartWriting
