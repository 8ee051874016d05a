// The service's listener speaks TLS 1.2 or later only. The handshakes are made by the
// openssl command (which also makes the service's certificates), since it can still be told
// to offer the old versions, which the program's own TLS library no longer does.

#include "cloud_peer_process.h"
#include "peer_certificate_authority.h"

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

class tst_CloudPeerServer : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudPeerProcess mPeer;

private slots:
    void initTestCase();
    void tlsVersions_data();
    void tlsVersions();
};

void tst_CloudPeerServer::initTestCase()
{
    QVERIFY(mFolder.isValid());
    QString error;
    QVERIFY2(mAuthority.create(mFolder.path(), QStringLiteral("service"), &error), qPrintable(error));
    QVERIFY2(mPeer.start({QStringLiteral("--cert"), mAuthority.serverCertificateFile(), QStringLiteral("--key"),
                          mAuthority.serverKeyFile()},
                         &error),
             qPrintable(error));
}

void tst_CloudPeerServer::tlsVersions_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("TLS 1.0") << "-tls1" << false;
    QTest::newRow("TLS 1.1") << "-tls1_1" << false;
    QTest::newRow("TLS 1.2") << "-tls1_2" << true;
    QTest::newRow("TLS 1.3") << "-tls1_3" << true;
}

void tst_CloudPeerServer::tlsVersions()
{
    QFETCH(QString, version);
    QFETCH(bool, accepted);

    QProcess client;
    client.setProcessChannelMode(QProcess::MergedChannels);
    // Security level 0 lets the client offer the old versions and their ciphers at all.
    client.start(QStringLiteral("openssl"),
                 {QStringLiteral("s_client"), QStringLiteral("-connect"),
                  QStringLiteral("127.0.0.1:%1").arg(mPeer.port()), version, QStringLiteral("-cipher"),
                  QStringLiteral("DEFAULT@SECLEVEL=0"), QStringLiteral("-CAfile"), mAuthority.caCertificateFile(),
                  QStringLiteral("-verify_return_error")});
    QVERIFY2(client.waitForStarted(), qPrintable(client.errorString()));
    client.closeWriteChannel();
    QVERIFY(client.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(client.readAll());
    QCOMPARE(client.exitCode() == 0, accepted);
    // A handshake that completed names the protocol it agreed on.
    QCOMPARE(output.contains(QRegularExpression(QStringLiteral("New, TLSv1\\.[23], Cipher is"))), accepted);
}

QTEST_GUILESS_MAIN(tst_CloudPeerServer)
#include "tst_cloud_peer_server.moc"
