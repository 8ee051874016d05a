#pragma once

#include "cloud_peer_process.h"
#include "database/database/database.h"
#include "database/http_ibase/cloud_transport_settings.h"
#include "database/http_ibase/cloud_trust.h"
#include "database/http_ibase/http_ibase_driver.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "peer_certificate_authority.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <memory>

// What tests that read through the cloud stand-in set up: a certificate authority the
// program trusts, a service database with the test's rows, and the service serving it.
// Header-only, for tests that link the database area.
namespace TCloudPeerFixture {

// Has the program trust the authority's certificate in the file; settings keep the
// transport settings the test goes back to.
inline bool trustCaFile(const QString &caFile, TCloudTransportSettings &settings, QString *error)
{
    settings.developerCaFile = caFile;
    settings.cloud.serviceEndpoints.clear();
    if (!TCloudTrust::install(settings, error))
        return false;
    TCloudTransportSettings::setCurrent(settings);
    return true;
}

// Makes the authority in the folder and has the program trust it.
inline bool trustAuthority(TPeerCertificateAuthority &authority, const QString &folder, const QString &name,
                           TCloudTransportSettings &settings, QString *error)
{
    return authority.create(folder, name, error) && trustCaFile(authority.caCertificateFile(), settings, error);
}

// The statements run on the database file at path through a connection of its own; false,
// with the failing statement and the reason, when one fails.
inline bool runStatements(const QString &path, const QStringList &statements, QString *error)
{
    const QString name = QStringLiteral("cloud-peer-fixture");
    bool ok = true;
    {
        QSqlDatabase database =
            TDatabase::addFirebirdConnection(name, QString(), path, QStringLiteral("SYSDBA"), QString(), 3050);
        ok = database.open();
        if (!ok)
            *error = database.lastError().text();
        QSqlQuery query(database);
        for (const QString &statement : statements) {
            if (ok && !query.exec(statement)) {
                *error = statement + QStringLiteral(": ") + query.lastError().text();
                ok = false;
            }
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// A service database with the accounts at path, with the statements run on it.
inline bool prepareDatabase(const QString &path, const QList<TCloudPeerProcess::Account> &accounts,
                            const QStringList &statements, QString *error)
{
    return TCloudPeerProcess::prepareDatabase(path, accounts, error) && runStatements(path, statements, error);
}

// The same with the default accounts.
inline bool prepareDatabase(const QString &path, const QStringList &statements, QString *error)
{
    return prepareDatabase(path, TCloudPeerProcess::defaultAccounts(), statements, error);
}

// The service serving the database with the authority's certificate; null with the reason.
inline std::unique_ptr<TCloudPeerProcess> serve(const QString &path, const TPeerCertificateAuthority &authority,
                                                QString *error, const QStringList &arguments = {})
{
    auto peer = std::make_unique<TCloudPeerProcess>();
    if (!peer->start(QStringList{QStringLiteral("--database"), path, QStringLiteral("--cert"),
                                 authority.serverCertificateFile(), QStringLiteral("--key"), authority.serverKeyFile()}
                         + arguments,
                     error))
        return nullptr;
    return peer;
}

// A service database at path with the accounts and the statements run on it, served with
// the authority's certificate; null with the reason.
inline std::unique_ptr<TCloudPeerProcess> prepareAndServe(const QString &path,
                                                          const QList<TCloudPeerProcess::Account> &accounts,
                                                          const QStringList &statements,
                                                          const TPeerCertificateAuthority &authority, QString *error,
                                                          const QStringList &arguments = {})
{
    if (!prepareDatabase(path, accounts, statements, error))
        return nullptr;
    return serve(path, authority, error, arguments);
}

// The steps above in one: the authority in the folder, trusted; a service database at
// path with the statements run on it; the service serving it. Null with the reason.
inline std::unique_ptr<TCloudPeerProcess> trustAndServe(TPeerCertificateAuthority &authority,
                                                        TCloudTransportSettings &settings, const QString &folder,
                                                        const QString &name, const QString &path,
                                                        const QStringList &statements, QString *error,
                                                        const QStringList &arguments = {})
{
    if (!trustAuthority(authority, folder, name, settings, error)
        || !prepareDatabase(path, statements, error))
        return nullptr;
    return serve(path, authority, error, arguments);
}

// A cloud connection to the service, signed in with the account, open; an invalid
// connection with the reason when it cannot open.
inline QSqlDatabase openConnection(const QString &name, const TCloudPeerProcess &peer,
                                   const TCloudPeerProcess::Account &account, QString *error)
{
    QSqlDatabase database = TDatabase::addCloudConnection(name, QStringLiteral("DEMO"), account.loginName,
                                                          account.password, 2, true, peer.entryPoint().toString(), true);
    if (!database.open()) {
        *error = database.lastError().text();
        return QSqlDatabase();
    }
    return database;
}

// The same, signed in with the first default account (a teacher).
inline QSqlDatabase openConnection(const QString &name, const TCloudPeerProcess &peer, QString *error)
{
    return openConnection(name, peer, TCloudPeerProcess::defaultAccounts().constFirst(), error);
}

// How many requests of the name (of any name when it is empty) a cloud connection has
// posted to the service; -1 for a connection of another driver.
inline int postedRequests(const QSqlDatabase &database, const QString &requestName = QString())
{
    const auto *driver = qobject_cast<const THttpIBase::Driver *>(database.driver());
    return driver ? driver->postedRequests(requestName) : -1;
}

// The hash the service keeps of the user's password, read from its database file while the
// service is stopped (the embedded engine keeps the file to itself); empty with a warning.
inline QString storedPasswordHash(const QString &path, int userNum)
{
    QString hash;
    const QString name = QStringLiteral("cloud-peer-fixture-passwords");
    {
        QSqlDatabase database =
            TDatabase::addFirebirdConnection(name, QString(), path, QStringLiteral("SYSDBA"), QString(), -1);
        TTaskResult result;
        if (database.open()) {
            TSqlQuery query(database);
            if (query.prepare(result, QStringLiteral("SELECT PASS_WORD FROM SERVICE_PASSWORD WHERE USER_NUM = :USER_NUM"))) {
                query.bindInt(QStringLiteral(":USER_NUM"), userNum);
                if (query.exec(result) && query.next())
                    hash = query.value(0).toString().trimmed();
            }
        }
        if (hash.isEmpty())
            qWarning().noquote() << "no stored hash:" << database.lastError().text() << result.fullMessage();
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
    return hash;
}

} // namespace TCloudPeerFixture
