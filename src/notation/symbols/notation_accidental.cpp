/*
 * Decides whether a note's accidental must be shown, and places, measures and draws its glyph.
 * StaffPositionSet clears the glyph, and AccidentalGlyphSet fills it afterwards from the position
 * and type; bounds and drawing then depend on it.
 */
#include "notation/symbols/notation_accidental.h"

#include "content/music/note_name.h"
#include "notation/canvas/canvas.h"
#include "notation/model/notation_staff_position.h"

void TNotationAccidental::AccidentalGlyphSet()
{
    // Leaves the glyph as it was, so a stale one disappears only through StaffPositionSet.
    if (accidentalType == 0)
        return;
    glyph.y = staffPosition;
    glyph.glyph = accidentalType;
}

// Returns the accidental offset plus one, keeping 0 for "show nothing". It updates the memory, so
// notes must be passed in reading order. With a cell of offset 2 and owner -1, a note of offset 3
// from owner 5 returns 4 and stores both; repeated by owner 5 it returns 0, but from owner 7 it
// returns 4 again.
int TNotationAccidental::AccidentalNeeded(TNotationAccidentalMemory &memory, bool showAll, int owner) const
{
    if (noteName == TNoteNameNS::nnNone)
        return 0;
    const int index = noteNameAccidentalOffset(noteName);
    // The memory holds octaves 0 to 10; a note beyond them always shows its accidental.
    if (octave < 0 || octave >= int(memory.size()))
        return index + 1;
    TNotationAccidentalCell &cell = memory[octave][noteNameLetter(noteName)];
    // Owner -1 matches every owner.
    if (cell.offset == index && (cell.owner == -1 || cell.owner == owner)) {
        if (courtesy || (showAll && index != 2))
            return index + 1;
        return 0;
    }
    cell = {index, owner};
    return index + 1;
}

void TNotationAccidental::BoundsUpdate(bool)
{
    bounds = TNotationRect();
    // An entry without a note still takes up a small box.
    if (noteName == TNoteNameNS::nnNone)
        bounds = TNotationRect(0, 0, 6, 1);
    else if (glyph.glyph != 0)
        BoundsAddGlyph(glyph);
}

// The caller owns the copy.
TNotationAccidental *TNotationAccidental::Clone() const
{
    auto *copy = new TNotationAccidental;
    copy->CopyFrom(*this);
    return copy;
}

void TNotationAccidental::CopyFrom(const TNotationAccidental &other)
{
    TNotationPitch::CopyFrom(other);
    glyph = other.glyph;
    accidentalType = other.accidentalType;
    courtesy = other.courtesy;
}

void TNotationAccidental::Draw(TCanvas *canvas, int dx, int dy)
{
    BackgroundDraw(canvas, dx, dy);
    if (noteName != TNoteNameNS::nnNone && glyph.glyph != 0)
        canvas->GlyphDrawAt(dx + x, dy + y, glyph, color);
}

TPitch TNotationAccidental::Pitch() const
{
    return TPitch(TNoteName(noteName), octave, courtesy);
}

void TNotationAccidental::PitchSet(const TPitch &pitch)
{
    TNotationPitch::PitchSet(pitch);
    courtesy = pitch.courtesyAcc;
}

void TNotationAccidental::StaffPositionSet(int clef, bool unpitched)
{
    glyph.glyph = 0;
    TNotationPitch::StaffPositionSet(clef, unpitched);
}

TNotationAccidental *TNotationAccidentalList::Accidental(int n)
{
    // Asking for the entry just past the end creates it, so a list can be filled by counting up
    // from 0.
    if (n == Count())
        Append(new TNotationAccidental);
    return Item(n);
}

void TNotationAccidentalList::AccidentalMemoryRecord(TNotationAccidentalMemory &memory, bool showAll,
                                                     int owner) const
{
    for (int i = 0; i < Count(); ++i) {
        // Called only for its effect on the memory; the result is dropped.
        if (Item(i)->noteName != TNoteNameNS::nnNone)
            Item(i)->AccidentalNeeded(memory, showAll, owner);
    }
}

int TNotationAccidentalList::IndexOf(int staffPosition, int accidentalType) const
{
    for (int i = 0; i < Count(); ++i) {
        if (Item(i)->staffPosition == staffPosition && Item(i)->accidentalType == accidentalType)
            return i;
    }
    // No entry matches both values.
    return -1;
}
