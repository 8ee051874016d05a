#pragma once

#include "content/part_writing/rules/four_part/chord_rule.h"
#include "content/part_writing/rules/options/value_option.h"

namespace TPartWriting {

class ChordHarmony;
class ChordPosition;
class Note;

// Rule 4P17.01 "Resolving Chordal 7ths".
class R_4P17_01 : public ChordRule
{
public:
    R_4P17_01();
    Q_DISABLE_COPY_MOVE(R_4P17_01)

    // The seventh of a seventh chord moves into the next chord as the options allow.
    RuleResult testChord(const ChordPosition &position) const override;
    RuleResult testSeventh(const Note &seventh, const ChordPosition &position) const;
    bool isResolutionAllowed(const Note &seventh, const ChordPosition &position) const;
    // Not applicable when the chord holds no seventh or more than one; null for exactly one.
    static const Note *singleSeventh(const ChordPosition &position, int seventhName, RuleResult *notApplicable);
    // The root-position chord number of the triad of a seventh chord's root position; -1
    // for a number the table does not hold.
    static int triadOfSeventh(int rootChordNumber);
    // The ROOT_CHORD_NUM of the harmony's chord record; -1 without one.
    static int rootChordNumber(const ChordHarmony *harmony);

    CheckBoxOption option1{QStringLiteral("1: Desceding step [default: on]")};
    CheckBoxOption option2{QStringLiteral("2: Ascending step in I-V43-I6 [default: on]")};
    CheckBoxOption option2a{QStringLiteral("2a: And Only when parallel 10ths are formed with the bass [default: on]")};
    CheckBoxOption option2ai{QStringLiteral("2ai: Only between the soprano & bass [default: on]")};
    CheckBoxOption option3{QStringLiteral("3: The chordal 7th can't resolve down by step [default: on]")};
    CheckBoxOption option3a{QStringLiteral(
        "3a: And the root chord of both chords is different (ie chord symbol changes to a "
        "different roman numeral) resolution of the chordal 7th by common tone is possible <- if "
        "we omit this one then the rule could pass even if they spelt the next chord wrong the "
        "chordal 7th resolves by common tone (ie is retained) [default: on]")};
    CheckBoxOption option3b{QStringLiteral(
        "3b: And the root chord of both chords is the same (ie same chord symbol or inversion of "
        "chord) or the non-7th version of the same chord [default: on]")};
};

} // namespace TPartWriting
