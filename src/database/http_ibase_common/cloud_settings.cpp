/*
 * Loads the response key and the service endpoints from a JSON settings file. load() does the
 * checking and reports the first fault through its error text, while builtIn() keeps one shared
 * copy read from the embedded resource.
 */
#include "database/http_ibase_common/cloud_settings.h"

#include "core/file/json_settings_file.h"
#include "database/http_ibase_common/http_ibase_logging_p.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>

namespace {

constexpr int ResponseKeyLength = 15;

} // namespace

const TCloudSettings &TCloudSettings::builtIn()
{
    // A function-local static: the first call loads it, even with several threads calling, and
    // later calls return the same object.
    static const TCloudSettings settings =
        loadShippedSettings<TCloudSettings>(builtInPath(), lcIbaseClient, "Cloud settings:");
    return settings;
}

QString TCloudSettings::builtInPath()
{
    return QStringLiteral(":/cloud/cloud_settings.json");
}

bool TCloudSettings::load(const QString &path, TCloudSettings &settings, QString *error)
{
    QJsonObject object;
    if (!readJsonSettingsFile(path, object, error))
        return false;

    // A printable key also keeps a scrambled body from starting with '<' by accident
    // (only a zero byte would leave '<' unchanged), so scrambled and plain answers differ.
    QByteArray key;
    if (!readPrintableAsciiKey(object, path, QStringLiteral("response_key"), ResponseKeyLength, key, error))
        return false;

    QStringList endpoints;
    const QJsonValue endpointValue = object.value(QStringLiteral("service_endpoints"));
    // The key may be missing, which leaves the list empty; a present value that is no array fails
    // the load.
    if (!endpointValue.isUndefined()) {
        if (!endpointValue.isArray())
            return settingsFileFault(error, QStringLiteral("%1: service_endpoints must be an array").arg(path));
        for (const QJsonValue &entry : endpointValue.toArray()) {
            if (!entry.isString() || !isHttpsAddress(entry.toString()))
                return settingsFileFault(error, QStringLiteral("%1: service_endpoints must hold https URLs").arg(path));
            endpoints.append(entry.toString());
        }
    }
    // Assigned only after every check has passed, so a failed load leaves the caller's settings
    // untouched.
    settings.responseKey = key;
    settings.serviceEndpoints = endpoints;
    return true;
}
