#pragma once

#include <QtCore/QString>

// The process's resident memory in bytes (the working set, in Windows terms): the
// resident page count of a statm file times the page size, 0 when the file cannot be
// read or does not hold a resident count. The path is a parameter only so that tests
// can point it at prepared files.
qint64 processWorkingSetSize(const QString &statmPath = QStringLiteral("/proc/self/statm"));
