#pragma once

#include "application/startup/startup_connections_p.h"

#include <QtSql/QSqlDatabase>

// A copy of a connection's settings under the sign-in's spare name, held while one sign-in
// attempt runs and removed after it, so that the next attempt makes its own afresh.
class TSignInClone
{
public:
    explicit TSignInClone(const QSqlDatabase &source)
        : mDatabase(QSqlDatabase::cloneDatabase(source, StartupConnections::testConnectionName))
    {
    }
    ~TSignInClone()
    {
        mDatabase = QSqlDatabase();
        QSqlDatabase::removeDatabase(StartupConnections::testConnectionName);
    }
    TSignInClone(const TSignInClone &) = delete;
    TSignInClone &operator=(const TSignInClone &) = delete;

    const QSqlDatabase &database() const { return mDatabase; }

private:
    QSqlDatabase mDatabase;
};
