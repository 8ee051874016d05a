#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QMap>

// Firebird names time zones by 16-bit ids in TIMESTAMP WITH TIME ZONE values. The mapping
// comes from the server's RDB$TIME_ZONES table, is loaded once per process by the first
// connection whose database has that table, and is only read afterwards.
namespace KdIBase::TimeZoneMap {

QMap<quint16, QByteArray> &idToName();
QMap<QByteArray, quint16> &nameToId();

} // namespace KdIBase::TimeZoneMap
