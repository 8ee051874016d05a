/*
 * Checks only the header of a resource blob: the magic, a big-endian version from 1 to 3, and
 * three offsets that must lie inside the data.
 */
#include "core/resources/internal/rcc_header_p.h"

#include <QtCore/QtEndian>

#include <cstring>

bool isResourceDataPlausible(const uchar *data, qint64 size)
{
    // magic, version, tree offset, data offset, names offset; version 3 adds a flags word
    constexpr qint64 headerSize = 5 * 4;
    if (!data || size < headerSize || std::memcmp(data, "qres", 4) != 0)
        return false;
    const qint32 version = qFromBigEndian<qint32>(data + 4);
    if (version < 1 || version > 3 || (version == 3 && size < headerSize + 4))
        return false;
    // Fields 2 to 4 sit at bytes 8, 12 and 16, within the 20 bytes ensured above.
    for (int field = 2; field <= 4; ++field) {
        const qint32 offset = qFromBigEndian<qint32>(data + field * 4);
        if (offset < 0 || offset >= size)
            return false;
    }
    return true;
}
