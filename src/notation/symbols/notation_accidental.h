#pragma once

#include "notation/model/notation_key_sig.h"
#include "notation/symbols/notation_pitch.h"
#include "notation/symbols/notation_placed_items.h"

// A pitch that may show an accidental glyph. The display code (TNotationAccidentalType)
// is the accidental offset of the note name plus one and doubles as the glyph id.
class TNotationAccidental : public TNotationPitch
{
public:
    TNotationAccidental() = default;

    void Draw(TCanvas *canvas, int dx, int dy) override;
    void BoundsUpdate(bool recompute) override;
    void StaffPositionSet(int clef, bool unpitched) override;

    // The display code that the bar's accidental memory asks for, recording this note in
    // it. An accidental already in force for this owner (or from the key signature) is
    // shown again only as a courtesy, or with showAll unless it is a natural.
    int AccidentalNeeded(TNotationAccidentalMemory &memory, bool showAll, int owner) const;
    // Places the glyph on the note's line or space; x is the caller's.
    void AccidentalGlyphSet();
    TNotationAccidental *Clone() const;
    // Not the stack rank, which the event layout hands out.
    void CopyFrom(const TNotationAccidental &other);
    TPitch Pitch() const;
    void PitchSet(const TPitch &pitch);

    TNotationGlyphItem glyph;
    qint32 accidentalType = 0;
    bool courtesy = false;
    qint32 stackRank = 0;
};

class TNotationAccidentalList : public TNotationPitchList
{
public:
    TNotationAccidentalList() = default;

    // Item n; at n = count a new default accidental is appended.
    TNotationAccidental *Accidental(int n);
    // Records every pitched item in the memory, in list order, without display codes.
    void AccidentalMemoryRecord(TNotationAccidentalMemory &memory, bool showAll, int owner) const;
    int IndexOf(int staffPosition, int accidentalType) const;
    TNotationAccidental *Item(int n) const { return static_cast<TNotationAccidental *>(At(n)); }
};
