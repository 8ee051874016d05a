#pragma once

#include <QtCore/QList>
#include <QtCore/QProcess>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>

#include <memory>

// The service started in a process of its own for the time of a test. The process is
// ended when the object goes.
//
// Unless the arguments name a database (--database) or the demo school (--demo-school),
// the service gets a new database of its own in a throwaway folder, holding the accounts
// set with setAccounts (by default the one of defaultAccounts()): a copy of one made once
// for those accounts in the test program's life.
class TCloudPeerProcess
{
public:
    struct Account
    {
        QString loginName;
        QString password;
        int accessLevel = 0; // TUserAccessLevel
    };

    TCloudPeerProcess();
    ~TCloudPeerProcess();

    // What the service printed before it announced that it listens.
    QString announcementText() const { return mAnnouncementText; }
    // The test account of a service started without a database of its own: a teacher.
    static QList<Account> defaultAccounts();
    // Makes a database with the accounts at the path (the service's first start, without
    // serving); other arguments (--school, ...) may be added. False with the reason.
    static bool prepareDatabase(const QString &path, const QList<Account> &accounts, QString *error,
                                const QStringList &arguments = {});
    static QString program();
    void setAccounts(const QList<Account> &accounts) { mAccounts = accounts; }
    // Starts the service with the arguments and waits until it listens; false with the
    // reason (and what the service wrote) in error.
    bool start(const QStringList &arguments, QString *error);
    // Ends the service with SIGTERM, as ./tools/run does; false when it did not end.
    bool stop();
    // Where clients post to, as the service announced it.
    QUrl entryPoint() const { return mEntryPoint; }
    quint16 port() const { return quint16(mEntryPoint.port()); }
    // The service's process id while it runs.
    qint64 processId() const { return mProcess.processId(); }
    // The launch link that signs loginName in to the running service from a learning
    // platform, as ./tools/run --launch-as prints it: the service run on the school that
    // school names (--database and its file, or --demo-school and its folder) with
    // --print-launch-url and the launch kind's options (--launch-task and the others); empty,
    // with the reason in error, when it fails.
    QString launchUrl(const QStringList &school, const QString &loginName, const QStringList &kind,
                      QString *error) const;

private:
    static bool writeSeedFile(const QString &path, const QList<Account> &accounts, QString *error);
    // A copy at path of the database that prepareDatabase makes with the accounts, made
    // once in the program's life; false with the reason.
    static bool copyPreparedDatabase(const QString &path, const QList<Account> &accounts, QString *error);

    QProcess mProcess;
    QUrl mEntryPoint;
    QString mAnnouncementText;
    QList<Account> mAccounts = defaultAccounts();
    std::unique_ptr<QTemporaryDir> mFolder;
};
