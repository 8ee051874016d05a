#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// CSV records of user imports and exports: comma-separated fields, double quotes around
// fields that need them (RFC 4180). Every field reads back as it was written.

// The fields joined with ','. A field is quoted (its quotes doubled) when it is empty,
// holds ',', '"' or a line break, or starts or ends with white space, which the reader
// would trim. A quoted line break stays inside its field, so the record may span lines.
QString csvLine(const QStringList &fields);

// The fields of one line: unquoted fields are trimmed, quoted ones kept as they are,
// '""' inside quotes is one quote. An empty line has no fields.
QStringList parseCsvLine(const QString &line);
