#pragma once

#include "content/part_writing/model/chord_pattern.h"
#include "content/part_writing/rules/four_part/chord_rule.h"
#include "content/part_writing/rules/options/check_box_chord_options.h"
#include "content/part_writing/rules/options/check_box_table_option.h"
#include "content/part_writing/rules/options/value_option.h"

namespace TPartWriting {

class ChordHarmony;
class ChordPosition;

// Rule 4P04.02 "Doubling - 3rd".
class R_4P04_02 : public ChordRule
{
public:
    R_4P04_02();
    Q_DISABLE_COPY_MOVE(R_4P04_02)

    // A doubled third is allowed by quality, inversion, mixture, the voice holding it and, for
    // root-position triads, the motion into the chord as the two tables give it.
    RuleResult testChord(const ChordPosition &position) const override;
    bool thirdDoublingAllowed(const ChordPosition &position, const ChordHarmony &harmony) const;
    bool majorRootTriadAllowed(const ChordPosition &position, const ChordHarmony &harmony) const;
    bool majorFirstInversionAllowed(const ChordPosition &position, const ChordHarmony &harmony) const;
    // 0 "V - I", 1 "V7 - I", 2 "viio - I", 3 "viiø7 - I & viio7 - I", 4 "Other motion", -1 a
    // semitone to or from a major chord.
    int motionColumn(const ChordPosition &position) const;
    static bool fifthBelowPrevious(const ChordPosition &position);
    static bool semitoneAbovePrevious(const ChordPosition &position);
    static bool isSemitoneMajorMotion(const ChordPosition &position);

    CheckBoxAllowChordOption option1a{QStringLiteral("1a: Allow if V or V / chord [chord: V] [default: off]")};
    CheckBoxTableOption option1b{QStringLiteral(
        "1b: Major Root Position Triads\n"
        "Selector,  Chord,       V - I,  V7 - I,   viio - I,   viiø7 - I & viio7 - I,  Other motion\n"
        "I_!mix,    I,           off,    on,       on,         on,                     off\n"
        "I_mix_!applied_![bII]_!contains[Aug|CT|+],     I (Mix.),    off,    on,       on,         on,                     off\n"
        "III,       III,         on,     on,       on,         on,                     on\n"
        "bIII,      bIII,        on,     on,       on,         on,                     on\n"
        "IV_!mix,   IV,          off,    on,       on,         on,                     off\n"
        "IV_mix_!applied_![bII]_!contains[Aug|CT|+],    IV (Mix.),   off,    on,       on,         on,                     off\n"
        "V,         V,           off,    off,      off,        off,                    off\n"
        "VI,        VI,          on,     on,       on,         on,                     on\n"
        "bVI,       bVI,         on,     on,       on,         on,                     on\n"
        "bVII_!mix, bVII,        on,     on,       on,         on,                     on\n"
        "bVII_mix_!applied_![bII]_!contains[Aug|CT|+],  bVII (Mix.), on,     on,       on,         on,                     on\n")};
    CheckBoxOption option1c{QStringLiteral("1c: Allow if movement from major triad to V7 or vice versa [default: on]")};
    CheckBoxOption option2{QStringLiteral("2: Major 1st inv. triad [default: on]")};
    CheckBoxOption option2a{QStringLiteral("2a: V6 [default: off]")};
    CheckBoxOption option2b{QStringLiteral("2b: All other [default: on]")};
    CheckBoxOption option2bi{QStringLiteral("2bi: Only in soprano/voice 1 [default: off]")};
    CheckBoxOption option2bii{QStringLiteral("2bii: Excluding I (mixture), IV (Mixture) [default: on]")};
    CheckBoxOption option3{QStringLiteral("3: Major 2nd inv. triad [default: off]")};
    CheckBoxOption option3a{QStringLiteral("3a: V64 [default: off]")};
    CheckBoxOption option3b{QStringLiteral("3b: All other [default: off]")};
    CheckBoxOption option3bi{QStringLiteral("3bi: Excluding I (mixture), IV (mixture) [default: off]")};
    CheckBoxTableOption option4{QStringLiteral(
        "4: Minor root position triads\n"
        "Selector,    Chord,      V - I,   V7 - I,   viio - I,   viiø7 - I & viio7 - I,  Other motion\n"
        "i_!mix,      i,          on,      on,       on,         on,                     on\n"
        "i_mix_!applied_![bII]_!contains[Aug|CT|+],       i (Mix.),   off,     on,       on,         on,                     off\n"
        "ii_!mix,     ii,         on,      on,       on,         on,                     on\n"
        "ii_mix_!applied_![bII]_!contains[Aug|CT|+],      ii (Mix.),  on,      on,       on,         on,                     on\n"
        "iii,         iii,        on,      on,       on,         on,                     on\n"
        "iv_!mix,     iv,         on,      on,       on,         on,                     on\n"
        "iv_mix_!applied_![bII]_!contains[Aug|CT|+],      iv (Mix.),  off,     on,       on,         on,                     off\n"
        "v_!mix,      v,          on,      on,       on,         on,                     on\n"
        "v_mix_!applied_![bII]_!contains[Aug|CT|+],       v (Mix.),   off,     on,       on,         on,                     off\n"
        "vi,          vi,         on,      on,       on,         on,                     on\n"
        "[#vio|#viø], #v,         on,      on,       on,         on,                     on\n")};
    CheckBoxOption option5{QStringLiteral("5: Minor 1st inv. triads [default: on]")};
    CheckBoxOption option5a{QStringLiteral("5a: only in soprano/voice 1 [default: off]")};
    CheckBoxOption option5b{QStringLiteral("5b: Excluding i (mixture), iv (mixture), v (mixture) [default: on]")};
    CheckBoxOption option6{QStringLiteral("6: Minor 2nd inv. triads [default: off]")};
    CheckBoxOption option6a{QStringLiteral("6a: Excluding i (mixture), iv (mixture), v (mixture) [default: on]")};
    CheckBoxOption option7{QStringLiteral("7: Diminished triads all inv. [default: on]")};
    CheckBoxChordsOption option8{QStringLiteral(
        "8: 7th chords [default: on]\n"
        "8a: V7 (All inv.) [chord: V] [default: off]\n"
        "8b: 2nd inversion 7th Chords (43) (excluding V43) [chord: inversions[43]_!V] [default: off]\n"
        "8c: ii7 (root position, major keys (ie NOT mixture)) [chord: ii_inversions[7]_!mix] [default: on]\n"
        "8d: ii7 - (root position, minor keys - mixture) (All inv.) [chord: ii_inversions[7]_mix_!applied_![bII]_!contains[Aug|CT|+]] [default: off]\n"
        "8e: ii half dim7 (root position, minor keys (ie NOT mixture)) [chord: iiø_inversions[7]_!mix] [default: on]\n"
        "8f: ii half dim7 (root position, in major key - mixture)  [chord: iiø_inversions[7]_mix_!applied_![bII]_!contains[Aug|CT|+]] [default: off]\n"
        "8g: IV7 (root position, Major keys only (ie NOT mixture)) [chord: IV_inversions[7]_!mix] [default: off]\n"
        "8h: iv7 (root position, Minor keys only (ie NOT mixture) [chord: iv_inversions[7]_!mix] [default: off]\n"
        "8i: vii half dim7 (root position) [chord: viiø_inversions[7]] [default: off]\n"
        "8j: viio7 (root position) [chord: viio_inversions[7]] [default: off]\n"
        "8k: All other 7th chords, (Root position (7)) Eg I7, IV7 etc [chord: inversions[7]] [default: off]\n"
        "8l: All other 7th chords, (1st (65) and 3rd (42) inversions) Eg ii65 etc [chord: *] [default: off]\n")};
    CheckBoxAllowChordOption option9{QStringLiteral(
        "9: Augmented chords [chord: contains[+]_!contains[V]] [default: on]")};

    const ChordPattern dominantSeventhPattern{QStringLiteral("V_seventh")};
    const ChordPattern leadingTriadPattern{QStringLiteral("viio_triad")};
    const ChordPattern leadingSeventhPattern{QStringLiteral("[viio|viiø]_seventh")};
    const ChordPattern majorMixturePattern{QStringLiteral("[I|IV]_mix_!applied_![bII]_!contains[Aug|CT|+]")};
    const ChordPattern minorMixturePattern{QStringLiteral("[i|iv|v]_mix_!applied_![bII]_!contains[Aug|CT|+]")};

private:
    // No row selects the chord, or its cell in the column is on.
    static bool tableAllows(const CheckBoxTableOption &table, const ChordLabel &label, int column);
};

} // namespace TPartWriting
