/*
 * Keeps a key signature as a list of accidentals that can be generated, edited by hand, marked
 * against an expected key, laid out, and read or written as XML. The standard signs come from
 * count and kind through one lookup by clef, which generating, marking and recognising share.
 * Edits change the list alone and leave count and kind as they are, so regenerating discards them.
 * Signs store a note name and octave; staff positions are derived from these and the current clef,
 * so the clef must be set before signs are read, generated or compared.
 */
#include "notation/symbols/notation_key_sig.h"

#include "content/music/note_name.h"
#include "notation/io/notation_attribute_helpers.h"
#include "notation/io/notation_reader.h"
#include "notation/io/notation_writer.h"
#include "notation/model/notation_enum_names.h"
#include "notation/model/notation_staff_position.h"
#include "notation/symbols/notation_clef.h"

#include <algorithm>
#include <cstdlib>

using namespace TNotationAccidentalTypeNS;

namespace {

// Kind 0 is sharps and 1 is flats; every other value gives naturals.
int typeForKind(int kind)
{
    return kind == 0 ? accSharp : (kind == 1 ? accFlat : accNatural);
}

} // namespace

void TNotationKeySig::Assign(const TNotationKeySig &other)
{
    color = other.color;
    clef = other.clef;
    editMode = other.editMode;
    gap = other.gap;
    count = other.count;
    kind = other.kind;
    // The signs are cloned rather than regenerated from count and kind, so hand-edited ones
    // survive the copy and each list has its own objects.
    Clear();
    for (int i = 0; i < other.Count(); ++i)
        Append(other.Item(i)->Clone());
}

// Compares sign by sign in order, colouring right ones black and wrong ones red. Missing and
// surplus signs both count as wrong: with 3 expected and 2 correct ones present, total is 3 and
// wrong is 1; with 2 expected and 3 present, the third is wrong even if the first two match.
bool TNotationKeySig::assess(const TKeySignature &expected, int &total, int &wrong)
{
    editMode = TNotationKeySigEditModeNS::KeySigEditHighlight;
    gap = 0;
    int expectedCount = 0;
    int expectedKind = 0;
    keySigValueSplit(expected, expectedCount, expectedKind);
    const int present = Count();
    if (expectedCount <= 0) {
        if (present == 0) {
            // A correctly empty signature still scores as one item, so total is not zero.
            total = 1;
            wrong = 0;
            return true;
        }
        total = wrong = present;
        for (int i = 0; i < present; ++i)
            Item(i)->ColorSet(Qt::red);
        return false;
    }
    total = std::max(expectedCount, present);
    // Only the missing signs are counted here; the loop adds those that are present but wrong.
    wrong = expectedCount > present ? expectedCount - present : 0;
    const int type = typeForKind(expectedKind);
    for (int i = 0; i < present; ++i) {
        TNotationAccidental *accidental = Item(i);
        bool right = false;
        // The index test comes before the lookup, so the standard table is not asked for a sign
        // past the expected count or past the seventh.
        if (i < expectedCount && i < 7) {
            int noteName = 0;
            int octave = 0;
            keySigStandardNote(clef, expectedKind, i, noteName, octave);
            right = accidental->noteName == noteName && accidental->octave == octave
                    && accidental->accidentalType == type;
        }
        accidental->ColorSet(right ? QColorConstants::Black : QColor(Qt::red));
        if (!right)
            ++wrong;
    }
    return present == expectedCount && wrong == 0;
}

void TNotationKeySig::BoundsUpdate(bool recompute)
{
    TNotationSymbolList::BoundsUpdate(recompute);
    if (gap <= 0)
        return;
    // An empty signature still gets a box as wide as the gap, so it has an extent although it
    // holds no signs.
    if (IsEmpty()) {
        bounds = TNotationRect(0, 0, gap, 1);
        return;
    }
    bounds.x1 -= gap;
    bounds.x2 += gap;
}

// Limits a note to 25 units either side of position 0. The two conversions use opposite signs, so
// a note at position 30 is brought back to 25 by passing -25.
void TNotationKeySig::clampNote(int &noteName, int &octave, int clef)
{
    const int position = staffPosition(noteName, octave, false, TClefType(clef), 0);
    if (position >= 26)
        staffPositionToNote(-25, TClefType(clef), noteName, octave);
    else if (position <= -26)
        staffPositionToNote(25, TClefType(clef), noteName, octave);
}

// Gives the x for an edit cursor, relative to the signature. An index past the end lands 8 units
// beyond the right edge of the last sign: x 20 with a right bound of 6 gives 34. match is set only
// when the sign at index equals the given note, octave and type, the same test by which
// toggleAccidental deletes.
int TNotationKeySig::cursorX(int noteName, int octave, int type, int index, bool after,
                             TNotationAccidental *&match) const
{
    match = nullptr;
    if (IsEmpty())
        return gap;
    if (index >= Count()) {
        const TNotationAccidental *last = Item(Count() - 1);
        return last->x + last->bounds.x2 + 8;
    }
    TNotationAccidental *accidental = Item(std::max(index, 0));
    if (after)
        return accidental->x + 2 * accidental->bounds.x1;
    if (accidental->noteName == noteName && accidental->octave == octave && accidental->accidentalType == type)
        match = accidental;
    return accidental->x;
}

void TNotationKeySig::Draw(TCanvas *canvas, int dx, int dy)
{
    BackgroundDraw(canvas, dx, dy);
    // Signs are placed relative to the signature, so its own offset is added here; hitTest
    // subtracts x for the same reason.
    DrawItems(canvas, dx + x, dy + y);
}

bool TNotationKeySig::hitTest(int hitX, int &index, bool &after) const
{
    return HitTestX(hitX - x, index, after, 0, true);
}

void TNotationKeySig::Layout()
{
    const bool percussion = clef == TClefTypeNS::ctPercussion;
    const TNotationSymbol *previous = nullptr;
    for (int i = 0; i < Count(); ++i) {
        TNotationAccidental *accidental = Item(i);
        accidental->x = 0;
        accidental->y = 0;
        // The staff position must be set before the glyph copies it, and the glyph must be
        // complete before the bounds are computed from it.
        accidental->StaffPositionSet(clef, percussion);
        accidental->glyph.x = 0;
        accidental->glyph.y = accidental->staffPosition;
        accidental->glyph.glyph = accidental->accidentalType;
        accidental->BoundsUpdate(true);
        accidental->PlaceRightOf(previous, gap);
        previous = accidental;
    }
    BoundsUpdate(false);
}

// Returns the number of signs when they are exactly the standard ones of the wanted kind, in
// standard order, and otherwise -1. Two standard sharps give 2 for kind 0 and -1 for kind 1. An
// empty list gives 0 for either kind, so callers must tell 0 from -1.
int TNotationKeySig::matchesKind(int wantedKind) const
{
    if (wantedKind != 0 && wantedKind != 1)
        return -1;
    const int type = typeForKind(wantedKind);
    if (Count() > 7)
        return -1;
    for (int i = 0; i < Count(); ++i) {
        int noteName = 0;
        int octave = 0;
        keySigStandardNote(clef, wantedKind, i, noteName, octave);
        const TNotationAccidental *accidental = Item(i);
        if (accidental->noteName != noteName || accidental->octave != octave || accidental->accidentalType != type)
            return -1;
    }
    return Count();
}

// Returns an empty string on success, otherwise the error text. Attributes may come in any order;
// acc is required, while a missing pos means 0. The sign is created only after all attributes have
// passed, so a rejected one leaves nothing allocated.
QString TNotationKeySig::AccRead(INotationReader &reader)
{
    TNotationAccidentalType type = accNone;
    int steps = 0;
    bool highlight = false;
    const int attributes = reader.AttributeCount();
    for (int i = 0; i < attributes; ++i) {
        QString name;
        QString value;
        reader.Attribute(i, name, value);
        if (name == QLatin1String("acc")) {
            if (!accidentalTypeParse(value, type))
                return QStringLiteral("Unrecognised keysig acc-type %1").arg(value);
        } else if (name == QLatin1String("pos")) {
            if (!attributeIntParse(value, steps, -20, 20))
                return QStringLiteral("Invalid key sig acc position %1").arg(value);
        } else if (name == QLatin1String("highlight")) {
            highlight = attributeYesNo(value);
        } else {
            return QStringLiteral("Unrecognised key sig acc attribute name=%1 value=%2").arg(name, value);
        }
    }
    if (type == accNone)
        return QStringLiteral("Missing key sig acc type");
    auto *accidental = new TNotationAccidental;
    accidental->accidentalType = type;
    // One step in the file is 5 position units, with the sign reversed from staffPosition: a note
    // at position 10 is written as -2 and comes back through -10.
    staffPositionToNote(steps * 5, TClefType(clef), accidental->noteName, accidental->octave);
    accidental->ColorSet(highlight ? QColor(Qt::red) : color);
    Append(accidental);
    return reader.ElementEndRead(QStringLiteral("acc"));
}

// Without an edit-mode attribute the current mode stays in force.
QString TNotationKeySig::EditAttributeRead(INotationReader &reader)
{
    const int attributes = reader.AttributeCount();
    for (int i = 0; i < attributes; ++i) {
        QString name;
        QString value;
        reader.Attribute(i, name, value);
        if (name != QLatin1String("edit-mode"))
            return QStringLiteral("Unrecognised key-sig attribute name=%1 value=%2").arg(name, value);
        TNotationKeySigEditModeNS::TNotationKeySigEditMode mode;
        if (!keySigEditModeParse(value, mode))
            return QStringLiteral("Unrecognised key-sig edit-mode %1").arg(value);
        editMode = mode;
    }
    return QString();
}

// The old signs go first, so an error part way leaves the signs read up to that point. Attributes
// are read before NextStartElement moves the reader on to the children.
QString TNotationKeySig::EditRead(INotationReader &reader)
{
    Clear();
    QString error = EditAttributeRead(reader);
    if (!error.isEmpty())
        return error;
    QString element;
    while (reader.NextStartElement(element)) {
        if (element != QLatin1String("acc"))
            return QStringLiteral("Unexpected measure element name %1").arg(element);
        error = AccRead(reader);
        if (!error.isEmpty())
            return error;
    }
    return QString();
}

// Replaces all signs with the standard ones for count and kind. A count of zero or less, or a kind
// other than 0 or 1, leaves the list empty; a count above 7 is cut to 7.
void TNotationKeySig::Rebuild()
{
    Clear();
    if (count <= 0 || (kind != 0 && kind != 1))
        return;
    for (int i = 0; i < std::min<int>(count, 7); ++i)
        StandardAccidentalAppend(i, kind);
}

void TNotationKeySig::StandardAccidentalAppend(int index, int standardKind)
{
    auto *accidental = new TNotationAccidental;
    keySigStandardNote(clef, standardKind, index, accidental->noteName, accidental->octave);
    accidental->accidentalType = typeForKind(standardKind);
    accidental->ColorSet(color);
    Append(accidental);
}

// Inserts, removes or replaces one sign, and returns false only when the note lies more than 40
// units from position 0. Repeating a replacement with the same note and index removes the sign,
// because it now matches exactly.
bool TNotationKeySig::toggleAccidental(int noteName, int octave, int index, bool insert)
{
    if (std::abs(staffPosition(noteName, octave, false, TClefType(clef), 0)) > 40)
        return false;
    const int type = typeForKind(kind);
    if (insert || index >= Count()) {
        auto *accidental = new TNotationAccidental;
        accidental->noteName = noteName;
        accidental->octave = octave;
        accidental->accidentalType = type;
        accidental->ColorSet(color);
        // An index past the end becomes an append: index 5 with 2 signs inserts at 2.
        Insert(std::clamp(index, 0, Count()), accidental);
        return true;
    }
    TNotationAccidental *accidental = Item(std::max(index, 0));
    if (accidental->noteName == noteName && accidental->octave == octave && accidental->accidentalType == type) {
        Delete(std::max(index, 0));
        return true;
    }
    // A replaced sign keeps its colour, unlike an inserted one, which takes the signature's.
    accidental->noteName = noteName;
    accidental->octave = octave;
    accidental->accidentalType = type;
    return true;
}

void TNotationKeySig::EditWrite(INotationWriter &writer) const
{
    writer.ElementStart(QStringLiteral("keySigEdit"));
    writer.Attribute(QStringLiteral("edit-mode"), keySigEditModeName(editMode));
    for (int i = 0; i < Count(); ++i) {
        const TNotationAccidental *accidental = Item(i);
        writer.EmptyElement(QStringLiteral("acc"));
        writer.Attribute(QStringLiteral("acc"), accidentalTypeName(accidental->accidentalType));
        // The place layout gives the sign (none on a percussion staff), so a key
        // signature not laid out since its last change still writes where it belongs.
        const int position = clef == TClefTypeNS::ctPercussion
                                 ? 0
                                 : staffPosition(accidental->noteName, accidental->octave, false, TClefType(clef), 0);
        writer.AttributeInt(QStringLiteral("pos"), -position / 5, 0);
        // Any colour but black is stored as highlight, and AccRead turns that into red.
        writer.AttributeBool(QStringLiteral("highlight"), accidental->color != QColorConstants::Black, false);
        writer.EmptyElementEnd();
    }
    writer.ElementEnd(true);
}

// Looks up the note of the standard sign at index, counted from 0. The table and the conversion
// must both use the clef returned by keySigClef, or the position would name another note. Any kind
// but 0 reads the flat table, and callers keep index below 7.
void keySigStandardNote(int clef, int kind, int index, int &noteName, int &octave)
{
    const TClefType placed = keySigClef(TClefType(clef));
    const TNotationClefInfo &info = notationClefInfo(placed);
    const int position = kind == 0 ? info.sharpPositions.at(index) : info.flatPositions.at(index);
    staffPositionToNote(-position, placed, noteName, octave);
}
