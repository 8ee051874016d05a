/*
 * Turns the stored text of a web video into an id and back, with "youtube" as the one kind word
 * both directions know.
 */
#include "topics/drill/web_video_link.h"

#include <QtCore/QRegularExpression>

TWebVideo::Id parseMediaLink(const QString &text)
{
    // Splits at the first colon, so "youtube:a:b" gives the id "a:b".
    static const QRegularExpression link(QStringLiteral("(\\w+?):(.*)"));
    TWebVideo::Id id;
    const QRegularExpressionMatch match = link.match(text);
    if (!match.hasMatch())
        return id;
    if (match.captured(1) == QLatin1String("youtube"))
        id.source = TWebVideo::Source::YouTube;
    id.id = match.captured(2);
    return id;
}

QString formatMediaLink(const TWebVideo::Id &id)
{
    if (id.source != TWebVideo::Source::YouTube)
        return QString();
    return QStringLiteral("youtube:") + id.id;
}
