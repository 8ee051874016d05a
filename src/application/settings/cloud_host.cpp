/*
 * Converts the cloud service between its bare host and its web address by testing and trimming
 * plain text at both ends; nothing is parsed or checked as a URL.
 */
#include "application/settings/cloud_host.h"

namespace {

const QString httpsPrefix = QStringLiteral("https://");
const QString httpPrefix = QStringLiteral("http://");
const QString servicePath = QStringLiteral("/httpibase/");

} // namespace

QString cloudHostToUrl(const QString &host)
{
    if (host.isEmpty())
        return host;
    QString url = host;
    if (!url.startsWith(httpPrefix, Qt::CaseInsensitive) && !url.startsWith(httpsPrefix, Qt::CaseInsensitive))
        url.prepend(httpsPrefix);
    if (!url.endsWith(servicePath))
        url.append(servicePath);
    return url;
}

QString cloudUrlToHost(const QString &url)
{
    QString host = url;
    if (host.startsWith(httpsPrefix))
        host.remove(0, httpsPrefix.size());
    if (host.startsWith(httpPrefix))
        host.remove(0, httpPrefix.size());
    if (host.endsWith(servicePath))
        host.chop(servicePath.size());
    return host;
}
