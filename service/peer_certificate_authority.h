#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// A throwaway certificate authority and the service certificate it signs (for
// 127.0.0.1 and localhost), made with openssl into a folder. Clients that are to trust
// the service add caCertificateFile to their trust; one made for another authority
// serves as the untrusted certificate.
class TPeerCertificateAuthority
{
public:
    // Makes the authority and the service certificate in the folder, their files named
    // after the given name, valid for the days given; false with openssl's output in error.
    bool create(const QString &folder, const QString &name, QString *error, int validDays = 2);
    // Names the files of an authority made earlier in the folder.
    void useExisting(const QString &folder, const QString &name);

    QString caCertificateFile() const { return mCaCertificateFile; }
    QString serverCertificateFile() const { return mServerCertificateFile; }
    QString serverKeyFile() const { return mServerKeyFile; }

private:
    static bool runOpenssl(const QString &folder, const QStringList &arguments, QString *error);

    QString mCaCertificateFile;
    QString mServerCertificateFile;
    QString mServerKeyFile;
};
