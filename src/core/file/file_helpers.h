#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

// Reading files and naming paths.

// The whole content; empty when the file cannot be opened.
QByteArray readFileBytes(const QString &path);

// Reads a text file into lines without their line ends. The encoding is UTF-8 unless a
// byte-order mark says otherwise. With normaliseLineEnds a bare carriage return also ends
// a line. Stops at the first line that does not decode; the lines before it are kept.
// Returns an error text, empty on success. The text of a line that does not decode names
// the line with its raw content, unless withLineText is false: the content may be secret.
QString readUtf8File(const QString &path, QStringList &lines, bool normaliseLineEnds, bool withLineText = true);

// The path with its last suffix replaced by the given one, unless it already has that
// suffix in any case.
QString withFileSuffix(const QString &path, const QString &suffix);

// Makes sure that the folder of the file exists (a relative one below the home folder);
// true when it exists afterwards.
bool makeFileDir(const QString &filePath);

// The user's documents folder, or the home folder when there is none.
QString documentsPath();

// The file name in documentsPath; an absolute file name is returned alone.
QString documentsFilePath(const QString &fileName);
