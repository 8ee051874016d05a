#include "core/file/json_settings_file.h"

#include <QtCore/QFile>
#include <QtCore/QJsonDocument>

bool isPrintableAsciiKey(const QString &key, int length)
{
    if (key.size() != length)
        return false;
    for (const QChar c : key) {
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7f)
            return false;
    }
    return true;
}

bool readJsonSettingsFile(const QString &path, QJsonObject &object, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (!document.isObject()) {
        if (error)
            *error = QStringLiteral("%1: not a JSON object (%2)").arg(path, parseError.errorString());
        return false;
    }
    object = document.object();
    return true;
}
