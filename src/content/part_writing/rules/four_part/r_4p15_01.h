#pragma once

#include "content/part_writing/rules/four_part/chord_rule.h"


namespace TPartWriting {

class ChordPosition;
class Note;

// Rule 4P15.01 "Voice Overlap".
class R_4P15_01 : public ChordRule
{
public:
    R_4P15_01();
    Q_DISABLE_COPY_MOVE(R_4P15_01)

    // No voice moves above the previous note of the voice next above it, nor below that of the
    // voice next below.
    RuleResult testChord(const ChordPosition &position) const override;
    RuleResult testNotes(const ChordPosition &position) const;
    RuleResult testNote(const Note &note, const ChordPosition &position) const;

private:
    // The note stays on its side (+1 below, -1 above) of the other voice's previous note;
    // otherwise the two notes and the filled description are kept for the failure.
    bool staysOnSide(const Note &note, const Note *other, int side, QList<TNotationNote *> &notes,
                     QString &text) const;
};

} // namespace TPartWriting
