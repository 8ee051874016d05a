#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// CSV lines of user imports and exports: comma-separated fields, double quotes around
// fields that need them. Any field without line feeds reads back as it was written.

// The fields joined with ','. A field is quoted (its quotes doubled) when it is empty,
// holds ',' or '"', or starts or ends with white space, which the reader would trim.
QString csvLine(const QStringList &fields);

// The fields of one line: unquoted fields are trimmed, quoted ones kept as they are,
// '""' inside quotes is one quote. An empty line has no fields.
QStringList parseCsvLine(const QString &line);
