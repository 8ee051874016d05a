/*
 * Reads the values an installation fixes from a JSON file, checks them and keeps the set in force.
 * load() stops at the first value that fails its check and gives the reason. builtIn() holds the
 * set from the compiled-in resource, and current() prefers a set given to setCurrent() over it.
 * The export password is kept as Base64 text and decoded on request.
 */
#include "application/settings/program_build_settings.h"

#include "application/settings/program_settings.h"
#include "core/file/json_settings_file.h"

#include <QtCore/QJsonObject>

#include <optional>

namespace {

constexpr int ConnectionKeyLength = 27;
constexpr int ProxyKeyLength = 11;
// The two lengths belong together: 40 bytes fill 13 groups of three with one byte left over, so
// Base64 needs 14 groups of four characters, 56 in all, the last ending in "==".
constexpr int ExportPasswordTextLength = 56;
constexpr int ExportPasswordByteLength = 40;

QByteArray decodedExportPassword(const QString &text)
{
    // With the abort option one foreign character fails the whole decoding instead of being
    // skipped. Characters outside Latin-1 become "?" first, which is not in the alphabet, so they
    // fail too. A failure gives no bytes, as an empty text does.
    const auto decoded =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? *decoded : QByteArray();
}

} // namespace

const TProgramBuildSettings &TProgramBuildSettings::builtIn()
{
    static const TProgramBuildSettings settings =
        loadShippedSettings<TProgramBuildSettings>(builtInPath(), lcProgramSettings, "Program build settings:");
    return settings;
}

namespace {

// A static inside a function is built at the first call, so it is ready even for a caller that
// runs during static initialization. It stays empty until setCurrent().
std::optional<TProgramBuildSettings> &currentSettings()
{
    static std::optional<TProgramBuildSettings> settings;
    return settings;
}

} // namespace

const TProgramBuildSettings &TProgramBuildSettings::current()
{
    // A reference taken before the first setCurrent() goes on showing the shipped values. One
    // taken afterwards sees later sets too, since they are assigned over the stored one.
    const std::optional<TProgramBuildSettings> &settings = currentSettings();
    return settings ? *settings : builtIn();
}

void TProgramBuildSettings::setCurrent(const TProgramBuildSettings &settings)
{
    currentSettings() = settings;
}

QString TProgramBuildSettings::builtInPath()
{
    return QStringLiteral(":/settings/program_build_settings.json");
}

bool TProgramBuildSettings::load(const QString &path, TProgramBuildSettings &settings, QString *error)
{
    auto fail = [error](const QString &reason) { return settingsFileFault(error, reason); };

    QJsonObject object;
    if (!readJsonSettingsFile(path, object, error))
        return false;

    QByteArray connectionKey;
    if (!readPrintableAsciiKey(object, path, QStringLiteral("connection_key"), ConnectionKeyLength, connectionKey,
                               error))
        return false;
    QByteArray proxyKey;
    if (!readPrintableAsciiKey(object, path, QStringLiteral("proxy_key"), ProxyKeyLength, proxyKey, error))
        return false;

    const QString makerSite = object.value(QStringLiteral("maker_site_url")).toString();
    const QString supportPage = object.value(QStringLiteral("support_page_url")).toString();
    const QString downloadBase = object.value(QStringLiteral("support_download_base_url")).toString();
    if (!isHttpsAddress(makerSite, false))
        return fail(QStringLiteral("%1: maker_site_url must be an https address").arg(path));
    if (!isHttpsAddress(supportPage, false))
        return fail(QStringLiteral("%1: support_page_url must be an https address").arg(path));
    if (!isHttpsAddress(downloadBase, true))
        return fail(QStringLiteral("%1: support_download_base_url must be an https address ending in /").arg(path));

    // The web video player's addresses are optional.
    const QString videoApi = object.value(QStringLiteral("web_video_api_url")).toString();
    const QString videoReferer = object.value(QStringLiteral("web_video_referer_origin")).toString();
    // A missing key, or a value that is not a string, reads as empty and skips the check.
    if (!videoApi.isEmpty() && !isHttpsAddress(videoApi, false))
        return fail(QStringLiteral("%1: web_video_api_url must be an https address").arg(path));
    if (!videoReferer.isEmpty() && !isHttpsAddress(videoReferer, false))
        return fail(QStringLiteral("%1: web_video_referer_origin must be an https address").arg(path));

    // The values checked above are copied from locals, so a fault in one of them leaves the
    // caller's struct as it was.
    settings.connectionKey = connectionKey;
    settings.proxyKey = proxyKey;
    settings.makerSiteUrl = makerSite;
    settings.supportPageUrl = supportPage;
    settings.supportDownloadBaseUrl = downloadBase;
    settings.webVideoApiUrl = videoApi;
    settings.webVideoRefererOrigin = videoReferer;
    settings.drillInfoPassword = object.value(QStringLiteral("drill_info_password")).toString();

    // The reason names the key only: the value is a secret.
    const QString exportPassword = object.value(QStringLiteral("export_archive_password")).toString();
    if (!exportPassword.isEmpty()) {
        const QByteArray bytes = decodedExportPassword(exportPassword);
        // Both lengths are tested because 56 characters can hold 42, 41 or 40 bytes, with none,
        // one or two "=" at the end. A text that does not decode gives 0 bytes and fails here as
        // well.
        if (exportPassword.size() != ExportPasswordTextLength || bytes.size() != ExportPasswordByteLength
            || bytes.contains('\0'))
            return fail(QStringLiteral("%1: export_archive_password must be %2 characters of Base64 holding %3 bytes "
                                       "none of which is zero")
                            .arg(path)
                            .arg(ExportPasswordTextLength)
                            .arg(ExportPasswordByteLength));
    }
    settings.exportArchivePassword = exportPassword;
    return true;
}

QByteArray TProgramBuildSettings::exportArchivePasswordBytes() const
{
    return decodedExportPassword(exportArchivePassword);
}
