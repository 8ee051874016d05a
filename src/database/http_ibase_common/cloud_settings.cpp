#include "database/http_ibase_common/cloud_settings.h"

#include "core/file/json_settings_file.h"
#include "database/http_ibase_common/http_ibase_logging_p.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QUrl>

namespace {

constexpr int ResponseKeyLength = 15;

} // namespace

const TCloudSettings &TCloudSettings::builtIn()
{
    static const TCloudSettings settings = [] {
        TCloudSettings loaded;
        QString error;
        if (!load(builtInPath(), loaded, &error))
            qCWarning(lcIbaseClient).noquote() << "Cloud settings:" << error;
        return loaded;
    }();
    return settings;
}

QString TCloudSettings::builtInPath()
{
    return QStringLiteral(":/cloud/cloud_settings.json");
}

bool TCloudSettings::load(const QString &path, TCloudSettings &settings, QString *error)
{
    auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };

    QJsonObject object;
    QString readError;
    if (!readJsonSettingsFile(path, object, &readError))
        return fail(readError);

    const QString key = object.value(QStringLiteral("response_key")).toString();
    // A printable key also keeps a scrambled body from starting with '<' by accident
    // (only a zero byte would leave '<' unchanged), so scrambled and plain answers differ.
    if (!isPrintableAsciiKey(key, ResponseKeyLength))
        return fail(QStringLiteral("%1: response_key must be %2 printable ASCII characters")
                        .arg(path)
                        .arg(ResponseKeyLength));

    QStringList endpoints;
    const QJsonValue endpointValue = object.value(QStringLiteral("service_endpoints"));
    if (!endpointValue.isUndefined()) {
        if (!endpointValue.isArray())
            return fail(QStringLiteral("%1: service_endpoints must be an array").arg(path));
        for (const QJsonValue &entry : endpointValue.toArray()) {
            const QUrl url(entry.toString(), QUrl::StrictMode);
            if (!entry.isString() || !url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
                return fail(QStringLiteral("%1: service_endpoints must hold https URLs").arg(path));
            endpoints.append(entry.toString());
        }
    }
    settings.responseKey = key.toLatin1();
    settings.serviceEndpoints = endpoints;
    return true;
}
