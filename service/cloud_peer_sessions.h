#pragma once

#include "core/user_access_level.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

#include <optional>

// The sessions of signed-in users, kept in the service's database (SERVICE_SESSION) so
// that a restart of the service ends none of them. Session ids are random; only their
// SHA-256 hash is stored, beside the user, the school and the last use. Sessions used in
// the last minute are also held in memory, so that requests in quick succession read
// nothing from the database to find their session.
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
    struct Recent
    {
        Session session;
        QDateTime lastUse; // as stored
    };

    QSqlDatabase mDatabase;
    // Sessions whose stored last use is less than a minute old, by stored form: they are
    // answered without reading the database.
    QHash<QString, Recent> mRecent;
};
