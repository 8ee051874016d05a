/*
 * Turns a measure into a "measure" element and back. Reading takes the attributes first and then
 * the child elements in whatever order they come, handing voices and key edits to their own
 * readers. Errors travel as text: an empty string means success, and the first non-empty one ends
 * the read and goes up to the caller. Writing leaves out much that equals a default or is copied
 * from the previous measure, so the two directions must agree on defaults: a change to one side
 * usually needs its counterpart on the other.
 */
#include "notation/measure/notation_measure.h"

#include "content/music/time_sig.h"
#include "content/music/time_sig_data.h"
#include "notation/io/notation_attribute_helpers.h"
#include "notation/io/notation_reader.h"
#include "notation/io/notation_writer.h"
#include "notation/model/notation_enum_names.h"
#include "notation/model/notation_score.h"
#include "notation/voice/notation_voice.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QStringTokenizer>

namespace {

// Gives the name that LabelRead accepts for an alignment. Left, like any value not tested here,
// gives an empty string, and Write then omits the attribute.
QString alignText(Qt::Alignment align)
{
    if (align == Qt::AlignHCenter)
        return QStringLiteral("center");
    if (align == Qt::AlignRight)
        return QStringLiteral("right");
    if (align == Qt::AlignJustify)
        return QStringLiteral("justify");
    return QString();
}

} // namespace

// Goes through the attributes in the order they are stored and returns the first error. An absent
// attribute leaves its field as it was, so values from before the read survive. Apart from the key
// count, the sharps flag and the meter, values go straight into the fields: after an error,
// attributes handled earlier have already taken effect. A name that no branch knows is an error
// too, so a new attribute in Write needs a branch here.
QString TNotationMeasure::AttributesRead(INotationReader &reader)
{
    // The key is stored after the last attribute, so that a failed read leaves it alone;
    // without "key-sig-sharps" it is a key of flats.
    int workCount = keySigCount;
    bool workSharps = false;
    int meterCount = 0;
    int meterUnit = 0;
    QString timeSigType;
    QString name;
    QString value;
    // Parses the current value, which it sees by reference, into a local colour first, so the
    // field changes only on success. The message must contain %1 for the rejected text.
    const auto colourRead = [&value](QColor &colour, const char *message) -> QString {
        QColor read;
        if (!attributeColorParse(value, read))
            return QString::fromLatin1(message).arg(value);
        colour = read;
        return QString();
    };
    for (int i = 0; i < reader.AttributeCount(); ++i) {
        reader.Attribute(i, name, value);
        QString error;
        // Write stores a bar line colour of zero alpha as the word "transparent", so that word is
        // caught here before the colour parser sees it.
        if (name == QLatin1String("bar-line-color")) {
            if (value == QLatin1String("transparent"))
                barLineColor = QColor(Qt::transparent);
            else
                error = colourRead(barLineColor, "Unrecognised measure bar-line-color %1");
        } else if (name == QLatin1String("bg-color")) {
            error = colourRead(backgroundColor, "Unrecognised measure bg-color %1");
        } else if (name == QLatin1String("bar-rest-draw")) {
            barRestDraw = attributeYesNo(value);
        } else if (name == QLatin1String("bar-rest-highlight")) {
            barRestHighlight = attributeYesNo(value);
        } else if (name == QLatin1String("bar-rest-highlight-color")) {
            error = colourRead(barRestHighlightColor, "Unrecognised measure bar-rest-highlight-color %1");
        } else if (name == QLatin1String("clef-copy-prev")) {
            clefCopyPrev = attributeYesNo(value);
        } else if (name == QLatin1String("clef-type")) {
            // Parsed into a local, so an unknown clef name leaves clefType untouched.
            TClefTypeNS::TClefType type;
            if (notationClefParse(value, type))
                clefType = type;
            else
                error = QStringLiteral("Unrecognised measure clef-type %1").arg(value);
        } else if (name == QLatin1String("clef-shift")) {
            if (!attributeIntParse(value, clefShift, -NotationClefShiftMax, NotationClefShiftMax))
                error = QStringLiteral("Unexpected measure clef-shift %1").arg(value);
        } else if (name == QLatin1String("division-color")) {
            error = colourRead(divisionColor, "Unrecognised measure division-color %1");
        } else if (name == QLatin1String("event-colors")) {
            // Every measure stores its colours: read in place, without a list of copies.
            int p = 0;
            // The parts are views into value, which must not change while the loop runs. Empty
            // parts are skipped, so doubled spaces do no harm, and p counts colours from 0: in a
            // list of three whose last is bad, the message names index 2.
            for (const QStringView part : QStringView(value).tokenize(u' ', Qt::SkipEmptyParts)) {
                QColor colour;
                if (!attributeColorParse(part, colour)) {
                    error = tr("Unrecognised measure event-color %1 at index %2").arg(part).arg(p);
                    break;
                }
                // Appends to whatever the list already holds; nothing in this read empties it
                // first. Colours ahead of a bad one stay in the list.
                eventColors.append(colour);
                ++p;
            }
        } else if (name == QLatin1String("key-sig-copy-prev")) {
            keySigCopyPrev = attributeYesNo(value);
        } else if (name == QLatin1String("key-sig-count")) {
            if (!attributeIntParse(value, workCount, 0, 7))
                error = QStringLiteral("Unexpected measure key-sig-count %1").arg(value);
        } else if (name == QLatin1String("key-sig-sharps")) {
            workSharps = attributeYesNo(value);
        } else if (name == QLatin1String("key-tonality")) {
            if (!attributeIntParse(value, keyTonality, 0, 13))
                error = QStringLiteral("Unexpected measure key-tonality %1").arg(value);
        } else if (name == QLatin1String("minimum-above")) {
            if (!attributeIntClampedParse(value, minimumAbove, 0, NotationMaxStaffSpace))
                error = QStringLiteral("Unexpected measure minimum-above %1").arg(value);
        } else if (name == QLatin1String("minimum-below")) {
            if (!attributeIntClampedParse(value, minimumBelow, 0, NotationMaxStaffSpace))
                error = QStringLiteral("Unexpected measure minimum-below %1").arg(value);
        } else if (name == QLatin1String("part-group")) {
            if (!attributeIntClampedParse(value, partGroup, 0, NotationMaxPartGroup))
                error = QStringLiteral("Unexpected measure part-group %1").arg(value);
        } else if (name == QLatin1String("repeat-left")) {
            repeatLeft = attributeYesNo(value);
        } else if (name == QLatin1String("repeat-right")) {
            repeatRight = attributeYesNo(value);
        } else if (name == QLatin1String("spacing-copy")) {
            spacingCopy = attributeYesNo(value);
        } else if (name == QLatin1String("staff-lines")) {
            if (!attributeIntParse(value, staffLines, 0, 5))
                error = QStringLiteral("Unexpected measure staff-lines %1").arg(value);
        } else if (name == QLatin1String("time-sig-copy-bar")) {
            timeSigCopyBar = attributeYesNo(value);
        } else if (name == QLatin1String("beam-grouping")) {
            beamGrouping = value;
        } else if (name == QLatin1String("beat-grouping")) {
            beatGrouping = value;
        } else if (name == QLatin1String("time-sig-type")) {
            timeSigType = value;
        } else if (name == QLatin1String("irregular-bar-length")) {
            if (!attributeIntClampedParse(value, irregularBarLength, 0, NotationMaxBarTicks))
                error = QStringLiteral("Unexpected measure irregular-bar-length %1").arg(value);
        } else if (name == QLatin1String("meter-count")) {
            if (!attributeIntParse(value, meterCount, 0, 0))
                error = QStringLiteral("Unexpected measure meter-count %1").arg(value);
        } else if (name == QLatin1String("meter-unit")) {
            if (!attributeIntParse(value, meterUnit, 0, 0))
                error = QStringLiteral("Unexpected measure meter-unit %1").arg(value);
        } else if (const int v = voiceStemDirAttributeIndex(name); v >= 0) {
            // The index counts from 0 while the names count from 1: Write stores stemDirs[0] as
            // "voice-1-stem-dir".
            TNotationStemDirectionNS::TNotationStemDirection direction;
            if (stemDirectionParse(value, direction))
                stemDirs[v] = direction;
            else
                error = QStringLiteral("Unrecognised measure %1 %2").arg(name, value);
        } else {
            error = QStringLiteral("Unrecognised measure attribute name=%1 value=%2").arg(name, value);
        }
        // One check serves all the branches, so a branch only has to set error and must not go on
        // as if it had succeeded.
        if (!error.isEmpty())
            return error;
    }
    // Reached only when every attribute was accepted. The count and the sharps flag may come in
    // either order, which is why they are combined here and not in their branches.
    keySigCount = workCount;
    keySigFlats = workSharps ? 0 : 1;
    // The key signature keeps its own copy of the clef, which has to follow the clef just read.
    keySig.clef = clefType;
    // The meter may be given by type or by count and unit, in any order, so it can be resolved
    // only after the loop. Its error text, if there is one, becomes the result of the whole call.
    return attributeMeterResolve(meterCount, meterUnit, timeSigType, QStringLiteral("measure"), meterCode);
}

// Fills a label that the caller owns. On an error the label may be half filled, and LabelsRead
// throws it away.
QString TNotationMeasure::LabelRead(INotationReader &reader, TNotationMeasureLabel &label)
{
    QString name;
    QString value;
    for (int i = 0; i < reader.AttributeCount(); ++i) {
        reader.Attribute(i, name, value);
        if (name == QLatin1String("html")) {
            label.html = attributeYesNo(value);
        } else if (name == QLatin1String("font")) {
            label.fontFamily = value;
        } else if (name == QLatin1String("size")) {
            // Sizes from 1 to 1000 are accepted; 0 is an error.
            if (!attributeIntParse(value, label.size, 1, 1000))
                return QStringLiteral("Invalid measure label size %1").arg(value);
        } else if (name == QLatin1String("color")) {
            if (!attributeColorParse(value, label.colour))
                return QStringLiteral("Unrecognised measure label color %1").arg(value);
        } else if (name == QLatin1String("bold")) {
            label.bold = attributeYesNo(value);
        } else if (name == QLatin1String("italic")) {
            label.italic = attributeYesNo(value);
        } else if (name == QLatin1String("underline")) {
            label.underline = attributeYesNo(value);
        } else if (name == QLatin1String("align")) {
            if (value == QLatin1String("left"))
                label.align = Qt::AlignLeft;
            else if (value == QLatin1String("center"))
                label.align = Qt::AlignHCenter;
            else if (value == QLatin1String("right"))
                label.align = Qt::AlignRight;
            else if (value == QLatin1String("justify"))
                label.align = Qt::AlignJustify;
            else
                return QStringLiteral("Unrecognised measure label align %1").arg(value);
        } else {
            return QStringLiteral("Unrecognised measure label attribute name=%1 value=%2").arg(name, value);
        }
    }
    // The text comes last because the html flag, which may stand anywhere among the attributes,
    // decides how the content is read: CDATA for html, plain element text otherwise. This mirrors
    // the two ways Write stores it.
    label.text = notationXmlTranslate(label.html ? reader.CDataRead() : reader.ElementText());
    return QString();
}

QString TNotationMeasure::LabelsRead(INotationReader &reader)
{
    // Without a "position" attribute the labels go below, index 1. Write relies on this and names
    // the position only for group 0.
    int position = 1;
    bool between = false;
    QString name;
    QString value;
    for (int i = 0; i < reader.AttributeCount(); ++i) {
        reader.Attribute(i, name, value);
        if (name == QLatin1String("position")) {
            if (value == QLatin1String("Above"))
                position = 0;
            else if (value == QLatin1String("Below"))
                position = 1;
            else
                return QStringLiteral("Unrecognised measure labels position %1").arg(value);
        } else if (name == QLatin1String("between")) {
            between = attributeYesNo(value);
        } else {
            return QStringLiteral("Unrecognised measure labels attribute name=%1 value=%2").arg(name, value);
        }
    }
    // The group is chosen only once all attributes are known. A second "labels" element for the
    // same position adds to the group's list but replaces its between flag.
    TNotationMeasureLabelGroup &group = labels[position];
    group.between = between;
    while (reader.NextStartElement(name)) {
        if (name != QLatin1String("label"))
            return QStringLiteral("Unexpected measure labels element name %1").arg(name);
        // Each label repeats the position and between flag of its group. Until it is appended it
        // belongs to this loop, so the error path has to delete it; labels appended earlier stay
        // in the group.
        auto *label = new TNotationMeasureLabel;
        label->position = position;
        label->between = between;
        const QString error = LabelRead(reader, *label);
        if (!error.isEmpty()) {
            delete label;
            return error;
        }
        group.labels.append(label);
    }
    return QString();
}

// Attributes have to be read before the first NextStartElement, which moves the reader on to the
// children. Labels are emptied at the start, but voices are not: voices read here come after those
// the measure already holds. An error leaves the measure with whatever was read up to that point.
QString TNotationMeasure::Read(INotationReader &reader, TNotationScore *context)
{
    labels[0].Clear();
    labels[1].Clear();
    QString error = AttributesRead(reader);
    if (!error.isEmpty())
        return error;
    QString name;
    while (reader.NextStartElement(name)) {
        // VoiceCount() is one past the last index, so each "voice" element gets a new place: the
        // first goes to index 0 in an empty measure, the next to index 1. The order of the
        // elements is thus the order of the voices.
        if (name == QLatin1String("voice"))
            error = Voice(VoiceCount())->Read(reader, context);
        else if (name == QLatin1String("labels"))
            error = LabelsRead(reader);
        else if (name == QLatin1String("keySigEdit"))
            error = keySig.EditRead(reader);
        else
            error = QStringLiteral("Unexpected measure element name %1").arg(name);
        if (!error.isEmpty())
            return error;
    }
    return QString();
}

// Writes the attributes first and the children after them, as XML requires: key edit, voices, then
// labels. The score is optional and serves only for the default staff spacing. The writer carries
// state as well: measureIndex must be set before the call, and voiceIndex is set here for each
// voice.
void TNotationMeasure::Write(INotationWriter &writer, bool voiceFlagA, bool voiceFlagB,
                             const TNotationScore *score) const
{
    // The first measure has no predecessor to copy from, so its clef and key are written even when
    // their copy flags are set.
    const bool first = writer.measureIndex == 0;
    // A key signature in an edit mode is stored as a child element in place of the count and
    // sharps attributes.
    const bool keySigEditing = keySig.editMode != TNotationKeySigEditModeNS::KeySigEditNormal;
    writer.ElementStart(QStringLiteral("measure"));
    if (backgroundColor.alpha() != 0)
        writer.Attribute(QStringLiteral("bg-color"), attributeColorText(backgroundColor));
    if (barLineColor != QColor(Qt::black))
        writer.Attribute(QStringLiteral("bar-line-color"),
                         barLineColor.alpha() == 0 ? QStringLiteral("transparent") : attributeColorText(barLineColor));
    writer.AttributeBool(QStringLiteral("bar-rest-draw"), barRestDraw, false);
    writer.AttributeBool(QStringLiteral("bar-rest-highlight"), barRestHighlight, false);
    if (barRestHighlight)
        writer.Attribute(QStringLiteral("bar-rest-highlight-color"), attributeColorText(barRestHighlightColor));
    writer.AttributeBool(QStringLiteral("clef-copy-prev"), clefCopyPrev, true);
    // A treble clef without shift writes nothing. A shifted treble clef writes only the shift,
    // since the type is left out for treble.
    if ((!clefCopyPrev || first) && (clefShift != 0 || clefType != TClefTypeNS::ctTreble)) {
        if (clefType != TClefTypeNS::ctTreble)
            writer.Attribute(QStringLiteral("clef-type"), notationClefName(clefType));
        writer.AttributeInt(QStringLiteral("clef-shift"), clefShift, 0);
    }
    if (divisionColor != QColor(Qt::black))
        writer.Attribute(QStringLiteral("division-color"), attributeColorText(divisionColor));
    // Joined with single spaces, the separator at which AttributesRead splits the list again.
    if (!eventColors.isEmpty()) {
        QStringList names;
        for (const QColor &colour : eventColors)
            names.append(attributeColorText(colour));
        writer.Attribute(QStringLiteral("event-colors"), names.join(QLatin1Char(' ')));
    }
    writer.AttributeBool(QStringLiteral("key-sig-copy-prev"), keySigCopyPrev, true);
    // Three sharps in the first measure give a count of 3 and "yes" for sharps, whatever the copy
    // flag says; a later measure that copies its key writes neither. Flats need no mark because
    // the reader assumes them. A count of 0 is left out along with its sharps flag, so such a key
    // reads back with keySigFlats at 1.
    if (!keySigEditing && (!keySigCopyPrev || first) && keySigCount != 0) {
        writer.AttributeInt(QStringLiteral("key-sig-count"), keySigCount, 0);
        if (keySigFlats == 0)
            writer.Attribute(QStringLiteral("key-sig-sharps"), QStringLiteral("yes"));
    }
    // Only a key of a mode other than the score's says so: files without it keep reading
    // every key in the score's mode.
    if (!keySigCopyPrev || first)
        writer.AttributeInt(QStringLiteral("key-tonality"), keyTonality, 0);
    // The default here is the score's own, or 0 without a score, not a fixed number. A measure
    // being read should therefore start from the same score defaults, as an absent attribute
    // leaves its field alone.
    writer.AttributeInt(QStringLiteral("minimum-above"), minimumAbove, score ? score->minimumAboveDefault : 0);
    writer.AttributeInt(QStringLiteral("minimum-below"), minimumBelow, score ? score->minimumBelowDefault : 0);
    writer.AttributeInt(QStringLiteral("part-group"), partGroup, 0);
    writer.AttributeBool(QStringLiteral("repeat-left"), repeatLeft, false);
    writer.AttributeBool(QStringLiteral("repeat-right"), repeatRight, false);
    writer.AttributeBool(QStringLiteral("spacing-copy"), spacingCopy, true);
    writer.AttributeInt(QStringLiteral("staff-lines"), staffLines, 5);
    for (int v = 0; v < 4; ++v) {
        // Only voices with a forced direction are named; the names count from 1.
        if (stemDirs[v] != TNotationStemDirectionNS::StemEither)
            writer.Attribute(QStringLiteral("voice-%1-stem-dir").arg(v + 1), stemDirectionName(stemDirs[v]));
    }
    writer.AttributeBool(QStringLiteral("time-sig-copy-bar"), timeSigCopyBar, true);
    // With the copy flag set, the groupings, the irregular length and the meter are all left out,
    // whatever the fields hold, and this goes for the first measure too.
    if (!timeSigCopyBar) {
        if (!beamGrouping.isEmpty())
            writer.Attribute(QStringLiteral("beam-grouping"), beamGrouping);
        if (!beatGrouping.isEmpty())
            writer.Attribute(QStringLiteral("beat-grouping"), beatGrouping);
        writer.AttributeInt(QStringLiteral("irregular-bar-length"), irregularBarLength, 0);
        if (meterCode != TTimeSigNS::ts44)
            attributeMeterWrite(writer, meterCode);
    }
    // Has to follow the last attribute of the measure, because it writes a child element, the
    // "keySigEdit" that Read passes to EditRead.
    if (keySigEditing)
        keySig.EditWrite(writer);
    for (int v = 0; v < VoiceCount(); ++v) {
        // Set before the call so that the writer holds the index of the voice being written.
        writer.voiceIndex = v;
        VoiceAt(v)->Write(writer, voiceFlagA, voiceFlagB);
    }
    for (int g = 0; g < 2; ++g) {
        const TNotationMeasureLabelGroup &group = labels[g];
        // An empty group writes no element, so its between flag is not kept.
        if (group.labels.isEmpty())
            continue;
        writer.ElementStart(QStringLiteral("labels"));
        if (g == 0)
            writer.Attribute(QStringLiteral("position"), QStringLiteral("Above"));
        writer.AttributeBool(QStringLiteral("between"), group.between, false);
        for (const TNotationMeasureLabel *label : group.labels) {
            writer.ElementStart(QStringLiteral("label"));
            writer.AttributeBool(QStringLiteral("html"), label->html, false);
            // An html label stores just the flag and its text: font, size, colour, style and
            // alignment are not written and come back as defaults.
            if (!label->html) {
                // A freshly made label supplies the defaults, so the comparison follows the type
                // if its initial values change.
                const TNotationMeasureLabel defaults;
                if (label->fontFamily != defaults.fontFamily)
                    writer.Attribute(QStringLiteral("font"), label->fontFamily);
                writer.AttributeInt(QStringLiteral("size"), label->size, defaults.size);
                if (label->colour != defaults.colour)
                    writer.Attribute(QStringLiteral("color"), attributeColorText(label->colour));
                writer.AttributeBool(QStringLiteral("bold"), label->bold, false);
                writer.AttributeBool(QStringLiteral("italic"), label->italic, false);
                writer.AttributeBool(QStringLiteral("underline"), label->underline, false);
                const QString align = alignText(label->align);
                if (!align.isEmpty())
                    writer.Attribute(QStringLiteral("align"), align);
                writer.Characters(label->text);
            } else {
                writer.CData(label->text);
            }
            writer.ElementEnd();
        }
        writer.ElementEnd();
    }
    writer.ElementEnd();
}
