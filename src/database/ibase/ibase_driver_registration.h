#pragma once

#include <QtCore/QString>

// The name under which Qt's SQL registry knows the program's Firebird driver.
inline QString firebirdDriverName()
{
    return QStringLiteral("QIBASE_KD");
}

// Registers the Firebird driver with Qt's SQL registry; every connection then gets a driver of
// its own. Calling it again changes nothing.
void registerFirebirdDriver();
