/*
 * Converts single attribute values between document text and the program's types: colours,
 * integers, yes/no flags and meter codes. The number and colour parsers write to their output only
 * on success, so a caller can preset a default and keep it when parsing fails. The meter pair
 * works in both directions, one turning a code into attributes and the other turning attribute
 * values back into a code.
 */
#include "notation/io/notation_attribute_helpers.h"

#include "content/music/time_sig.h"
#include "content/music/time_sig_data.h"
#include "notation/io/notation_writer.h"

#include <algorithm>
#include <cmath>
#include <limits>

bool attributeColorParse(QStringView text, QColor &colour)
{
    // Documents name the same few colours over and over: the name read last is kept with
    // its colour, per thread, and a repeat costs a comparison instead of a parse.
    thread_local QString lastName;
    thread_local QColor lastColour;
    // An empty lastName means that nothing is cached yet; without that test an empty text would
    // match it and report an unset colour as parsed.
    if (!lastName.isEmpty() && text == lastName) {
        colour = lastColour;
        return true;
    }
    const QColor parsed = QColor::fromString(text);
    if (!parsed.isValid())
        return false;
    // Only names that parsed reach the cache, so a bad name neither replaces the last good one nor
    // is later taken for a hit.
    lastName = text.toString();
    lastColour = parsed;
    colour = parsed;
    return true;
}

QString attributeColorText(const QColor &colour)
{
    // HexRgb leaves out the alpha channel, so transparency does not survive a write and a read.
    return colour.name(QColor::HexRgb);
}

bool attributeIntClampedParse(const QString &text, int &value, int min, int max)
{
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return false;
    // Clamping is done on the double, before the conversion, because converting a double beyond
    // the int range is undefined: 1e12 with a range of 0 to 100 becomes 100. min must not exceed
    // max.
    value = int(std::clamp(std::round(number), double(min), double(max)));
    return true;
}

bool attributeIntParse(const QString &text, int &value, int min, int max)
{
    // Nearly every stored number is a whole one, which toInt reads for a tenth of toDouble's
    // cost; what toInt takes, toDouble would read as the same number.
    bool ok = false;
    int parsed = text.toInt(&ok);
    // Fractions, exponents and whole numbers too large for int arrive here: 2.5 goes on to become
    // 3, while 3000000000 is refused by the limit test below.
    if (!ok) {
        const double number = text.toDouble(&ok);
        if (!ok || !std::isfinite(number))
            return false;
        const double rounded = std::round(number);
        if (rounded < double(std::numeric_limits<int>::min()) || rounded > double(std::numeric_limits<int>::max()))
            return false;
        parsed = int(rounded);
    }
    if (min != max && (parsed < min || parsed > max))
        return false;
    value = parsed;
    return true;
}

bool attributeYesNo(const QString &text)
{
    return text == QLatin1String("yes");
}

QString attributeMeterResolve(int meterCount, int meterUnit, const QString &timeSigType, const QString &element,
                              int &code)
{
    // Both numbers must be non-zero to count, and they then win over timeSigType, which is not
    // looked at. A count without a unit falls through to the type text. On either error code keeps
    // its old value.
    if (meterCount != 0 && meterUnit != 0) {
        const int found = TTimeSigData::findTimeSigNum(meterCount, meterUnit);
        if (found == TTimeSigNS::tsNone)
            return QStringLiteral("Unrecognised %1 meter values %2 and %3").arg(element).arg(meterCount).arg(meterUnit);
        code = found;
    } else if (timeSigType == QLatin1String("common")) {
        code = TTimeSigNS::tsC;
    } else if (timeSigType == QLatin1String("cut-common")) {
        code = TTimeSigNS::tsCC;
    } else if (timeSigType == QLatin1String("none")) {
        code = TTimeSigNS::tsNone;
    } else if (!timeSigType.isEmpty()) {
        return QStringLiteral("Unrecognised %1 time-sig-type %2").arg(element, timeSigType);
    }
    return QString();
}

void attributeMeterWrite(INotationWriter &writer, int code)
{
    const QString type = QStringLiteral("time-sig-type");
    if (code == TTimeSigNS::tsC) {
        writer.Attribute(type, QStringLiteral("common"));
    } else if (code == TTimeSigNS::tsCC) {
        writer.Attribute(type, QStringLiteral("cut-common"));
    } else if (code == TTimeSigNS::tsNone) {
        writer.Attribute(type, QStringLiteral("none"));
    } else {
        const TTimeSigItem &item = TTimeSigData::timeSig(code);
        writer.Attribute(type, QStringLiteral("meter"));
        // The default of 0 is a value that attributeMeterResolve treats as not given.
        writer.AttributeInt(QStringLiteral("meter-count"), item.beatCount, 0);
        writer.AttributeInt(QStringLiteral("meter-unit"), item.beatType, 0);
    }
}
