// Services started without a database of their own: each serves a database file of its
// own that holds the accounts it was given, also after services given other accounts.

#include "cloud_peer_process.h"
#include "cloud_peer_raw_client.h"
#include "peer_certificate_authority.h"
#include "test_database.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <memory>

namespace {

const QList<TCloudPeerProcess::Account> Pupils = {
    {QStringLiteral("pupil"), QStringLiteral("Other pass 7"), 0},
};

// The database a running service was given on its command line.
QString servedDatabase(const TCloudPeerProcess &peer)
{
    QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(peer.processId()));
    if (!commandLine.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> arguments = commandLine.readAll().split('\0');
    const qsizetype at = arguments.indexOf("--database");
    return at >= 0 && at + 1 < arguments.size() ? QFile::decodeName(arguments.at(at + 1)) : QString();
}

} // namespace

class tst_CloudPeerProcess : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void eachServiceHasItsOwnDatabase();

private:
    std::unique_ptr<TCloudPeerProcess> started(const QList<TCloudPeerProcess::Account> &accounts);

    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    QSslConfiguration mTls = QSslConfiguration::defaultConfiguration();
};

void tst_CloudPeerProcess::initTestCase()
{
    TTestDatabase::temporaryRoot();
    QVERIFY(mFolder.isValid());
    QString error;
    QVERIFY2(mAuthority.create(mFolder.path(), QStringLiteral("process"), &error), qPrintable(error));
    mTls.addCaCertificates(mAuthority.caCertificateFile());
}

std::unique_ptr<TCloudPeerProcess> tst_CloudPeerProcess::started(const QList<TCloudPeerProcess::Account> &accounts)
{
    auto peer = std::make_unique<TCloudPeerProcess>();
    peer->setAccounts(accounts);
    QString error;
    if (!peer->start({QStringLiteral("--cert"), mAuthority.serverCertificateFile(), QStringLiteral("--key"),
                      mAuthority.serverKeyFile()},
                     &error)) {
        qWarning().noquote() << error;
        return nullptr;
    }
    return peer;
}

// Two services of the same accounts, then one of other accounts, then one of the first
// again: four files, each signing in only the accounts of its own service.
void tst_CloudPeerProcess::eachServiceHasItsOwnDatabase()
{
    const QList<TCloudPeerProcess::Account> teachers = TCloudPeerProcess::defaultAccounts();
    const std::unique_ptr<TCloudPeerProcess> first = started(teachers);
    const std::unique_ptr<TCloudPeerProcess> second = started(teachers);
    const std::unique_ptr<TCloudPeerProcess> pupils = started(Pupils);
    const std::unique_ptr<TCloudPeerProcess> third = started(teachers);
    QVERIFY(first && second && pupils && third);

    QStringList files;
    for (const TCloudPeerProcess *peer : {first.get(), second.get(), pupils.get(), third.get()}) {
        const QString file = servedDatabase(*peer);
        QVERIFY2(QFileInfo(file).isFile(), qPrintable(file));
        QVERIFY2(!files.contains(file), qPrintable(file));
        files << file;
    }

    QString error;
    for (const TCloudPeerProcess *peer : {first.get(), second.get(), third.get()}) {
        TCloudPeerRawClient teacher(*peer, mTls);
        QVERIFY2(teacher.signIn(teachers.constFirst(), &error), qPrintable(error));
        TCloudPeerRawClient pupil(*peer, mTls);
        QVERIFY(!pupil.signIn(Pupils.constFirst(), &error));
    }
    TCloudPeerRawClient pupil(*pupils, mTls);
    QVERIFY2(pupil.signIn(Pupils.constFirst(), &error), qPrintable(error));
    TCloudPeerRawClient teacher(*pupils, mTls);
    QVERIFY(!teacher.signIn(teachers.constFirst(), &error));
}

QTEST_MAIN(tst_CloudPeerProcess)
#include "tst_cloud_peer_process.moc"
