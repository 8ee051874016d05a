/*
 * Declares the rule that judges whether a chord may double its fifth, with a check box option for
 * each kind of chord and inversion it distinguishes. A chord position enters through testChord.
 * The static helpers take the harmony, or the doubling state and option, as arguments, so they
 * depend on no rule object.
 */
#pragma once

#include "content/part_writing/rules/four_part/chord_rule.h"
#include "content/part_writing/rules/options/check_box_chord_options.h"
#include "content/part_writing/rules/options/value_option.h"

namespace TPartWriting {

class ChordHarmony;
class ChordPosition;

// Rule 4P04.03 "Doubling - 5th".
class R_4P04_03 : public ChordRule
{
public:
    R_4P04_03();
    // With copy and move both off, a rule stays where it was built, and pointers or references to
    // its option members hold for its whole lifetime.
    Q_DISABLE_COPY_MOVE(R_4P04_03)

    // The fifth's doubling (or, for a required doubling, its absence) as the options allow.
    RuleResult testChord(const ChordPosition &position) const override;
    bool fifthDoublingAllowed(const ChordPosition &position, const ChordHarmony &harmony) const;
    // Not doubled, or the option is on.
    static bool doublingAllowedBy(bool doubled, const CheckBoxOption &option);
    // bIII and bVI of a major key, ii of a minor key.
    static bool isExcludedMixtureChord(const ChordHarmony &harmony);

    CheckBoxOption option1{QStringLiteral("1: Major/minor root triads [default: on]")};
    CheckBoxOption option1a{QStringLiteral(
        "1a: Excluding bIII (mixture (major)), bVI (mixture (major)), ii (mixture (minor))  "
        "[default: on]")};
    CheckBoxOption option2{QStringLiteral("2: Major/minor 1st inversion triads [default: on]")};
    CheckBoxOption option2a{QStringLiteral(
        "2a: Excluding bIII6 (mixture (major)), bVI6 (mixture (major)), ii6 (mixture (minor)) "
        "[default: on]")};
    CheckBoxOption option3{QStringLiteral("3: Major 2nd inversion triad [default: on]")};
    CheckBoxOption option3a{QStringLiteral("3a: Require [default: off]")};
    // Covers the same three mixture chords as 1a and 2a, but starts off where those two start on.
    CheckBoxOption option3b{QStringLiteral(
        "3b: Excluding bIII64 (mixture (major)), bVI64 (mixture (major)), ii64 (mixture (minor)) "
        "[default: off]")};
    CheckBoxOption option4{QStringLiteral("4: Diminished triads, any inversion [default: off]")};
    CheckBoxOption option4b{QStringLiteral("4b: Excluding iidim (mixture (major)) [default: off]")};
    CheckBoxOption option5{QStringLiteral("5: 7th Chords, any inversion [default: off]")};
    // Unlike its neighbours, this option carries a chord pattern in its label: the chord must
    // contain + and neither III nor V.
    CheckBoxAllowChordOption option6{QStringLiteral(
        "6: Augmented I+ [chord: contains[+]_!contains[III|V]] [default: off]")};
};

} // namespace TPartWriting
