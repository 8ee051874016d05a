/*
 * Reads a bar from its document element and writes it back, leaving out what a reader can supply
 * by itself. Reading takes the attributes first and then the child widgets, and reports failure as
 * a non-empty text that stops it at once. Writing depends on the bar's place in the score, since a
 * later bar that copies its time signature does not repeat the meter and groupings. The check for
 * whether a bar needs an element follows much the same conditions as the writer, so a change to
 * one usually concerns the other.
 */
#include "notation/bar/notation_bar.h"

#include "content/music/grouping_text.h"
#include "content/music/time_sig.h"
#include "content/music/time_sig_data.h"
#include "notation/io/notation_attribute_helpers.h"
#include "notation/io/notation_reader.h"
#include "notation/io/notation_writer.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enum_names.h"

using namespace TBarLineTypeNS;

namespace {

bool colourShown(const QColor &colour)
{
    // A fully transparent colour counts as no colour, just like an invalid one.
    return colour.isValid() && colour.alpha() != 0;
}

// The bar line type is worth writing where the score would not draw it by itself: any
// type but "Single" while the types are set by hand, and on the last bar any type but the
// closing double line (so a plain last bar writes "Single").
bool barLineTypeWritten(int type, bool barLineTypesAuto, bool isLastBar)
{
    // With automatic types, a middle bar gives false for any type, and a last bar gives true for a
    // single line. With types set by hand, the closing double line is written even on the last
    // bar, because the first half already holds.
    return (!barLineTypesAuto && type != blSingle) || (isLastBar && type != blDoubleThickRight);
}

} // namespace

// Fields are set as their attributes are met, so after an error the bar keeps the values read
// before it.
QString TNotationBar::AttributesRead(INotationReader &reader)
{
    // Attributes can come in any order, so the parts of the meter are collected here and resolved
    // together after the loop.
    int meterCount = 0;
    int meterUnit = 0;
    QString timeSigType;
    QString name;
    QString value;
    for (int i = 0; i < reader.AttributeCount(); ++i) {
        reader.Attribute(i, name, value);
        if (name == QLatin1String("background-color")) {
            if (!attributeColorParse(value, backgroundColor))
                return QStringLiteral("Unrecognised bar background-color %1").arg(value);
        } else if (name == QLatin1String("time-sig-copy-prev")) {
            timeSigCopyPrev = attributeYesNo(value);
        } else if (name == QLatin1String("beam-grouping") || name == QLatin1String("beam-groups")) {
            // Two names are accepted for each grouping; Write uses the one ending in "grouping".
            beamGrouping = value;
        } else if (name == QLatin1String("beat-grouping") || name == QLatin1String("beat-groups")) {
            beatGrouping = value;
        } else if (name == QLatin1String("time-sig-type")) {
            timeSigType = value;
        } else if (name == QLatin1String("irregular-bar-length")) {
            // Kept within the longest bar layout supports: a crafted length would otherwise
            // fill the measures with rests without end.
            if (!attributeIntClampedParse(value, irregularBarLength, 0, NotationMaxBarTicks))
                return QStringLiteral("Unexpected bar irregular-bar-length %1").arg(value);
        } else if (name == QLatin1String("meter-count")) {
            if (!attributeIntParse(value, meterCount, 0, 0))
                return QStringLiteral("Unexpected bar meter-count %1").arg(value);
        } else if (name == QLatin1String("meter-unit")) {
            if (!attributeIntParse(value, meterUnit, 0, 0))
                return QStringLiteral("Unexpected bar meter-unit %1").arg(value);
        } else if (name == QLatin1String("bar-line-type")) {
            TBarLineType type;
            if (!barLineTypeParse(value, type))
                return QStringLiteral("Unrecognised bar bar-line-type %1").arg(value);
            barLineType = type;
        } else {
            // An unknown attribute is an error rather than being skipped.
            return QStringLiteral("Unrecognised bar attribute name=%1 value=%2").arg(name, value);
        }
    }

    // Has to come before the conversion of beam groups below, which reads the beat unit from the
    // resolved meter code.
    const QString meterError = attributeMeterResolve(meterCount, meterUnit, timeSigType, QStringLiteral("bar"), meterCode);
    if (!meterError.isEmpty())
        return meterError;

    // The first format counted beam groups in beats; they are counted in eighths now.
    if (reader.version == 1 && !beamGrouping.isEmpty()) {
        const int unit = MeterBeatUnit();
        // Eighths per beat: a half-note beat holds 4 and a quarter-note beat 2. In 4/4, groups of
        // 2 and 2 beats become 4 and 4 eighths. With a factor of 1 the text is left exactly as
        // read.
        const int factor = unit == 2 ? 4 : (unit == 4 ? 2 : 1);
        if (factor != 1) {
            QList<int> groups;
            parseGroupingText(beamGrouping, 0, groups); // keeps the groups before a bad one
            for (int &group : groups)
                group *= factor;
            beamGrouping = groupingToText(groups);
        }
    }
    return QString();
}

bool TNotationBar::NeedsWriting(int barIndex, bool barLineTypesAuto, bool isLastBar) const
{
    if (colourShown(backgroundColor))
        return true;
    if (!timeSigCopyPrev)
        return true;
    // A bar that does not copy its time signature has already returned true, so just the first bar
    // is left to check here: it has no bar before it to copy from.
    if (barIndex == 0 && (!beamGrouping.isEmpty() || !beatGrouping.isEmpty() || meterCode != 8))
        return true;
    // A short (or long) bar anywhere in the score: only its element keeps the length.
    if (Length() != MeterLength())
        return true;
    if (barLineTypeWritten(barLineType, barLineTypesAuto, isLastBar))
        return true;
    // A widget counts only if it says it is worth writing, so a bar whose widgets all decline can
    // still go without an element.
    for (int i = 0; i < WidgetCount(); ++i) {
        if (Widget(i)->IsWritten())
            return true;
    }
    return false;
}

QString TNotationBar::Read(INotationReader &reader)
{
    // The attributes belong to the start tag and are read before moving on to the first child
    // element.
    const QString error = AttributesRead(reader);
    if (!error.isEmpty())
        return error;
    QString name;
    while (reader.NextStartElement(name)) {
        TNotationBarWidgetTypeNS::TNotationBarWidgetType type;
        // An unknown child name ends the read; widgets appended before it stay in the bar.
        if (!barWidgetElementParse(name, type))
            return QStringLiteral("Unexpected bar element name %1").arg(name);
        TNotationBarWidget *widget = barWidgetCreate(type);
        if (!widget)
            return QStringLiteral("Unable to create bar widget type %1").arg(name);
        // From here the widget belongs to WidgetChildRead, which keeps or deletes it, so nothing
        // is freed on the error path below.
        const QString childError = WidgetChildRead(reader, widget, name);
        if (!childError.isEmpty())
            return childError;
    }
    return QString();
}

QString TNotationBar::WidgetChildRead(INotationReader &reader, TNotationBarWidget *widget, const QString &name)
{
    const QString error = widget->Read(reader);
    if (!error.isEmpty()) {
        delete widget;
        return error;
    }
    // Checked after the widget has read its element, when its offset, side and row are known. The
    // widget is not in the list yet, so it cannot match itself.
    if (WidgetIndexOf(widget->offset, widget->above, widget->row) >= 0) {
        // The text is built before the deletion because it uses the widget's fields.
        const QString text = QStringLiteral("Multiple bar widgets at offset %1, row %2, above %3 for tag %4")
                                 .arg(widget->offset)
                                 .arg(widget->row)
                                 .arg(widget->above ? 1 : 0)
                                 .arg(name);
        delete widget;
        return text;
    }
    // The document's order is kept as read, so writing gives the same element back.
    widgets.Append(widget);
    return QString();
}

void TNotationBar::Write(INotationWriter &writer, int barIndex, bool barLineTypesAuto, bool isLastBar) const
{
    writer.ElementStart(QStringLiteral("bar"));
    if (colourShown(backgroundColor))
        writer.Attribute(QStringLiteral("background-color"), backgroundColor.name(QColor::HexRgb));
    writer.AttributeBool(QStringLiteral("time-sig-copy-prev"), timeSigCopyPrev, true);
    // The first bar writes its meter and groupings even when set to copy, as there is no earlier
    // bar. A bar at index 3 that copies omits them; one that does not copy writes them.
    if (!(timeSigCopyPrev && barIndex > 0)) {
        if (!beamGrouping.isEmpty())
            writer.Attribute(QStringLiteral("beam-grouping"), beamGrouping);
        if (!beatGrouping.isEmpty())
            writer.Attribute(QStringLiteral("beat-grouping"), beatGrouping);
        // 8 is the value a new bar starts with, so leaving it out loses nothing.
        if (meterCode != 8)
            attributeMeterWrite(writer, meterCode);
    }
    writer.AttributeInt(QStringLiteral("irregular-bar-length"), irregularBarLength, 0);
    if (barLineTypeWritten(barLineType, barLineTypesAuto, isLastBar))
        writer.Attribute(QStringLiteral("bar-line-type"), barLineTypeName(barLineType));
    // Widgets come after the last attribute, since they are child elements of the bar, and go out
    // in list order.
    for (int i = 0; i < WidgetCount(); ++i)
        Widget(i)->AttributesWrite(writer);
    writer.ElementEnd();
}
