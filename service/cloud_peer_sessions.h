#pragma once

#include "core/user_access_level.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

#include <optional>

class TTaskResult;

// The sessions of signed-in users, kept in the service's database (SERVICE_SESSION) so
// that a restart of the service ends none of them. Session ids are random; only their
// SHA-256 hash is stored, beside the user, the school and the last use. Sessions used in
// the last minute are also held in memory, so that requests in quick succession read
// nothing from the database to find their session; what happened to the user's account is
// read with every request all the same (followsAccount).
class TCloudPeerSessions
{
public:
    struct Session
    {
        int userNum = -2;
        TUserAccessLevel accessLevel = TUserAccessLevel::Student;
        QString schoolCode;
        QString hash; // the stored form of the session's id
        // The user was asked to change the password when the session began.
        bool mustChangePassword = false;
    };

    explicit TCloudPeerSessions(const QSqlDatabase &database);

    // A new session and its id; an empty id when it could not be stored.
    QString open(int userNum, TUserAccessLevel accessLevel, const QString &schoolCode, bool mustChangePassword = false);
    // The session of the id, when it exists and has been used within the idle time;
    // using it starts the idle time again.
    std::optional<Session> use(const QString &sessionId);
    // Whether the session's user may go on in it, read on the database in the transaction
    // of the request's work: one indexed read of the user's row. A user deleted or disabled,
    // or whose access level is no longer the session's, ends the session for good, with the
    // session-ended error in result. A lower level does not go on at the new level: the
    // program keeps the level it read at sign-in and offers its functions by it, so a new
    // sign-in is what shows the user what the account may now do.
    bool followsAccount(TTaskResult &result, const QSqlDatabase &database, const Session &session);
    // A new password for the user ended the user's stored sessions but the kept one (by its
    // stored form): those held in memory go too.
    void forgetUser(int userNum, const QString &keptHash);
    // The answer to a request whose session has ended.
    static QString endedMessage();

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
