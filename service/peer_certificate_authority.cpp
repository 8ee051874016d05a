/*
 * Makes a short-lived certificate authority and a service certificate by running openssl in a
 * folder, and keeps the paths of the files a caller needs. create writes an extension file, then
 * makes three openssl runs that hand their results on through the disk, and ends in useExisting,
 * which sets the paths. Both build the file names from the same suffixes, so a suffix changed in
 * one must change in the other. The paths are empty until one of them has succeeded, and a failed
 * create leaves them as they were.
 */
#include "peer_certificate_authority.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>

// Each failure is written through error, so it must point to a string.
bool TPeerCertificateAuthority::create(const QString &folder, const QString &name, QString *error, int validDays)
{
    const QString days = QString::number(validDays);
    const QDir dir(folder);
    const QString caKey = dir.filePath(name + QStringLiteral("-ca.key"));
    const QString caCertificate = dir.filePath(name + QStringLiteral("-ca.pem"));
    const QString serverKey = dir.filePath(name + QStringLiteral("-server.key"));
    const QString serverRequest = dir.filePath(name + QStringLiteral("-server.csr"));
    const QString serverCertificate = dir.filePath(name + QStringLiteral("-server.pem"));
    const QString extensions = dir.filePath(name + QStringLiteral("-server.ext"));
    // With -noenc the private keys carry no passphrase, so openssl does not stop to ask for one.
    const QStringList ecKey = {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                               QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-noenc")};

    QFile extensionFile(extensions);
    if (!extensionFile.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *error = extensionFile.errorString();
        return false;
    }
    extensionFile.write("basicConstraints = critical, CA:FALSE\n"
                        "keyUsage = critical, digitalSignature\n"
                        "extendedKeyUsage = serverAuth\n"
                        "subjectAltName = IP:127.0.0.1, DNS:localhost\n");
    // Closing flushes the buffered text, which openssl reads from a process of its own.
    extensionFile.close();

    // The two subjects share this part and differ in CN: were they equal, the service
    // certificate's issuer would match its own subject and it would look self-signed.
    const QString organisation = QStringLiteral("/O=Zentoria Test %1").arg(name);
    // The order is fixed: the last run signs the request of the second with the key and
    // certificate of the first. The first failure skips the rest.
    if (!runOpenssl(folder,
                    QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ecKey
                        + QStringList{QStringLiteral("-keyout"), caKey, QStringLiteral("-out"), caCertificate,
                                      QStringLiteral("-days"), days, QStringLiteral("-subj"),
                                      organisation + QStringLiteral("/CN=%1 certificate authority").arg(name),
                                      QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE"),
                                      QStringLiteral("-addext"), QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")},
                    error)
        || !runOpenssl(folder,
                       QStringList{QStringLiteral("req")} + ecKey
                           + QStringList{QStringLiteral("-keyout"), serverKey, QStringLiteral("-out"), serverRequest,
                                         QStringLiteral("-subj"), organisation + QStringLiteral("/CN=127.0.0.1")},
                       error)
        || !runOpenssl(folder,
                       {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), serverRequest,
                        QStringLiteral("-CA"), caCertificate, QStringLiteral("-CAkey"), caKey,
                        QStringLiteral("-CAcreateserial"), QStringLiteral("-out"), serverCertificate,
                        QStringLiteral("-days"), days, QStringLiteral("-extfile"), extensions},
                       error))
        return false;

    QFile::remove(caKey); // nothing more is signed with it
    useExisting(folder, name);
    return true;
}

bool TPeerCertificateAuthority::runOpenssl(const QString &folder, const QStringList &arguments, QString *error)
{
    QProcess openssl;
    openssl.setWorkingDirectory(folder);
    // openssl reports errors on its standard error; merging puts them into what readAll returns
    // below.
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.start(QStringLiteral("openssl"), arguments);
    // The caller's thread blocks here, up to 60 seconds for the run itself. On a timeout the
    // QProcess destructor kills the process.
    if (!openssl.waitForStarted() || !openssl.waitForFinished(60000)) {
        *error = QStringLiteral("openssl: %1").arg(openssl.errorString());
        return false;
    }
    // The exit code means something only after a normal exit. The message names the subcommand, as
    // in "openssl req failed: ...".
    if (openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0) {
        *error = QStringLiteral("openssl %1 failed: %2")
                     .arg(arguments.value(0), QString::fromLocal8Bit(openssl.readAll()));
        return false;
    }
    return true;
}

// Only builds the paths; whether the files exist is not checked.
void TPeerCertificateAuthority::useExisting(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    mCaCertificateFile = dir.filePath(name + QStringLiteral("-ca.pem"));
    mServerCertificateFile = dir.filePath(name + QStringLiteral("-server.pem"));
    mServerKeyFile = dir.filePath(name + QStringLiteral("-server.key"));
}
