#include "database/http_ibase_common/cloud_settings.h"

#include "database/http_ibase_common/http_ibase_logging.h"

#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

namespace {

constexpr int ResponseKeyLength = 15;

// Printable ASCII without the blank: a key travels in text files and never starts a
// body with '<' by accident (only a zero byte would leave '<' unchanged).
bool isValidResponseKey(const QString &key)
{
    if (key.size() != ResponseKeyLength)
        return false;
    for (const QChar c : key) {
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7f)
            return false;
    }
    return true;
}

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

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1: %2").arg(path, file.errorString()));
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (!document.isObject())
        return fail(QStringLiteral("%1: not a JSON object (%2)").arg(path, parseError.errorString()));

    const QString key = document.object().value(QStringLiteral("response_key")).toString();
    if (!isValidResponseKey(key))
        return fail(QStringLiteral("%1: response_key must be %2 printable ASCII characters")
                        .arg(path)
                        .arg(ResponseKeyLength));
    settings.responseKey = key.toLatin1();
    return true;
}
