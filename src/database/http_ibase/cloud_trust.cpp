/*
 * Extends the list of certificate authorities in Qt's process-wide default TLS configuration.
 * install() reads the built-in PEM resource and the optional developer file through
 * readCertificates(), drops what the configuration already holds, and writes the configuration
 * back only if something is left. A failed read does not stop it: the reasons are gathered, logged
 * and returned together.
 */
#include "database/http_ibase/cloud_trust.h"

#include "database/http_ibase/cloud_transport_settings.h"
#include "database/http_ibase_common/http_ibase_logging_p.h"

#include <QtCore/QFile>
#include <QtNetwork/QSslCertificate>
#include <QtNetwork/QSslConfiguration>


namespace {

bool readCertificates(const QString &path, QList<QSslCertificate> &certificates, QString &error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Unable to read the certificate authority file %1: %2").arg(path, file.errorString());
        return false;
    }
    // Qt returns no error for text it cannot parse as PEM, so an empty list is what shows a bad
    // file.
    certificates = QSslCertificate::fromData(file.readAll(), QSsl::Pem);
    if (certificates.isEmpty()) {
        error = QStringLiteral("The certificate authority file %1 holds no certificate").arg(path);
        return false;
    }
    return true;
}

} // namespace

QString TCloudTrust::builtInCaResource()
{
    return QStringLiteral(":/misc/isrgrootx1.pem");
}

bool TCloudTrust::install(const TCloudTransportSettings &settings, QString *error)
{
    QList<QSslCertificate> wanted;
    QStringList errors;
    QList<QSslCertificate> read;
    QString readError;
    if (readCertificates(builtInCaResource(), read, readError))
        wanted += read;
    else
        errors += readError;
    if (!settings.developerCaFile.isEmpty()) {
        if (readCertificates(settings.developerCaFile, read, readError)) {
            for (const QSslCertificate &certificate : std::as_const(read))
                qCInfo(lcIbaseClient).noquote()
                    << "Trusting the developer certificate authority" << certificate.subjectDisplayName()
                    << "from" << settings.developerCaFile;
            wanted += read;
        } else {
            errors += readError;
        }
    }

    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    QList<QSslCertificate> trusted = configuration.caCertificates();
    // Setting authorities turns off Qt's on-demand loading of the system store, which
    // must stay trusted beside the program's own: start from it.
    if (trusted.isEmpty())
        trusted = QSslConfiguration::systemCaCertificates();
    QList<QSslCertificate> added;
    // Checks both lists, so a developer file that repeats the built-in authority adds it once.
    for (const QSslCertificate &certificate : std::as_const(wanted)) {
        if (!trusted.contains(certificate) && !added.contains(certificate))
            added += certificate;
    }
    // With nothing new the default configuration stays untouched, so a second install() with the
    // same files changes nothing.
    if (!added.isEmpty()) {
        configuration.setCaCertificates(trusted + added);
        QSslConfiguration::setDefaultConfiguration(configuration);
    }

    for (const QString &text : std::as_const(errors))
        qCWarning(lcIbaseClient).noquote() << text;
    // On success this writes an empty text, so an earlier reason does not linger in the caller's
    // string.
    if (error)
        *error = errors.join(QLatin1Char('\n'));
    return errors.isEmpty();
}
