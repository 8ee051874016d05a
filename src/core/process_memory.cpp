/*
 * Reads the first line of a statm file and turns its resident page count into bytes; every failure
 * it detects gives 0.
 */
#include "core/process_memory.h"

#include <QtCore/QFile>

#include <limits>

#include <unistd.h>

qint64 processWorkingSetSize(const QString &statmPath)
{
    QFile file(statmPath);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // The fields are: total program size, resident, shared, text, lib, data, dirty (pages).
    const QList<QByteArray> fields = file.readLine(256).simplified().split(' ');
    if (fields.size() < 2)
        return 0;
    bool ok = false;
    const qint64 residentPages = fields.at(1).toLongLong(&ok);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // Dividing the limit by the page size keeps the product below from overflowing; pageSize is
    // tested first so the divisor is positive.
    if (!ok || residentPages < 0 || pageSize <= 0
        || residentPages > std::numeric_limits<qint64>::max() / pageSize)
        return 0;
    return residentPages * pageSize;
}
