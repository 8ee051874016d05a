/*
 * Declares the rule on missing fifths together with its tree of options. Option1 gates the whole
 * tree, the next level picks a chord kind and position, and the level below refines that choice.
 * The private omissionAllowed walks this tree for testChord, which calls it only for chords that
 * lack a fifth.
 */
#pragma once

#include "content/part_writing/rules/four_part/chord_rule.h"
#include "content/part_writing/rules/options/check_box_chord_options.h"
#include "content/part_writing/rules/options/value_option.h"

namespace TPartWriting {

class ChordPosition;

// Rule 4P05.02 "Omitting Pitches - 5th".
class R_4P05_02 : public ChordRule
{
public:
    R_4P05_02();
    // The constructor stores the addresses of the option members in the options list; a copied
    // list would still point into the source object.
    Q_DISABLE_COPY_MOVE(R_4P05_02)

    // A chord without its fifth: allowed in the chords and positions the options name.
    RuleResult testChord(const ChordPosition &position) const override;

    CheckBoxOption option1{QStringLiteral("1: Allow chordal 5th omission for... [default: on]")};
    CheckBoxOption option1a{QStringLiteral("1a: Root position major and minor triads [default: on]")};
    // The polarity turns here: option1a permits when on, while this one and 1aii take the
    // permission back when on.
    CheckBoxOption option1ai{QStringLiteral("1ai: Disallow on mixture chords [default: on]")};
    CheckBoxOption option1aii{QStringLiteral("1aii: Disallow V/ [default: on]")};
    CheckBoxOption option1b{QStringLiteral("1b: Root position diminished triads [default: off]")};
    CheckBoxOption option1bi{QStringLiteral("1bi: Disallow on mixture chords [default: on]")};
    CheckBoxOption option1bii{QStringLiteral("1bii: Disallow on viio/  [default: on]")};
    // Entry order matters. omissionAllowed uses the last sub-option when no pattern matches, so
    // the catch-all entry must stay at the end. An entry that is on permits the omission.
    CheckBoxChordsOption option1c{QStringLiteral(
        "1c: Root position 7th chords. Including... [default: on]\n"
        "1ci: ii7 [chord: ii_!mix] [default: on]\n"
        "1cii: ii7 mixture [chord: ii_mix_!applied_![bII]_!contains[Aug|CT|+]] [default: off]\n"
        "1ciii: ii half dim7 [chord: iiø_!mix] [default: on]\n"
        "1civ:  ii half dim7 mixture [chord: iiø_mix_!applied_![bII]_!contains[Aug|CT|+]] [default: off]\n"
        "1cv:  V7 [chord: V_!applied] [default: on]\n"
        "1cvi:  V7/ [chord: V_applied] [default: on]\n"
        "1cvii:  viidim7 [chord: viio_!applied] [default: off]\n"
        "1cviii:  viidim7/ and viio hdim7/ [chord: [viio|viiø]_applied] [default: off]\n"
        "1cix:  vii half dim7 [chord: viiø_!applied] [default: off]\n"
        "1cxii: All 7th chords [chord: *] [default: on]\n")};
    // The entries here and in 1e are exceptions: one that is on forbids the omission for the
    // chords it matches, and a chord matching none follows the main check box.
    CheckBoxChordsOption option1d{QStringLiteral(
        "1d: First inversion major and minor triads... [default: off]\n"
        "1di: Disallow on mixture chords [chord: mix_!applied_![bII]_!contains[Aug|CT|+]] [default: on]\n"
        "1dii: Disallow on V6/ [chord: V_applied] [default: on]\n")};
    CheckBoxChordsOption option1e{QStringLiteral(
        "1e: First inversion diminished triads.... [default: off]\n"
        "1ei: Disallow on viio6/  [chord: viio_applied] [default: on]\n")};
    CheckBoxOption option1fi{QStringLiteral("1fi: First inversion 7th chords. [default: off]")};
    CheckBoxOption option1fii{QStringLiteral("1fii: Third inversion 7th chords. [default: off]")};
    // Serves triads and seventh chords alike, without regard to triad quality.
    CheckBoxOption option1g{QStringLiteral("1g: 2nd inversion triads and 7th chords. [default: off]")};
    CheckBoxOption option1h{QStringLiteral("1h: Augmented triads (all inversions) [default: off]")};

private:
    bool omissionAllowed(const ChordHarmony &harmony) const;
};

} // namespace TPartWriting
