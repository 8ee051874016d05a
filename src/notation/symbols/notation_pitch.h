#pragma once

#include "content/music/pitch.h"
#include "notation/symbols/notation_symbol_list.h"

struct TNotationCompareContext;

// A spelled note name and an octave (middle C is C in octave 5) placed on a staff.
class TNotationPitch : public TNotationSymbol
{
public:
    TNotationPitch() = default;

    // The answer side is this pitch. The first pair compared in a context with the
    // octaves assessed as one structure fixes the octave displacement for the rest.
    bool Compare(const TNotationPitch &question, TNotationCompareContext &context) const;
    // Colours, highlight, name, octave and staff position; not the normal or background
    // colour, position or bounds.
    void CopyFrom(const TNotationPitch &other);
    int DiatonicStep() const;
    bool IsInSpace() const;
    // 0 without a note name.
    int NoteNum() const;
    TPitch Pitch() const;
    void PitchSet(const TPitch &pitch);
    // A clef without lines places notes as the treble clef does; an unpitched note sits
    // on the middle line.
    virtual void StaffPositionSet(int clef, bool unpitched);

    qint32 staffPosition = 0;
    qint32 noteName = 2;
    qint32 octave = 5;
};

class TNotationPitchList : public TNotationSymbolList
{
public:
    TNotationPitchList() = default;

    // Stops at the first item that matches the question under TNotationPitch::Compare.
    bool CompareAny(const TNotationPitch &question, TNotationCompareContext &context) const;
    TNotationPitch *Item(int n) const { return static_cast<TNotationPitch *>(At(n)); }
    int IndexOf(int noteName, int octave) const;
    // Same letter with any accidental.
    int IndexOfLetter(int noteName, int octave) const;
};
