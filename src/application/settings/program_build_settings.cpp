#include "application/settings/program_build_settings.h"

#include "application/settings/program_settings.h"

#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QUrl>

namespace {

constexpr int ConnectionKeyLength = 27;
constexpr int ProxyKeyLength = 11;

// Printable ASCII without the blank, so that a key survives any text file and editor.
bool isValidKey(const QString &key, int length)
{
    if (key.size() != length)
        return false;
    for (const QChar c : key) {
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7f)
            return false;
    }
    return true;
}

bool isHttpsAddress(const QString &address, bool folder)
{
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty()
        && (!folder || address.endsWith(QLatin1Char('/')));
}

} // namespace

const TProgramBuildSettings &TProgramBuildSettings::builtIn()
{
    static const TProgramBuildSettings settings = [] {
        TProgramBuildSettings loaded;
        QString error;
        if (!load(builtInPath(), loaded, &error))
            qCWarning(lcProgramSettings).noquote() << "Program build settings:" << error;
        return loaded;
    }();
    return settings;
}

QString TProgramBuildSettings::builtInPath()
{
    return QStringLiteral(":/settings/program_build_settings.json");
}

bool TProgramBuildSettings::load(const QString &path, TProgramBuildSettings &settings, QString *error)
{
    auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1: %2").arg(path, file.errorString()));
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (!document.isObject())
        return fail(QStringLiteral("%1: not a JSON object (%2)").arg(path, parseError.errorString()));
    const QJsonObject object = document.object();

    const QString connectionKey = object.value(QStringLiteral("connection_key")).toString();
    if (!isValidKey(connectionKey, ConnectionKeyLength))
        return fail(QStringLiteral("%1: connection_key must be %2 printable ASCII characters")
                        .arg(path)
                        .arg(ConnectionKeyLength));
    const QString proxyKey = object.value(QStringLiteral("proxy_key")).toString();
    if (!isValidKey(proxyKey, ProxyKeyLength))
        return fail(
            QStringLiteral("%1: proxy_key must be %2 printable ASCII characters").arg(path).arg(ProxyKeyLength));

    const QString makerSite = object.value(QStringLiteral("maker_site_url")).toString();
    const QString supportPage = object.value(QStringLiteral("support_page_url")).toString();
    const QString downloadBase = object.value(QStringLiteral("support_download_base_url")).toString();
    if (!isHttpsAddress(makerSite, false))
        return fail(QStringLiteral("%1: maker_site_url must be an https address").arg(path));
    if (!isHttpsAddress(supportPage, false))
        return fail(QStringLiteral("%1: support_page_url must be an https address").arg(path));
    if (!isHttpsAddress(downloadBase, true))
        return fail(QStringLiteral("%1: support_download_base_url must be an https address ending in /").arg(path));

    settings.connectionKey = connectionKey.toLatin1();
    settings.proxyKey = proxyKey.toLatin1();
    settings.makerSiteUrl = makerSite;
    settings.supportPageUrl = supportPage;
    settings.supportDownloadBaseUrl = downloadBase;
    return true;
}
