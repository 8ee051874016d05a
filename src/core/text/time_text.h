#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QTime>

// Date, time and duration texts for logs, reports and editors.

// ISO 8601 with milliseconds and a blank in place of the 'T' ("2024-03-05 14:07:09.123").
QString dateTimeIsoText(const QDateTime &dateTime);

// "hh:mm:ss.zzz".
QString timeText(const QTime &time);

// timeText of now; the prefix of diagnostic log lines.
QString currentTimeText();

// "h:mm:ss"; empty below one second, "******" from 1000 hours on.
QString formatSecondsHms(int seconds);

// "m:ss" below an hour, "h:mm:ss" from an hour; empty for negative values and for 0
// unless showZero; "******" from 1000 hours on.
QString formatDuration(int seconds, bool showZero);
