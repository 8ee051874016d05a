#pragma once

// The cloud stand-in serving a school database for the rule-set editors' tests, signed in to
// as the demo school's teacher.
#include "application/settings/program_settings.h"
#include "cloud_peer_fixture.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "test_database.h"

#include <QtCore/QTemporaryDir>

#include <memory>

class TRulesetEditorStandIn
{
public:
    explicit TRulesetEditorStandIn(const QString &connectionPrefix)
        : prefix(connectionPrefix)
    {
    }

    // A school database with the teacher's account and the statements run on it, served.
    bool start(const QStringList &statements, QString *error)
    {
        TTestDatabase::temporaryRoot();
        if (!folder.isValid()) {
            *error = QStringLiteral("no folder for the school database");
            return false;
        }
        if (!TCloudPeerFixture::trustAuthority(authority, folder.path(), QStringLiteral("peer"), transport, error))
            return false;
        school = folder.filePath(QStringLiteral("school.fdb"));
        if (!TCloudPeerFixture::prepareDatabase(school, {teacher()}, statements, error))
            return false;
        TProgramSettings::instance()->mDatabaseCloud = true;
        return serveAgain(error);
    }
    // The service stopped, as when it cannot be reached.
    bool stop() { return peer->stop(); }
    bool serveAgain(QString *error)
    {
        peer = TCloudPeerFixture::serve(school, authority, error);
        return peer != nullptr;
    }
    void finish() { peer.reset(); }

    // A connection of its own, signed in and open when the service answers.
    QSqlDatabase signIn()
    {
        QSqlDatabase database = TDatabase::addCloudConnection(QStringLiteral("%1-%2").arg(prefix).arg(++connections),
                                                              QStringLiteral("DEMO"), teacher().loginName,
                                                              teacher().password, 2, true, peer->entryPoint().toString(),
                                                              true);
        database.open();
        return database;
    }
    // The first value the query gives, read through a connection of its own, so that what is
    // read is what the service stored.
    QString readValue(const QString &sql)
    {
        const QSqlDatabase reader = signIn();
        TTaskResult result;
        TSqlQuery query(reader);
        if (!query.exec(result, sql))
            return result.fullMessage();
        return query.next() ? query.value(0).toString() : QStringLiteral("<no row>");
    }

    // Every connection of the test closed and removed.
    static void dropConnections()
    {
        for (const QString &name : QSqlDatabase::connectionNames()) {
            QSqlDatabase::database(name, false).close();
            QSqlDatabase::removeDatabase(name);
        }
    }

private:
    static TCloudPeerProcess::Account teacher()
    {
        return {QStringLiteral("teacher"), QStringLiteral("Teach3r pass"), 3};
    }

    QString prefix;
    QTemporaryDir folder;
    TPeerCertificateAuthority authority;
    TCloudTransportSettings transport;
    std::unique_ptr<TCloudPeerProcess> peer;
    QString school;
    int connections = 0;
};
