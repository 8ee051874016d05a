#pragma once

#include "core/user_access_level.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

// The service's own database: a Firebird file opened through the embedded engine, made
// from the program's packaged database when it does not exist yet. Only the stored form
// of a password (an Argon2i hash) is ever written to it, in the service's own table.
class TCloudPeerDatabase
{
public:
    struct Account
    {
        QString loginName;
        QString password;
        TUserAccessLevel accessLevel = TUserAccessLevel::Student;
        QString firstName;
        QString lastName;
        // Asked to choose a password of its own at the first sign-in.
        bool mustChangePassword = false;
    };

    TCloudPeerDatabase();
    ~TCloudPeerDatabase();
    TCloudPeerDatabase(const TCloudPeerDatabase &) = delete;
    TCloudPeerDatabase &operator=(const TCloudPeerDatabase &) = delete;

    // Adds a user with the stored form of the password; the number comes from the table's
    // key procedure.
    bool addAccount(const Account &account, QString *error);
    void close();
    QSqlDatabase connection() const;
    // Opens the file, first copying the template there when it is missing (created then
    // says so); a file an upgrade set aside and never put back is put back first. The copy
    // is readable by its owner only: it holds the password hashes.
    bool open(const QString &path, const QString &templatePath, bool *created, QString *error);
    // Brings the open database to the template's schema when the digests of the schema
    // scripts they were made from differ: the school's rows are copied into a fresh copy
    // of the template (see TCloudPeerSchoolCopy) beside the file, which takes the file's
    // place only when the copy succeeded; the database is then open again. Each line of
    // report says what was upgraded (none when nothing was). A school already at the
    // template's schema loses the earlier file an upgrade stopped before its end left.
    bool followTemplate(const QString &path, const QString &templatePath, QStringList &report, QString *error);
    // Accounts from a file of lines "login name<TAB>access level<TAB>password".
    static bool readAccounts(const QString &path, QList<Account> &accounts, QString *error);
};
