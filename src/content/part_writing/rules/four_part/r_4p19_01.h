#pragma once

#include "content/part_writing/model/chord_pattern.h"
#include "content/part_writing/rules/four_part/chord_rule.h"
#include "content/part_writing/rules/options/value_option.h"

#include <QtCore/QObject>

namespace TPartWriting {

// The voices of two notes of a cross relation.
class VoiceCrossing
{
    Q_GADGET

public:
    enum Value {
        no_crossing = 0,
        both_bass = 1,
        bass_and_inner = 2,
        same_voice = 3,
        both_outer = 4,
        both_upper = 5,
        other = 6,
    };
    Q_ENUM(Value)
};

} // namespace TPartWriting

namespace TPartWriting {

class ChordPosition;
class NotePosition;

// Rule 4P19.01 "Cross Relations".
class R_4P19_01 : public ChordRule
{
public:
    R_4P19_01();
    Q_DISABLE_COPY_MOVE(R_4P19_01)

    // Two notes on one scale degree with different accidentals in consecutive chords,
    // judged by the voices that hold them and by the chords.
    RuleResult testChord(const ChordPosition &position) const override;
    RuleResult testNote(const NotePosition &note, const ChordPosition &position) const;
    RuleResult testPair(const NotePosition &first, const NotePosition &second, const ChordPosition &position) const;
    static VoiceCrossing::Value classify(const NotePosition &first, const NotePosition &second);
    // The next chord is a pivot, written as a dominant seventh and a German sixth, and this
    // chord is not one.
    bool isEnharmonicPivotNext(const ChordPosition &position) const;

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
