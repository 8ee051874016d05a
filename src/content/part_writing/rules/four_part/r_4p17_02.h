#pragma once

#include "content/part_writing/rules/four_part/chord_rule.h"
#include "content/part_writing/rules/options/value_option.h"

namespace TPartWriting {

class ChordHarmony;
class ChordPosition;
class Note;

// Rule 4P17.02 "Preparing Chordal 7ths".
class R_4P17_02 : public ChordRule
{
public:
    R_4P17_02();
    Q_DISABLE_COPY_MOVE(R_4P17_02)

    // The seventh of a seventh chord is approached in its own voice from the previous chord
    // as the options allow, by whether the previous chord holds its note name.
    RuleResult testChord(const ChordPosition &position) const override;
    RuleResult testSeventh(const Note &seventh, const ChordPosition &position) const;
    bool isPreparationAllowed(const Note &seventh, const ChordPosition &position) const;
    // From an inverted seventh chord to another seventh chord, not in third inversion, on
    // another bass note, whose seventh is the first chord's bass note.
    static bool isSpecialMotion(const ChordHarmony *first, const ChordHarmony *second);

    CheckBoxOption option1a{QStringLiteral("1a: Common Tone [default: on]")};
    CheckBoxOption option1b{QStringLiteral("1b: Step [default: on]")};
    CheckBoxOption option1c{QStringLiteral("1c: Ascending leap (a 3rd or greater) [default: on]")};
    CheckBoxOption option1ci{QStringLiteral(
        "1ci: Only on chord 2 where there is 'motion from any inverted 7th chord to a different "
        "7th chord with a different bass note, where the chordal 7th of the second chord is the "
        "bass note of the first chord' [default: on]")};
    CheckBoxOption option1d{QStringLiteral("1d: Descending 3rd [default: on]")};
    CheckBoxOption option1di{QStringLiteral(
        "1di: Only on chord 2 where there is 'motion from any inverted 7th chord to a different "
        "7th chord with a different bass note, where the chordal 7th of the second chord is the "
        "bass note of the first chord [default: on]")};
    CheckBoxOption option1e{QStringLiteral("1e: Any [default: on]")};
    CheckBoxOption option1ei{QStringLiteral(
        "1ei: Only if the chord symbol has stayed the same or only changed inversion (Default ON) "
        "Eg. V7 - V7, V7 - V65, V7 - V42 [default: on]")};
    CheckBoxOption option1eii{QStringLiteral(
        "1eii: Only on chord 2 where there is 'motion from any inverted 7th chord to a different "
        "7th chord with a different bass note, where the chordal 7th of the second chord is the "
        "bass note of the first chord'  [default: off]")};
    CheckBoxOption option2a{QStringLiteral("2a: Step or half step [default: on]")};
    CheckBoxOption option2b{QStringLiteral("2b: Ascending leap (a 3rd or greater) [default: on]")};
    CheckBoxOption option2c{QStringLiteral("2c: Descending 3rd [default: on]")};
};

} // namespace TPartWriting
