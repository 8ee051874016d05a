#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonDocument>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtSql/QSqlDatabase>

class QIODevice;
class TTaskResult;

// The program's way to its SQL connections: it makes the named connections, writes the
// packaged database out of the database resource file, reads versions, runs upgrades and
// content updates, looks users up for sign-in and checks and changes their passwords.
// Static operations only; it keeps no state.
class TDatabase
{
    Q_DECLARE_TR_FUNCTIONS(TDatabase)

public:
    // The database version this program's code expects.
    static constexpr int programDbVersion = 760;

    struct UserLookupResult
    {
        // 1 found and accepted, 0 wrong password, -1 no such user, -2 the lookup failed.
        int result = -2;
        int userNum = 0;
        int userAccess = 0;
        QString loginName;
        QString firstName;
        QString lastName;
        QString email;
    };

    // An event for the cloud service: its readable properties are its content, and its
    // type says what kind of event it is.
    class Event : public QObject
    {
    public:
        using QObject::QObject;

        virtual int eventType() const = 0;
        // One object with every readable property except objectName under its name;
        // properties whose value converts to null are left out.
        QJsonDocument toJsonDocument() const;
    };

    TDatabase() = delete;

    // A new, unopened connection; one of the same name is closed and removed first.
    static QSqlDatabase addConnection(const QString &connectionName, const QString &host, const QString &databaseName,
                                      const QString &userName, const QString &password, int port,
                                      const QString &driverName);
    // A cloud connection signing in with a school code, a login name and a password. The
    // port carries the application number, which the cloud driver sends with each request.
    static QSqlDatabase addCloudConnection(const QString &connectionName, const QString &schoolCode,
                                           const QString &loginName, const QString &password, int port, bool useSsl,
                                           const QString &host, bool lastHostOnly);
    // A cloud connection signing in with a token; only the given host is tried.
    static QSqlDatabase addCloudTokenConnection(const QString &connectionName, const QString &host,
                                                const QString &token, int port, bool useSsl);
    static QSqlDatabase addFirebirdConnection(const QString &connectionName, const QString &host,
                                              const QString &databaseFile, const QString &userName,
                                              const QString &password, int port);
    static QString applyContentUpdate(const QSqlDatabase &database, int contentVersion, const QByteArray &resourceData,
                                      QObject *progressReceiver);
    static bool attachmentDownloadUrl(TTaskResult &result, const QSqlDatabase &database, const QString &location,
                                      QString &downloadUrl);
    static bool attachmentUpload(TTaskResult &result, const QSqlDatabase &database, const QString &location,
                                 const QString &contentType, QString &uploadUrl, QMap<QString, QString> &formFields,
                                 QString &storedLocation);
    // An empty current password skips the check (the user record writer relies on that).
    // preparedHash, when given, is newPassword's stored form made beforehand (a local or
    // server database stores it as it is; the cloud service makes its own).
    static bool changeUserPassword(TTaskResult &result, const QSqlDatabase &database, bool local, int userNum,
                                   const QString &currentPassword, const QString &newPassword,
                                   bool clearMustChangePassword, const QString &preparedHash = QString());
    static int dbVersion(TTaskResult &result, const QSqlDatabase &database);
    static bool dbVersions(TTaskResult &result, const QSqlDatabase &database, int &dbVersion, int &contentVersion);
    static bool extractLocalDatabase(TTaskResult &result, const QString &destinationPath, const QString &entryName);
    static bool isCloud(const QSqlDatabase &database);
    // The digest of the schema scripts the packaged database of the entry was built from;
    // empty when the database resource file holds none.
    static QString packagedSchemaDigest(const QString &entryName);
    // The digest of the schema scripts a database records (G_VERSION.SCHEMA_DIGEST); empty
    // when it records none, as databases of builds before the digest, or when it cannot be
    // read (the task result says why).
    static QString schemaDigest(TTaskResult &result, const QSqlDatabase &database);
    static bool isHttpDriver(const QSqlDatabase &database);
    // A cloud connection whose request waits for the service's answer; false for any other.
    static bool isRequestWaiting(const QSqlDatabase &database);
    static bool isLocalServerHost(const QSqlDatabase &database);
    static QString localServerHost();
    static UserLookupResult passwordCheckName(TTaskResult &result, const QSqlDatabase &database, bool local,
                                              const QString &loginName, const QString &password, int userNum);
    static bool recordEvent(TTaskResult &result, const QSqlDatabase &database, int eventType,
                            const QJsonDocument &event);
    static bool sendLtiResult(TTaskResult &result, const QSqlDatabase &database, const QString &resultText);
    static void setFirebirdEnvironment(const char *programPath);
    // Asks the cloud service about a video. The id and the metadata are registered value
    // types that travel as JSON; metadata must hold a value of its type, which is filled.
    static bool videoLookup(TTaskResult &result, const QSqlDatabase &database, const QVariant &videoId,
                            QVariant &metadata);
    static QString upgradeDatabase(const QSqlDatabase &database, int dbVersionFrom, int dbVersionTo,
                                   int contentVersionFrom, int contentVersionTo, QObject *progressReceiver);
    static bool usesLocalPasswords(TTaskResult &result, const QSqlDatabase &database, int userNum);
    static bool verifyUserPassword(TTaskResult &result, const QSqlDatabase &database, int userNum,
                                   const QString &password);
    // Replaces the file with the device's whole content, through a temporary file in the
    // same folder that takes the file's place only when complete and when the SHA-256 of
    // the bytes written is the expected one (64 hexadecimal digits).
    static bool writeLocalDatabaseFile(TTaskResult &result, const QString &destinationPath, QIODevice &source,
                                       const QByteArray &expectedSha256);
};
