#include "notation/symbols/notation_note.h"

#include "content/music/note_name.h"
#include "notation/io/notation_attribute_helpers.h"
#include "notation/io/notation_reader.h"
#include "notation/io/notation_writer.h"
#include "notation/model/notation_staff_position.h"
#include "notation/symbols/notation_colors.h"

#include <QtCore/QStringList>

#include <cstdlib>

namespace {

const QString letters = QStringLiteral("CDEFGAB");
const QStringList accidentalSuffixes = {QStringLiteral("bb"), QStringLiteral("b"), QString(), QStringLiteral("#"),
                                        QStringLiteral("##")};

} // namespace

QString TNotationNote::AttributesRead(INotationReader &reader)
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
            if (!attributeIntParse(value, octave, 1, 9))
                return QStringLiteral("Unexpected octave %1").arg(value);
        } else if (name == QLatin1String("editable")) {
            editable = attributeYesNo(value);
        } else if (name == QLatin1String("highlighted")) {
            if (attributeYesNo(value))
                HighlightSet(true, true, notationNormalColor(), nullptr);
        } else if (name == QLatin1String("tied")) {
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
    copy->editable = editable;
    copy->tieState = tieState;
    return copy;
}

bool TNotationNote::HasNonDefaultAttributes() const
{
    return backgroundColor != QColor(Qt::transparent) || normalColor != QColor(Qt::black) || !editable
           || highlighted;
}

TNotationRect TNotationNote::HeadRect() const
{
    TNotationRect r = head.rect;
    if (r.x1 < r.x2 && std::abs(staffPosition) >= 30) {
        r.x1 -= 2;
        r.x2 += 2;
    }
    return r;
}

int TNotationNote::LeftEdge() const
{
    if (glyph.glyph != 0)
        return x + glyph.rect.x1;
    return x + HeadRect().x1;
}

QString TNotationNote::Read(INotationReader &reader)
{
    const QString error = AttributesRead(reader);
    if (!error.isEmpty())
        return error;
    return reader.ElementEndRead(QStringLiteral("note"));
}

int TNotationNote::RightEdge() const
{
    if (dotCount != 0)
        return x + dotsRect.x2 + dotsAnchor.x;
    return x + HeadRect().x2;
}

void TNotationNote::StaffPositionSet(int clef, bool unpitched)
{
    dotCount = 0;
    tieIncoming = false;
    tiePartner = nullptr;
    if (tieState != 0)
        tieState = 1;
    TNotationAccidental::StaffPositionSet(clef, unpitched);
    tieBelow = staffPosition >= 0 ? 1 : 0;
}

void TNotationNote::Write(INotationWriter &writer, bool withPitch) const
{
    writer.ElementStart(QStringLiteral("note"));
    if (backgroundColor != QColor(Qt::transparent))
        writer.Attribute(QStringLiteral("background-color"), backgroundColor.name());
    if (normalColor != QColor(Qt::black))
        writer.Attribute(QStringLiteral("normal-color"), normalColor.name());
    if (withPitch && noteName != TNoteNameNS::nnNone) {
        writer.Attribute(QStringLiteral("note-name"), notationNoteNameText(noteName));
        writer.AttributeInt(QStringLiteral("octave"), octave, 5);
        if (courtesy) {
            writer.courtesyNotes.append(TNotationNoteIndexes{writer.partIndex, writer.measureIndex,
                                                             writer.voiceIndex, writer.eventIndex,
                                                             writer.noteIndex});
        }
    }
    writer.AttributeBool(QStringLiteral("editable"), editable, true);
    writer.AttributeBool(QStringLiteral("highlighted"), highlighted, false);
    writer.AttributeBool(QStringLiteral("tied"), tieState != 0, false);
    writer.ElementEnd();
}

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
    if (text.isEmpty()) {
        noteName = TNoteNameNS::nnNone;
        return true;
    }
    const int letter = letters.indexOf(text.at(0));
    if (letter < 0)
        return false;
    const int accidental = accidentalSuffixes.indexOf(text.mid(1));
    if (accidental < 0)
        return false;
    noteName = letter * 5 + accidental;
    return true;
}

QString notationNoteNameText(int noteName)
{
    if (noteName < 0 || noteName >= TNoteNameNS::nnNone)
        return QString();
    return letters.at(noteName / 5) + accidentalSuffixes.at(noteName % 5);
}
