#include "../common/ibase_test_connection.h"

#include "peer_values.h"
#include "test_paths.h"

#include <QtCore/QProcess>
#include <QtTest/QtTest>

// Value encoding of the Firebird driver, cross-checked with Qt's own QIBASE driver running in
// a process of its own: each driver reads back exactly what the other one wrote.
class tst_IBasePeer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void crossCheck_data();
    void crossCheck();
};

namespace {

// Runs the QIBASE peer; its standard output split into lines, or the failure in *error.
QStringList runPeer(const QString &mode, const TTestDatabase &database, int firstId, QString *error)
{
    QProcess peer;
    peer.start(kdTestPath(KD_IBASE_PEER),
               {mode, database.filePath(), database.hostName(), QString::number(database.port()), database.userName(),
                database.password(), QString::number(firstId)});
    if (!peer.waitForFinished(120000) || peer.exitStatus() != QProcess::NormalExit || peer.exitCode() != 0) {
        *error = QStringLiteral("peer %1 failed (%2): %3")
                     .arg(mode, QString::number(peer.exitCode()),
                          QString::fromUtf8(peer.readAllStandardError()) + peer.errorString());
        return {};
    }
    return QString::fromUtf8(peer.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

void tst_IBasePeer::crossCheck_data()
{
    QTest::addColumn<bool>("server");
    QTest::newRow("embedded") << false;
    QTest::newRow("server") << true;
}

void tst_IBasePeer::crossCheck()
{
    QFETCH(bool, server);
    if (server)
        KD_REQUIRE_FB_SERVER();
    TTestDatabase database(server ? TTestDatabase::Server : TTestDatabase::Embedded);
    QVERIFY2(database.isValid(), qPrintable(database.errorText()));
    QString error;
    QVERIFY2(database.execute(PeerValues::createTableSql(), &error), qPrintable(error));

    const int ownRows = 1;
    const int peerRows = 101;
    {
        TIBaseConnection connection(database);
        QVERIFY(connection.open());
        QVERIFY2(PeerValues::writeRows(connection.db(), ownRows, &error), qPrintable(error));
        // The embedded engine lets one process at a time have the file: the connection
        // closes before the peer runs.
    }

    // Qt's driver reads what this driver wrote...
    const QStringList readByPeer = runPeer(QStringLiteral("read"), database, ownRows, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    QCOMPARE(readByPeer, PeerValues::expectedLines(ownRows));

    // ...and this driver reads what Qt's driver wrote.
    runPeer(QStringLiteral("write"), database, peerRows, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    TIBaseConnection connection(database);
    QVERIFY(connection.open());
    const QStringList readByDriver = PeerValues::readRows(connection.db(), peerRows, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(readByDriver, PeerValues::expectedLines(peerRows));
}

QTEST_GUILESS_MAIN(tst_IBasePeer)
#include "tst_ibase_peer.moc"
