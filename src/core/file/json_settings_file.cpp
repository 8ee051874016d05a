/*
 * Checks and loads JSON settings, with each failure going through settingsFileFault so that a
 * caller can return false and fill in the reason in one statement. A load first gets the object
 * from readJsonSettingsFile, then picks keys out of it with readPrintableAsciiKey. Output
 * arguments are assigned only after every check has passed.
 */
#include "core/file/json_settings_file.h"

#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QUrl>

bool isPrintableAsciiKey(const QString &key, int length)
{
    if (key.size() != length)
        return false;
    for (const QChar c : key) {
        // Accepts 0x21 to 0x7e, so a space, a tab or "é" (0xe9) fails.
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7f)
            return false;
    }
    return true;
}

bool readPrintableAsciiKey(const QJsonObject &object, const QString &path, const QString &name, int length,
                           QByteArray &key, QString *error)
{
    // A missing or non-string entry becomes empty text, which fails the check for any length above
    // 0.
    const QString value = object.value(name).toString();
    if (!isPrintableAsciiKey(value, length))
        return settingsFileFault(
            error, QStringLiteral("%1: %2 must be %3 printable ASCII characters").arg(path, name).arg(length));
    // Lossless, because the check above admitted ASCII only.
    key = value.toLatin1();
    return true;
}

bool isHttpsAddress(const QString &address, bool folder)
{
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty()
        && (!folder || address.endsWith(QLatin1Char('/')));
}

bool settingsFileFault(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

bool readJsonSettingsFile(const QString &path, QJsonObject &object, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return settingsFileFault(error, QStringLiteral("%1: %2").arg(path, file.errorString()));
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (!document.isObject())
        return settingsFileFault(error,
                                 QStringLiteral("%1: not a JSON object (%2)").arg(path, parseError.errorString()));
    object = document.object();
    return true;
}
