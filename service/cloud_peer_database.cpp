#include "cloud_peer_database.h"

#include "cloud_peer_first_row.h"
#include "cloud_peer_grants.h"
#include "cloud_peer_passwords.h"
#include "cloud_peer_settings_guard.h"
#include "cloud_peer_sign_in_guard.h"
#include "cloud_peer_written_rows.h"

#include "core/task_result.h"
#include "database/database/database.h"
#include "database/database/database_replacement.h"
#include "database/database/kept_database_file.h"
#include "database/database/school_copy.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "database/user_access/access_level_codes.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QDir>
#include <QtCore/QSaveFile>
#include <QtSql/QSqlError>


namespace {

const QString ConnectionName = QStringLiteral("cloud_peer");

constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

bool copyTemplate(const QString &templatePath, const QString &path, QString *error)
{
    QFile source(templatePath);
    if (!source.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(templatePath, source.errorString());
        return false;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Complete or not there at all, so that a broken first start is repeated in full.
    QSaveFile target(path);
    if (!target.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("%1: %2").arg(path, target.errorString());
        return false;
    }
    target.setPermissions(OwnerOnly);
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(1024 * 1024);
        if (chunk.isEmpty() || target.write(chunk) != chunk.size()) {
            *error = QStringLiteral("%1: %2").arg(path, target.errorString());
            return false;
        }
    }
    if (!target.commit()) {
        *error = QStringLiteral("%1: %2").arg(path, target.errorString());
        return false;
    }
    return true;
}

// The procedure that stores a password with this process's key; storing one ends the
// user's sessions but the one named to keep (the session that changed its own password).
// -1: not the service's key; 0: no such user; 1: stored.
const QString StorePasswordProcedure = QStringLiteral(
    "CREATE OR ALTER PROCEDURE SERVICE_STORE_PASSWORD (USER_NUM INTEGER, PASS_WORD VARCHAR(255), "
    "KEY_TEXT CHAR(64), OWN_PASSWORD SMALLINT, KEEP_SESSION CHAR(64)) RETURNS (STORED SMALLINT) AS\n"
    "BEGIN\n"
    "  STORED = -1;\n"
    "  IF (NOT EXISTS (SELECT 1 FROM SERVICE_KEY K WHERE K.KEY_TEXT = :KEY_TEXT)) THEN EXIT;\n"
    "  STORED = 0;\n"
    "  IF (NOT EXISTS (SELECT 1 FROM G_USER U WHERE U.USER_NUM = :USER_NUM)) THEN EXIT;\n"
    "  UPDATE OR INSERT INTO SERVICE_PASSWORD (USER_NUM, PASS_WORD) VALUES (:USER_NUM, :PASS_WORD) "
    "MATCHING (USER_NUM);\n"
    "  UPDATE G_USER SET PASS_WORD = '*', MUST_CHANGE_PASSWORD = IIF(:OWN_PASSWORD = 1, 0, "
    "MUST_CHANGE_PASSWORD) WHERE USER_NUM = :USER_NUM;\n"
    "  DELETE FROM SERVICE_SESSION S WHERE S.USER_NUM = :USER_NUM AND S.SESSION_HASH IS DISTINCT FROM "
    ":KEEP_SESSION;\n"
    "  STORED = 1;\n"
    "END");

// The service's own tables and procedure, made in one transaction where they are missing:
// the stored passwords, the sessions (the session id's SHA-256 hash, whose user, and last
// use), the second-factor secrets, the key of the service's process, the counts of failed
// sign-ins, the rows each client statement wrote (see TCloudPeerWrittenRows), and the
// procedure that stores a password with the key. What an older service made is brought up
// to date: the sessions learn whether their user was asked to change the password at
// sign-in, the failed sign-ins learn when the next try may come, and the procedure learns
// to end sessions. The index of the written rows and the
// procedure follow their tables.
bool addServiceTables(TTaskResult &result, const QSqlDatabase &database)
{
    static const QList<QPair<QString, QString>> tables = {
        {QStringLiteral("SERVICE_PASSWORD"),
         QStringLiteral("CREATE TABLE SERVICE_PASSWORD (USER_NUM INTEGER NOT NULL PRIMARY KEY, "
                        "PASS_WORD VARCHAR(255) NOT NULL)")},
        {QStringLiteral("SERVICE_SESSION"),
         QStringLiteral("CREATE TABLE SERVICE_SESSION (SESSION_HASH CHAR(64) NOT NULL PRIMARY KEY, "
                        "USER_NUM INTEGER NOT NULL, USER_ACCESS INTEGER NOT NULL, SCHOOL_CODE VARCHAR(40) NOT NULL, "
                        "LAST_USE TIMESTAMP NOT NULL, MUST_CHANGE_PASSWORD SMALLINT DEFAULT 0 NOT NULL)")},
        {QStringLiteral("SERVICE_TOTP"),
         QStringLiteral("CREATE TABLE SERVICE_TOTP (USER_NUM INTEGER NOT NULL PRIMARY KEY, TOTP VARCHAR(255) NOT NULL)")},
        {QStringLiteral("SERVICE_KEY"), QStringLiteral("CREATE TABLE SERVICE_KEY (KEY_TEXT CHAR(64) NOT NULL)")},
        {QStringLiteral("SERVICE_SIGN_IN_FAILURE"), TCloudPeerSignInGuard::tableStatement()},
        {TCloudPeerWrittenRows::table(), TCloudPeerWrittenRows::tableStatements().at(0)}};
    TSqlQuery query(database);
    if (!query.exec(result, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE "
                                           "RDB$RELATION_NAME STARTING WITH 'SERVICE_'")))
        return false;
    QStringList present;
    while (query.next())
        present << query.valueStringAt(0);
    if (query.hasError()) {
        result.setDatabaseError(query.lastError().text(), QString(), 0);
        return false;
    }
    bool marked = present.contains(QStringLiteral("SERVICE_SESSION"));
    if (marked
        && !cloudPeerFindsRow(result, query, QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
                                                "'SERVICE_SESSION' AND RDB$FIELD_NAME = 'MUST_CHANGE_PASSWORD'"),
                  marked))
        return false;
    bool current = false;
    if (!cloudPeerFindsRow(result, query, QStringLiteral("SELECT 1 FROM RDB$PROCEDURE_PARAMETERS WHERE RDB$PROCEDURE_NAME = "
                                             "'%1' AND RDB$PARAMETER_NAME = 'KEEP_SESSION'")
                                  .arg(TCloudPeerPasswords::storeProcedure()),
               current))
        return false;
    // The procedure and the index name the tables: they are committed first.
    {
        TSqlTransaction transaction(database);
        for (const auto &[name, statement] : tables) {
            if (!present.contains(name) && !query.exec(result, statement))
                return false;
        }
        if (present.contains(QStringLiteral("SERVICE_SESSION")) && !marked
            && !query.exec(result, QStringLiteral("ALTER TABLE SERVICE_SESSION ADD MUST_CHANGE_PASSWORD SMALLINT "
                                                  "DEFAULT 0 NOT NULL")))
            return false;
        if (!transaction.commit(result))
            return false;
    }
    TSqlTransaction transaction(database);
    if (!present.contains(TCloudPeerWrittenRows::table())
        && !query.exec(result, TCloudPeerWrittenRows::tableStatements().at(1)))
        return false;
    if (!current && !query.exec(result, StorePasswordProcedure))
        return false;
    return transaction.commit(result);
}

} // namespace

TCloudPeerDatabase::TCloudPeerDatabase() = default;

TCloudPeerDatabase::~TCloudPeerDatabase()
{
    close();
}

bool TCloudPeerDatabase::addAccount(const Account &account, QString *error)
{
    if (account.password.isEmpty()) {
        *error = QStringLiteral("no password could be stored for %1").arg(account.loginName);
        return false;
    }
    const QSqlDatabase database = connection();
    TTaskResult result;
    TSqlQuery query(database);
    const int userNum = query.nextTableKey(result, QStringLiteral("G_USER"));
    if (result.isOk()
        && query.prepare(result, QStringLiteral("INSERT INTO G_USER (USER_NUM, USER_ACCESS, LOGIN_NAME, FIRST_NAME, "
                                                "LAST_NAME, MUST_CHANGE_PASSWORD) VALUES (:USER_NUM, :USER_ACCESS, "
                                                ":LOGIN_NAME, :FIRST_NAME, :LAST_NAME, :MUST_CHANGE_PASSWORD)"))) {
        query.bindInt(QStringLiteral(":USER_NUM"), userNum);
        query.bindInt(QStringLiteral(":USER_ACCESS"), accessLevelToDb(int(account.accessLevel)));
        query.bindString(QStringLiteral(":LOGIN_NAME"), account.loginName);
        query.bindString(QStringLiteral(":FIRST_NAME"), account.firstName);
        query.bindString(QStringLiteral(":LAST_NAME"), account.lastName);
        query.bindBool(QStringLiteral(":MUST_CHANGE_PASSWORD"), account.mustChangePassword);
        if (query.exec(result))
            TCloudPeerPasswords::store(result, database, userNum, account.password);
    }
    if (!result.isOk()) {
        *error = result.message();
        return false;
    }
    return true;
}

void TCloudPeerDatabase::close()
{
    if (!QSqlDatabase::contains(ConnectionName))
        return;
    {
        QSqlDatabase database = QSqlDatabase::database(ConnectionName, false);
        if (database.isOpen())
            database.close();
    }
    QSqlDatabase::removeDatabase(ConnectionName);
}

bool TCloudPeerDatabase::followTemplate(const QString &path, const QString &templatePath, QStringList &report,
                                        QString *error)
{
    TDatabaseReplacement replacement(path);
    if (!copyTemplate(templatePath, replacement.freshPath(), error))
        return false;
    TTaskResult result;
    bool upgrade = false;
    QStringList withoutPlace;
    {
        const QSqlDatabase &fresh = replacement.openFresh(result, connection());
        if (fresh.isOpen()) {
            const QString schoolDigest = TDatabase::schemaDigest(result, connection());
            const QString freshDigest = TDatabase::schemaDigest(result, fresh);
            upgrade = result.isOk() && schoolDigest != freshDigest;
            if (upgrade && addServiceTables(result, fresh))
                TSchoolCopy::copy(result, connection(), fresh, report, withoutPlace);
        }
        replacement.closeFresh();
    }
    if (!result.isOk()) {
        report.clear();
        *error = QStringLiteral("%1: the upgrade to the new schema failed, the database stays as it was: %2")
                     .arg(path, result.message());
        return false;
    }
    if (!upgrade) {
        // The school is at this build's schema: what an upgrade stopped before its end left
        // set aside is no longer needed.
        TDatabaseReplacement::settleLeftOver(path);
        return true;
    }

    // The school's file stays until the upgraded one has taken its place and opened.
    close();
    if (!replacement.putInPlace(result)) {
        *error = QStringLiteral("%1: %2").arg(path, result.message());
        return false;
    }
    bool created = false;
    if (!open(path, templatePath, &created, error)) {
        close();
        replacement.putBack(result);
        return false;
    }
    // The earlier file holds values the new schema has no place for: it stays beside the file.
    if (!withoutPlace.isEmpty()) {
        const QString kept = TKeptDatabaseFile::keep(result, replacement.previousPath(), path);
        report << (kept.isEmpty() ? result.fullMessage() : QStringLiteral("the earlier file is kept at %1").arg(kept));
        return true;
    }
    replacement.settle();
    return true;
}

QSqlDatabase TCloudPeerDatabase::connection() const
{
    return QSqlDatabase::database(ConnectionName, false);
}

bool TCloudPeerDatabase::open(const QString &path, const QString &templatePath, bool *created, QString *error)
{
    *created = false;
    // Nobody else opens the service's file: the embedded engine keeps its lock and
    // temporary files beside it, out of the machine-wide folder other engines share
    // (and may hold for a long time). Read by the engine at its first attachment.
    const QString folder = QFileInfo(path).absolutePath();
    if (!qEnvironmentVariableIsSet("FIREBIRD_LOCK")) {
        QDir().mkpath(folder + QStringLiteral("/firebird/lock"));
        QDir().mkpath(folder + QStringLiteral("/firebird/tmp"));
        qputenv("FIREBIRD_LOCK", QFile::encodeName(folder + QStringLiteral("/firebird/lock")));
        qputenv("FIREBIRD_TMP", QFile::encodeName(folder + QStringLiteral("/firebird/tmp")));
    }
    // A school set aside by an upgrade that was stopped before the new file took its place
    // comes back, rather than a new school being made from the template.
    TTaskResult recovered;
    if (!TDatabaseReplacement::recover(recovered, path)) {
        *error = QStringLiteral("%1: %2").arg(path, recovered.message());
        return false;
    }
    if (!QFileInfo::exists(path)) {
        if (!copyTemplate(templatePath, path, error))
            return false;
        *created = true;
    }
    QSqlDatabase database =
        TDatabase::addFirebirdConnection(ConnectionName, QString(), QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()),
                                         QStringLiteral("SYSDBA"), QString(), -1);
    if (!database.open()) {
        *error = QStringLiteral("%1: %2").arg(path, database.lastError().text());
        return false;
    }
    TTaskResult result;
    // Client statements run as the user of their access level, with the privileges the
    // rights give it; they follow the schema and the rights of this build at every start.
    if (!addServiceTables(result, database) || !TCloudPeerPasswords::moveFromUsers(result, database)
        || !TCloudPeerPasswords::installKey(result, database)
        || !TCloudPeerWrittenRows::install(result, database, TCloudPeerRights())
        || !TCloudPeerSettingsGuard::install(result, database)
        || !TCloudPeerGrants::apply(result, database)) {
        *error = QStringLiteral("%1: %2").arg(path, result.message());
        return false;
    }
    return true;
}

bool TCloudPeerDatabase::readAccounts(const QString &path, QList<Account> &accounts, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    int lineNumber = 0;
    while (!file.atEnd()) {
        ++lineNumber;
        const QString line = QString::fromUtf8(file.readLine()).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
        if (line.trimmed().isEmpty())
            continue;
        const QStringList parts = line.split(QLatin1Char('\t'));
        bool ok = false;
        const int level = parts.value(1).toInt(&ok);
        if (parts.size() != 3 || parts[0].isEmpty() || !ok || level < 0
            || level > int(TUserAccessLevel::MAX_USER_ACCESS_LEVEL) || parts[2].isEmpty()) {
            *error = QStringLiteral("%1:%2: expected login name, access level and password").arg(path).arg(lineNumber);
            return false;
        }
        Account account;
        account.loginName = parts[0];
        account.accessLevel = TUserAccessLevel(level);
        account.password = parts[2];
        accounts.append(account);
    }
    return true;
}
