/*
 * Derives the display formats from the default locale's short formats and keeps each in a
 * function-local static, so a later change of locale has no effect on them.
 */
#include "content/course/date_time_format.h"

#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>

namespace {

QString shortDateFormatWithDay()
{
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    // Also true for "dddd", so a format with the full weekday name is left alone.
    if (!format.contains(QLatin1String("ddd")))
        format.prepend(QLatin1String("ddd "));
    return format;
}

QString shortTimeFormatNoSeconds()
{
    QString format = QLocale().timeFormat(QLocale::ShortFormat);
    // Takes the colon along: "HH:mm:ss" becomes "HH:mm".
    static const QRegularExpression seconds(QStringLiteral(":ss"), QRegularExpression::CaseInsensitiveOption);
    format.remove(seconds);
    return format;
}

} // namespace

QString dateFormatWithDay()
{
    static const QString format = shortDateFormatWithDay();
    return format;
}

QString timeFormatNoSeconds()
{
    static const QString format = shortTimeFormatNoSeconds();
    return format;
}

QString dateTimeFormat()
{
    static const QString format = dateFormatWithDay() + QLatin1Char(' ') + timeFormatNoSeconds();
    return format;
}
