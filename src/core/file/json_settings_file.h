#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QString>

// Settings of the installation (keys, service addresses) live in small JSON files,
// compiled in as resources or handed over by a developer, never as literals in the code.

// Reads the file as one JSON object; on failure the error names the file and the reason.
bool readJsonSettingsFile(const QString &path, QJsonObject &object, QString *error);

// A key of the given length made of printable ASCII without the blank, so that it
// survives any text file and editor.
bool isPrintableAsciiKey(const QString &key, int length);
