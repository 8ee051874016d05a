/*
 * Converts between Firebird's scaled integers and Qt values. A column with scale -2 holds 123.45
 * as the integer 12345: scaledValue and scaledDouble turn such integers into values for the
 * reader, while integerParameter and scaledParameter turn bound values into integers. Text and
 * integers bound to scaled columns go through exact decimal digits instead of doubles, so long
 * numbers keep their last places. The parameter functions return false and leave the result
 * untouched when a value cannot be read or lies outside the given range.
 */
#include "database/ibase/ibase_numeric_p.h"

#include <QtCore/QRegularExpression>

#include <cmath>
#include <limits>

namespace KdIBase {

namespace {

// The exponent must not exceed 18, as ten to the 19th no longer fits 64 signed bits. Zero or less
// gives 1.
qint64 powerOfTen(int exponent)
{
    qint64 result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

bool inRange(qint64 value, qint64 minimum, qint64 maximum)
{
    return value >= minimum && value <= maximum;
}

// floor(value + 0.5) of a double, false when not finite or outside the 64-bit range.
bool roundedDouble(double value, qint64 *result)
{
    if (!std::isfinite(value))
        return false;
    const double rounded = std::floor(value + 0.5);
    // Both limits are powers of two and exact as doubles. The lower one is itself a valid result,
    // while the upper one is one more than the largest, hence the different comparisons.
    if (rounded < -9223372036854775808.0 || rounded >= 9223372036854775808.0)
        return false;
    *result = static_cast<qint64>(rounded);
    return true;
}

bool isIntegerType(int typeId)
{
    switch (typeId) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return true;
    default:
        return false;
    }
}

bool isUnsignedType(int typeId)
{
    switch (typeId) {
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

// A decimal number written as text: sign, digits with an optional point, optional exponent.
struct DecimalText
{
    bool negative = false;
    QString digits;    // all digits, without the point
    qint64 pointAt = 0; // digits before the point
};

bool parseDecimal(const QString &text, DecimalText *decimal)
{
    // The exponent is held to six digits, so the sums formed with it later stay far from overflow.
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*([+-]?)(\\d*)(?:\\.(\\d*))?(?:[eE]([+-]?\\d{1,6}))?\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    const QString whole = match.captured(2);
    const QString fraction = match.captured(3);
    // The pattern also matches an empty text, a lone point or "e5", none of which contains a digit
    // of the number itself.
    if (whole.isEmpty() && fraction.isEmpty())
        return false;
    decimal->negative = match.captured(1) == QLatin1String("-");
    decimal->digits = whole + fraction;
    // The exponent just moves the point: "12.5e1" gives the digits 125 with the point after 2 + 1
    // = 3 of them. Without an exponent the capture is empty and counts as 0.
    decimal->pointAt = whole.size() + match.captured(4).toLongLong();
    return true;
}

// floor(x + 0.5) of the decimal shifted left by the given number of places.
bool roundedDecimal(const DecimalText &decimal, int shift, qint64 *result)
{
    QString digits = decimal.digits;
    // Shifting moves the point and leaves the digits alone. "1.235" shifted by 2 has digits 1235
    // with the point after 3, so 123 is the integer part and 5 the fraction; that is exactly one
    // half and gives 124, while "-1.235" gives -123.
    qint64 pointAt = decimal.pointAt + shift;
    // Leading zeros carry no value; dropping them keeps the integer part short.
    int leading = 0;
    while (leading < digits.size() && digits.at(leading) == QLatin1Char('0'))
        ++leading;
    digits.remove(0, leading);
    pointAt -= leading;

    QString integerPart;
    QString fractionPart;
    if (digits.isEmpty()) {
        *result = 0;
        return true;
    }
    if (pointAt <= 0) {
        fractionPart = digits; // preceded by -pointAt zeros, which only matter below one half
        if (pointAt < 0)
            fractionPart = QStringLiteral("0");
    } else if (pointAt >= digits.size()) {
        // Tested before the zeros are appended, so a large exponent such as e999999 is refused
        // without building a huge string.
        if (pointAt > 19)
            return false;
        integerPart = digits + QString(static_cast<int>(pointAt - digits.size()), QLatin1Char('0'));
    } else {
        integerPart = digits.left(static_cast<int>(pointAt));
        fractionPart = digits.mid(static_cast<int>(pointAt));
    }
    if (integerPart.size() > 19)
        return false;

    // The magnitude below one: above, at or below one half decides the rounding.
    int half = -1; // -1 below, 0 exactly, 1 above
    if (!fractionPart.isEmpty()) {
        const QChar first = fractionPart.at(0);
        if (first > QLatin1Char('5')) {
            half = 1;
        } else if (first == QLatin1Char('5')) {
            // A leading 5 is exactly one half only if zeros alone follow; a single other digit
            // puts it above.
            half = 0;
            for (int i = 1; i < fractionPart.size(); ++i) {
                if (fractionPart.at(i) != QLatin1Char('0')) {
                    half = 1;
                    break;
                }
            }
        }
    }

    bool ok = true;
    const quint64 magnitude = integerPart.isEmpty() ? 0 : integerPart.toULongLong(&ok);
    if (!ok)
        return false;
    // Positive values round half up; for negative ones floor(x + 0.5) rounds half toward zero.
    const bool roundUp = decimal.negative ? half > 0 : half >= 0;
    const quint64 rounded = magnitude + (roundUp ? 1 : 0);
    if (rounded < magnitude)
        return false;
    if (decimal.negative) {
        // The negative range reaches one further than the positive one, so a magnitude of
        // 9223372036854775808 is accepted here and refused below. The sign is applied in unsigned
        // arithmetic, where that value does not overflow.
        if (rounded > quint64(std::numeric_limits<qint64>::max()) + 1)
            return false;
        *result = rounded == 0 ? 0 : static_cast<qint64>(0 - rounded);
    } else {
        if (rounded > quint64(std::numeric_limits<qint64>::max()))
            return false;
        *result = static_cast<qint64>(rounded);
    }
    return true;
}

} // namespace

// Expects a scale of zero or less: 12345 with scale -2 gives 123.45.
double scaledDouble(qint64 value, int scale)
{
    // A division by the exact power of ten gives the double nearest to the decimal.
    return static_cast<double>(value) / static_cast<double>(powerOfTen(-scale));
}

// Without decimal places the value stays an integer, and wide picks between 64 and 32 bits.
// Otherwise the policy decides, and the integer policies cut toward zero: -1299 with scale -2
// becomes -12.
QVariant scaledValue(qint64 value, int scale, QSql::NumericalPrecisionPolicy policy, bool wide)
{
    if (scale >= 0)
        return wide ? QVariant(static_cast<qlonglong>(value)) : QVariant(static_cast<int>(value));

    const int places = -scale;
    switch (policy) {
    case QSql::LowPrecisionInt32:
        return QVariant(static_cast<int>(value / powerOfTen(places)));
    case QSql::LowPrecisionInt64:
        return QVariant(static_cast<qlonglong>(value / powerOfTen(places)));
    case QSql::LowPrecisionDouble:
        return QVariant(scaledDouble(value, scale));
    case QSql::HighPrecision: {
        // Negating in unsigned arithmetic also works for the lowest 64-bit value, which has no
        // positive counterpart.
        const quint64 magnitude = value < 0 ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
        QString digits = QString::number(magnitude);
        // Zeros are put in front until one digit stands before the point: 5 with two places
        // becomes 005 and then 0.05.
        if (digits.size() <= places)
            digits = QString(places + 1 - digits.size(), QLatin1Char('0')) + digits;
        digits.insert(digits.size() - places, QLatin1Char('.'));
        if (value < 0)
            digits.prepend(QLatin1Char('-'));
        return QVariant(digits);
    }
    }
    return wide ? QVariant(static_cast<qlonglong>(value)) : QVariant(static_cast<int>(value));
}

// Halves round away from zero here, so a double of -2.5 gives -3, whereas scaledParameter rounds
// it to -2 at scale 0.
bool integerParameter(const QVariant &value, qint64 minimum, qint64 maximum, qint64 *result)
{
    const int typeId = value.typeId();
    qint64 v = 0;
    if (isIntegerType(typeId)) {
        v = value.toLongLong();
    } else if (isUnsignedType(typeId)) {
        const qulonglong u = value.toULongLong();
        if (u > quint64(std::numeric_limits<qint64>::max()))
            return false;
        v = static_cast<qint64>(u);
    } else if (typeId == QMetaType::Double || typeId == QMetaType::Float) {
        // Qt rounds doubles to the nearest integer, halves away from zero.
        const double d = value.toDouble();
        if (!std::isfinite(d) || d <= -9223372036854775808.0 || d >= 9223372036854775808.0)
            return false;
        v = std::llround(d);
    } else if (typeId == QMetaType::QString || typeId == QMetaType::QByteArray) {
        const QString text = value.toString().trimmed();
        bool ok = false;
        // Tried as an integer first, because a double would lose the last digits of long numbers.
        // Texts such as "12.5" or "1e3" then take the double route and give 13 and 1000.
        v = text.toLongLong(&ok);
        if (!ok) {
            const double d = text.toDouble(&ok);
            if (!ok)
                return false;
            return integerParameter(QVariant(d), minimum, maximum, result);
        }
    } else {
        bool ok = false;
        v = value.toLongLong(&ok);
        if (!ok)
            return false;
    }
    if (!inRange(v, minimum, maximum))
        return false;
    *result = v;
    return true;
}

bool scaledParameter(const QVariant &value, int scale, qint64 minimum, qint64 maximum, qint64 *result)
{
    const int places = -scale;
    const int typeId = value.typeId();
    qint64 v = 0;
    if (isIntegerType(typeId) || isUnsignedType(typeId)) {
        // Going through text keeps the scaling exact and lets roundedDecimal catch overflow: 7 at
        // scale -2 becomes 700.
        const QString text = isUnsignedType(typeId) ? QString::number(value.toULongLong())
                                                    : QString::number(value.toLongLong());
        DecimalText decimal;
        if (!parseDecimal(text, &decimal) || !roundedDecimal(decimal, places, &v))
            return false;
    } else if (typeId == QMetaType::QString || typeId == QMetaType::QByteArray) {
        DecimalText decimal;
        if (!parseDecimal(value.toString(), &decimal) || !roundedDecimal(decimal, places, &v))
            return false;
    } else {
        bool ok = false;
        const double d = value.toDouble(&ok);
        // Doubles and other convertible types are scaled in floating point: 1.25 with two places
        // gives 125.
        if (!ok || !roundedDouble(d * std::pow(10.0, places), &v))
            return false;
    }
    if (!inRange(v, minimum, maximum))
        return false;
    *result = v;
    return true;
}

} // namespace KdIBase
