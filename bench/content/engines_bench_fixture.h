#pragma once

#include "cloud_peer_fixture.h"
#include "packaged_bench_database.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlDatabase>

#include <memory>

// The same rows on three engines: a copy of the packaged database on the embedded engine,
// the cloud stand-in serving another copy filled alike, and a copy of the embedded file for
// isql-fb. A benchmark's fixture derives from it and calls startEngines from its start().
struct TEnginesBenchFixture
{
    QTemporaryDir folder;
    TPeerCertificateAuthority authority;
    TCloudTransportSettings settings;
    std::unique_ptr<TCloudPeerProcess> peer;
    QSqlDatabase embedded;
    QSqlDatabase cloud;
    QString isqlCopy;
    QString error;

    // name names the connections (the cloud one with "-cloud" added).
    bool startEngines(const QString &name, const QStringList &statements)
    {
        if (!folder.isValid())
            return false;
        embedded = openPackagedBenchDatabase(folder, name, error);
        if (!embedded.isOpen() || !runBenchStatements(embedded, statements, error))
            return false;
        isqlCopy = copyForIsql(embedded, folder, error);
        if (isqlCopy.isEmpty())
            return false;
        peer = TCloudPeerFixture::trustAndServe(authority, settings, folder.path(), QStringLiteral("bench"),
                                                folder.filePath(QStringLiteral("school.fdb")), statements, &error);
        if (!peer)
            return false;
        cloud = TCloudPeerFixture::openConnection(name + QStringLiteral("-cloud"), *peer, &error);
        return cloud.isValid();
    }
};
