#pragma once

#include "content/counterpoint/helpers/note_pair.h"

namespace TCounterpoint {

class Condition;

// Two consecutive pairs sharing their middle note: the first, the middle and the third note.
// The triple refers to its two pairs, which must stay where they are while it is used.
class NoteTriple
{
public:
    NoteTriple(const NotePair &firstPair, const NotePair &secondPair);

    const NoteAnalysis &firstNote() const { return firstPair.first; }
    const NoteAnalysis &middleNote() const { return firstPair.second; }
    const NoteAnalysis &thirdNote() const { return secondPair.second; }

    // "Has rest": any of the three notes is a rest.
    Condition restCondition() const;
    // "is cp motion contrary": the counterpoint turns back at the middle note.
    Condition cpContraryCondition() const;

    // Non-harmonic tones: whether the middle note is one, with every criterion examined
    // as a child, up to the first that fails.
    Condition passingToneCondition() const;
    Condition neighbourToneCondition() const;
    Condition suspensionCondition() const;

    const NotePair &firstPair;
    const NotePair &secondPair;
};

} // namespace TCounterpoint

// Two references: a list moves them with their bytes.
Q_DECLARE_TYPEINFO(TCounterpoint::NoteTriple, Q_RELOCATABLE_TYPE);
