#include "content/course/date_time_format.h"

#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>

namespace {

QString dateFormatWithDay()
{
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("ddd")))
        format.prepend(QLatin1String("ddd "));
    return format;
}

QString timeFormatNoSeconds()
{
    QString format = QLocale().timeFormat(QLocale::ShortFormat);
    static const QRegularExpression seconds(QStringLiteral(":ss"), QRegularExpression::CaseInsensitiveOption);
    format.remove(seconds);
    return format;
}

} // namespace

QString dateTimeFormat()
{
    static const QString format = dateFormatWithDay() + QLatin1Char(' ') + timeFormatNoSeconds();
    return format;
}
