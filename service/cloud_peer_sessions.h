#pragma once

#include "core/user_access_level.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

#include <memory>
#include <mutex>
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

    // Sessions used in the last minute, held in memory. Every thread that answers requests
    // on one database shares one set, so that a session one of them ends (a new password,
    // an account changed) is ended for all of them at once.
    class Recent;

    explicit TCloudPeerSessions(const QSqlDatabase &database,
                                std::shared_ptr<Recent> recent = std::make_shared<Recent>());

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

    // The set of sessions held in memory, to share with the sessions of another thread on
    // the same database.
    std::shared_ptr<Recent> recent() const { return mRecent; }

private:
    QSqlDatabase mDatabase;
    std::shared_ptr<Recent> mRecent;
};

class TCloudPeerSessions::Recent
{
public:
    struct Entry
    {
        Session session;
        QDateTime lastUse; // as stored
    };

    std::optional<Session> find(const QString &stored, const QDateTime &now, qint64 resolutionSeconds);
    // Counts the sessions removed and the users forgotten so far.
    quint64 generation();
    // Holds the entry; one read from the database at an earlier generation is held only when
    // nothing was removed or forgotten since, so that a session read just before another
    // thread ended it does not come back.
    void insert(const QString &stored, const Entry &entry);
    void insert(const QString &stored, const Entry &entry, quint64 readAtGeneration);
    void remove(const QString &stored);
    // Drops the entries older than the resolution.
    void expire(const QDateTime &now, qint64 resolutionSeconds);
    void forgetUser(int userNum, const QString &keptHash);

private:
    std::mutex mMutex;
    quint64 mGeneration = 0;
    // Sessions whose stored last use is less than a minute old, by stored form: they are
    // answered without reading the database.
    QHash<QString, Entry> mEntries;
};
