#pragma once

#include <QtCore/QString>

// The names of the database connections that start-up and sign-in open: the school's
// database and the local copy beside it, and the spare copy a sign-in makes of the first.
namespace StartupConnections {
inline const QString mainConnectionName = QStringLiteral("koldar5");
inline const QString localConnectionName = QStringLiteral("koldar5local");
inline const QString testConnectionName = QStringLiteral("koldar5test");
} // namespace StartupConnections
