#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QJsonObject>
#include <QtCore/QLoggingCategory>
#include <QtCore/QString>

// Settings of the installation (keys, service addresses) live in small JSON files,
// compiled in as resources or handed over by a developer, never as literals in the code.

// Reads the file as one JSON object; on failure the error names the file and the reason.
bool readJsonSettingsFile(const QString &path, QJsonObject &object, QString *error);

// A key of the given length made of printable ASCII without the blank, so that it
// survives any text file and editor.
bool isPrintableAsciiKey(const QString &key, int length);

// The value of the named entry of a settings file read from path, when it is such a key of
// that length; else false with "<path>: <name> must be <length> printable ASCII characters"
// in error (when given), and key left as it was.
bool readPrintableAsciiKey(const QJsonObject &object, const QString &path, const QString &name, int length,
                           QByteArray &key, QString *error);

// A valid https URL with a host; with folder, one that also ends in "/".
bool isHttpsAddress(const QString &address, bool folder = false);

// Puts the reason of a settings file's fault in error (when given); always false, for the
// load that returns it.
bool settingsFileFault(QString *error, const QString &reason);

// The values a settings struct ships with: what its load reads from the resource at path,
// or its defaults with a warning "<label> <reason>" in the category when that fails.
template<class Settings>
Settings loadShippedSettings(const QString &path, QMessageLogger::CategoryFunction category, const char *label)
{
    Settings loaded;
    QString error;
    if (!Settings::load(path, loaded, &error))
        qCWarning(category).noquote() << label << error;
    return loaded;
}
