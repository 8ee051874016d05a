#pragma once

#include <QtCore/QString>

// The names of the database connections that start-up and sign-in open: the school's
// database and the local copy beside it.
namespace StartupConnections {
inline const QString mainConnectionName = QStringLiteral("koldar5");
inline const QString localConnectionName = QStringLiteral("koldar5local");
} // namespace StartupConnections
