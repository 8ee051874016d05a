#pragma once

#include "database/user_password/user_password.h"

#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

class TTaskResult;

// The stored passwords of the service's users (Argon2i hashes), kept in SERVICE_PASSWORD,
// a table of the service's own that no client statement may name and no access level may
// read. G_USER.PASS_WORD holds only a mark ("*") that there is one, so that the program's
// user reader, which asks whether a password is stored, gets the right answer. The
// secrets of a second factor (G_USER.TOTP) are kept out of reach the same way, in
// SERVICE_TOTP; the service itself has no use for them.
//
// A new password is stored through the service's procedure, within the transaction of the
// request on the connection of the user's access level, which may run the procedure but
// not write the tables: the procedure stores nothing without this process's key, kept in
// SERVICE_KEY, which only the procedure reads. Every function works inside the caller's
// transaction.
class TCloudPeerPasswords
{
public:
    // Puts this process's key in place for the procedure, by the owner of the database.
    static bool installKey(TTaskResult &result, const QSqlDatabase &owner);
    // Moves hashes and second-factor secrets an older service kept in G_USER here, in one
    // transaction.
    static bool moveFromUsers(TTaskResult &result, const QSqlDatabase &database);
    // The service's procedure that stores a password.
    static QString storeProcedure();
    // Whether the password is the user's; a user without a stored password has none.
    static bool matches(TTaskResult &result, const QSqlDatabase &database, int userNum, const QString &password);
    // The check of a password against a fixed hash that no password matches, for a user
    // that does not exist or has no password: it takes the time of a real check, so that
    // the time of an answer does not tell whether a user exists.
    static void matchesNobody(const QString &password);
    // The stored form of a new password at this process's cost (an Argon2i encoded hash
    // with a new salt); null when none could be made.
    static QString hash(const QString &password);
    // Stores the hash of a new password for an existing user and ends the user's sessions
    // but the kept one (the stored form of the id of the session that changed its own
    // password); for one's own password, the change asked for at sign-in is asked no more.
    // The hash is made here unless the service made it beforehand (prepared, from hash).
    static bool store(TTaskResult &result, const QSqlDatabase &database, int userNum, const QString &password,
                      bool ownPassword = false, const QString &keptSession = QString(),
                      const QString &prepared = QString());
    // The cost of the hashes this process makes: the program's, unless set before the first
    // hash (only the service's test build sets a smaller one).
    static void setHashCost(const TUserPassword::HashCost &cost);
};
