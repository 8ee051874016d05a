/*
 * Stores an event as a document element and restores it. Read takes the attributes first and then
 * the child notes by position, while Write emits either the whole event or just what cannot be
 * worked out from the music. Both directions share the beam name tables and the beam attribute
 * builder, so a name changed there changes for reading and writing alike. Reading reports trouble
 * as a message and success as an empty string, and it stops at the first error, leaving the values
 * read so far in the event.
 */
#include "notation/symbols/notation_event.h"

#include "notation/io/notation_attribute_helpers.h"
#include "notation/io/notation_reader.h"
#include "notation/io/notation_writer.h"
#include "notation/model/notation_enum_names.h"
#include "notation/model/notation_score.h"
#include "notation/symbols/notation_colors.h"
#include "notation/symbols/notation_event_colors.h"
#include "notation/symbols/notation_prompt.h"

#include <QtCore/QStringList>

#include <algorithm>

namespace {

// The position of a name is the number kept in a beam's color, so the order here has to stay that
// of the beam color values: "Deleting" is stored as 2.
const QStringList beamColorNames = {QStringLiteral("Normal"), QStringLiteral("Prompt"), QStringLiteral("Deleting"),
                                    QStringLiteral("Highlight")};
// Ordered by style number in the same way; Write leaves out a beam whose style is BeamNone.
const QStringList beamStyleNames = {QStringLiteral("None"), QStringLiteral("Broken"), QStringLiteral("Full")};

// Numbers of a document are held to what a score can use: no bar is longer than 16
// whole notes, and no spacing or shift reaches beyond 200 staff spaces.
constexpr int barOffsetMax = 16 * 9600;
// Lengths are counted in tenths of a staff space, so 200 spaces make 2000.
constexpr int widthMax = 2000;

// Levels count from 0 in memory and from 1 in the document: level 0, side 0 with style set gives
// "beam-1-left-style", and level 2, side 1 without it gives "beam-3-right-color".
QString beamAttributeName(int level, int side, bool style)
{
    return QStringLiteral("beam-%1-%2-%3")
        .arg(level + 1)
        .arg(side == 0 ? QStringLiteral("left") : QStringLiteral("right"))
        .arg(style ? QStringLiteral("style") : QStringLiteral("color"));
}

// Any whole number, held within [min, max].
bool clampedIntParse(const QString &text, qint32 &value, int min, int max)
{
    // Parsed into a local so that value keeps its old content when the text is refused. A number
    // out of range is no error: 5000 for a width is stored as 2000.
    int read = 0;
    if (!attributeIntParse(text, read, 0, 0))
        return false;
    value = std::clamp(read, min, max);
    return true;
}

} // namespace

// Applies the attributes in the order the reader gives them and returns at the first one that
// cannot be used. The score may be null; it is consulted only for a highlight.
QString TNotationEvent::AttributeRead(INotationReader &reader, TNotationScore *score)
{
    const int count = reader.AttributeCount();
    for (int i = 0; i < count; ++i) {
        QString name;
        QString value;
        reader.Attribute(i, name, value);
        if (name == QLatin1String("duration")) {
            // The score's prompt also stands for the cursor shapes of the edit modes.
            const bool prompt = dynamic_cast<const TNotationPrompt *>(this)
                                || (colorOverride.isValid() && colorOverride == notationPromptColor());
            // A prompt may go down to -9 because its negative durations are the cursor shapes; an
            // ordinary event starts at 0. The message differs too, so that the user can tell which
            // kind was refused.
            if (!attributeIntParse(value, duration, prompt ? -9 : 0, 32)) {
                return prompt ? QStringLiteral("Unexpected prompt duration %1").arg(value)
                              : QStringLiteral("Unexpected event duration %1").arg(value);
            }
        } else if (name == QLatin1String("dot-count")) {
            if (!attributeIntParse(value, dotCount, 0, 3))
                return QStringLiteral("Unexpected event dot-count %1").arg(value);
        } else if (name == QLatin1String("rest")) {
            rest = attributeYesNo(value);
        } else if (name == QLatin1String("tuplet-base")) {
            if (!attributeIntParse(value, tupletBase, 0, TupletBaseMax))
                return QStringLiteral("Unexpected event tuplet-base %1").arg(value);
        } else if (name == QLatin1String("tuplet-left")) {
            if (!attributeIntParse(value, tupletLeft, TupletCountMin, TupletCountMax))
                return QStringLiteral("Unexpected event tuplet-left %1").arg(value);
        } else if (name == QLatin1String("tuplet-right")) {
            if (!attributeIntParse(value, tupletRight, TupletCountMin, TupletCountMax))
                return QStringLiteral("Unexpected event tuplet-right %1").arg(value);
        } else if (name == QLatin1String("tuplet-position")) {
            // Parsed into a local first, so an unknown name leaves the event's position as it was.
            TNotationTupletPositionNS::TNotationTupletPosition position;
            if (!tupletPositionParse(value, position))
                return QStringLiteral("Unrecognised event tuplet-position %1").arg(value);
            tupletPosition = position;
        } else if (name == QLatin1String("background-color")) {
            if (!attributeColorParse(value, backgroundColor))
                return QStringLiteral("Unrecognised event background-color %1").arg(value);
        } else if (name == QLatin1String("normal-color")) {
            if (!attributeColorParse(value, normalColor))
                return QStringLiteral("Unrecognised event normal-color %1").arg(value);
        } else if (name == QLatin1String("highlighted")) {
            // Only a yes does anything here; a no leaves the present state alone. Which highlight
            // results depends on the mouse mode of the score: sticky selection sets the selection
            // color, other modes toggle through the score, and without a score the event flips its
            // own flag.
            if (attributeYesNo(value)) {
                const int mode = score ? score->documentMouseMode : int(TNotationMouseModeNS::Nothing);
                if (mode == TNotationMouseModeNS::SelectSticky)
                    HighlightSet(true, true, notationSelectColor(), nullptr);
                else if (score)
                    score->HighlightToggle(this, mode == TNotationMouseModeNS::HighlightEventFG);
                else
                    HighlightSet(!highlighted, false, notationNormalColor(), nullptr);
            }
        } else if (name == QLatin1String("highlighted-color")) {
            // Replaces the color that the highlight brought along, so this attribute has to come
            // after "highlighted" in the element.
            if (!attributeColorParse(value, color))
                return QStringLiteral("Unrecognised event highlighted-color %1").arg(value);
        } else if (name == QLatin1String("bar-offset-min")) {
            if (!clampedIntParse(value, barOffsetMin, 0, barOffsetMax))
                return QStringLiteral("Unexpected event bar-offset-min %1").arg(value);
        } else if (name == QLatin1String("editable")) {
            editable = attributeYesNo(value);
        } else if (name == QLatin1String("min-width-left")) {
            if (!clampedIntParse(value, minWidthLeft, 0, widthMax))
                return QStringLiteral("Unexpected event min-width-left %1").arg(value);
        } else if (name == QLatin1String("min-width-right")) {
            if (!clampedIntParse(value, minWidthRight, 0, widthMax))
                return QStringLiteral("Unexpected event min-width-right %1").arg(value);
        } else if (name == QLatin1String("offset-x-special")) {
            if (!clampedIntParse(value, offsetXSpecial, -widthMax, widthMax))
                return QStringLiteral("Unexpected event offset-x-special %1").arg(value);
        } else if (name == QLatin1String("tail-draw")) {
            tailDraw = attributeYesNo(value);
        } else if (name == QLatin1String("tail-highlight")) {
            tailHighlight = attributeYesNo(value);
        } else {
            // What is left can only be one of the 12 beam names (3 levels, 2 sides, style or
            // color). They are built by the function Write uses and compared one at a time, and a
            // name that matches none of them is an error.
            bool matched = false;
            for (int level = 0; level < 3 && !matched; ++level) {
                for (int side = 0; side < 2 && !matched; ++side) {
                    for (int style = 0; style < 2 && !matched; ++style) {
                        if (name != beamAttributeName(level, side, style == 1))
                            continue;
                        matched = true;
                        int index = 0;
                        const bool known = style == 1 ? beamStyleFromName(value, index)
                                                      : beamColorFromName(value, index);
                        if (!known)
                            return QStringLiteral("Unrecognised event %1 %2").arg(name, value);
                        if (style == 1)
                            beams[side][level].style = index;
                        else
                            beams[side][level].color = index;
                    }
                }
            }
            if (!matched)
                return QStringLiteral("Unrecognised event attribute name=%1 value=%2").arg(name, value);
        }
    }
    return QString();
}

// The match is exact, letter case included. On an unknown name index is not touched, so the caller
// has to look at the result before using it.
bool TNotationEvent::beamColorFromName(const QString &text, int &index)
{
    const int found = beamColorNames.indexOf(text);
    if (found < 0)
        return false;
    index = found;
    return true;
}

// QStringList::value gives an empty string for a number outside the table, where at() would not
// tolerate it.
QString TNotationEvent::beamColorName(int colour)
{
    return beamColorNames.value(colour);
}

bool TNotationEvent::beamStyleFromName(const QString &text, int &index)
{
    const int found = beamStyleNames.indexOf(text);
    if (found < 0)
        return false;
    index = found;
    return true;
}

QString TNotationEvent::beamStyleName(int style)
{
    return beamStyleNames.value(style);
}

// Tells whether the event or one of its notes differs from its defaults in something the music
// itself does not say. The values compared are those that Write omits or passes as defaults, so a
// new attribute of that sort belongs in both places. Beam styles and the tuplet position do not
// count.
bool TNotationEvent::HasExtras() const
{
    if (barOffsetMin != 0 || backgroundColor != QColorConstants::Transparent || normalColor != QColorConstants::Black
        || highlighted || !editable || minWidthLeft != 0 || minWidthRight != 0 || offsetXSpecial != 0
        || (tailDraw && tailHighlight))
        return true;
    for (int i = 0; i < notes.Count(); ++i) {
        if (notes.Item(i)->HasExtras())
            return true;
    }
    return false;
}

// Attributes belong to the element the reader stands on, so they are read before it moves on to
// the children. Notes are matched by order alone: the third note element is read into note 2. An
// element of another name ends the reading with an error.
QString TNotationEvent::Read(INotationReader &reader, TNotationScore *score)
{
    QString error = AttributeRead(reader, score);
    if (!error.isEmpty())
        return error;
    QString name;
    int noteIndex = 0;
    while (reader.NextStartElement(name)) {
        if (name != QLatin1String("note"))
            return QStringLiteral("Unexpected event element name %1").arg(name);
        error = notes.Note(noteIndex)->Read(reader);
        if (!error.isEmpty())
            return error;
        ++noteIndex;
    }
    return QString();
}

// With full the duration, dots, rest, tuplet and all notes are written. Without it the music is
// taken as known, and the element carries colors, spacing and whatever was set by hand:
// tupletsManual adds the tuplet position, beamsManual the beams and a highlighted tail.
void TNotationEvent::Write(INotationWriter &writer, bool beamsManual, bool tupletsManual, bool full) const
{
    writer.ElementStart(QStringLiteral("event"));
    if (full) {
        writer.AttributeInt(QStringLiteral("duration"), duration, 0);
        writer.AttributeInt(QStringLiteral("dot-count"), dotCount, 0);
        writer.AttributeBool(QStringLiteral("rest"), rest, false);
        if (IsTuplet()) {
            writer.AttributeInt(QStringLiteral("tuplet-base"), tupletBase, 0);
            writer.AttributeInt(QStringLiteral("tuplet-left"), tupletLeft, 0);
            writer.AttributeInt(QStringLiteral("tuplet-right"), tupletRight, 0);
            writer.Attribute(QStringLiteral("tuplet-position"), tupletPositionName(tupletPosition));
        }
    } else if (tupletsManual && IsTuplet()) {
        writer.Attribute(QStringLiteral("tuplet-position"), tupletPositionName(tupletPosition));
    }
    // QColor::name() drops the alpha value, so a transparent background would be written as
    // #000000 and read back as solid black. It is left out instead.
    if (backgroundColor != QColorConstants::Transparent)
        writer.Attribute(QStringLiteral("background-color"), backgroundColor.name());
    if (normalColor != QColorConstants::Black)
        writer.Attribute(QStringLiteral("normal-color"), normalColor.name());
    writer.AttributeBool(QStringLiteral("highlighted"), highlighted, false);
    // Written after "highlighted", because reading goes through the attributes in turn and
    // switching the highlight on brings a color that this one must replace. The usual colors are
    // not worth an attribute.
    if (highlighted && color != QColorConstants::Black && color != normalColor && color != notationNormalColor())
        writer.Attribute(QStringLiteral("highlighted-color"), color.name());
    writer.AttributeInt(QStringLiteral("bar-offset-min"), barOffsetMin, 0);
    writer.AttributeBool(QStringLiteral("editable"), editable, true);
    writer.AttributeInt(QStringLiteral("min-width-left"), minWidthLeft, 0);
    writer.AttributeInt(QStringLiteral("min-width-right"), minWidthRight, 0);
    writer.AttributeInt(QStringLiteral("offset-x-special"), offsetXSpecial, 0);
    if (beamsManual) {
        // A tail is recorded only when it is both drawn and highlighted, the same pair HasExtras
        // tests.
        if (tailDraw && tailHighlight) {
            writer.AttributeBool(QStringLiteral("tail-draw"), tailDraw, false);
            writer.AttributeBool(QStringLiteral("tail-highlight"), tailHighlight, false);
        }
        for (int level = 0; level < 3; ++level) {
            for (int side = 0; side < 2; ++side) {
                const TNotationBeam &beam = beams[side][level];
                // A side without a beam is skipped whole, its color included. A full, highlighted
                // first beam to the right becomes beam-1-right-color "Highlight" and
                // beam-1-right-style "Full".
                if (beam.style == TNotationBeamStyleNS::BeamNone)
                    continue;
                if (beam.color != TNotationBeamColorNS::BeamNormal)
                    writer.Attribute(beamAttributeName(level, side, false), beamColorName(beam.color));
                writer.Attribute(beamAttributeName(level, side, true), beamStyleName(beam.style));
            }
        }
    }
    // Notes are found again by their position, so one note with extras makes all of them be
    // written: if only the third has a color, the first two still need elements to hold their
    // places.
    bool withNotes = full;
    for (int i = 0; !withNotes && i < notes.Count(); ++i)
        withNotes = notes.Item(i)->HasExtras();
    if (withNotes) {
        for (int i = 0; i < notes.Count(); ++i) {
            // The writer carries the index of the note in hand, so it has to be set before that
            // note writes itself.
            writer.noteIndex = i;
            notes.Item(i)->Write(writer, full);
        }
    }
    writer.ElementEnd(true);
}
