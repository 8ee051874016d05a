#pragma once

#include "content/music/sca_deg.h"

#include "content/part_writing/rules/four_part/chord_rule.h"
#include "content/part_writing/rules/options/value_option.h"

namespace TPartWriting {

class ChordPosition;
class Note;

// Rule 4P22.01 "Cadential 64 resolutions".
class R_4P22_01 : public ChordRule
{
public:
    R_4P22_01();
    Q_DISABLE_COPY_MOVE(R_4P22_01)

    // At a cadential six-four before V or V7 every upper voice on a resolving degree falls by
    // step.
    RuleResult testChord(const ChordPosition &position) const override;
    // The result of one note of the six-four; the caller guarantees a next chord.
    RuleResult checkVoice(const Note &note, const ChordPosition &position) const;
    // The rule's texts, with the degree named in the failure text, the places of this chord
    // and the next, and the note's voice.
    RuleResult finishNoteResult(const RuleResult &result, const ChordPosition &position, const Note &note,
                                const TScaDeg &degree) const;

    CheckBoxOption option1{QStringLiteral("1: Resolve cadential 64 as 64-53, 864-753 [default: on]")};
};

} // namespace TPartWriting
