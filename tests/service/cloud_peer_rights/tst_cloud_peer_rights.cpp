// The rights of the cloud stand-in, met the way the program meets them: password changes
// sent through the cloud driver inside a transaction, beside a change of rows, and user
// records written with their new passwords. A refused write fails the commit with the
// service's reason, and nothing of the transaction stays.

#include "application/settings/program_settings.h"
#include "cloud_peer_fixture.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "test_database.h"

#include <QtCore/QLocale>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtSql/QSqlRecord>
#include <QtTest/QtTest>

#include <memory>

using namespace TErrorTypeNS;

namespace {

// Writes to one served school database over cloud connections of accounts at different levels,
// then checks whether the write committed, which refusal came back and what the rows hold. Most
// tests are driven by data rows that name a login, a write and the expected outcome. The write
// runs in a TSqlTransaction, and the helpers that turn tables into text or maps give the states to
// compare. signIn opens a new connection at each call, while keptSession reuses an open one of the
// same login. The database is shared by the whole run, so committed writes stay for later tests
// unless a test undoes them.
const QString School = QStringLiteral("DEMO");
// Each account whose password a test row changes is the target of that row alone.
const QList<TCloudPeerProcess::Account> Accounts = {
    {QStringLiteral("student"), QStringLiteral("Stud3nt pass"), 0},
    {QStringLiteral("forced"), QStringLiteral("forced 1"), 0},
    {QStringLiteral("pupil"), QStringLiteral("pupil 1"), 0},
    {QStringLiteral("pupil_of_assistant"), QStringLiteral("pupil of assistant 1"), 0},
    {QStringLiteral("classmate"), QStringLiteral("classmate 1"), 0},
    {QStringLiteral("assistant"), QStringLiteral("Ass1stant pass"), 2},
    {QStringLiteral("teacher"), QStringLiteral("Teach3r pass"), 3},
    {QStringLiteral("colleague"), QStringLiteral("colleague 1"), 3},
    {QStringLiteral("set_by_admin"), QStringLiteral("set by admin 1"), 3},
    {QStringLiteral("admin"), QStringLiteral("Adm1n pass"), 4},
    {QStringLiteral("sysadmin"), QStringLiteral("Sys4dmin pass"), 5},
    {QStringLiteral("record_forced"), QStringLiteral("record forced 1"), 0},
    {QStringLiteral("record_pupil"), QStringLiteral("record pupil 1"), 0},
    {QStringLiteral("record_climber"), QStringLiteral("record climber 1"), 0},
};

// The flag is set on the accounts that change their own password and also on record_pupil, whose
// password a teacher sets: that row shows the flag surviving a change by someone else. The two
// rule sets differ in EDITABLE, 1 against 0, which is what rulesetWrite turns on.
const QStringList Fixture = {
    QStringLiteral("UPDATE G_USER SET MUST_CHANGE_PASSWORD = 1 "
                   "WHERE LOGIN_NAME IN ('forced', 'record_forced', 'record_pupil', 'record_climber')"),
    // A school's rule sets: one it edits, one it marked as not editable.
    QStringLiteral("INSERT INTO C_PARWRI_RULESET (RULESET_NUM, RULESET_NAME, RULESET_TYPE, EDITABLE) VALUES "
                   "(1000001, 'Chorales', 1, 1)"),
    QStringLiteral("INSERT INTO C_PARWRI_RULESET (RULESET_NUM, RULESET_NAME, RULESET_TYPE, EDITABLE) VALUES "
                   "(1000002, 'Fixed species', 2, 0)"),
};

// Columns of a settings row by name, with their values as text.
using SettingsRow = QMap<QString, QString>;

// Gives the password the account was created with, not its current one: after a test has changed
// it, signing in with this value fails. An unknown login gets an empty string.
QString passwordOf(const QString &login)
{
    for (const TCloudPeerProcess::Account &account : Accounts) {
        if (account.loginName == login)
            return account.password;
    }
    return QString();
}

} // namespace

// Qt runs the slots in declaration order on one database. The logins that later tests sign in
// with, such as teacher, admin, sysadmin, student and assistant, are targets of refused password
// changes at most, so passwordOf stays right for them.
class tst_CloudPeerRights : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void passwordChangeInTransaction_data();
    void passwordChangeInTransaction();
    void userRecordWrite_data();
    void userRecordWrite();
    void newUserWithPassword();
    void schoolSettingsWrite_data();
    void schoolSettingsWrite();
    void programFillsLocaleSettings_data();
    void programFillsLocaleSettings();
    void programSavesAtItsEntryLevel_data();
    void programSavesAtItsEntryLevel();
    void rulesetWrite_data();
    void rulesetWrite();
    void scoringBandWrite_data();
    void scoringBandWrite();
    void signInRecordedByTheService();
    void signInRecordsNotWrittenByClients_data();
    void signInRecordsNotWrittenByClients();

private:
    // The school's settings rows, each column as NAME=value, read through the connection.
    QList<SettingsRow> settingsRows(const QSqlDatabase &database);
    // Runs the statements in one transaction through the connection; whether it committed.
    bool runInTransaction(const QSqlDatabase &database, const QStringList &statements, TTaskResult &result);
    // A cloud connection of the account, open when the password is right.
    QSqlDatabase signIn(const QString &login, const QString &password);
    // The user's number and MUST_CHANGE_PASSWORD, read through the connection.
    bool userRow(const QSqlDatabase &database, const QString &login, int &userNum, bool &mustChange);
    // Every rule set as number|name|description|editable, read through the connection.
    QStringList rulesetRows(const QSqlDatabase &database);
    // Every scoring band as from|to|text, read through the connection.
    QStringList scoringBandRows(const QSqlDatabase &database);
    // The rows of the agreement, read through the connection.
    int agreementCount(const QSqlDatabase &database, int agreementNum);
    // The recorded sign-ins of the login, read through the connection; -1 when the read fails.
    int signInCount(const QSqlDatabase &database, const QString &login);

    // Declared ahead of mStandIn and therefore destroyed after it, so the folder with the database
    // is still there when the process handle goes.
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    // Counts up through the whole run and is not reset, so a connection name is not used twice
    // even after cleanup has removed the earlier ones.
    int mConnections = 0;
    // The sessions of the rows of one function, one a login: the service's guard of
    // sign-ins slows a run of many.
    QMap<QString, QSqlDatabase> mKeptSessions;

    // Gives the login's session from the map and signs in when there is none that is open. cleanup
    // empties the map, so a session lasts no longer than that.
    QSqlDatabase keptSession(const QString &login)
    {
        // A login that is not in the map yields a default QSqlDatabase, which is not open, so a
        // missing and a closed session take the same path. A failed sign-in is stored closed and
        // tried again at the next call.
        if (!mKeptSessions.value(login).isOpen())
            mKeptSessions.insert(login, signIn(login, passwordOf(login)));
        return mKeptSessions.value(login);
    }
};

// Opens a separate connection at each call, also for a login that already has one, so the password
// given here is really put to the service.
QSqlDatabase tst_CloudPeerRights::signIn(const QString &login, const QString &password)
{
    // The number goes up before it is used, which gives rights-1, rights-2 and so on. Qt replaces
    // a connection added under an existing name, so a repeated name would pull an open session
    // away from the test that holds it.
    QSqlDatabase database = TDatabase::addCloudConnection(QStringLiteral("rights-%1").arg(++mConnections), School,
                                                          login, password, 2, true,
                                                          mStandIn->entryPoint().toString(), true);
    // The result is left to the caller's isOpen, because several tests expect the sign-in to fail.
    database.open();
    return database;
}

// The two output values are written only when the function returns true; after a failure they keep
// what the caller put in.
bool tst_CloudPeerRights::userRow(const QSqlDatabase &database, const QString &login, int &userNum, bool &mustChange)
{
    TTaskResult result;
    TSqlQuery query(database);
    if (!query.prepare(result, QStringLiteral("SELECT USER_NUM, MUST_CHANGE_PASSWORD FROM G_USER "
                                              "WHERE LOGIN_NAME = :LOGIN_NAME")))
        return false;
    query.bindString(QStringLiteral(":LOGIN_NAME"), login);
    // A login without a row counts as a failure too. The warning may then name the login alone, as
    // the statement itself raised no error.
    if (!query.exec(result) || !query.next()) {
        qWarning().noquote() << login << result.fullMessage();
        return false;
    }
    userNum = query.valueIntAt(0);
    mustChange = query.valueIntAt(1) != 0;
    return true;
}

// Returns -1 when the read fails, a value that equals neither the 0 nor the 1 the caller expects,
// so a failed read cannot pass for a missing row.
int tst_CloudPeerRights::agreementCount(const QSqlDatabase &database, int agreementNum)
{
    TTaskResult result;
    TSqlQuery query(database);
    if (!query.prepare(result, QStringLiteral("SELECT COUNT(*) FROM G_USER_AGREEMENT WHERE AGREEMENT_NUM = :AGREEMENT_NUM")))
        return -1;
    query.bindInt(QStringLiteral(":AGREEMENT_NUM"), agreementNum);
    // COUNT(*) without grouping yields one row even when nothing matches, so next fails only on an
    // error and an unknown agreement gives 0.
    if (!query.exec(result) || !query.next())
        return -1;
    return query.valueIntAt(0);
}

// The sign-in rows hold user numbers, so the login name is found through the join with G_USER.
int tst_CloudPeerRights::signInCount(const QSqlDatabase &database, const QString &login)
{
    TTaskResult result;
    TSqlQuery query(database);
    if (!query.prepare(result, QStringLiteral("SELECT COUNT(*) FROM G_USER_LOGIN l JOIN G_USER u ON u.USER_NUM = l.USER_NUM "
                                              "WHERE u.LOGIN_NAME = :LOGIN_NAME")))
        return -1;
    query.bindString(QStringLiteral(":LOGIN_NAME"), login);
    if (!query.exec(result) || !query.next())
        return -1;
    return query.valueIntAt(0);
}

// Prepares the certificate authority and the database before the process that uses them is
// started. If a check fails here, Qt runs no test function.
void tst_CloudPeerRights::initTestCase()
{
    TTestDatabase::temporaryRoot();
    QVERIFY(mFolder.isValid());
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    const QString path = mFolder.filePath(QStringLiteral("school.fdb"));
    QVERIFY2(TCloudPeerFixture::prepareDatabase(path, Accounts, Fixture, &error), qPrintable(error));
    mStandIn = TCloudPeerFixture::serve(path, mAuthority, &error);
    QVERIFY2(mStandIn, qPrintable(error));
}

// The sessions a function opened end with it: the stand-in serves a bounded number at once.
void tst_CloudPeerRights::cleanup()
{
    // The map holds handles on open connections. They have to go first, since removeDatabase warns
    // and leaves queries invalid while a handle is still in use.
    mKeptSessions.clear();
    // Also covers the connections from signIn that a test dropped without closing. The names are a
    // copy, so the loop may remove connections as it goes.
    for (const QString &name : QSqlDatabase::connectionNames()) {
        // Passing false asks for the connection without opening it, as a refused sign-in leaves a
        // closed one behind and opening it would only try the wrong password again.
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
}

void tst_CloudPeerRights::cleanupTestCase()
{
    mKeptSessions.clear();
    for (const QString &name : QSqlDatabase::connectionNames()) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    // The process ends last, when no connection is left that would still want to sign off. An
    // empty pointer is fine here.
    mStandIn.reset();
}

// The agreement numbers differ from row to row, so the count of an agreement starts at 0 and tells
// about that row's transaction alone.
void tst_CloudPeerRights::passwordChangeInTransaction_data()
{
    QTest::addColumn<QString>("actor");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("accepted");
    // Of the actor's own agreement, accepted beside the password as at sign-in.
    QTest::addColumn<int>("agreementNum");

    // The forced change at sign-in: one's own record, without the current password.
    QTest::newRow("student's own forced change") << "forced" << "forced" << true << 1;
    // Teacher level 3 over student level 0. pupil is not flagged for a forced change, so the flag
    // has to be 0 before and after.
    QTest::newRow("teacher sets a student's password") << "teacher" << "pupil" << true << 2;
    // Equal levels are enough for a teacher: 3 may set the password of another 3.
    QTest::newRow("teacher sets another teacher's password") << "teacher" << "colleague" << true << 3;
    QTest::newRow("admin sets a teacher's password") << "admin" << "set_by_admin" << true << 4;
    // Both are at level 0, so being level with the target is not enough for a student, unlike for
    // the teachers two rows up.
    QTest::newRow("student sets another student's password") << "student" << "classmate" << false << 5;
    QTest::newRow("student sets a teacher's password") << "student" << "teacher" << false << 6;
    // An assistant sets the passwords of users not above its level.
    QTest::newRow("assistant sets a student's password") << "assistant" << "pupil_of_assistant" << true << 7;
    // Level 2 against 3: one step above the assistant is already refused.
    QTest::newRow("assistant sets a teacher's password") << "assistant" << "teacher" << false << 9;
    // Level 3 against 4, the same rule one step higher up.
    QTest::newRow("teacher sets an admin's password") << "teacher" << "admin" << false << 8;
}

void tst_CloudPeerRights::passwordChangeInTransaction()
{
    QFETCH(QString, actor);
    QFETCH(QString, target);
    QFETCH(bool, accepted);
    QFETCH(int, agreementNum);

    // The session stays in use to the end of the test, so in the row of one's own change it also
    // has to outlast the password it was opened with.
    const QSqlDatabase database = signIn(actor, passwordOf(actor));
    QVERIFY2(database.isOpen(), qPrintable(database.lastError().text()));
    int targetNum = 0;
    bool mustChangeBefore = false;
    QVERIFY(userRow(database, target, targetNum, mustChangeBefore));
    int actorNum = 0;
    bool actorMustChange = false;
    // The agreement below is recorded for the actor and not for the target, so both numbers are
    // needed; they are equal in the forced row.
    QVERIFY(userRow(database, actor, actorNum, actorMustChange));
    const bool own = actor == target;
    // Built from the old password, so that it always differs from it: 'pupil 1' becomes 'pupil 1
    // changed'.
    const QString newPassword = passwordOf(target) + QStringLiteral(" changed");

    TTaskResult result;
    {
        // The inner block ends the transaction before the checks below read through the same
        // connection.
        TSqlTransaction transaction(database);
        TSqlQuery query(database);
        // Written ahead of the password, so that a refused password change has an accepted row of
        // the same transaction to take back.
        QVERIFY(query.prepare(result, QStringLiteral("INSERT INTO G_USER_AGREEMENT (USER_NUM, AGREEMENT_NUM) "
                                                     "VALUES (:USER_NUM, :AGREEMENT_NUM)")));
        query.bindInt(QStringLiteral(":USER_NUM"), actorNum);
        query.bindInt(QStringLiteral(":AGREEMENT_NUM"), agreementNum);
        QVERIFY2(query.exec(result), qPrintable(result.fullMessage()));
        // As the user record writer sends it: no current password.
        QVERIFY2(TDatabase::changeUserPassword(result, database, false, targetNum, QString(), newPassword, own),
                 qPrintable(result.fullMessage()));
        // The calls above succeed in the refused rows as well, for the refusal comes only with the
        // commit. A client that looked at changeUserPassword alone would take the change as done.
        QCOMPARE(transaction.commit(result), accepted);
    }
    if (!accepted)
        QVERIFY2(result.fullMessage().contains(QStringLiteral("You may not change the password of this user.")),
                 qPrintable(result.fullMessage()));

    // The row written beside the password stays exactly when the password changed.
    QCOMPARE(agreementCount(database, agreementNum), accepted ? 1 : 0);
    // Picks the password that must work now and the one that must not. An accepted change makes
    // the new one valid and ends the old one; a refusal leaves them the other way round.
    const QString passwordAfter = accepted ? newPassword : passwordOf(target);
    const QString passwordNot = accepted ? passwordOf(target) : newPassword;
    // Both passwords are tried on new connections, because the session opened earlier does not
    // show which password the service holds now.
    QVERIFY(signIn(target, passwordAfter).isOpen());
    QVERIFY(!signIn(target, passwordNot).isOpen());
    int userNum = 0;
    bool mustChangeAfter = false;
    QVERIFY(userRow(database, target, userNum, mustChangeAfter));
    // The forced change is asked no more; a change by someone else leaves the flag alone.
    QCOMPARE(mustChangeAfter, own && accepted ? false : mustChangeBefore);
    // Without the flag set at the start, finding it cleared afterwards would prove nothing about
    // the forced change.
    if (own)
        QVERIFY(mustChangeBefore);
}

void tst_CloudPeerRights::userRecordWrite_data()
{
    QTest::addColumn<QString>("actor");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("forcedChange"); // the change asked for at sign-in, else one by staff
    QTest::addColumn<bool>("raiseAccess");
    QTest::addColumn<bool>("accepted");

    // The flag is cleared and the password replaced by the user's own session; no name changes in
    // this row.
    QTest::newRow("student's own forced change") << "record_forced" << "record_forced" << true << false << true;
    // The teacher leaves the flag as read, and the first name is the ordinary column that goes
    // along with the password.
    QTest::newRow("teacher sets a student's password and name")
        << "teacher" << "record_pupil" << false << false << true;
    // Beside the own password, the own access level goes up: the whole write is refused.
    QTest::newRow("student's own change raising the access level")
        << "record_climber" << "record_climber" << true << true << false;
}

// The record writer's own way: the row, then the waiting password without the current one,
// in one transaction through the cloud driver, after reading the user through it.
void tst_CloudPeerRights::userRecordWrite()
{
    QFETCH(QString, actor);
    QFETCH(QString, target);
    QFETCH(bool, forcedChange);
    QFETCH(bool, raiseAccess);
    QFETCH(bool, accepted);

    const QSqlDatabase database = signIn(actor, passwordOf(actor));
    QVERIFY2(database.isOpen(), qPrintable(database.lastError().text()));
    TTaskResult result;
    const TUserPtr user = TUserPtr::create();
    user->loginName = target;
    // Finds the record by the login name set just above, and fills in the number and flags that
    // the later checks rely on.
    QVERIFY2(user->readUser(result, database, TUser::loUser), qPrintable(result.fullMessage()));
    QCOMPARE(user->loginName, target);
    QVERIFY(user->havePassword);
    // Holds for the three record accounts, as the fixture flags them all. The last checks need
    // this start to tell a kept flag from a cleared one.
    QVERIFY(user->mustChangePassword);

    const QString newPassword = passwordOf(target) + QStringLiteral(" changed");
    // The forced change clears the flag in the record, as at sign-in. The staff row changes the
    // first name instead and writes the flag back as it was read.
    if (forcedChange)
        user->mustChangePassword = false;
    else
        user->firstName = QStringLiteral("Renamed");
    // Adds a raised level, from 0 to the teacher's 3, to a password change that would be accepted
    // by itself.
    if (raiseAccess)
        user->access = TUserAccessLevel::Teacher;
    user->setModified();
    // The password waits in the record until writeDB sends it; the checks below look at whether it
    // is still waiting.
    user->setNewPassword(newPassword);
    // Kept outside the block, so the outcome is still known when the transaction has ended.
    bool committed = false;
    {
        TSqlTransaction transaction(database);
        TSqlQuery query(database);
        // Succeeds for the refused row as well, since the service's answer on the user's rights
        // arrives at the commit.
        QVERIFY2(user->writeDB(result, query), qPrintable(result.fullMessage()));
        committed = transaction.commit(result);
    }
    QCOMPARE(committed, accepted);

    const QString passwordAfter = accepted ? newPassword : passwordOf(target);
    QVERIFY(signIn(target, passwordAfter).isOpen());
    int userNum = 0;
    bool mustChange = true;
    QVERIFY(userRow(database, target, userNum, mustChange));
    QCOMPARE(userNum, user->userNum);
    if (accepted) {
        // The commit, and not writeDB, decides whether the record counts as saved: after a refusal
        // the same two properties must still be set.
        QVERIFY(!user->modified());
        QVERIFY(user->newPassword().isEmpty());
        // Cleared by one's own new password only.
        QCOMPARE(mustChange, !forcedChange);
        // The checks from here on are for the refused row.
        return;
    }
    QVERIFY2(result.fullMessage().contains(QStringLiteral("You may change only your own details.")),
             qPrintable(result.fullMessage()));
    // The password was part of the refused write, so it must not have been stored by itself.
    QVERIFY(!signIn(target, newPassword).isOpen());
    // Rolled back: the record still holds its change and its waiting password, for another try.
    QVERIFY(user->modified());
    QCOMPARE(user->newPassword(), newPassword);
    // The change in the record had cleared the flag, so finding it still set in the database shows
    // that the row was not written.
    QVERIFY(mustChange);
}

// A user added with a password in one transaction: the password is stored for the row
// the same transaction wrote.
void tst_CloudPeerRights::newUserWithPassword()
{
    const QSqlDatabase database = signIn(QStringLiteral("teacher"), passwordOf(QStringLiteral("teacher")));
    QVERIFY2(database.isOpen(), qPrintable(database.lastError().text()));
    TTaskResult result;
    const TUserPtr user = TUserPtr::create();
    user->loginName = QStringLiteral("newcomer");
    user->firstName = QStringLiteral("New");
    user->access = TUserAccessLevel::Student;
    // Marks the record as a new one, where userRecordWrite marks a record it has read as modified.
    user->setInserted();
    user->setNewPassword(QStringLiteral("newcomer 1"));
    {
        TSqlTransaction transaction(database);
        TSqlQuery query(database);
        // The number is needed before writeDB, as both the row and the password refer to the user
        // by it. A failure to get one shows in result, which is checked next.
        user->userNum = query.nextTableKey(result, QStringLiteral("G_USER"));
        QVERIFY2(result.isOk(), qPrintable(result.fullMessage()));
        QVERIFY2(user->writeDB(result, query), qPrintable(result.fullMessage()));
        QVERIFY2(transaction.commit(result), qPrintable(result.fullMessage()));
    }
    // Signing in with the right password shows that it was stored for the new row, and the wrong
    // one below shows that it is really checked. The user stays in the database, so no later test
    // may add the same login.
    QVERIFY(signIn(QStringLiteral("newcomer"), QStringLiteral("newcomer 1")).isOpen());
    QVERIFY(!signIn(QStringLiteral("newcomer"), QStringLiteral("newcomer 2")).isOpen());
}

// Reads all columns by SELECT *, so a write that touches a column the test did not think of still
// shows in the comparison.
QList<SettingsRow> tst_CloudPeerRights::settingsRows(const QSqlDatabase &database)
{
    TTaskResult result;
    TSqlQuery query(database);
    QList<SettingsRow> rows;
    if (!query.exec(result, QStringLiteral("SELECT * FROM G_SETTINGS ORDER BY APP_NUM"))) {
        qWarning().noquote() << result.fullMessage();
        // A failed read gives an empty list, which the callers catch by expecting exactly one row.
        return rows;
    }
    while (query.next()) {
        const QSqlRecord record = query.record();
        SettingsRow row;
        // NULL is kept apart from an empty text, because the program treats some unset settings as
        // something to fill in.
        for (int column = 0; column < record.count(); ++column)
            row.insert(record.fieldName(column),
                       record.isNull(column) ? QStringLiteral("<null>") : record.value(column).toString());
        rows.append(row);
    }
    return rows;
}

// Stops at the first statement that fails and returns without a commit. The reason stays in
// result, whether it came from a statement or from the commit.
bool tst_CloudPeerRights::runInTransaction(const QSqlDatabase &database, const QStringList &statements,
                                           TTaskResult &result)
{
    TSqlTransaction transaction(database);
    TSqlQuery query(database);
    for (const QString &statement : statements) {
        // A refusal may come at the statement or at the commit; callers see false for both.
        if (!query.exec(result, statement))
            return false;
    }
    return transaction.commit(result);
}

void tst_CloudPeerRights::schoolSettingsWrite_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QStringList>("statements");
    // The columns of row 1 a committed write changes, each with its new value.
    QTest::addColumn<SettingsRow>("changed");

    // Writes three columns of the existing row 1, among them the two that hold the school's
    // passwords, and leaves the rest of the row alone.
    const QString secrets = QStringLiteral("UPDATE OR INSERT INTO G_SETTINGS (APP_NUM, REQUIRE_TOTP_FOR_ACCESS, "
                                           "ADMIN_PASSWORD_ENC, USER_AUTO_PASSWORD_ENC) VALUES (1, 0, 'AB', 'CD') "
                                           "MATCHING (APP_NUM)");
    // An empty map marks a refused write: the test derives the expected outcome of the commit from
    // it, so a row that should commit has to name at least one column.
    const SettingsRow refused;
    QTest::newRow("student fills the second factor and the school's passwords")
        << "student" << QStringList{secrets} << refused;
    QTest::newRow("assistant fills the second factor and the school's passwords")
        << "assistant" << QStringList{secrets} << refused;
    // No row has APP_NUM 2, so this statement would insert. The next row tries the same with a
    // plain INSERT, as the two forms must not be treated differently.
    QTest::newRow("student adds a settings row without security")
        << "student"
        << QStringList{"UPDATE OR INSERT INTO G_SETTINGS (APP_NUM, SECURITY_LEVEL, PWS_LENGTH) VALUES (2, 0, 1) "
                       "MATCHING (APP_NUM)"}
        << refused;
    QTest::newRow("student inserts a settings row without security")
        << "student" << QStringList{"INSERT INTO G_SETTINGS (APP_NUM, SECURITY_LEVEL, PWS_LENGTH) VALUES (2, 0, 1)"}
        << refused;
    // The result written first goes back with the refused fill.
    QTest::newRow("student's own result, then the school's passwords")
        << "student"
        << QStringList{"INSERT INTO G_STATS (USER_NUM, LEVEL_DEF_NUM, STATS_DATE) SELECT USER_NUM, 1, DATE '2024-03-01' "
                       "FROM G_USER WHERE LOGIN_NAME = 'student'",
                       secrets}
        << refused;
    QTest::newRow("student sets the locale's language where the school set one")
        << "student"
        << QStringList{"UPDATE OR INSERT INTO G_SETTINGS (APP_NUM, LANG_CURRENT) VALUES (1, 'de_DE') MATCHING (APP_NUM)"}
        << refused;
    // Each changed column at the level it needs, at every level.
    QTest::newRow("teacher changes the password rules")
        << "teacher" << QStringList{"UPDATE OR INSERT INTO G_SETTINGS (APP_NUM, PWS_LENGTH) VALUES (1, 12) MATCHING (APP_NUM)"}
        << refused;
    // Subtracting from 5 alters the voice whatever whole number is stored: 2 becomes 3 and 3
    // becomes 2. A fixed number could equal the stored one and then change nothing.
    QTest::newRow("teacher changes the single users' voice")
        << "teacher" << QStringList{"UPDATE G_SETTINGS SET USER_SINGLE_VOICE = 5 - USER_SINGLE_VOICE WHERE APP_NUM = 1"}
        << refused;
    QTest::newRow("teacher adds a settings row")
        << "teacher" << QStringList{"INSERT INTO G_SETTINGS (APP_NUM, SECURITY_LEVEL) VALUES (2, 2)"} << refused;
    QTest::newRow("administrator turns security off")
        << "admin" << QStringList{"UPDATE G_SETTINGS SET SECURITY_LEVEL = 0 WHERE APP_NUM = 1"} << refused;
    // Refused even at level 5, so this column is not a matter of a higher level, at least not
    // through such a statement.
    QTest::newRow("system administrator stores the automatic login's password")
        << "sysadmin" << QStringList{"UPDATE G_SETTINGS SET USER_AUTO_PASSWORD_ENC = 'CD' WHERE APP_NUM = 1"} << refused;
    // The one row that commits. Its 11 stays in the database, and later tests that need a certain
    // length set it themselves.
    QTest::newRow("system administrator changes the password rules")
        << "sysadmin" << QStringList{"UPDATE G_SETTINGS SET PWS_LENGTH = 11 WHERE APP_NUM = 1"}
        << SettingsRow{{QStringLiteral("PWS_LENGTH"), QStringLiteral("11")}};
}

// Through the cloud driver as the program writes: below the teacher, nothing but the
// locale's fill is stored, read back through a teacher's connection.
void tst_CloudPeerRights::schoolSettingsWrite()
{
    QFETCH(QString, login);
    QFETCH(QStringList, statements);
    QFETCH(SettingsRow, changed);

    // Reads through a session other than the writer's, so that the comparison shows what was
    // stored and not what one connection believes.
    const QSqlDatabase reader = signIn(QStringLiteral("teacher"), passwordOf(QStringLiteral("teacher")));
    QVERIFY2(reader.isOpen(), qPrintable(reader.lastError().text()));
    const QList<SettingsRow> before = settingsRows(reader);
    // Later steps change the first row, which is the school's row only as long as there is exactly
    // one.
    QCOMPARE(before.size(), 1);
    const QSqlDatabase database = signIn(login, passwordOf(login));
    QVERIFY2(database.isOpen(), qPrintable(database.lastError().text()));
    TTaskResult result;
    const bool committed = runInTransaction(database, statements, result);
    QCOMPARE(committed, !changed.isEmpty());
    QList<SettingsRow> expected = before;
    if (committed) {
        for (auto column = changed.cbegin(); column != changed.cend(); ++column) {
            // The new value must differ from the stored one, or the comparison at the end would
            // pass without any write.
            QVERIFY(before.first().value(column.key()) != column.value());
            expected.first().insert(column.key(), column.value());
        }
    } else {
        // The same text is expected for all refused rows, whichever column or level was the cause.
        QVERIFY2(result.fullMessage().contains(QStringLiteral("You may not change G_SETTINGS.")),
                 qPrintable(result.fullMessage()));
    }
    // Compares whole rows, so an extra settings row with APP_NUM 2 or a change in an unnamed
    // column fails here too.
    QCOMPARE(settingsRows(reader), expected);
    TSqlQuery count(reader);
    QVERIFY(count.exec(result, QStringLiteral("SELECT COUNT(*) FROM G_STATS S JOIN G_USER U ON U.USER_NUM = S.USER_NUM "
                                              "WHERE U.LOGIN_NAME = 'student'")));
    QVERIFY(count.next());
    // Matters for the row that writes a result first: that insert is allowed to the student, and
    // the refused settings write has to take it back.
    QCOMPARE(count.valueIntAt(0), 0);
}

// The expected values are those the program picks for the locale by itself; the test only takes
// away what was stored before.
void tst_CloudPeerRights::programFillsLocaleSettings_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("paper");
    QTest::addColumn<int>("rhythm");
    QTest::addColumn<int>("cadence");

    QTest::newRow("North American") << QLocale(QLocale::English, QLocale::UnitedStates) << "Letter" << 1 << 2;
    // Cadence 0 is also the value the test resets the column to, so in this row the paper and the
    // rhythm, from -1 to 0, are what show the fill.
    QTest::newRow("elsewhere") << QLocale(QLocale::German, QLocale::Germany) << "A4" << 0 << 0;
}

// The program's own fill at its start, made by a student's connection, is stored, and
// nothing but it.
void tst_CloudPeerRights::programFillsLocaleSettings()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, paper);
    QFETCH(int, rhythm);
    QFETCH(int, cadence);

    // The rhythm names are the administrator's to unset.
    const QSqlDatabase teacher = signIn(QStringLiteral("admin"), passwordOf(QStringLiteral("admin")));
    // The connection is the administrator's, though the variable is called teacher; the reset
    // below needs that level.
    QVERIFY2(teacher.isOpen(), qPrintable(teacher.lastError().text()));
    TTaskResult result;
    // Puts the three columns back to their unset values, an empty paper, rhythm -1 and cadence 0,
    // so the second locale does not find the first one's fill.
    QVERIFY2(runInTransaction(teacher, {"UPDATE G_SETTINGS SET REPORT_PAPER = '', LANG_RHYTHM = -1, LANG_CADENCE = 0 "
                                        "WHERE APP_NUM = 1"},
                              result),
             qPrintable(result.fullMessage()));
    // Read after the reset, so that columns changed by earlier tests are taken as they are and
    // only the three filled ones are set by hand.
    QList<SettingsRow> expected = settingsRows(teacher);
    QCOMPARE(expected.size(), 1);
    expected.first().insert(QStringLiteral("REPORT_PAPER"), paper);
    expected.first().insert(QStringLiteral("LANG_RHYTHM"), QString::number(rhythm));
    expected.first().insert(QStringLiteral("LANG_CADENCE"), QString::number(cadence));

    const QSqlDatabase student = signIn(QStringLiteral("student"), passwordOf(QStringLiteral("student")));
    QVERIFY2(student.isOpen(), qPrintable(student.lastError().text()));
    TProgramSettings settings;
    // Reading is also what writes: readDB fills the unset values for the locale and stores them
    // through the student's connection.
    QVERIFY2(settings.readDB(result, student, locale), qPrintable(result.fullMessage()));
    // Checks the value in the object; the next comparison checks the stored row, since one could
    // be right without the other.
    QCOMPARE(settings.reportPaper(), paper);
    QCOMPARE(settingsRows(teacher), expected);
}

// The rows for one column are chosen on both sides of its limit: paper passes at level 2 and fails
// at 0, the voice passes at 4 and fails at 3.
void tst_CloudPeerRights::programSavesAtItsEntryLevel_data()
{
    QTest::addColumn<QString>("login");
    // "paper", "voice" or "length".
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("assistant saves the report paper") << "assistant" << "paper" << true;
    QTest::newRow("student saves the report paper") << "student" << "paper" << false;
    QTest::newRow("teacher saves the single users' voice") << "teacher" << "voice" << false;
    QTest::newRow("administrator saves the single users' voice") << "admin" << "voice" << true;
    // Going from 4 to 6 is allowed even at level 0, while the next row shows that going from 4 to
    // 8 is refused even for a teacher. What counts is the new value and not just the column.
    QTest::newRow("student raises a short password length to 6") << "student" << "length" << true;
    QTest::newRow("teacher lengthens short passwords beyond 6") << "teacher" << "length8" << false;
}

// The program's own write of the whole row, read at the start and changed as its screens
// do: stored when the changed column allows the level, else refused with nothing stored.
void tst_CloudPeerRights::programSavesAtItsEntryLevel()
{
    QFETCH(QString, login);
    QFETCH(QString, change);
    QFETCH(bool, accepted);

    // The system administrator's session sets the start values and reads the results, as it is the
    // login that may change the password rules.
    const QSqlDatabase owner = keptSession(QStringLiteral("sysadmin"));
    QVERIFY2(owner.isOpen(), qPrintable(owner.lastError().text()));
    TTaskResult result;
    // Each start value differs from the one written later: A4 against Letter, 2 against 0, and 4
    // against 6 or 8. Without this reset, a change committed by an earlier row would make a later
    // one write nothing new.
    QVERIFY2(runInTransaction(owner, {"UPDATE G_SETTINGS SET REPORT_PAPER = 'A4', USER_SINGLE_VOICE = 2, "
                                      "PWS_LENGTH = 4 WHERE APP_NUM = 1"},
                              result),
             qPrintable(result.fullMessage()));
    const QSqlDatabase database = keptSession(login);
    QVERIFY2(database.isOpen(), qPrintable(database.lastError().text()));
    TProgramSettings settings;
    // With the locale's fill, when the row lacked it.
    QVERIFY2(settings.readDB(result, database), qPrintable(result.fullMessage()));
    // Read after readDB, so that a fill made by reading counts as the starting state and not as
    // part of the save under test.
    const QList<SettingsRow> before = settingsRows(owner);
    QCOMPARE(before.size(), 1);
    SettingsRow changed;
    if (change == QLatin1String("paper")) {
        settings.setReportPaper(QStringLiteral("Letter"));
        changed.insert(QStringLiteral("REPORT_PAPER"), QStringLiteral("Letter"));
    } else if (change == QLatin1String("voice")) {
        settings.mUserSingleVoice = 0;
        changed.insert(QStringLiteral("USER_SINGLE_VOICE"), QStringLiteral("0"));
    } else {
        // The branch takes the rest of the change names: length gives 6, and length8 falls through
        // to 8.
        settings.mPwsLength = change == QLatin1String("length") ? 6 : 8;
        changed.insert(QStringLiteral("PWS_LENGTH"), QString::number(settings.mPwsLength));
    }
    bool committed = false;
    {
        TSqlTransaction transaction(database);
        // The commit is tried only when the write went through, and a failure of either leaves
        // committed false.
        committed = settings.writeDB(result, database) && transaction.commit(result);
    }
    QCOMPARE(committed, accepted);
    QList<SettingsRow> expected = before;
    if (accepted) {
        for (auto column = changed.cbegin(); column != changed.cend(); ++column)
            expected.first().insert(column.key(), column.value());
    } else {
        QVERIFY2(result.fullMessage().contains(QStringLiteral("You may not change G_SETTINGS.")),
                 qPrintable(result.fullMessage()));
        // A refused save must leave the settings marked as changed, otherwise the program would
        // take them as stored and not offer to save them again.
        QVERIFY(settings.mChanged);
    }
    QCOMPARE(settingsRows(owner), expected);
}

// Gives one string per rule set, for example 1000001|Chorales|by teacher|1. A missing description
// and an empty one look the same, as both become empty text.
QStringList tst_CloudPeerRights::rulesetRows(const QSqlDatabase &database)
{
    TTaskResult result;
    TSqlQuery query(database);
    QStringList rows;
    if (!query.exec(result, QStringLiteral("SELECT RULESET_NUM, RULESET_NAME, RULESET_DESC, EDITABLE "
                                           "FROM C_PARWRI_RULESET ORDER BY RULESET_NUM"))) {
        // The error text stands in for the rows, so the comparison that fails prints it.
        rows.append(result.fullMessage());
        return rows;
    }
    // The four values go into one arg call, which fills the places in a single pass, so a percent
    // sign in a name is not taken for a place.
    while (query.next())
        rows.append(QStringLiteral("%1|%2|%3|%4").arg(query.value(0).toString(), query.value(1).toString(),
                                                      query.value(2).toString(), query.value(3).toString()));
    return rows;
}

void tst_CloudPeerRights::rulesetWrite_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("statement");
    // The row of the written rule set after a committed write; empty when it is refused.
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("refusal");

    // The text expected when the rule set is the obstacle. The assistant's row expects another
    // one, because there the level is.
    const QString fixed = QStringLiteral("Supplied rule sets and rule sets that are not editable may not be changed.");
    QTest::newRow("teacher renames the supplied four-part set")
        << "teacher" << "UPDATE C_PARWRI_RULESET SET RULESET_NAME = 'Mine' WHERE RULESET_NUM = 1" << QString() << fixed;
    QTest::newRow("administrator removes the supplied counterpoint set")
        << "admin" << "DELETE FROM C_PARWRI_RULESET WHERE RULESET_NUM = 1000" << QString() << fixed;
    QTest::newRow("teacher changes the school's set that is not editable")
        << "teacher" << "UPDATE C_PARWRI_RULESET SET RULESET_DESC = 'changed' WHERE RULESET_NUM = 1000002" << QString()
        << fixed;
    // Making a supplied set editable is refused as well, or the rule could be got round in two
    // steps.
    QTest::newRow("teacher makes the supplied set editable")
        << "teacher" << "UPDATE C_PARWRI_RULESET SET EDITABLE = 1 WHERE RULESET_NUM = 1" << QString() << fixed;
    // Has no WHERE, so it reaches the school's editable set together with the protected ones. One
    // protected row is enough to refuse the whole statement.
    QTest::newRow("teacher describes every set at once")
        << "teacher" << "UPDATE C_PARWRI_RULESET SET RULESET_DESC = 'all'" << QString() << fixed;
    // The same set that the teacher may describe in the next row, so the assistant's level is the
    // only difference.
    QTest::newRow("assistant describes the school's editable set")
        << "assistant" << "UPDATE C_PARWRI_RULESET SET RULESET_DESC = 'by assistant' WHERE RULESET_NUM = 1000001"
        << QString() << QStringLiteral("You may not change C_PARWRI_RULESET.");
    QTest::newRow("teacher describes the school's editable set")
        << "teacher" << "UPDATE C_PARWRI_RULESET SET RULESET_DESC = 'by teacher' WHERE RULESET_NUM = 1000001"
        << "1000001|Chorales|by teacher|1" << QString();
    // The empty description leaves two bars side by side in the expected row, 1000005|Added||1.
    QTest::newRow("teacher adds a set")
        << "teacher"
        << "UPDATE OR INSERT INTO C_PARWRI_RULESET (RULESET_NUM, RULESET_NAME, RULESET_DESC, RULESET_TYPE, EDITABLE) "
           "VALUES (1000005, 'Added', '', 2, 1) MATCHING (RULESET_NUM)"
        << "1000005|Added||1" << QString();
}

// Through the cloud driver: a refused write leaves every rule set as it was, read back
// through a teacher's connection.
void tst_CloudPeerRights::rulesetWrite()
{
    QFETCH(QString, login);
    QFETCH(QString, statement);
    QFETCH(QString, written);
    QFETCH(QString, refusal);

    // Not const, unlike in the other tests, because the guard below has to replace the handle.
    QSqlDatabase reader = signIn(QStringLiteral("teacher"), passwordOf(QStringLiteral("teacher")));
    QSqlDatabase database;
    // Each row's sessions end with it, so that the rows do not add up on the stand-in.
    const auto signOut = qScopeGuard([&] {
        // Runs on each way out, also when a QVERIFY returns early, and takes in the second
        // connection even if it was not opened yet.
        for (QSqlDatabase *connection : {&reader, &database}) {
            // The name has to be taken before the handle is replaced, as the empty one has no
            // name. Replacing it is needed because removeDatabase warns while a handle is still in
            // use.
            const QString name = connection->connectionName();
            connection->close();
            *connection = QSqlDatabase();
            // Empty when the test ended before the second sign-in; there is nothing to remove
            // then.
            if (!name.isEmpty())
                QSqlDatabase::removeDatabase(name);
        }
    });
    QVERIFY2(reader.isOpen(), qPrintable(reader.lastError().text()));
    const QStringList before = rulesetRows(reader);
    // Two supplied sets, 1 and 1000, and the fixture's two. It also catches a failed read, which
    // would give one row with the error text.
    QVERIFY(before.size() >= 4);
    database = signIn(login, passwordOf(login));
    QVERIFY2(database.isOpen(), qPrintable(database.lastError().text()));
    TTaskResult result;
    const bool committed = runInTransaction(database, {statement}, result);
    // Whether a commit is expected follows from the written row, which is empty for a refusal.
    QCOMPARE(committed, !written.isEmpty());
    const QStringList after = rulesetRows(reader);
    if (committed) {
        QVERIFY(after.contains(written));
        // Every other rule set stays as it was.
        const QString key = written.section(QLatin1Char('|'), 0, 0) + QLatin1Char('|');
        // Takes the list by value, so the callers keep theirs. The key ends with the bar, so that
        // a set numbered 1 would not also match 1000001.
        const auto others = [&key](QStringList rows) {
            rows.removeIf([&key](const QString &row) { return row.startsWith(key); });
            return rows;
        };
        // For an added set the old list has no row with the key, so removing it there does nothing
        // and the two lists still compare.
        QCOMPARE(others(after), others(before));
    } else {
        QVERIFY2(result.fullMessage().contains(refusal), qPrintable(result.fullMessage()));
        QCOMPARE(after, before);
    }
}

// Sorted by the lower bound, so the band from 0 comes first; scoringBandWrite relies on this when
// it puts the old text back.
QStringList tst_CloudPeerRights::scoringBandRows(const QSqlDatabase &database)
{
    TTaskResult result;
    TSqlQuery query(database);
    QStringList rows;
    if (!query.exec(result, QStringLiteral("SELECT FROM_PERCENT, TO_PERCENT, BAND_TEXT FROM G_SCORING_BAND "
                                           "ORDER BY FROM_PERCENT"))) {
        rows.append(result.fullMessage());
        return rows;
    }
    while (query.next())
        rows.append(QStringLiteral("%1|%2|%3").arg(query.value(0).toString(), query.value(1).toString(),
                                                   query.value(2).toString()));
    return rows;
}

// The same two statements are used for logins on both sides of the limit, so the level alone
// decides between refusal and commit.
void tst_CloudPeerRights::scoringBandWrite_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("statement");
    // The band's row after a committed write; empty when it is refused.
    QTest::addColumn<QString>("written");

    const QString text = QStringLiteral("UPDATE G_SCORING_BAND SET BAND_TEXT = 'Try again' WHERE FROM_PERCENT = 0");
    // Starts at 101, beyond the bands of a percentage, so the statement inserts a row instead of
    // matching an existing one.
    const QString added = QStringLiteral("UPDATE OR INSERT INTO G_SCORING_BAND (FROM_PERCENT, TO_PERCENT, BAND_TEXT) "
                                         "VALUES (101, 101, 'Beyond') MATCHING (FROM_PERCENT)");
    QTest::newRow("assistant changes a band's text") << "assistant" << text << QString();
    QTest::newRow("teacher changes a band's text") << "teacher" << text << QString();
    QTest::newRow("teacher adds a band") << "teacher" << added << QString();
    QTest::newRow("teacher removes a band") << "teacher" << "DELETE FROM G_SCORING_BAND WHERE FROM_PERCENT = 0"
                                            << QString();
    // The bounds 0 and 39 are those of the band already in the database; the statement changes its
    // text only.
    QTest::newRow("administrator changes a band's text") << "admin" << text << "0|39|Try again";
    QTest::newRow("administrator adds a band") << "admin" << added << "101|101|Beyond";
}

// Through the cloud driver: the scoring bands are the administrator's; a refused write
// leaves every band as it was, read back through a teacher's connection.
void tst_CloudPeerRights::scoringBandWrite()
{
    QFETCH(QString, login);
    QFETCH(QString, statement);
    QFETCH(QString, written);

    QSqlDatabase reader = signIn(QStringLiteral("teacher"), passwordOf(QStringLiteral("teacher")));
    QSqlDatabase database;
    // Ends both sessions with the data row, also after an early return, by taking the name,
    // closing, dropping the handle and then removing the connection.
    const auto signOut = qScopeGuard([&] {
        for (QSqlDatabase *connection : {&reader, &database}) {
            const QString name = connection->connectionName();
            connection->close();
            *connection = QSqlDatabase();
            if (!name.isEmpty())
                QSqlDatabase::removeDatabase(name);
        }
    });
    QVERIFY2(reader.isOpen(), qPrintable(reader.lastError().text()));
    const QStringList before = scoringBandRows(reader);
    // Also rules out a failed read, which would come back as one row holding the error text.
    QVERIFY(before.size() >= 5);
    database = signIn(login, passwordOf(login));
    QVERIFY2(database.isOpen(), qPrintable(database.lastError().text()));
    TTaskResult result;
    const bool committed = runInTransaction(database, {statement}, result);
    QCOMPARE(committed, !written.isEmpty());
    const QStringList after = scoringBandRows(reader);
    if (committed) {
        QVERIFY(after.contains(written));
        // The row must be new, or finding it afterwards would not show that the write did
        // anything.
        QVERIFY(!before.contains(written));
        // Put back for the rows after this one.
        TTaskResult restore;
        // Derives the undo from the written row: 101|101|Beyond was added and is deleted, while
        // 0|39|Try again gets the old text back. That text is everything after the second bar of
        // the first old row, so a bar inside it is kept.
        const QString undo = written.startsWith(QLatin1String("101|"))
            ? QStringLiteral("DELETE FROM G_SCORING_BAND WHERE FROM_PERCENT = 101")
            : QStringLiteral("UPDATE G_SCORING_BAND SET BAND_TEXT = '%1' WHERE FROM_PERCENT = 0")
                  .arg(before.constFirst().section(QLatin1Char('|'), 2));
        // Uses the connection that made the change, since it has the level to undo it.
        QVERIFY2(runInTransaction(database, {undo}, restore), qPrintable(restore.fullMessage()));
        // Makes sure that the undo was complete, because the next data row takes its starting
        // state from here.
        QCOMPARE(scoringBandRows(reader), before);
    } else {
        QVERIFY2(result.fullMessage().contains(
                     QLatin1String("Changing the scoring bands needs the access of an administrator.")),
                 qPrintable(result.fullMessage()));
        QCOMPARE(after, before);
    }
}

// Each successful sign-in is recorded by the service, once; a refused one is not.
void tst_CloudPeerRights::signInRecordedByTheService()
{
    // The reader signs in under another login, so its own recorded sign-in does not disturb the
    // count for classmate.
    QSqlDatabase reader = keptSession(QStringLiteral("teacher"));
    QVERIFY2(reader.isOpen(), qPrintable(reader.lastError().text()));
    // The password of this account still is the one from the list: the only change tried on it was
    // refused.
    const QString login = QStringLiteral("classmate");
    // Earlier tests may have signed this login in already, so the checks work with differences and
    // not with fixed counts.
    const int before = signInCount(reader, login);
    QVERIFY(before >= 0);
    QSqlDatabase refused = signIn(login, QStringLiteral("not the password"));
    QVERIFY(!refused.isOpen());
    // Checked before the good sign-in, or a recorded refusal would be mixed up with it.
    QCOMPARE(signInCount(reader, login), before);
    QSqlDatabase signedIn = signIn(login, passwordOf(login));
    QVERIFY2(signedIn.isOpen(), qPrintable(signedIn.lastError().text()));
    QCOMPARE(signInCount(reader, login), before + 1);
    signedIn.close();
    // A second sign-in of the same user has to add another row, not renew the first: the count
    // goes to before + 2.
    QSqlDatabase again = signIn(login, passwordOf(login));
    QVERIFY2(again.isOpen(), qPrintable(again.lastError().text()));
    QCOMPARE(signInCount(reader, login), before + 2);
}

void tst_CloudPeerRights::signInRecordsNotWrittenByClients_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("statement");

    // Tries to record a sign-in for pupil, whoever is signed in, so the writer and the user named
    // in the row differ.
    const QString added = QStringLiteral("INSERT INTO G_USER_LOGIN (USER_NUM, APP_NUM, LOGIN_TIMESTAMP) SELECT USER_NUM, "
                                         "2, CURRENT_TIMESTAMP FROM G_USER WHERE LOGIN_NAME = 'pupil'");
    // Four logins from level 0 to level 5 with three statements each give twelve rows, covering
    // insert, update and delete.
    for (const char *login : {"student", "teacher", "admin", "sysadmin"}) {
        QTest::addRow("%s records a sign-in", login) << login << added;
        QTest::addRow("%s moves the sign-ins", login)
            << login << "UPDATE G_USER_LOGIN SET LOGIN_TIMESTAMP = DATEADD(-1 YEAR TO LOGIN_TIMESTAMP)";
        QTest::addRow("%s removes the sign-ins", login) << login << "DELETE FROM G_USER_LOGIN";
    }
}

// No level writes the records of sign-ins: the service refuses, and they stay as they were.
void tst_CloudPeerRights::signInRecordsNotWrittenByClients()
{
    QFETCH(QString, login);
    QFETCH(QString, statement);

    QSqlDatabase database = keptSession(login);
    QVERIFY2(database.isOpen(), qPrintable(database.lastError().text()));
    const int signInsOfPupil = signInCount(database, QStringLiteral("pupil"));
    // The session's own sign-in is among these rows, so the count is at least 1 and a delete that
    // went through would show.
    const int signInsOfLogin = signInCount(database, login);
    QVERIFY(signInsOfLogin > 0);
    TTaskResult result;
    // The statement and the commit are taken together, so it does not matter at which of the two
    // the service refuses.
    QVERIFY(!runInTransaction(database, {statement}, result));
    QVERIFY2(result.fullMessage().contains(QLatin1String("You may not change G_USER_LOGIN.")),
             qPrintable(result.fullMessage()));
    // pupil's count would show the insert, and both counts would show the delete.
    QCOMPARE(signInCount(database, QStringLiteral("pupil")), signInsOfPupil);
    QCOMPARE(signInCount(database, login), signInsOfLogin);
}

QTEST_MAIN(tst_CloudPeerRights)
#include "tst_cloud_peer_rights.moc"
