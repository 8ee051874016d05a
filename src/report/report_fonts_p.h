#pragma once

#include <QtCore/QStringList>
#include <QtGui/QFont>

// Reports use the text fonts the program ships, so that every machine lays them out alike.
namespace TReportFonts {

// The families a definition may name.
const QStringList &families();

// Registers the shipped fonts once; later calls do nothing.
void ensureRegistered();

// A font of the family sized in layout units (points), whatever the device's resolution.
QFont font(const QString &family, int size, bool bold, bool italic);

} // namespace TReportFonts
