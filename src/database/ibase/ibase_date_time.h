#pragma once

#include "database/ibase/ibase_api.h"

#include <QtCore/QDateTime>

// Firebird's date and time formats. Dates count days from 1858-11-17, times count
// 1/10,000 seconds since midnight. Timestamps carry a value's own date and time with no
// zone conversion: columns that hold UTC read the parts back and put the zone on again.
namespace KdIBase {

constexpr int TimestampSize = 8;
constexpr int TimestampTzSize = 12;

QDate decodeDate(ISC_DATE value);
ISC_DATE encodeDate(const QDate &date);

// Keeps milliseconds: the last of the four decimal digits is dropped.
QTime decodeTime(ISC_TIME value);
ISC_TIME encodeTime(const QTime &time);

// The date and time in local time.
QDateTime decodeTimestamp(const char *buffer);
void encodeTimestamp(const QDateTime &dateTime, char *buffer);

// Date, time, 16-bit zone id and 2 padding bytes. The zone id goes through the process-wide
// time-zone maps; an id without a name reads as an invalid QDateTime, a zone without an id
// is written as 0.
QDateTime decodeTimestampTz(const char *buffer);
void encodeTimestampTz(const QDateTime &dateTime, char *buffer);

} // namespace KdIBase
