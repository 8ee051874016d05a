/*
 * Sets up named connections to a Firebird database, direct or through the HTTP driver, and does
 * the work that depends on which of the two is in use. Calls that need the service cast the
 * connection's driver and report a database error when it is another one, while password changes
 * and checks choose between the service and SQL on G_USER. Installing the packaged database,
 * reading its digest and upgrading register the same resource file for the length of the call.
 * Most failures are put into the caller's result object; the two update calls return a text
 * instead.
 */
#include "database/database/database.h"

#include "core/file/file_helpers.h"
#include "core/resources/memory_resource.h"
#include "core/resources/resource_file_record.h"
#include "core/task_result.h"
#include "core/json/json_value.h"
#include "database/dbupgrade/db_upgrade.h"
#include "database/http_ibase/http_ibase_driver.h"
#include "database/ibase/ibase_driver_registration.h"
#include "database/sql/sql_query.h"
#include "database/user_access/access_level_codes.h"
#include "database/user_password/user_password.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QSaveFile>
#include <QtSql/QSqlDriverCreator>

#include <memory>

// Every connection the program makes may be a Firebird one, so the driver is there as
// soon as the application object exists.
Q_COREAPP_STARTUP_FUNCTION(registerFirebirdDriver)

namespace {

const QString databaseResourceFile = QStringLiteral("database:database.rcc");
const QString cloudDriverName = QStringLiteral("HTTPIBASE");
// Bounds the memory a copy takes: a file of 40 MiB passes through in pieces of at most 16 MiB.
constexpr qint64 copyChunkSize = 16 * 1024 * 1024;

// passwordCheckName reads these columns by position (user_num is 0, pass_word 4, email 7), so a
// change of order here has to be made there too.
const char *const userColumns =
    "user_num, user_access, first_name, last_name, pass_word, login_name, must_change_password, email";

// Returns false so that a bool function can record the error and leave in one statement.
bool failDatabase(TTaskResult &result, const QString &message, const QString &detail = QString())
{
    result.setDatabaseError(message, detail, 0);
    return false;
}

// Null when the connection runs on another driver class; callers take that as "not the cloud" and
// must test it before use.
THttpIBase::Driver *cloudDriver(const QSqlDatabase &database)
{
    return qobject_cast<THttpIBase::Driver *>(database.driver());
}

void registerCloudDriver()
{
    // Registering a name again would replace its creator, so this is done once. Qt owns the
    // creator from then on.
    if (!QSqlDatabase::isDriverAvailable(cloudDriverName))
        QSqlDatabase::registerSqlDriver(cloudDriverName, new QSqlDriverCreator<THttpIBase::Driver>());
}

void appendConnectOption(QSqlDatabase &database, const QString &option)
{
    // Setting the options replaces the whole string, so the old ones are read first and joined
    // with a semicolon: "USE_TOKEN" followed by "USE_SSL" becomes "USE_TOKEN; USE_SSL".
    QString options = database.connectOptions();
    if (!options.isEmpty())
        options += QStringLiteral("; ");
    database.setConnectOptions(options + option);
}

} // namespace

// Gives back a configured connection that is not open yet, so the caller can still add connect
// options. An earlier connection of the same name is closed and removed, and queries still held on
// it stop working. As with any Qt SQL connection, the result belongs to the thread that made it.
QSqlDatabase TDatabase::addConnection(const QString &connectionName, const QString &host, const QString &databaseName,
                                      const QString &userName, const QString &password, int port,
                                      const QString &driverName)
{
    if (QSqlDatabase::contains(connectionName)) {
        {
            // The inner block ends the life of this handle before removeDatabase, which would
            // otherwise find the connection still in use. The false keeps the lookup from opening
            // a closed connection just to close it again.
            QSqlDatabase existing = QSqlDatabase::database(connectionName, false);
            if (existing.isOpen())
                existing.close();
        }
        QSqlDatabase::removeDatabase(connectionName);
    }
    QSqlDatabase database = QSqlDatabase::addDatabase(driverName, connectionName);
    database.setDatabaseName(databaseName);
    database.setUserName(userName);
    database.setPassword(password);
    database.setHostName(host);
    database.setPort(port);
    return database;
}

// The school code travels as the database name and the login name as the user name, since a Qt
// connection has no other fields for them.
QSqlDatabase TDatabase::addCloudConnection(const QString &connectionName, const QString &schoolCode,
                                           const QString &loginName, const QString &password, int port, bool useSsl,
                                           const QString &host, bool lastHostOnly)
{
    registerCloudDriver();
    QSqlDatabase database =
        addConnection(connectionName, host, schoolCode, loginName, password, port, cloudDriverName);
    // Options come after addConnection, which starts a fresh connection without any, and before
    // the caller opens it, since they take effect on opening.
    if (useSsl)
        appendConnectOption(database, QStringLiteral("USE_SSL"));
    if (lastHostOnly)
        appendConnectOption(database, QStringLiteral("LAST_HOST_ONLY"));
    return database;
}

// The token takes the place of the database name, and user name and password stay empty; the
// USE_TOKEN option marks this form for the driver.
QSqlDatabase TDatabase::addCloudTokenConnection(const QString &connectionName, const QString &host,
                                                const QString &token, int port, bool useSsl)
{
    registerCloudDriver();
    QSqlDatabase database = addConnection(connectionName, host, token, QString(), QString(), port, cloudDriverName);
    appendConnectOption(database, QStringLiteral("USE_TOKEN"));
    if (useSsl)
        appendConnectOption(database, QStringLiteral("USE_SSL"));
    return database;
}

QSqlDatabase TDatabase::addFirebirdConnection(const QString &connectionName, const QString &host,
                                              const QString &databaseFile, const QString &userName,
                                              const QString &password, int port)
{
    // This also runs when the application object starts, so registerFirebirdDriver has to bear
    // repeated calls.
    registerFirebirdDriver();
    return addConnection(connectionName, host, databaseFile, userName, password, port, firebirdDriverName());
}

// Registers the resource data in memory and lets TDBUpgrade bring the content to contentVersion.
// The returned text is either the registration error or what updateContent reports.
QString TDatabase::applyContentUpdate(const QSqlDatabase &database, int contentVersion, const QByteArray &resourceData,
                                      QObject *progressReceiver)
{
    // Declared before the upgrade object and therefore destroyed after it, so the resource object
    // exists for as long as the update runs.
    const TMemoryResource resource(resourceData);
    if (!resource.isRegistered()) {
        return tr("Error registering content update %1 resource data with length %2.")
            .arg(contentVersion)
            .arg(resourceData.size());
    }
    TDBUpgrade upgrade;
    if (progressReceiver) {
        // The connection is made by name, so the receiver's class need not be known here. A
        // receiver without a slot setProgressValueMaximum(int, int) gets a Qt warning at run time
        // and no progress.
        QObject::connect(&upgrade, SIGNAL(upgradeProgress(int, int)), progressReceiver,
                         SLOT(setProgressValueMaximum(int, int)));
    }
    return upgrade.updateContent(database, contentVersion);
}

bool TDatabase::attachmentDownloadUrl(TTaskResult &result, const QSqlDatabase &database, const QString &location,
                                      QString &downloadUrl)
{
    if (THttpIBase::Driver *driver = cloudDriver(database))
        return driver->attachmentDownloadUrl(result, location, downloadUrl);
    return failDatabase(result, QStringLiteral("Cannot do answer attachments with this driver"));
}

// With another driver the three output references keep the values they had; otherwise the driver
// fills them.
bool TDatabase::attachmentUpload(TTaskResult &result, const QSqlDatabase &database, const QString &location,
                                 const QString &contentType, QString &uploadUrl, QMap<QString, QString> &formFields,
                                 QString &storedLocation)
{
    if (THttpIBase::Driver *driver = cloudDriver(database))
        return driver->attachmentUpload(result, location, contentType, uploadUrl, formFields, storedLocation);
    return failDatabase(result, QStringLiteral("Cannot do answer attachments with this driver"));
}

// In the SQL case the current password is verified first, then the new one is encoded, the user
// looked up and the row updated, so a failure in an earlier step leaves the stored password as it
// was. An HTTP connection hands the whole change to the service.
bool TDatabase::changeUserPassword(TTaskResult &result, const QSqlDatabase &database, bool local, int userNum,
                                   const QString &currentPassword, const QString &newPassword,
                                   bool clearMustChangePassword, const QString &preparedHash)
{
    if (isHttpDriver(database)) {
        if (THttpIBase::Driver *driver = cloudDriver(database))
            return driver->changePassword(result, userNum, currentPassword, newPassword);
        return failDatabase(result, QStringLiteral("Cannot change cloud passwords with this driver"));
    }

    // An empty currentPassword skips this check. verifyUserPassword has already put its own error
    // into result, so nothing is added here.
    if (!currentPassword.isEmpty() && !verifyUserPassword(result, database, userNum, currentPassword))
        return false;

    const std::unique_ptr<TUserPassword> checker(TUserPassword::create(local));
    // A prepared hash is stored as it stands, and newPassword is then not used.
    const QString stored = preparedHash.isEmpty() ? checker->encode(newPassword) : preparedHash;
    // A null string stands for a failed encoding; an empty one that is not null would pass.
    if (stored.isNull()) {
        result.setError(tr("The new password could not be stored."), TErrorTypeNS::etGeneralError);
        return false;
    }

    TSqlQuery query(database);
    // The query calls need a result object, but their errors are reported through failDatabase
    // with the text of lastError, so what they put in here is dropped.
    TTaskResult ignored;
    // An UPDATE that matches no row is no SQL error, so the user is looked up first; otherwise an
    // unknown number would look like success.
    if (!query.prepare(ignored, QStringLiteral("SELECT 1 FROM G_USER WHERE USER_NUM = :user_num")))
        return failDatabase(result, query.lastError().text());
    query.bindInt(QStringLiteral(":user_num"), userNum);
    if (!query.exec(ignored))
        return failDatabase(result, query.lastError().text());
    if (!query.next())
        return failDatabase(result, QStringLiteral("User not found"));

    // The inserted part brings its own comma, so the statement is valid with and without it. The
    // values themselves are bound, not pasted into the text.
    const QString sql = QStringLiteral("UPDATE G_USER SET PASS_WORD = :password %1 WHERE USER_NUM = :user_num")
                            .arg(clearMustChangePassword ? QStringLiteral(", MUST_CHANGE_PASSWORD = 0") : QString());
    if (!query.prepare(ignored, sql))
        return failDatabase(result, query.lastError().text());
    query.bindString(QStringLiteral(":password"), stored);
    // The query now holds a new statement, so the user number is bound again.
    query.bindInt(QStringLiteral(":user_num"), userNum);
    if (!query.exec(ignored))
        return failDatabase(result, query.lastError().text());
    return true;
}

// Gives -1 when the table cannot be read or is empty. A number below 1 is returned as read but
// with an error set: a stored 0 comes back as 0, so callers have to look at result or test for
// less than 1.
int TDatabase::dbVersion(TTaskResult &result, const QSqlDatabase &database)
{
    TSqlQuery query(database);
    if (!query.exec(result, QStringLiteral("SELECT version_num FROM g_version")))
        return -1;
    if (!query.next()) {
        failDatabase(result, tr("Version table is empty"));
        return -1;
    }
    const int version = query.valueIntAt(0);
    if (version < 1)
        failDatabase(result, tr("Unexpected database version %1").arg(version));
    return version;
}

bool TDatabase::dbVersions(TTaskResult &result, const QSqlDatabase &database, int &dbVersion, int &contentVersion)
{
    // Both outputs start at -1, so a failure before the row is read does not leave a caller's old
    // numbers standing. A later failure keeps what was read: version 5 with content version 0
    // returns false with 5 and 0.
    dbVersion = -1;
    contentVersion = -1;
    TSqlQuery query(database);
    if (!query.exec(result, QStringLiteral("SELECT * FROM g_version")))
        return false;
    if (!query.next())
        return failDatabase(result, tr("Version table is empty"));
    // SELECT * leaves the column order to the table, so the values are read by name.
    dbVersion = query.valueInt(QStringLiteral("version_num"));
    if (dbVersion <= 0)
        return failDatabase(result, tr("Unexpected database version %1").arg(dbVersion));
    contentVersion = query.valueInt(QStringLiteral("content_version_num"));
    if (contentVersion <= 0)
        return failDatabase(result, tr("Unexpected content version %1").arg(contentVersion));
    return true;
}

// Unpacks one database from the resource file to destinationPath. The copying and checking is done
// by writeLocalDatabaseFile; this function provides the packaged bytes and their digest.
bool TDatabase::extractLocalDatabase(TTaskResult &result, const QString &destinationPath, const QString &entryName)
{
    std::unique_ptr<TResourceFileRecord> record = registerResourceFile(databaseResourceFile);
    const QString detail = tr("Resource file: %1").arg(databaseResourceFile);
    if (!record->isRegistered())
        return failDatabase(result, tr("Error registering database resource file."), detail);

    // The outcome is kept in a variable instead of returned at once, so that success and failure
    // both reach the unregistering below.
    bool ok = false;
    {
        // The database is packed with the SHA-256 of its bytes, made when it was packed.
        QFile source(QStringLiteral(":/database/") + entryName);
        QFile digest(QStringLiteral(":/database/") + entryName + QStringLiteral(".sha256"));
        // Without a readable digest nothing is written, and a file already at the destination
        // stays.
        if (source.open(QIODevice::ReadOnly) && digest.open(QIODevice::ReadOnly)) {
            // Trimming drops a line end after the digest, which would make the comparison of the
            // hex texts fail.
            ok = writeLocalDatabaseFile(result, destinationPath, source, digest.readAll().trimmed());
            source.close();
        } else {
            failDatabase(result, tr("Error opening database in resource file."), detail);
        }
    }
    // The block above has ended, so both files are closed and gone before their resource is
    // released.
    unregisterResourceFile(record);
    return ok;
}

// Empty when the resource cannot be registered, the stamp is missing or it holds no digest; the
// caller cannot tell these cases apart.
QString TDatabase::packagedSchemaDigest(const QString &entryName)
{
    std::unique_ptr<TResourceFileRecord> record = registerResourceFile(databaseResourceFile);
    if (!record->isRegistered())
        return QString();
    QString digest;
    {
        // The statement that stamped the packaged database with the digest of its scripts.
        QFile stamp(QStringLiteral(":/database/") + entryName + QStringLiteral(".stamp.sql"));
        if (stamp.open(QIODevice::ReadOnly)) {
            // Takes exactly 64 lower-case hex digits between single quotes. Without a match
            // captured(1) is an empty text, and so is the result.
            static const QRegularExpression quoted(QStringLiteral("'([0-9a-f]{64})'"));
            digest = quoted.match(QString::fromLatin1(stamp.readAll())).captured(1);
        }
    }
    unregisterResourceFile(record);
    return digest;
}

// Asks Firebird's system table for the column before reading it: selecting a column that does not
// exist would be an SQL error, whereas a database without it simply has an empty digest here.
QString TDatabase::schemaDigest(TTaskResult &result, const QSqlDatabase &database)
{
    TSqlQuery query(database);
    if (!query.exec(result, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE "
                                           "RDB$RELATION_NAME = 'G_VERSION' AND RDB$FIELD_NAME = 'SCHEMA_DIGEST'"))
        || !query.next() || query.valueIntAt(0) == 0)
        return QString();
    if (!query.exec(result, QStringLiteral("SELECT SCHEMA_DIGEST FROM G_VERSION")) || !query.next())
        return QString();
    // Blanks around the value, such as the padding of a fixed-length column, would spoil a
    // comparison with the packaged digest.
    return query.valueStringAt(0).trimmed();
}

bool TDatabase::isCloud(const QSqlDatabase &database)
{
    return cloudDriver(database) != nullptr;
}

// Goes by the driver's name, where isCloud goes by the class of the loaded driver object. A
// connection made with this name while no such driver was available is true here and false there,
// which is why the password functions still test the cast afterwards.
bool TDatabase::isHttpDriver(const QSqlDatabase &database)
{
    return database.driverName().compare(cloudDriverName, Qt::CaseInsensitive) == 0;
}

bool TDatabase::isRequestWaiting(const QSqlDatabase &database)
{
    // Another driver gives null, and the answer is then false.
    const THttpIBase::Driver *driver = cloudDriver(database);
    return driver && driver->requestWaiting();
}

bool TDatabase::isLocalServerHost(const QSqlDatabase &database)
{
    const QString host = database.hostName();
    // An empty host is local in any case. "localhost" counts as local while USE_FBSERVER is set to
    // a number other than 0, because localServerHost is empty otherwise.
    return host.isEmpty() || host.compare(localServerHost(), Qt::CaseInsensitive) == 0;
}

QString TDatabase::localServerHost()
{
    // An unset variable and one that is no integer both read as 0, so USE_FBSERVER=yes has the
    // same effect as leaving it out.
    return qEnvironmentVariableIntValue("USE_FBSERVER") != 0 ? QStringLiteral("localhost") : QString();
}

// Finds the user and checks the password in one go. lookup.result is 1 for an accepted password, 0
// for a refused one and -1 when no user matches; after an SQL error lookup is returned with its
// initial values and the error is in result.
TDatabase::UserLookupResult TDatabase::passwordCheckName(TTaskResult &result, const QSqlDatabase &database, bool local,
                                                         const QString &loginName, const QString &password,
                                                         int userNum)
{
    UserLookupResult lookup;
    TSqlQuery query(database);
    const QString select = QStringLiteral("select %1 from G_USER").arg(QLatin1String(userColumns));
    // A login name takes precedence; userNum is looked at when the name is empty.
    const QString sql = select
        + (loginName.isEmpty() ? QStringLiteral(" where user_num = :usernum") : QStringLiteral(" where login_name = :name"));
    if (!query.prepare(result, sql))
        return lookup;
    query.bindString(QStringLiteral(":name"), loginName);
    query.bindInt(QStringLiteral(":usernum"), userNum);
    if (!query.exec(result))
        return lookup;
    bool found = query.next();

    // The exact login name is tried first, so a name that equals another user's address still
    // finds its own user. A lookup by number has no second try.
    if (!found && !loginName.isEmpty()) {
        // The name may be the user's e-mail address, in any letter case.
        if (!query.prepare(result, QStringLiteral("SELECT %1 from G_USER where upper(email) = upper(:email)")
                                       .arg(QLatin1String(userColumns))))
            return lookup;
        query.bindString(QStringLiteral(":email"), loginName);
        if (!query.exec(result))
            return lookup;
        // If several users share the address, the first row delivered is taken.
        found = query.next();
    }
    if (!found) {
        lookup.result = -1;
        lookup.userNum = -2;
        return lookup;
    }

    // The user's data is filled in before the password is checked, so a lookup with result 0 still
    // tells whose password was refused.
    lookup.userNum = query.valueIntAt(0);
    lookup.userAccess = accessLevelFromDb(query.valueIntAt(1));
    lookup.firstName = query.valueStringAt(2);
    lookup.lastName = query.valueStringAt(3);
    lookup.loginName = query.valueStringAt(5);
    lookup.email = query.valueStringAt(7);
    const std::unique_ptr<TUserPassword> checker(TUserPassword::create(local));
    lookup.result = TUserPassword::isAccepted(checker->check(password, query.valueStringAt(4))) ? 1 : 0;
    return lookup;
}

QJsonDocument TDatabase::Event::toJsonDocument() const
{
    // Names from jsonExcludedNames() go to the conversion. Should it yield something other than an
    // object, toObject() makes it an empty one.
    return QJsonDocument(qobjectToJson(this, jsonExcludedNames()).toObject());
}

bool TDatabase::recordEvent(TTaskResult &result, const QSqlDatabase &database, int eventType,
                            const QJsonDocument &event)
{
    if (THttpIBase::Driver *driver = cloudDriver(database))
        return driver->recordEvent(result, eventType, event);
    return failDatabase(result, QStringLiteral("Cannot record events with this driver"));
}

bool TDatabase::sendLtiResult(TTaskResult &result, const QSqlDatabase &database, const QString &resultText)
{
    if (THttpIBase::Driver *driver = cloudDriver(database))
        return driver->ltiResult(result, resultText);
    return failDatabase(result, QStringLiteral("Cannot return LTI results with this driver"));
}

// Debian's client library finds its own embedded engine; only a program folder that
// carries an engine of its own is named to it.
void TDatabase::setFirebirdEnvironment(const char *programPath)
{
    // A value from outside wins, even an empty one, since the test asks whether the variable
    // exists.
    if (qEnvironmentVariableIsSet("FIREBIRD"))
        return;
    // A relative program path is resolved against the current directory, so this has to run before
    // that changes. "/opt/app/bin/prog" gives "/opt/app/bin".
    const QString directory = QDir::cleanPath(QFileInfo(QString::fromLocal8Bit(programPath)).absolutePath());
    if (!QFileInfo::exists(directory + QStringLiteral("/plugins/libEngine12.so")))
        return;
    // The client library reads the variable when it starts up, so it must be set before the first
    // Firebird connection is made.
    qputenv("FIREBIRD", directory.toLatin1());
}

// Runs TDBUpgrade with the database resource file registered and returns its text unchanged. When
// the registration fails, the text names the resource file and the database is not touched.
QString TDatabase::upgradeDatabase(const QSqlDatabase &database, int dbVersionFrom, int dbVersionTo,
                                   int contentVersionFrom, int contentVersionTo, QObject *progressReceiver)
{
    std::unique_ptr<TResourceFileRecord> record = registerResourceFile(databaseResourceFile);
    if (!record->isRegistered()) {
        return tr("Error registering database resource file.") + QStringLiteral("\n\n")
            + tr("Resource file: %1").arg(databaseResourceFile);
    }
    // The text outlives the inner block, while the upgrade object is destroyed at its end, before
    // the resource file is released.
    QString text;
    {
        TDBUpgrade upgrade;
        if (progressReceiver) {
            QObject::connect(&upgrade, SIGNAL(upgradeProgress(int, int)), progressReceiver,
                             SLOT(setProgressValueMaximum(int, int)));
        }
        text = upgrade.upgrade(database, dbVersionFrom, dbVersionTo, contentVersionFrom, contentVersionTo);
    }
    unregisterResourceFile(record);
    return text;
}

bool TDatabase::usesLocalPasswords(TTaskResult &result, const QSqlDatabase &database, int userNum)
{
    Q_UNUSED(result)
    Q_UNUSED(database)
    Q_UNUSED(userNum)
    return true;
}

// Compares the password with the stored one in SQL, or asks the service on an HTTP connection. On
// false, result says why.
bool TDatabase::verifyUserPassword(TTaskResult &result, const QSqlDatabase &database, int userNum,
                                   const QString &password)
{
    if (isHttpDriver(database)) {
        // No new password: the service checks the current one.
        if (THttpIBase::Driver *driver = cloudDriver(database))
            return driver->changePassword(result, userNum, password, QString());
        return failDatabase(result, QStringLiteral("Cannot change cloud passwords with this driver"));
    }

    TSqlQuery query(database);
    // Takes the errors of the query calls, which are reported with the text of lastError instead.
    TTaskResult ignored;
    if (!query.prepare(ignored, QStringLiteral("SELECT PASS_WORD FROM G_USER WHERE USER_NUM = :user_num")))
        return failDatabase(result, query.lastError().text());
    query.bindInt(QStringLiteral(":user_num"), userNum);
    if (!query.exec(ignored))
        return failDatabase(result, query.lastError().text());
    if (!query.next())
        return failDatabase(result, tr("User not found"));

    const std::unique_ptr<TUserPassword> checker(TUserPassword::create(false));
    if (!checker->matches(password, query.valueStringAt(0))) {
        // A wrong password is a login error, not a database error, so the caller can tell a typing
        // mistake from a failed query.
        result.setError(tr("Your current password was not correct."), TErrorTypeNS::etLoginFailed);
        return false;
    }
    return true;
}

// metadata is input as well as output: the type it holds on entry decides what the service's JSON
// is converted to. An invalid variant names no type and is left alone.
bool TDatabase::videoLookup(TTaskResult &result, const QSqlDatabase &database, const QVariant &videoId,
                            QVariant &metadata)
{
    THttpIBase::Driver *driver = cloudDriver(database);
    if (!driver)
        return failDatabase(result, QStringLiteral("Cannot do API lookups with this driver"));
    QJsonObject metadataJson;
    if (!driver->videoLookup(result, variantToJson(videoId).toObject(), metadataJson))
        return false;
    // What the registered reader cannot take keeps the value it had.
    QVariant read = QVariant::fromValue(QJsonValue(metadataJson));
    // The conversion works on a copy because a failed convert does not keep the old value. The
    // function still returns true then, since the lookup itself succeeded.
    if (metadata.isValid() && read.convert(metadata.metaType()))
        metadata = read;
    return true;
}

// Copies source into a temporary file, hashing the bytes on the way, then compares length and
// digest and at last puts the file in place. The source must stand at its start and know its full
// size; the digest is expected as hex text in either letter case.
bool TDatabase::writeLocalDatabaseFile(TTaskResult &result, const QString &destinationPath, QIODevice &source,
                                       const QByteArray &expectedSha256)
{
    const QString detail = tr("Database file: %1").arg(destinationPath);
    // An existing file proves that its folder exists, so the folder is made for a new file only.
    // The flag also picks the message if the commit fails.
    const bool existed = QFileInfo::exists(destinationPath);
    if (!existed && !makeFileDir(destinationPath))
        return failDatabase(result, tr("Error creating path to local database file."), detail);

    // The old file stays untouched until the new one is complete.
    QSaveFile destination(destinationPath);
    if (!destination.open(QIODevice::WriteOnly))
        return failDatabase(result, tr("Error creating and opening local database file for writing."), detail);

    const qint64 expected = source.size();
    qint64 total = 0;
    QCryptographicHash written(QCryptographicHash::Sha256);
    for (;;) {
        // An empty chunk means the end or a read error alike; the comparison of the totals below
        // tells them apart.
        const QByteArray chunk = source.read(copyChunkSize);
        if (chunk.isEmpty())
            break;
        if (destination.write(chunk) != chunk.size()) {
            destination.cancelWriting();
            return failDatabase(result, tr("Error writing local database file."), detail);
        }
        written.addData(chunk);
        total += chunk.size();
    }
    if (total != expected) {
        destination.cancelWriting();
        return failDatabase(result, tr("Error writing local database file."), detail);
    }
    // A damaged source reads to its full length all the same: only its digest tells.
    const QByteArray writtenSha256 = written.result().toHex();
    // toHex writes lower case, so the expected text is brought to lower case for the comparison.
    if (writtenSha256 != expectedSha256.toLower()) {
        destination.cancelWriting();
        return failDatabase(result, tr("Error writing local database file."),
                            detail + QLatin1Char('\n')
                                + tr("The written file's SHA-256 %1 differs from the packaged database's %2.")
                                      .arg(QString::fromLatin1(writtenSha256), QString::fromLatin1(expectedSha256)));
    }
    // The commit renames the finished temporary file to the destination; up to here each failure
    // has left an existing file as it was.
    if (!destination.commit()) {
        return failDatabase(result,
                            existed ? tr("Error removing existing local database file.")
                                    : tr("Error writing local database file."),
                            detail);
    }
    return true;
}
