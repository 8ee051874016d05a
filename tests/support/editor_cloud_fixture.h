#pragma once

#include "cloud_peer_fixture.h"
#include "test_database.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"

#include <QtCore/QDebug>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlDatabase>

#include <memory>
#include <utility>

// What the cloud tests of the library editors set up: the school's assistant and teacher on
// the cloud stand-in, which serves a school database made from the packaged one with the
// test's rows and which the program trusts and reads through; connections to it by account,
// the rows of a query read through a teacher's connection, the editor's connection and its
// session, and the close of every connection after each test. Header-only, for tests that
// link the database and application session areas and the cloud peer support.
class TEditorCloudFixture
{
public:
    inline static const TCloudPeerProcess::Account Assistant{QStringLiteral("assistant"),
                                                             QStringLiteral("Ass1stant pass"), 2};
    inline static const TCloudPeerProcess::Account Teacher{QStringLiteral("teacher"), QStringLiteral("Teach3r pass"),
                                                           3};

    // The connections are named prefix-1, prefix-2 and so on.
    explicit TEditorCloudFixture(QString prefix)
        : mPrefix(std::move(prefix))
    {
    }

    // Serves the school database with the statements of rows run on it; false, with the
    // reason in error, when any step fails.
    bool serve(const QStringList &rows, QString *error)
    {
        TTestDatabase::temporaryRoot();
        if (!mFolder.isValid()) {
            *error = QStringLiteral("no temporary folder");
            return false;
        }
        if (!TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, error))
            return false;
        mStandIn = TCloudPeerFixture::prepareAndServe(mFolder.filePath(QStringLiteral("school.fdb")),
                                                      {Assistant, Teacher}, rows, mAuthority, error);
        if (!mStandIn)
            return false;
        TProgramSettings::instance()->mDatabaseCloud = true;
        return true;
    }

    // After the last test.
    void stop() { mStandIn.reset(); }

    // A new connection of the account; not open, with the reason warned of, when it fails.
    QSqlDatabase signIn(const TCloudPeerProcess::Account &account)
    {
        QString error;
        const QSqlDatabase database = TCloudPeerFixture::openConnection(
            QStringLiteral("%1-%2").arg(mPrefix).arg(++mConnections), *mStandIn, account, &error);
        if (!database.isOpen())
            qWarning().noquote() << account.loginName << error;
        return database;
    }

    // How read gives the values.
    enum class TValues { Trimmed, AsStored };

    // The first value of each row of the query, read through a teacher's connection of its
    // own; the error alone when the query fails.
    QStringList read(const QString &sql, TValues values = TValues::Trimmed)
    {
        const QSqlDatabase reader = signIn(Teacher);
        TTaskResult result;
        TSqlQuery query(reader);
        if (!query.exec(result, sql))
            return {result.fullMessage()};
        QStringList rows;
        while (query.next()) {
            const QString value = query.value(0).toString();
            rows << (values == TValues::Trimmed ? value.trimmed() : value);
        }
        return rows;
    }

    // The account's connection for the editor, which database becomes; false when it does
    // not open.
    bool openDatabase(const TCloudPeerProcess::Account &account)
    {
        database = signIn(account);
        return database.isOpen();
    }

    // A new session on database, for the editor.
    TAppSession *startSession()
    {
        session = std::make_unique<TAppSession>();
        session->setDatabase(database);
        return session.get();
    }

    // After each test, once the editor is gone: the session ended, and every connection
    // closed and removed.
    void closeAll()
    {
        session.reset();
        database = QSqlDatabase();
        for (const QString &name : QSqlDatabase::connectionNames()) {
            QSqlDatabase::database(name, false).close();
            QSqlDatabase::removeDatabase(name);
        }
    }

    QSqlDatabase database;
    std::unique_ptr<TAppSession> session;

private:
    QString mPrefix;
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    int mConnections = 0;
};
