/*
 * Converts between Qt's date and time classes and Firebird's integers and byte buffers. The
 * timestamp functions are built from the date and time ones, and the zoned ones add a zone id
 * looked up in TimeZoneMap. Buffers are accessed by memcpy, so they need no alignment, but their
 * size is not checked: the caller provides TimestampSize or TimestampTzSize bytes.
 */
#include "database/ibase/ibase_date_time.h"

#include "database/ibase/ibase_time_zone_map.h"

#include <QtCore/QTimeZone>

#include <cstring>

namespace KdIBase {

namespace {

const QDate &baseDate()
{
    static const QDate date(1858, 11, 17);
    return date;
}

} // namespace

QDate decodeDate(ISC_DATE value)
{
    return baseDate().addDays(value);
}

ISC_DATE encodeDate(const QDate &date)
{
    // An invalid date gives 0, the base date itself.
    return static_cast<ISC_DATE>(baseDate().daysTo(date));
}

QTime decodeTime(ISC_TIME value)
{
    constexpr int MSecsPerDay = 24 * 60 * 60 * 1000;
    // 12345678 becomes 1234567 ms, which is 00:20:34.567.
    const int msecs = static_cast<int>(value / 10);
    // Midnight plus the milliseconds, without the wrap-around that only a value beyond a day
    // needs.
    return msecs < MSecsPerDay ? QTime::fromMSecsSinceStartOfDay(msecs) : QTime(0, 0).addMSecs(msecs);
}

ISC_TIME encodeTime(const QTime &time)
{
    // An invalid time is written as midnight, because msecsTo() then returns 0.
    return static_cast<ISC_TIME>(QTime(0, 0).msecsTo(time)) * 10;
}

QDateTime decodeTimestamp(const char *buffer)
{
    ISC_TIMESTAMP ts;
    std::memcpy(&ts, buffer, sizeof ts);
    return QDateTime(decodeDate(ts.timestamp_date), decodeTime(ts.timestamp_time));
}

void encodeTimestamp(const QDateTime &dateTime, char *buffer)
{
    ISC_TIMESTAMP ts;
    ts.timestamp_date = encodeDate(dateTime.date());
    ts.timestamp_time = encodeTime(dateTime.time());
    std::memcpy(buffer, &ts, sizeof ts);
}

QDateTime decodeTimestampTz(const char *buffer)
{
    ISC_TIMESTAMP ts;
    std::memcpy(&ts, buffer, sizeof ts);
    quint16 zoneId;
    std::memcpy(&zoneId, buffer + sizeof ts, sizeof zoneId);
    const auto name = TimeZoneMap::idToName().constFind(zoneId);
    if (name == TimeZoneMap::idToName().constEnd())
        return QDateTime();
    return QDateTime(decodeDate(ts.timestamp_date), decodeTime(ts.timestamp_time), QTimeZone(*name));
}

void encodeTimestampTz(const QDateTime &dateTime, char *buffer)
{
    encodeTimestamp(dateTime, buffer);
    const quint16 zoneId = TimeZoneMap::nameToId().value(dateTime.timeZone().id().simplified(), 0);
    std::memcpy(buffer + TimestampSize, &zoneId, sizeof zoneId);
    // Clears the padding so that all 12 bytes are defined.
    std::memset(buffer + TimestampSize + sizeof zoneId, 0, 2);
}

} // namespace KdIBase
