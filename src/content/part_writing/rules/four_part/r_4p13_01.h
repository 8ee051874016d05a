/*
 * Declares a voice pair rule whose verdict on unequal fifths is steered by a tree of check boxes.
 * The public testPair finds the motion and passes its direction to the private isAllowed, which
 * combines the options with static tests on the chords, the voices and the outer-voice tenths. The
 * static tests keep no state, so a verdict depends on the pair, the position and the options
 * alone.
 */
#pragma once

#include "content/part_writing/model/note_interval.h"
#include "content/part_writing/rules/four_part/voice_pair_rule.h"
#include "content/part_writing/rules/options/value_option.h"

namespace TPartWriting {

class ChordPosition;
class Note;
struct NotePair;

// Rule 4P13.01 "Unequal 5ths".
class R_4P13_01 : public VoicePairRule
{
public:
    R_4P13_01();
    // The constructor stores the addresses of the options below in the options list; a copied list
    // would still point into the source object.
    Q_DISABLE_COPY_MOVE(R_4P13_01)

    // Two voices move from a diminished to a perfect fifth (or back), both moving; allowed in
    // the progressions and motions its enabled options name.
    RuleResult testPair(const NotePair &pair, const ChordPosition &position) const override;

    // Gates 1a to 1fi: when it is off, none of them is consulted. When it is on, 1a, 1b, 1c, 1d
    // and 1f are alternatives, and a pair needs just one of them.
    CheckBoxOption option1{QStringLiteral("1: Allow Unequal 5ths (dim5 - P5) [default: on]")};
    CheckBoxOption option1a{QStringLiteral("1a: Only when I—V43 —I6 progression  [default: on]")};
    // Narrows 1a only; 1bi, 1ci and 1di do the same for their own progressions.
    CheckBoxOption option1ai{QStringLiteral("1ai: Only when the outer voices move in parallel 10ths  [default: on]")};
    CheckBoxOption option1b{QStringLiteral("1b: V43 —I6 progression  [default: on]")};
    CheckBoxOption option1bi{QStringLiteral("1bi: Only when the outer voices move in parallel 10ths  [default: on]")};
    CheckBoxOption option1c{QStringLiteral("1c: I—viio6 —I6 OR I—viio65 —I6 progression  [default: on]")};
    CheckBoxOption option1ci{QStringLiteral("1ci: Only when the outer voices move in parallel 10ths  [default: off]")};
    CheckBoxOption option1d{QStringLiteral("1d: viio6 —I6 OR viio65 —I6 progression  [default: on]")};
    CheckBoxOption option1di{QStringLiteral("1di: Only when the outer voices move in parallel 10ths  [default: on]")};
    // Unlike 1a to 1d, this one looks at the motion and the voices and ignores the chords.
    CheckBoxOption option1f{QStringLiteral(
        "1f:  Only when descending and includes at least 1 inner voice  [default: off]")};
    CheckBoxOption option1fi{QStringLiteral("1fi: And doesn't include the bass  [default: off]")};
    CheckBoxOption option2{QStringLiteral("2: Allow Unequal 5ths (P5 - dim5) [default: on]")};
    CheckBoxOption option2a{QStringLiteral("2a: Only when it includes at least 1 inner voice  [default: off]")};
    CheckBoxOption option2ai{QStringLiteral("2ai: And doesn't include the bass [default: off]")};
    // Independent of options 1 and 2, and it excuses both directions of the change.
    CheckBoxOption option3{QStringLiteral("3: Only when I - V65 - vi [default: on]")};

private:
    // Expects the direction already worked out by testPair, which calls it with exactly one of the
    // two flags true.
    bool isAllowed(const NotePair &pair, const ChordPosition &position, bool dim5ToPer5, bool per5ToDim5) const;
    bool option1Allows(const NotePair &pair, const ChordPosition &position, bool dim5ToPer5) const;
    // The labels of the enabled options that the definition names.
    QString detailsText() const;

    static bool isIV43I6(const ChordPosition &position);
    static bool isV43I6(const ChordPosition &position);
    static bool isIViio6I6(const ChordPosition &position);
    static bool isViio6I6(const ChordPosition &position);
    static bool isIV65vi(const ChordPosition &position);
    static bool bothVoicesMove(const NotePair &pair);
    static bool isDescending(const NotePair &pair);
    static bool hasInnerVoice(const NotePair &pair);
    static bool excludesBass(const NotePair &pair);
    // Bass to soprano of chord index; two null notes outside the chord list or without them.
    static NoteInterval outerVoiceInterval(const ChordPosition &position, int index);
    // False for an index outside the chord list, so a progression at the edge of the score cannot
    // claim parallel tenths.
    static bool outerVoicesFormTenth(const ChordPosition &position, int index);
    static bool parallelTenthsAround(const ChordPosition &position);
    static bool parallelTenthsAhead(const ChordPosition &position);
};

} // namespace TPartWriting
