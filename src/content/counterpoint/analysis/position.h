#pragma once

#include "notation/model/notation_note_indexes.h"
#include "content/music/pitch.h"

class TNotationScore;

namespace TCounterpoint {

struct BarBeat;

// One addressed note of a score, with the symbols the address resolves to (null from the
// first index that is out of range on). Nothing is owned.
class Position
{
public:
    Position() = default;
    Position(TNotationScore *score, int part, int measure, int voice, int event, int note);

    // All five indexes are equal (the scores are not compared).
    static bool sameNote(const Position &a, const Position &b);

    // Measure index plus 1.
    int barNumber() const;
    // The beat at which the event starts as the rules count it: the layout's beat number,
    // except in a 2/2 bar, where beats are counted in quarter notes (1 to 4) so that every
    // quarter of a bar has a beat of its own.
    int beat() const;
    BarBeat barBeat() const;

    // Bar roles, against the score's bar count.
    bool inFirstBar() const;
    bool inMiddleBar() const;
    bool inPenultimateBar() const;
    bool inLastBar() const;

    bool isWholeNote() const;
    bool isHalfNote() const;
    bool isPlainWholeNote() const;
    bool isPlainHalfNote() const;
    bool isHalfRest() const;
    bool isRest() const;
    bool isNote() const;
    bool isTiedToNext() const;
    bool isTiedFromPrevious() const;
    bool isEditable() const;
    // The bar offset of the event in ticks; 0 without an event.
    int barOffset() const;

    // The pitch of the resolved note; no note when there is none.
    TPitch pitch() const;

    TNotationScore *score = nullptr;
    TNotationNoteIndexes indexes;
    TNotationNoteRefs refs;
};

// The pitch of the note at the indexes; the caller passes indexes that exist.
TPitch pitchAt(const TNotationScore *score, const TNotationNoteIndexes &indexes);

} // namespace TCounterpoint
