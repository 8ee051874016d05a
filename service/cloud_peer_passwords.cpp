#include "cloud_peer_passwords.h"

#include "cloud_peer_first_row.h"

#include "core/task_result.h"
#include "database/database/database.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"

#include <QtCore/QRandomGenerator>

#include <memory>

namespace {

// This process's key for the procedure that stores passwords: random, and never leaves
// the process but for the table only the procedure reads.
const QString &processKey()
{
    static const QString key = [] {
        QByteArray bytes(32, Qt::Uninitialized);
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
        return QString::fromLatin1(bytes.toHex());
    }();
    return key;
}

TUserPassword::HashCost &hashCost()
{
    static TUserPassword::HashCost cost = TUserPassword::storedHashCost();
    return cost;
}

} // namespace

bool TCloudPeerPasswords::installKey(TTaskResult &result, const QSqlDatabase &owner)
{
    TSqlTransaction transaction(owner);
    TSqlQuery query(owner);
    if (!query.exec(result, QStringLiteral("DELETE FROM SERVICE_KEY"))
        || !query.prepare(result, QStringLiteral("INSERT INTO SERVICE_KEY (KEY_TEXT) VALUES (:KEY_TEXT)")))
        return false;
    query.bindString(QStringLiteral(":KEY_TEXT"), processKey());
    return query.exec(result) && transaction.commit(result);
}

// Hashes in G_USER (of an older service) move to SERVICE_PASSWORD, and every user with a
// stored password gets the mark in their place; second-factor secrets move to SERVICE_TOTP.
bool TCloudPeerPasswords::moveFromUsers(TTaskResult &result, const QSqlDatabase &database)
{
    TSqlQuery query(database);
    bool hasSecrets = false;
    if (!cloudPeerFindsRow(result, query, QStringLiteral("SELECT FIRST 1 1 FROM RDB$RELATION_FIELDS WHERE "
                                                "RDB$RELATION_NAME = 'G_USER' AND RDB$FIELD_NAME = 'TOTP'"),
                  hasSecrets))
        return false;
    bool hashes = false;
    bool secrets = false;
    if (!cloudPeerFindsRow(result, query, QStringLiteral("SELECT FIRST 1 1 FROM G_USER WHERE (PASS_WORD <> '' AND PASS_WORD <> '*') "
                                                "OR (PASS_WORD IS DISTINCT FROM '*' AND USER_NUM IN "
                                                "(SELECT USER_NUM FROM SERVICE_PASSWORD))"),
                  hashes)
        || (hasSecrets && !cloudPeerFindsRow(result, query, QStringLiteral("SELECT FIRST 1 1 FROM G_USER WHERE TOTP <> ''"), secrets)))
        return false;
    if (!hashes && !secrets)
        return true;
    TSqlTransaction transaction(database);
    if (hashes
        && !(query.exec(result, QStringLiteral("INSERT INTO SERVICE_PASSWORD (USER_NUM, PASS_WORD) SELECT USER_NUM, "
                                               "PASS_WORD FROM G_USER WHERE PASS_WORD <> '' AND PASS_WORD <> '*' AND "
                                               "USER_NUM NOT IN (SELECT USER_NUM FROM SERVICE_PASSWORD)"))
             && query.exec(result, QStringLiteral("UPDATE G_USER SET PASS_WORD = '*' WHERE PASS_WORD IS DISTINCT FROM '*' "
                                                  "AND USER_NUM IN (SELECT USER_NUM FROM SERVICE_PASSWORD)"))))
        return false;
    if (secrets
        && !(query.exec(result, QStringLiteral("MERGE INTO SERVICE_TOTP S USING (SELECT USER_NUM, TOTP FROM G_USER "
                                               "WHERE TOTP <> '') U ON S.USER_NUM = U.USER_NUM "
                                               "WHEN MATCHED THEN UPDATE SET S.TOTP = U.TOTP "
                                               "WHEN NOT MATCHED THEN INSERT (USER_NUM, TOTP) VALUES (U.USER_NUM, U.TOTP)"))
             && query.exec(result, QStringLiteral("UPDATE G_USER SET TOTP = '' WHERE TOTP <> ''"))))
        return false;
    return transaction.commit(result);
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
    const bool stored = query.next();
    if (!stored)
        matchesNobody(password);
    if (!stored || password.isEmpty() || !checker->matches(password, query.valueStringAt(0))) {
        result.setError(TDatabase::tr("Your current password was not correct."), TErrorTypeNS::etLoginFailed);
        return false;
    }
    return true;
}

void TCloudPeerPasswords::matchesNobody(const QString &password)
{
    const TUserPassword::Local checker(hashCost());
    // Made once with the parameters of every stored hash; what it answers is not asked.
    static const QString nobody = checker.encode(QStringLiteral("the password of no user"));
    checker.matches(password, nobody);
}

QString TCloudPeerPasswords::hash(const QString &password)
{
    return TUserPassword::Local(hashCost()).encode(password);
}

bool TCloudPeerPasswords::store(TTaskResult &result, const QSqlDatabase &database, int userNum,
                                const QString &password, bool ownPassword, const QString &keptSession,
                                const QString &prepared)
{
    const QString stored = prepared.isEmpty() ? hash(password) : prepared;
    const QString notStored = TDatabase::tr("The new password could not be stored.");
    if (stored.isNull() || password.isEmpty()) {
        result.setError(notStored, TErrorTypeNS::etGeneralError);
        return false;
    }
    TSqlQuery query(database);
    if (!query.prepare(result, QStringLiteral("EXECUTE PROCEDURE SERVICE_STORE_PASSWORD (:USER_NUM, :PASS_WORD, "
                                              ":KEY_TEXT, :OWN_PASSWORD, :KEEP_SESSION)")))
        return false;
    query.bindInt(QStringLiteral(":USER_NUM"), userNum);
    query.bindString(QStringLiteral(":PASS_WORD"), stored);
    query.bindString(QStringLiteral(":KEY_TEXT"), processKey());
    query.bindInt(QStringLiteral(":OWN_PASSWORD"), ownPassword ? 1 : 0);
    // No session id is blank: an empty one keeps none.
    query.bindString(QStringLiteral(":KEEP_SESSION"), keptSession);
    if (!query.exec(result))
        return false;
    const int outcome = query.next() ? query.valueIntAt(0) : -1;
    if (outcome == 0) {
        result.setDatabaseError(QStringLiteral("User not found"), QString(), 0);
        return false;
    }
    if (outcome != 1) {
        result.setError(notStored, TErrorTypeNS::etGeneralError);
        return false;
    }
    return true;
}

void TCloudPeerPasswords::setHashCost(const TUserPassword::HashCost &cost)
{
    hashCost() = cost;
}

QString TCloudPeerPasswords::storeProcedure()
{
    return QStringLiteral("SERVICE_STORE_PASSWORD");
}
