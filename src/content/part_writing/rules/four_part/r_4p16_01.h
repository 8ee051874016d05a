/*
 * Declares the leading-tone rule as a chain of const or static tests that narrow from the chord to
 * its notes and then to the single options. The options are members that the tests read each time,
 * while the chord patterns are constant and built together with the rule. Because the base's
 * option list refers to these members, the object has to stay where it was constructed.
 */
#pragma once

#include "content/part_writing/model/chord_pattern.h"
#include "content/part_writing/rules/four_part/chord_rule.h"
#include "content/part_writing/rules/options/check_box_chord_options.h"
#include "content/part_writing/rules/options/value_option.h"

namespace TPartWriting {

class ChordLabel;
class ChordPosition;
class ChordStep;
class Note;

// Rule 4P16.01 "Resolving Leading Tones".
class R_4P16_01 : public ChordRule
{
public:
    R_4P16_01();
    // A copied or moved rule would carry an option list still pointing into the first object.
    Q_DISABLE_COPY_MOVE(R_4P16_01)

    // Every leading tone of a chord that has one among its members is followed into the next
    // chord; the leading tone is that of the key the chord is spelled in.
    RuleResult testChord(const ChordPosition &position) const override;
    RuleResult testNotes(const ChordPosition &position) const;
    // Gives a not-applicable result, not a failure, when the note is no leading tone, has no
    // following note or the next chord lacks the tonic.
    RuleResult testNote(const Note &note, const ChordPosition &position) const;
    // Reads both harmonies of the step without checking them, so both must be non-null, as
    // testNote ensures.
    bool isResolved(const Note &note, const ChordPosition &position, const ChordStep &step,
                    const ChordLabel &label) const;
    bool option3Allows(const Note &note, const ChordPosition &position, const ChordStep &step,
                       const ChordLabel &label) const;
    // Compares chord roots and ignores the note's own motion, which isResolved has tested before
    // calling.
    bool option4aAllows(const Note &note, const ChordStep &step, const ChordLabel &label) const;
    bool isAppliedDominant(const ChordLabel &label) const;
    bool isAppliedLeadingChord(const ChordLabel &label) const;
    bool isIiiToAppliedV(const ChordPosition &position) const;
    static bool isVToViInner(const Note &note, const ChordPosition &position, const ChordStep &step);
    static bool isBassNote(const Note &note);
    static bool holdsPitch(const Note &note);
    static bool isMemberOfBothChords(int noteName, const ChordStep &step);
    // The options a failure's definition lists: 1, 2, 2a, 3, 3b, 4 and 4a.
    QString appendOptionText() const;

    CheckBoxOption option1{QStringLiteral("1: Resolve up by step [default: on]")};
    CheckBoxOption option2{QStringLiteral("2: Resolve down by a 3rd [default: on]")};
    // Has an effect only while option2 is on; the same dependence ties 3b, 3c and 3d to option3,
    // and 4a and 4b to option4.
    CheckBoxOption option2a{QStringLiteral("2a: Only when it occurs in an inner voice [default: on]")};
    CheckBoxOption option3{QStringLiteral("3: Resolve down by a step [default: on]")};
    CheckBoxOption option3b{QStringLiteral(
        "3b: In a (V or V7) - vi progression (major key only), if it is in an inner voice. "
        "[default: on]")};
    CheckBoxAllowChordOption option3c{QStringLiteral("3c: From iii (major keys only) [chord: iii] [default: on]")};
    CheckBoxAllowChordOption option3d{QStringLiteral(
        "3d: From I7 (All inversions) Eg I42 - IV6 [chord: I_seventh] [default: on]")};
    CheckBoxOption option4{QStringLiteral("4: Resolve down by half-step [default: on]")};
    CheckBoxOption option4a{QStringLiteral(
        "4a: Only when moving to a 7th chord Eg V7/ii - ii7 or V7/vi – V7/ii  [default: on]")};
    CheckBoxOption option4b{QStringLiteral("4b: iii - V(7)/IV  [default: on]")};
    // Stands alone: when it is on and its pattern matches the current chord, any motion is
    // accepted.
    CheckBoxAllowChordOption option5{QStringLiteral("5: Any - Only on a iii chord [chord: iii] [default: off]")};
    CheckBoxOption option6{QStringLiteral("6: Common Tone Eg V7/IV - IV7 [default: on]")};
    CheckBoxOption option7{QStringLiteral(
        "7: Only when the bass movement requires it Eg. V6 - vi or V65 – vi [default: on]")};

    const ChordPattern appliedDominantPattern{QStringLiteral("V_applied")};
    const ChordPattern appliedLeadingPattern{QStringLiteral("[viio|viiø]_applied")};
    // An ordered pair, matched from the current chord onwards: the first pattern for this chord,
    // the second for the next.
    const QList<ChordPattern> iiiToAppliedPatterns =
        chordPatternList(QStringLiteral("iii, V_applied_contains[IV]"));
};

} // namespace TPartWriting
