/*
 * Loads a part from its XML element and writes it back. Read takes the attributes first and then
 * the measure children, handing each measure to its own Read; Write follows the same order, with
 * attributes before measures. Errors travel as text: an empty string means success, and the first
 * message stops the load and is passed up unchanged. The attribute names and value forms in the
 * two directions must be kept in step, because reading rejects any name it does not know.
 */
#include "notation/part/notation_part.h"

#include "notation/io/notation_attribute_helpers.h"
#include "notation/io/notation_reader.h"
#include "notation/io/notation_writer.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enum_names.h"

#include <QtCore/QStringList>

#include <algorithm>

// Applies the attributes in whatever order they come. Fields are set as the loop goes, so after an
// error those handled earlier keep their new values; only the key signature is held back until the
// end.
QString TNotationPart::AttributesRead(INotationReader &reader)
{
    // Seeds the count with the present value, so a part without key-sig-count keeps it. The sharps
    // flag has no such seed: without key-sig-sharps the part ends up with flats.
    int workCount = keySigCount;
    bool workSharps = false;
    QString name;
    QString value;
    // Captures value by reference and so sees the attribute now being read, though it is created
    // before the loop. The field is assigned only after a successful parse, so a bad colour leaves
    // it unchanged.
    const auto colourRead = [&value](QColor &colour, const QString &message) -> QString {
        QColor read;
        if (!attributeColorParse(value, read))
            return message.arg(value);
        colour = read;
        return QString();
    };
    // The message must contain %1, which receives the rejected text. As with colours, the field
    // keeps its old value on failure.
    const auto intRead = [&value](qint32 &field, int min, int max, const char *message) -> QString {
        int read = 0;
        if (!attributeIntParse(value, read, min, max))
            return QString::fromLatin1(message).arg(value);
        field = read;
        return QString();
    };
    for (int i = 0; i < reader.AttributeCount(); ++i) {
        reader.Attribute(i, name, value);
        QString error;
        if (name == QLatin1String("background-color")) {
            error = colourRead(backgroundColor, QStringLiteral("Unrecognised part background-color %1"));
        } else if (name == QLatin1String("clef-draw")) {
            clefDraw = attributeYesNo(value);
        } else if (name == QLatin1String("editable")) {
            editable = attributeYesNo(value);
        } else if (name == QLatin1String("edit-note-name") || name == QLatin1String("edit-octave")) {
            // Written by older programs; nothing uses them.
        } else if (name == QLatin1String("has-brace")) {
            hasBrace = attributeYesNo(value);
        } else if (name == QLatin1String("instrument-num")) {
            error = intRead(instrumentNum, 0, 0, "Unexpected part instrument-num %1");
        } else if (name == QLatin1String("instrument-key-range-num")) {
            error = intRead(instrumentKeyRangeNum, 0, 0, "Unexpected part instrument-key-range-num %1");
        } else if (name == QLatin1String("key-sig-draw")) {
            keySigDraw = attributeYesNo(value);
        } else if (name == QLatin1String("part-group")) {
            // Any number is accepted but kept within what layout can bear.
            int read = 0;
            // Out-of-range numbers are pulled in rather than refused: -3 becomes 0, and anything
            // above NotationMaxPartGroup becomes that maximum. Text that is not a number is still
            // an error.
            if (attributeIntParse(value, read, 0, 0))
                partGroup = std::clamp(read, 0, NotationMaxPartGroup);
            else
                error = QStringLiteral("Unexpected part part-group %1").arg(value);
        } else if (name == QLatin1String("part-name")) {
            partName = notationXmlTranslate(value);
        } else if (name == QLatin1String("part-name-color")) {
            error = colourRead(partNameColor, QStringLiteral("Unrecognised part-name-color %1"));
        } else if (name == QLatin1String("part-name-draw")) {
            partNameDraw = attributeYesNo(value);
        } else if (name == QLatin1String("part-name-font")) {
            int role = 0;
            if (fontRoleParse(value, role))
                partNameFont = role;
            else
                error = QStringLiteral("Unrecognised part-name-font %1").arg(value);
        } else if (name == QLatin1String("play-channel")) {
            error = intRead(playChannel, 1, 256, "Unexpected part play-channel %1");
        } else if (name == QLatin1String("play-channel-volume")) {
            error = intRead(playChannelVolume, -1, 127, "Unexpected part play-channel-volume %1");
        } else if (name == QLatin1String("play-instrument")) {
            error = intRead(playInstrument, 0, 128, "Unexpected part play-instrument %1");
            // A stored 0 is accepted and becomes 1, so after a successful read the value lies
            // between 1 and 128.
            if (error.isEmpty() && playInstrument == 0)
                playInstrument = 1;
        } else if (name == QLatin1String("playable")) {
            playable = attributeYesNo(value);
        } else if (name == QLatin1String("time-sig-draw")) {
            timeSigDraw = attributeYesNo(value);
        } else if (name == QLatin1String("beam-auto")) {
            beamAuto = attributeYesNo(value);
        } else if (name == QLatin1String("clef-type")) {
            TClefTypeNS::TClefType type;
            if (notationClefParse(value, type))
                clefType = type;
            else
                error = QStringLiteral("Unrecognised part clef-type %1").arg(value);
        } else if (name == QLatin1String("clef-shift")) {
            error = intRead(clefShift, -NotationClefShiftMax, NotationClefShiftMax, "Unexpected part clef-shift %1");
        } else if (name == QLatin1String("event-colors")) {
            // Colours are assigned by position, the first to voice index 0. Each is set as soon as
            // it is parsed, so if the second is bad the first has already been applied and the
            // error names index 1.
            const QStringList names = value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (int j = 0; j < names.size() && error.isEmpty(); ++j) {
                QColor colour;
                if (attributeColorParse(names.at(j), colour))
                    EventColorSet(j, colour);
                else
                    error = QStringLiteral("Unrecognised part event-color %1 at index %2").arg(names.at(j)).arg(j);
            }
        } else if (name == QLatin1String("key-sig-count")) {
            // Goes into the local, so a rejected count never reaches keySigCount.
            if (!attributeIntParse(value, workCount, 0, 7))
                error = QStringLiteral("Unexpected part key-sig-count %1").arg(value);
        } else if (name == QLatin1String("key-sig-sharps")) {
            workSharps = attributeYesNo(value);
        } else if (name == QLatin1String("staff-lines")) {
            error = intRead(staffLines, 0, 5, "Unexpected part staff-lines %1");
        } else if (name == QLatin1String("tuplet-auto")) {
            // Stem directions have one attribute name per voice, so the helper turns the name into
            // a voice index; a negative result means it is some other name and falls through to
            // the error below.
            tupletAuto = attributeYesNo(value);
        } else if (const int v = voiceStemDirAttributeIndex(name); v >= 0) {
            TNotationStemDirectionNS::TNotationStemDirection direction;
            if (stemDirectionParse(value, direction))
                StemDirSet(v, direction);
            else
                error = QStringLiteral("Unrecognised part %1 %2").arg(name, value);
        } else {
            // Unknown names fail the whole load. A new attribute therefore needs a branch above
            // before Write may produce it, and a retired one must keep an empty branch for old
            // documents to load.
            error = QStringLiteral("Unrecognised part attribute name=%1 value=%2").arg(name, value);
        }
        if (!error.isEmpty())
            return error;
    }
    // Set together once all attributes are known. A count of 3 with sharps gives keySigCount 3 and
    // keySigFlats 0; without the sharps attribute keySigFlats is 1.
    keySigCount = workCount;
    keySigFlats = workSharps ? 0 : 1;
    return QString();
}

// The attributes have to be taken before the first NextStartElement, which moves the reader on to
// the children. Any child other than a measure ends the load with an error.
QString TNotationPart::Read(INotationReader &reader, TNotationScore *score)
{
    QString error = AttributesRead(reader);
    if (!error.isEmpty())
        return error;
    QString name;
    while (reader.NextStartElement(name)) {
        if (name != QLatin1String("measure"))
            return QStringLiteral("Unexpected part element name %1").arg(name);
        auto *measure = new TNotationMeasure;
        // Appended before it is read, so if its Read fails the partly filled measure stays in the
        // part's list and is not leaked.
        Append(measure);
        error = measure->Read(reader, score);
        if (!error.isEmpty())
            return error;
    }
    return QString();
}

// All attributes must be written before the first measure, since they belong to the start tag of
// the part element.
void TNotationPart::Write(INotationWriter &writer, const TNotationScore *score) const
{
    writer.ElementStart(QStringLiteral("part"));
    // A fully transparent background counts as none and is left out.
    if (backgroundColor.alpha() != 0)
        writer.Attribute(QStringLiteral("background-color"), attributeColorText(backgroundColor));
    writer.AttributeBool(QStringLiteral("clef-draw"), clefDraw, true);
    writer.AttributeBool(QStringLiteral("editable"), editable, false);
    writer.AttributeBool(QStringLiteral("has-brace"), hasBrace, false);
    writer.AttributeInt(QStringLiteral("instrument-num"), instrumentNum, 33);
    writer.AttributeInt(QStringLiteral("instrument-key-range-num"), instrumentKeyRangeNum, 35);
    writer.AttributeBool(QStringLiteral("key-sig-draw"), keySigDraw, true);
    writer.AttributeInt(QStringLiteral("part-group"), partGroup, 0);
    // Colour, draw flag and font are written only along with a name, so an unnamed part loses
    // these settings when saved.
    if (!partName.isEmpty()) {
        writer.Attribute(QStringLiteral("part-name"), partName);
        if (partNameColor != PartNameColorDefault())
            writer.Attribute(QStringLiteral("part-name-color"), attributeColorText(partNameColor));
        writer.AttributeBool(QStringLiteral("part-name-draw"), partNameDraw, true);
        if (partNameFont != TNotationFontRoleNS::FontPartName)
            writer.Attribute(QStringLiteral("part-name-font"), fontRoleName(partNameFont));
    }
    writer.AttributeInt(QStringLiteral("play-channel"), playChannel, 1);
    writer.AttributeInt(QStringLiteral("play-channel-volume"), playChannelVolume, -1);
    writer.AttributeInt(QStringLiteral("play-instrument"), playInstrument, 1);
    writer.AttributeBool(QStringLiteral("playable"), playable, true);
    writer.AttributeBool(QStringLiteral("time-sig-draw"), timeSigDraw, true);
    writer.AttributeBool(QStringLiteral("beam-auto"), beamAuto, true);
    if (clefShift != 0 || clefType != TClefTypeNS::ctTreble) {
        if (clefType != TClefTypeNS::ctTreble)
            writer.Attribute(QStringLiteral("clef-type"), notationClefName(clefType));
        writer.AttributeInt(QStringLiteral("clef-shift"), clefShift, 0);
    }
    // Both colours are written even if only one differs from black, because the reader tells them
    // apart by position. If only the second voice is red, black still has to come first.
    if (voiceOptions[0].eventColor != QColorConstants::Black || voiceOptions[1].eventColor != QColorConstants::Black)
        writer.Attribute(QStringLiteral("event-colors"), attributeColorText(voiceOptions[0].eventColor)
                                                             + QLatin1Char(' ')
                                                             + attributeColorText(voiceOptions[1].eventColor));
    // Reading leaves keySigFlats at 0 or 1, so a part that has been loaded always enters this
    // block. Only the value 0 is written as sharps.
    if (keySigCount != 0 || keySigFlats != 2) {
        writer.AttributeInt(QStringLiteral("key-sig-count"), keySigCount, 0);
        writer.AttributeBool(QStringLiteral("key-sig-sharps"), keySigFlats == 0, false);
    }
    writer.AttributeInt(QStringLiteral("staff-lines"), staffLines, 5);
    // Voices are numbered from 1 in the document but from 0 in memory: index 0 becomes
    // voice-1-stem-dir.
    for (int v = 0; v < 2; ++v) {
        if (voiceOptions[v].stemDir != TNotationStemDirectionNS::StemEither)
            writer.Attribute(QStringLiteral("voice-%1-stem-dir").arg(v + 1), stemDirectionName(voiceOptions[v].stemDir));
    }
    writer.AttributeBool(QStringLiteral("tuplet-auto"), tupletAuto, true);
    for (int i = 0; i < Count(); ++i) {
        // Set before each measure is written, so the writer holds the index of the measure in
        // progress.
        writer.measureIndex = i;
        // The flags are passed inverted: the measure is told that beams or tuplets are not
        // automatic.
        MeasureAt(i)->Write(writer, !beamAuto, !tupletAuto, score);
    }
    writer.ElementEnd();
}
