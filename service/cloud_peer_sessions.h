#pragma once

#include "core/user_access_level.h"

#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

#include <optional>

// The sessions of signed-in users, kept in the service's database (SERVICE_SESSION) so
// that a restart of the service ends none of them. Session ids are random; only their
// SHA-256 hash is stored, beside the user, the school and the last use.
class TCloudPeerSessions
{
public:
    struct Session
    {
        int userNum = -2;
        TUserAccessLevel accessLevel = TUserAccessLevel::Student;
        QString schoolCode;
    };

    explicit TCloudPeerSessions(const QSqlDatabase &database);

    // A new session and its id; an empty id when it could not be stored.
    QString open(int userNum, TUserAccessLevel accessLevel, const QString &schoolCode);
    // The session of the id, when it exists and has been used within the idle time;
    // using it starts the idle time again.
    std::optional<Session> use(const QString &sessionId);

private:
    QSqlDatabase mDatabase;
};
