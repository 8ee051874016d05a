/*
 * Turns dates, times and counts of seconds into fixed-format texts. Both duration functions split
 * the seconds by integer division and share one upper limit, from which on they give asterisks
 * instead of a number.
 */
#include "core/text/time_text.h"

namespace {

// Durations from 1000 hours on do not fit the columns that show them.
constexpr int tooLongSeconds = 3600000;

QString overflowText()
{
    return QStringLiteral("******");
}

} // namespace

QString currentTimeText()
{
    return timeText(QTime::currentTime());
}

QString dateTimeIsoText(const QDateTime &dateTime)
{
    QString text = dateTime.toString(Qt::ISODateWithMs);
    // The date takes positions 0 to 9, so the 'T' stands at 10; an invalid date gives an empty
    // text, which the size test lets through unchanged.
    if (text.size() > 10)
        text[10] = u' ';
    return text;
}

QString formatDuration(int seconds, bool showZero)
{
    if (seconds >= tooLongSeconds)
        return overflowText();
    if (seconds < 0 || (seconds == 0 && !showZero))
        return {};
    static const QString minutesFormat = QStringLiteral("%1:%2");
    static const QString hoursFormat = QStringLiteral("%1:%2:%3");
    const int hours = seconds / 3600;
    // 3725 seconds are 62 whole minutes, of which 2 are left after the hour: "1:02:05".
    const int minutes = seconds / 60 % 60;
    const int secs = seconds % 60;
    if (hours == 0)
        return minutesFormat.arg(minutes).arg(secs, 2, 10, QChar(u'0'));
    return hoursFormat.arg(hours).arg(minutes, 2, 10, QChar(u'0')).arg(secs, 2, 10, QChar(u'0'));
}

QString formatSecondsHms(int seconds)
{
    if (seconds < 1)
        return {};
    if (seconds >= tooLongSeconds)
        return overflowText();
    static const QString format = QStringLiteral("%1:%2:%3");
    return format.arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QChar(u'0'))
        .arg(seconds % 60, 2, 10, QChar(u'0'));
}

QString timeText(const QTime &time)
{
    static const QString format = QStringLiteral("hh:mm:ss.zzz");
    return time.toString(format);
}
