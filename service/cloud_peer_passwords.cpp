#include "cloud_peer_passwords.h"

#include "core/task_result.h"
#include "database/database/database.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "database/user_password/user_password.h"

#include <memory>

// Hashes in G_USER (of an older service) move to SERVICE_PASSWORD, and every user with a
// stored password gets the mark in their place.
bool TCloudPeerPasswords::moveFromUsers(TTaskResult &result, const QSqlDatabase &database)
{
    TSqlQuery query(database);
    if (!query.exec(result, QStringLiteral("SELECT FIRST 1 1 FROM G_USER WHERE (PASS_WORD <> '' AND PASS_WORD <> '*') "
                                           "OR (PASS_WORD IS DISTINCT FROM '*' AND USER_NUM IN "
                                           "(SELECT USER_NUM FROM SERVICE_PASSWORD))")))
        return false;
    if (!query.next()) {
        if (!query.hasError())
            return true;
        result.setDatabaseError(query.lastError().text(), QString(), 0);
        return false;
    }
    TSqlTransaction transaction(database);
    return query.exec(result, QStringLiteral("INSERT INTO SERVICE_PASSWORD (USER_NUM, PASS_WORD) SELECT USER_NUM, "
                                             "PASS_WORD FROM G_USER WHERE PASS_WORD <> '' AND PASS_WORD <> '*' AND "
                                             "USER_NUM NOT IN (SELECT USER_NUM FROM SERVICE_PASSWORD)"))
        && query.exec(result, QStringLiteral("UPDATE G_USER SET PASS_WORD = '*' WHERE PASS_WORD IS DISTINCT FROM '*' "
                                             "AND USER_NUM IN (SELECT USER_NUM FROM SERVICE_PASSWORD)"))
        && transaction.commit(result);
}

bool TCloudPeerPasswords::matches(TTaskResult &result, const QSqlDatabase &database, int userNum,
                                  const QString &password)
{
    TSqlQuery query(database);
    if (!query.prepare(result, QStringLiteral("SELECT PASS_WORD FROM SERVICE_PASSWORD WHERE USER_NUM = :USER_NUM")))
        return false;
    query.bindInt(QStringLiteral(":USER_NUM"), userNum);
    if (!query.exec(result))
        return false;
    const std::unique_ptr<TUserPassword> checker(TUserPassword::create(true));
    if (!query.next() || password.isEmpty() || !checker->matches(password, query.valueStringAt(0))) {
        result.setError(TDatabase::tr("Your current password was not correct."), TErrorTypeNS::etLoginFailed);
        return false;
    }
    return true;
}

bool TCloudPeerPasswords::store(TTaskResult &result, const QSqlDatabase &database, int userNum,
                                const QString &password)
{
    const std::unique_ptr<TUserPassword> checker(TUserPassword::create(true));
    const QString stored = checker->encode(password);
    if (stored.isNull() || password.isEmpty()) {
        result.setError(TDatabase::tr("The new password could not be stored."), TErrorTypeNS::etGeneralError);
        return false;
    }
    TSqlQuery query(database);
    if (!query.prepare(result, QStringLiteral("SELECT 1 FROM G_USER WHERE USER_NUM = :USER_NUM")))
        return false;
    query.bindInt(QStringLiteral(":USER_NUM"), userNum);
    if (!query.exec(result))
        return false;
    if (!query.next()) {
        result.setDatabaseError(QStringLiteral("User not found"), QString(), 0);
        return false;
    }
    if (!query.prepare(result, QStringLiteral("UPDATE OR INSERT INTO SERVICE_PASSWORD (USER_NUM, PASS_WORD) "
                                              "VALUES (:USER_NUM, :PASS_WORD) MATCHING (USER_NUM)")))
        return false;
    query.bindInt(QStringLiteral(":USER_NUM"), userNum);
    query.bindString(QStringLiteral(":PASS_WORD"), stored);
    if (!query.exec(result))
        return false;
    if (!query.prepare(result, QStringLiteral("UPDATE G_USER SET PASS_WORD = '*' WHERE USER_NUM = :USER_NUM")))
        return false;
    query.bindInt(QStringLiteral(":USER_NUM"), userNum);
    return query.exec(result);
}
