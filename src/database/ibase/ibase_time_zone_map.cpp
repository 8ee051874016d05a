/*
 * Holds the two process-wide maps as function-local statics, each created empty on its first call.
 */
#include "database/ibase/ibase_time_zone_map.h"

namespace KdIBase::TimeZoneMap {

QMap<quint16, QByteArray> &idToName()
{
    static QMap<quint16, QByteArray> map;
    return map;
}

QMap<QByteArray, quint16> &nameToId()
{
    static QMap<QByteArray, quint16> map;
    return map;
}

} // namespace KdIBase::TimeZoneMap
