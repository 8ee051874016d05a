#include "database/http_ibase_common/request_base.h"

#include "database/http_ibase_common/request_base_p.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QLocale>

#include <cmath>

namespace {

const QString DateFormat = QStringLiteral("yyyyMMdd");
const QString TimeFormat = QStringLiteral("hhmmsszzz");

// The value of count decimal digits from a position; -1 when one is not a digit.
int digitsAt(const QString &text, int from, int count)
{
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const char16_t u = text.at(i).unicode();
        if (u < u'0' || u > u'9')
            return -1;
        value = value * 10 + (u - u'0');
    }
    return value;
}

// The fixed-width formats read digit by digit: a result set carries thousands of them,
// and a general format parser is many times slower. Invalid unless the text is exactly
// the format and names a real date and time.
QDate dateFromText(const QString &text)
{
    if (text.size() != 8)
        return QDate();
    const int year = digitsAt(text, 0, 4);
    const int month = digitsAt(text, 4, 2);
    const int day = digitsAt(text, 6, 2);
    if (year < 0 || month < 0 || day < 0)
        return QDate();
    return QDate(year, month, day);
}

// A timestamp column holds a wall-clock reading without a zone, which the embedded driver
// hands on as a local date-time built from its date and time. That reading may fall in the
// hour the local zone skips, where the date-time is not valid, yet its date and time are:
// the value is judged by them, so such a reading is neither refused nor lost.
bool dateTimeFromText(const QString &text, QDateTime &dateTime)
{
    if (text.size() != 18 || text.at(8) != QLatin1Char(' '))
        return false;
    const QDate date = dateFromText(text.left(8));
    const int hour = digitsAt(text, 9, 2);
    const int minute = digitsAt(text, 11, 2);
    const int second = digitsAt(text, 13, 2);
    const int millisecond = digitsAt(text, 15, 3);
    if (!date.isValid() || hour < 0 || minute < 0 || second < 0 || millisecond < 0)
        return false;
    const QTime time(hour, minute, second, millisecond);
    if (!time.isValid())
        return false;
    dateTime = QDateTime(date, time);
    return true;
}

// Quoted values in messages are cut short: the text comes from the other side.
QString quotedForMessage(const QString &text)
{
    constexpr int MaxShown = 40;
    return text.size() <= MaxShown ? text : text.left(MaxShown) + QStringLiteral("...");
}

bool isHexText(const QString &text)
{
    if (text.size() % 2 != 0)
        return false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool hex = (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
        if (!hex)
            return false;
    }
    return true;
}

bool isBlankOnly(const QString &text)
{
    for (const QChar c : text) {
        if (!c.isSpace())
            return false;
    }
    return true;
}

} // namespace

namespace THttpIBase {

bool Private::isProtocolType(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return true;
    default:
        return false;
    }
}

QString Private::readValueText(const QString &text, QMetaType type, QVariant &value)
{
    const int typeId = type.id();
    if (text.isEmpty() && isProtocolType(typeId) && typeId != QMetaType::QString && typeId != QMetaType::QByteArray)
        return QString();

    bool ok = true;
    QVariant read;
    switch (typeId) {
    case QMetaType::Int:
        read = text.toInt(&ok, 10);
        break;
    case QMetaType::LongLong:
        read = text.toLongLong(&ok, 10);
        break;
    case QMetaType::Double:
        read = text.toDouble(&ok);
        break;
    case QMetaType::QString:
        read = text;
        break;
    case QMetaType::QByteArray:
        ok = isHexText(text);
        read = QByteArray::fromHex(text.toLatin1());
        break;
    case QMetaType::QDate: {
        const QDate date = dateFromText(text);
        ok = date.isValid();
        read = date;
        break;
    }
    case QMetaType::QDateTime: {
        QDateTime dateTime;
        ok = dateTimeFromText(text, dateTime);
        read = dateTime;
        break;
    }
    default:
        value = text;
        return QStringLiteral("unrecognised value type %1").arg(QString::fromLatin1(type.name()));
    }
    // A value that does not read is a damaged document, never a NULL.
    if (!ok)
        return QStringLiteral("invalid %1 value '%2'").arg(RequestBase::typeName(type), quotedForMessage(text));
    value = read;
    return QString();
}

QString Private::valueText(const QDomElement &element)
{
    QString text = element.attribute(QStringLiteral("v"));
    if (text.isEmpty())
        text = element.text();
    return text;
}

bool RequestBase::decodeValue(const QDomElement &element, QMetaType type, QVariant &value)
{
    const QString failure = Private::readValueText(Private::valueText(element), type, value);
    if (!failure.isEmpty()) {
        setError(failure, Private::isProtocolType(type.id()) ? TErrorTypeNS::etInvalidServerResponse
                                                             : TErrorTypeNS::etClientLogic);
        return false;
    }
    return true;
}

void Private::makeXmlCarriable(QString &text)
{
    const auto carriable = [](const QString &chars, qsizetype at) {
        const char16_t unit = chars.at(at).unicode();
        if (unit < 0x20)
            return unit == u'\t' || unit == u'\n' || unit == u'\r';
        if (QChar::isHighSurrogate(unit))
            return at + 1 < chars.size() && chars.at(at + 1).isLowSurrogate();
        if (QChar::isLowSurrogate(unit))
            return at > 0 && chars.at(at - 1).isHighSurrogate();
        return unit < 0xFFFE;
    };
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (!carriable(text, at)) {
            // Judged on the text as it was: a replaced high surrogate leaves its low one lone.
            const QString original = text;
            for (qsizetype next = at; next < original.size(); ++next) {
                if (!carriable(original, next))
                    text[next] = QChar::ReplacementCharacter;
            }
            return;
        }
    }
}

bool Private::valueTextOf(QMetaType type, const QVariant &value, QString &text, bool &inAttribute)
{
    inAttribute = true;
    switch (type.id()) {
    case QMetaType::Int:
        text = QString::number(value.toInt());
        return true;
    case QMetaType::LongLong:
        text = QString::number(value.toLongLong());
        return true;
    case QMetaType::Double:
    case QMetaType::Float:
        // Shortest text that reads back as the same double, never with an exponent.
        text = QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest);
        return true;
    case QMetaType::QString:
        text = value.toString();
        // A parser drops text that is only blanks, so such a text travels in "v",
        // where readers look first.
        inAttribute = !text.isEmpty() && isBlankOnly(text);
        return true;
    case QMetaType::QByteArray:
        text = QString::fromLatin1(value.toByteArray().toHex());
        inAttribute = false;
        return true;
    case QMetaType::QDate:
        text = value.toDate().toString(DateFormat);
        return true;
    case QMetaType::QDateTime: {
        // From the date and the time, which a reading in the skipped hour keeps (see
        // dateTimeFromText); a date-time without them travels as no value.
        const QDateTime dateTime = value.toDateTime();
        const QDate date = dateTime.date();
        const QTime time = dateTime.time();
        text = date.isValid() && time.isValid() ? date.toString(DateFormat) + QLatin1Char(' ') + time.toString(TimeFormat)
                                                : QString();
        return true;
    }
    default:
        text.clear();
        return false;
    }
}

bool RequestBase::encodeValue(QDomDocument &document, QDomElement element, QMetaType type, const QVariant &value,
                              int precision)
{
    Q_UNUSED(precision) // doubles travel exactly; the column keeps its precision in "prec"
    QString text;
    bool inAttribute = false;
    if (!Private::valueTextOf(type, value, text, inAttribute)) {
        setError(QStringLiteral("unrecognised variant type %1").arg(QString::fromLatin1(type.name())),
                 TErrorTypeNS::etClientLogic);
        return false;
    }
    if (inAttribute)
        element.setAttribute(QStringLiteral("v"), text);
    else if (!text.isEmpty())
        element.appendChild(document.createTextNode(text));
    return true;
}

} // namespace THttpIBase
