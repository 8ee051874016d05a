#pragma once

#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

class TTaskResult;

// The stored passwords of the service's users (Argon2i hashes), kept in SERVICE_PASSWORD,
// a table of the service's own that no client statement may name. G_USER.PASS_WORD holds
// only a mark ("*") that there is one, so that the program's user reader,
// which asks whether a password is stored, gets the right answer. Every function works
// inside the caller's transaction.
class TCloudPeerPasswords
{
public:
    // Moves hashes an older service kept in G_USER here, in one transaction.
    static bool moveFromUsers(TTaskResult &result, const QSqlDatabase &database);
    // Whether the password is the user's; a user without a stored password has none.
    static bool matches(TTaskResult &result, const QSqlDatabase &database, int userNum, const QString &password);
    // Stores the hash of a new password for an existing user.
    static bool store(TTaskResult &result, const QSqlDatabase &database, int userNum, const QString &password);
};
