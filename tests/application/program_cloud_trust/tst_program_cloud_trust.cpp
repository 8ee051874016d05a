#include "cloud_peer_process.h"
#include "peer_certificate_authority.h"

#include "application/settings/program_settings.h"
#include "core/task_result.h"
#include "database/database/database.h"
#include "database/http_ibase/cloud_transport_settings.h"
#include "database/http_ibase/http_ibase_driver.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <memory>

namespace {

const QString organisation = QStringLiteral("Koldar Test");

// The user file as ./tools/run writes it for the demo school: a quoted path.
bool writeUserFile(const QString &caFile)
{
    QDir().mkpath(TProgramSettings::userDataDir());
    QFile file(TProgramSettings::userIniFile());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray text = "[database]\ncloudSchool=\"DEMO\"\n";
    if (!caFile.isEmpty())
        text += "[developer]\ncloudCaFile=\"" + caFile.toUtf8() + "\"\n";
    return file.write(text) == text.size();
}

// Signs in to the service; the task result of the attempt.
TTaskResult signIn(const QUrl &service)
{
    const TCloudPeerProcess::Account account = TCloudPeerProcess::defaultAccounts().constFirst();
    const QString name = QStringLiteral("trust-sign-in");
    TTaskResult result;
    {
        QSqlDatabase database = TDatabase::addCloudConnection(name, QStringLiteral("DEMO"), account.loginName,
                                                              account.password, 2, true, service.toString(), true);
        database.open();
        result = qobject_cast<THttpIBase::Driver *>(database.driver())->taskResult();
    }
    QSqlDatabase::removeDatabase(name);
    return result;
}

} // namespace

class TstProgramCloudTrust : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void developerAuthorityComesFromTheUserFile();

private:
    QTemporaryDir mFolder;
    QTemporaryDir mRuntimeDir;
    TPeerCertificateAuthority mAuthority;
    std::unique_ptr<TCloudPeerProcess> mPeer;
};

void TstProgramCloudTrust::initTestCase()
{
    QVERIFY(mFolder.isValid());
    QVERIFY(mRuntimeDir.isValid());
    QCoreApplication::setOrganizationName(organisation);
    // No keyring answers, and the settings files are the test's own.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(mRuntimeDir.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(mFolder.filePath(QStringLiteral("user"))));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, mFolder.filePath(QStringLiteral("system")));
    TProgramSettings::instance();

    QString error;
    // A folder whose name needs the quotes of the file.
    const QString caFolder = mFolder.filePath(QStringLiteral("demo school"));
    QVERIFY(QDir().mkpath(caFolder));
    QVERIFY2(mAuthority.create(caFolder, QStringLiteral("developer"), &error), qPrintable(error));
    mPeer = std::make_unique<TCloudPeerProcess>();
    QVERIFY2(mPeer->start({QStringLiteral("--cert"), mAuthority.serverCertificateFile(), QStringLiteral("--key"),
                           mAuthority.serverKeyFile()},
                          &error),
             qPrintable(error));
}

// One sequence rather than rows: trust, once given to the process, stays.
void TstProgramCloudTrust::developerAuthorityComesFromTheUserFile()
{
    // Without the setting the service's authority is not trusted.
    QVERIFY(writeUserFile(QString()));
    TProgramSettings settings;
    settings.readINI();
    QVERIFY(settings.mDeveloperCloudCaFile.isEmpty());
    settings.applyCloudTrust();
    QVERIFY(TCloudTransportSettings::current().developerCaFile.isEmpty());
    const TTaskResult refused = signIn(mPeer->entryPoint());
    QCOMPARE(refused.errorType(), TErrorTypeNS::etNetworkError);
    QVERIFY2(refused.detail().contains(QStringLiteral("SSL errors")), qPrintable(refused.detail()));

    // With it, read from the user file, the same service is trusted.
    QVERIFY(writeUserFile(mAuthority.caCertificateFile()));
    settings.readINI();
    QCOMPARE(settings.mDeveloperCloudCaFile, mAuthority.caCertificateFile());
    settings.applyCloudTrust();
    QCOMPARE(TCloudTransportSettings::current().developerCaFile, mAuthority.caCertificateFile());
    const TTaskResult trusted = signIn(mPeer->entryPoint());
    QVERIFY2(trusted.isOk(), qPrintable(trusted.message() + QLatin1Char('\n') + trusted.detail()));
}

QTEST_MAIN(TstProgramCloudTrust)
#include "tst_program_cloud_trust.moc"
