/*
 * Moves notes between their fields and the "note" element, gives the layout their horizontal
 * extent, and settles clashing accidentals within a chord. StaffPositionSet starts each layout by
 * wiping the dots and tie links of the previous one; LeftEdge and RightEdge then depend on the
 * head, accidental and dot rectangles placed since. Write leaves out default colours, which works
 * because a new note already starts with them.
 */
#include "notation/symbols/notation_note.h"

#include "content/music/note_desc.h"
#include "content/music/note_name.h"
#include "notation/io/notation_attribute_helpers.h"
#include "notation/io/notation_reader.h"
#include "notation/io/notation_writer.h"
#include "notation/model/notation_staff_position.h"
#include "notation/symbols/notation_colors.h"

#include <cstdlib>

// Stops at the first value it cannot use and returns a message quoting it. Attributes handled
// before that are already stored, so a failed read leaves the note partly filled. A name outside
// the known set is an error as well, not something to skip.
QString TNotationNote::AttributeRead(INotationReader &reader)
{
    const int count = reader.AttributeCount();
    for (int i = 0; i < count; ++i) {
        QString name;
        QString value;
        reader.Attribute(i, name, value);
        if (name == QLatin1String("background-color")) {
            if (!attributeColorParse(value, backgroundColor))
                return QStringLiteral("Unrecognised note background-color %1").arg(value);
        } else if (name == QLatin1String("normal-color")) {
            if (!attributeColorParse(value, normalColor))
                return QStringLiteral("Unrecognised note normal-color %1").arg(value);
        } else if (name == QLatin1String("note-name")) {
            if (!notationNoteNameParse(value, noteName))
                return QStringLiteral("Unrecognised note-name %1").arg(value);
        } else if (name == QLatin1String("octave")) {
            // 1 to 10: the MusicXML octaves 0 to 9 that an import stores, one higher.
            if (!attributeIntParse(value, octave, 1, 10))
                return QStringLiteral("Unexpected octave %1").arg(value);
        } else if (name == QLatin1String("editable")) {
            editable = attributeYesNo(value);
        } else if (name == QLatin1String("highlighted")) {
            // Only a yes acts; a no leaves the highlight as it was.
            if (attributeYesNo(value))
                HighlightSet(true, true, notationNormalColor(), nullptr);
        } else if (name == QLatin1String("tied")) {
            // Every tie starts again as 1, whatever state it had when written, and the layout
            // resolves it from there.
            tieState = attributeYesNo(value) ? 1 : 0;
        } else {
            return QStringLiteral("Unrecognised note attribute name=%1 value=%2").arg(name, value);
        }
    }
    return QString();
}

TNotationNote *TNotationNote::Clone() const
{
    auto *copy = new TNotationNote;
    copy->CopyFrom(*this);
    // CopyFrom is inherited and does not know the fields this class adds, so the two that belong
    // to the note's content are set by hand. The tie partner stays null, as it would point into
    // the original's score.
    copy->editable = editable;
    copy->tieState = tieState;
    return copy;
}

bool TNotationNote::HasExtras() const
{
    return backgroundColor != QColorConstants::Transparent || normalColor != QColorConstants::Black || !editable
           || highlighted;
}

TNotationRect TNotationNote::HeadRect() const
{
    TNotationRect r = head.rect;
    // Positions count 10 from line to line with the middle line at 0, so 20 is the outer line of a
    // five-line staff and 30 the first ledger line. A head from 0 to 12 there becomes -2 to 14.
    // The first test keeps an empty rectangle empty; widening it would give a note without a head
    // a width of 4.
    if (r.x1 < r.x2 && std::abs(staffPosition) >= 30) {
        r.x1 -= 2;
        r.x2 += 2;
    }
    return r;
}

int TNotationNote::LeftEdge() const
{
    // Glyph 0 means no accidental is drawn, so the head is then the leftmost part.
    if (glyph.glyph != 0)
        return x + glyph.rect.x1;
    return x + HeadRect().x1;
}

QString TNotationNote::Read(INotationReader &reader)
{
    const QString error = AttributeRead(reader);
    if (!error.isEmpty())
        return error;
    return reader.ElementEndRead(QStringLiteral("note"));
}

int TNotationNote::RightEdge() const
{
    // The dots' rectangle is relative to their anchor, and the anchor to the note, hence the two
    // offsets.
    if (dotCount != 0)
        return x + dotsRect.x2 + dotsAnchor.x;
    return x + HeadRect().x2;
}

void TNotationNote::StaffPositionSet(int clef, bool unpitched)
{
    // With no dots, RightEdge falls back to the head until dots are placed again.
    dotCount = 0;
    tieIncoming = false;
    tiePartner = nullptr;
    // States 2 and 3 are results of a layout; going back to 1 lets the next one look for a partner
    // afresh, while 0 stays untied.
    if (tieState != 0)
        tieState = 1;
    TNotationAccidental::StaffPositionSet(clef, unpitched);
    // Has to follow the base call, which sets staffPosition. The middle line, 0, falls on the same
    // side as the positive positions.
    tieBelow = staffPosition >= 0 ? 1 : 0;
}

void TNotationNote::Write(INotationWriter &writer, bool full) const
{
    writer.ElementStart(QStringLiteral("note"));
    if (backgroundColor != QColorConstants::Transparent)
        writer.Attribute(QStringLiteral("background-color"), backgroundColor.name());
    if (normalColor != QColorConstants::Black)
        writer.Attribute(QStringLiteral("normal-color"), normalColor.name());
    if (full && noteName != TNoteNameNS::nnNone) {
        writer.Attribute(QStringLiteral("note-name"), notationNoteNameText(noteName));
        writer.AttributeInt(QStringLiteral("octave"), octave, 5);
        // The element itself has no courtesy attribute. The note is recorded by the five indexes
        // the writer holds at this moment, so the caller must have set them to this note before
        // calling.
        if (courtesy) {
            writer.courtesyNotes.append(TNotationNoteIndexes{writer.partIndex, writer.measureIndex,
                                                             writer.voiceIndex, writer.eventIndex,
                                                             writer.noteIndex});
        }
    }
    writer.AttributeBool(QStringLiteral("editable"), editable, true);
    writer.AttributeBool(QStringLiteral("highlighted"), highlighted, false);
    // Any non-zero state is written as a plain yes.
    writer.AttributeBool(QStringLiteral("tied"), tieState != 0, false);
    writer.ElementEnd(false);
}

// Looks only at adjacent pairs, so notes sharing a letter and octave must stand next to each other
// in the list. Take a C with type 0 beside a C sharp whose accidental is already set: the types
// differ, so the C gets one derived from its own name and the C sharp keeps what it has. Pairs
// with equal types are left alone.
void TNotationNoteList::AccidentalClashResolve()
{
    for (int i = 1; i < Count(); ++i) {
        TNotationNote *before = Item(i - 1);
        TNotationNote *note = Item(i);
        if (note->noteName == TNoteNameNS::nnNone || before->octave != note->octave
            || noteNameLetter(before->noteName) != noteNameLetter(note->noteName)
            || before->accidentalType == note->accidentalType)
            continue;
        if (before->accidentalType == 0)
            before->accidentalType = noteNameAccidentalOffset(before->noteName) + 1;
        if (note->accidentalType == 0)
            note->accidentalType = noteNameAccidentalOffset(note->noteName) + 1;
    }
}

TNotationNote *TNotationNoteList::Note(int n)
{
    // Lets a loop fill the list by asking for 0, 1, 2 and so on. Just one note is added at a time,
    // so n must not exceed the count.
    if (n == Count())
        Append(new TNotationNote);
    return Item(n);
}

TNotationNote *TNotationNoteList::NoteAdd(int noteName, int octave, bool tied, bool courtesy)
{
    auto *note = new TNotationNote;
    note->noteName = noteName;
    note->octave = octave;
    note->tieState = tied ? 1 : 0;
    note->courtesy = courtesy;
    Append(note);
    return note;
}

bool notationNoteNameParse(const QString &text, int &noteName)
{
    TNoteName parsed = TNoteNameNS::nnNone;
    // Parsed into a local first, so the caller's noteName is unchanged when the text is not
    // recognised.
    if (!noteNameFromText(text, parsed))
        return false;
    noteName = parsed;
    return true;
}

QString notationNoteNameText(int noteName)
{
    return TNoteDesc::rawName(noteName, false);
}
