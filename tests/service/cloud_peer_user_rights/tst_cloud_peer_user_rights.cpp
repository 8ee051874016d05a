// The stand-in's rules on users' rows, their classes and their programs, met the way the
// program writes users: records read and written through the cloud driver in one
// transaction. The writes other screens make pass (the forced password change, one's own
// details, an assistant's own row, a class removed under a user above the teacher, a
// student's sign-in); what goes beyond the writer's level is refused, and nothing of the
// transaction stays.

#include "cloud_peer_fixture.h"
#include "content/users/user.h"
#include "content/users/user_list.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "test_database.h"

#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtTest/QtTest>

#include <memory>

namespace {

// Checks which writes to user records a service accepts from users of different access levels.
// initTestCase prepares a database file and starts a service process on it; the four tests then
// sign in through the cloud driver, load users, change them in memory and write them back. An
// accepted write is confirmed by reading the rows again, a refused one by its message and by
// finding nothing changed or added. The tests share one database that is not reset between them,
// so a change one of them makes is still there for the next.
const QString School = QStringLiteral("DEMO");
// Each row of the tests changes users of its own.
const QList<TCloudPeerProcess::Account> Accounts = {
    {QStringLiteral("forced"), QStringLiteral("forced pass 1"), 0},
    {QStringLiteral("own_details"), QStringLiteral("own details 1"), 0},
    {QStringLiteral("signing_in"), QStringLiteral("signing in 1"), 0},
    {QStringLiteral("renamer"), QStringLiteral("renamer 1"), 0},
    {QStringLiteral("flagger"), QStringLiteral("flagger 1"), 1},
    {QStringLiteral("assistant"), QStringLiteral("assistant 1"), 2},
    {QStringLiteral("teacher"), QStringLiteral("teacher pass 1"), 3},
    {QStringLiteral("pupil"), QStringLiteral("pupil 1"), 0},
    {QStringLiteral("climber"), QStringLiteral("climber 1"), 0},
    {QStringLiteral("choir_admin"), QStringLiteral("choir admin 1"), 4},
    {QStringLiteral("named_admin"), QStringLiteral("named admin 1"), 4},
    {QStringLiteral("program_admin"), QStringLiteral("program admin 1"), 4},
    {QStringLiteral("only_sysadmin"), QStringLiteral("only sysadmin 1"), 5},
};

// The choir (class 5) holds an administrator; the school lets users choose their classes;
// only_sysadmin is the one System Administrator of program 2.
const QStringList Fixture = {
    QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME, SYLLABUS_NUM) VALUES (5, 'Choir', 47)"),
    QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME, SYLLABUS_NUM) VALUES (6, 'Band', 47)"),
    QStringLiteral("UPDATE G_USER SET MUST_CHANGE_PASSWORD = 1 WHERE LOGIN_NAME = 'forced'"),
    QStringLiteral("UPDATE G_USER SET CLASS_NUM = 5 WHERE LOGIN_NAME = 'choir_admin'"),
    QStringLiteral("INSERT INTO G_USER_CLASS (USER_NUM, CLASS_NUM) SELECT USER_NUM, 5 FROM G_USER WHERE LOGIN_NAME = 'choir_admin'"),
    QStringLiteral("INSERT INTO G_USER_CLASS (USER_NUM, CLASS_NUM) SELECT USER_NUM, 1 FROM G_USER"),
    QStringLiteral("DELETE FROM G_USER_APP"),
    QStringLiteral("INSERT INTO G_USER_APP (USER_NUM, APP_NUM) SELECT USER_NUM, 2 FROM G_USER"),
    QStringLiteral("UPDATE G_USER SET USER_ACCESS = 0 WHERE USER_ACCESS = 3 AND LOGIN_NAME <> 'only_sysadmin'"),
    QStringLiteral("UPDATE G_SETTINGS SET USER_CHANGE_DETAILS_CLASS = 1"),
};

// Looks only in Accounts, so it keeps giving the password a user started with, even after a test
// has changed it; recordWrites relies on that to try the old password. An unknown login gives a
// null string.
QString passwordOf(const QString &login)
{
    for (const TCloudPeerProcess::Account &account : Accounts) {
        if (account.loginName == login)
            return account.password;
    }
    return QString();
}

// Classes and programs are loaded along with the user's row because the tests change them and
// check them too.
const TUser::LoadOptions Links = TUser::LoadOptions(TUser::loUser | TUser::loClasses | TUser::loApplications);

} // namespace

class tst_CloudPeerUserRights : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void recordWrites_data();
    void recordWrites();
    void classRemovalMovesHigherUser();
    void signInWrites();
    void newUserAboveOwnLevel();

private:
    QSqlDatabase signIn(const QString &login);
    TUserPtr readUser(const QSqlDatabase &database, const QString &login);
    // The stored row's login, first name, level code, default class, must-change flag, and
    // the classes and programs, read through the connection.
    QStringList stored(const QSqlDatabase &database, int userNum);

    // Holds the database file and the authority's files. As the first member it is destroyed last,
    // after the process that serves from it.
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    // Null until initTestCase has started the service; signIn dereferences it without a check.
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    // Numbers the connection names, so the first sign-in is user-rights-1. Qt replaces a
    // connection when its name is added again, so a repeated name would cut off one still in use.
    int mConnections = 0;
};

// Returns the connection whether or not it opened. Callers test isOpen(), which lets recordWrites
// treat a failed sign-in as the expected outcome; the reason stays in lastError().
QSqlDatabase tst_CloudPeerUserRights::signIn(const QString &login)
{
    QSqlDatabase database = TDatabase::addCloudConnection(QStringLiteral("user-rights-%1").arg(++mConnections), School,
                                                          login, passwordOf(login), 2, true,
                                                          mStandIn->entryPoint().toString(), true);
    database.open();
    return database;
}

// The login name is the only thing filled in before the read, so it is what the row is looked up
// by. A failed read, or one that leaves another name in the record, is logged and gives a null
// pointer, which callers must check before use.
TUserPtr tst_CloudPeerUserRights::readUser(const QSqlDatabase &database, const QString &login)
{
    TTaskResult result;
    const TUserPtr user = TUserPtr::create();
    user->loginName = login;
    if (!user->readUser(result, database, Links) || user->loginName != login) {
        qWarning().noquote() << login << result.fullMessage();
        return TUserPtr();
    }
    return user;
}

// Flattens the rows of three selects into strings that can be compared as a list: membership of
// class 6 becomes "class|6". If a statement fails, the rows gathered so far are dropped and the
// error text is the only entry.
QStringList tst_CloudPeerUserRights::stored(const QSqlDatabase &database, int userNum)
{
    QStringList values;
    TTaskResult result;
    TSqlQuery query(database);
    // The words 'class' and 'app' keep class 1 and program 1 apart in the list. ORDER BY gives the
    // links a fixed order; without it two reads of the same data could compare as different.
    const QStringList statements{
        QStringLiteral("SELECT LOGIN_NAME, FIRST_NAME, USER_ACCESS, CLASS_NUM, MUST_CHANGE_PASSWORD, VOICETYPE "
                       "FROM G_USER WHERE USER_NUM = :USER_NUM"),
        QStringLiteral("SELECT 'class', CLASS_NUM FROM G_USER_CLASS WHERE USER_NUM = :USER_NUM ORDER BY 2"),
        QStringLiteral("SELECT 'app', APP_NUM FROM G_USER_APP WHERE USER_NUM = :USER_NUM ORDER BY 2")};
    for (const QString &statement : statements) {
        if (!query.prepare(result, statement))
            return {result.fullMessage()};
        query.bindInt(QStringLiteral(":USER_NUM"), userNum);
        if (!query.exec(result))
            return {result.fullMessage()};
        while (query.next()) {
            QStringList row;
            // Trimming drops the blanks that pad CHAR values, so entries can be matched literally.
            for (int column = 0; column < query.record().count(); ++column)
                row << query.value(column).toString().trimmed();
            values << row.join(QLatin1Char('|'));
        }
    }
    return values;
}

void tst_CloudPeerUserRights::initTestCase()
{
    TTestDatabase::temporaryRoot();
    QVERIFY(mFolder.isValid());
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    const QString path = mFolder.filePath(QStringLiteral("school.fdb"));
    // The statements in Fixture pick users by login name, so they take effect only on accounts
    // that already exist. All of it is in the file before the service starts on it.
    QVERIFY2(TCloudPeerFixture::prepareDatabase(path, Accounts, Fixture, &error), qPrintable(error));
    mStandIn = TCloudPeerFixture::serve(path, mAuthority, &error);
    QVERIFY2(mStandIn, qPrintable(error));
}

void tst_CloudPeerUserRights::cleanupTestCase()
{
    // connectionNames() returns a copy, so removing connections does not disturb the loop. The
    // false keeps database() from opening a closed connection just to close it, and the handle is
    // a temporary, gone before removeDatabase() runs. The process is stopped only after its
    // clients have closed.
    for (const QString &name : QSqlDatabase::connectionNames()) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    mStandIn.reset();
}

// The actor signs in and writes the target's record. The text in "change" must match a branch of
// recordWrites letter for letter, since an unknown one would edit nothing; "refusal" need only be
// a part of the error message.
void tst_CloudPeerUserRights::recordWrites_data()
{
    QTest::addColumn<QString>("actor");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("refusal"); // empty: the write passes

    // The forced change at sign-in: the new password, the flag cleared and the voice type.
    QTest::newRow("forced password change") << "forced" << "forced" << "forced change" << "";
    // The own-details dialog: names, voice and range, and the classes the school lets
    // users choose, with the default class.
    QTest::newRow("own details") << "own_details" << "own_details" << "own details" << "";
    // An assistant's own row on the users page, whose details stay enabled for it.
    QTest::newRow("assistant's own row") << "assistant" << "assistant" << "own details" << "";
    // Level 3 is the teacher's own level, which may still be given; the next row asks for 4, one
    // above it, and is refused.
    QTest::newRow("teacher makes a student a teacher") << "teacher" << "pupil" << "level 3" << "";
    QTest::newRow("teacher makes a student an administrator")
        << "teacher" << "climber" << "level 4" << "You may not give an access level above your own.";
    // The administrator stands at level 4, above the teacher's 3. Even a first name is refused
    // here, while classRemovalMovesHigherUser shows that a change of classes passes.
    QTest::newRow("teacher renames an administrator")
        << "teacher" << "named_admin" << "rename"
        << "You may change only the classes of a user whose access level is above yours.";
    QTest::newRow("teacher changes an administrator's programs")
        << "teacher" << "program_admin" << "programs"
        << "You may change only the classes of a user whose access level is above yours.";
    QTest::newRow("student changes its login name") << "renamer" << "renamer" << "login" << "You may change only your own details.";
    // The opposite direction of the forced password change, where a user's own flag is cleared and
    // the write passes.
    QTest::newRow("grader sets its must-change flag") << "flagger" << "flagger" << "must change" << "You may change only your own details.";
    // Going from 5 to 4 gives no level above the writer's own, so this row is stopped by the rule
    // on the last System Administrator and not by the one on levels.
    QTest::newRow("the only system administrator lowers itself")
        << "only_sysadmin" << "only_sysadmin" << "level 4" << "The only System Administrator keeps that access level.";
}

void tst_CloudPeerUserRights::recordWrites()
{
    QFETCH(QString, actor);
    QFETCH(QString, target);
    QFETCH(QString, change);
    QFETCH(QString, refusal);

    const QSqlDatabase database = signIn(actor);
    QVERIFY2(database.isOpen(), qPrintable(database.lastError().text()));
    const TUserPtr user = readUser(database, target);
    QVERIFY(user);
    // Read by number and not by login name, so the same row is found again after a change that
    // touches the login name.
    const QStringList before = stored(database, user->userNum);

    QString newPassword;
    if (change == QLatin1String("forced change")) {
        // Makes sure the flag was set to begin with; otherwise clearing it would prove nothing.
        QVERIFY(user->mustChangePassword);
        user->mustChangePassword = false;
        user->voiceType = 3;
        // Filled only in this branch, so a non-empty value later also tells that the sign-in
        // checks apply.
        newPassword = passwordOf(target) + QStringLiteral(" new");
        user->setNewPassword(newPassword);
    } else if (change == QLatin1String("own details")) {
        user->firstName = QStringLiteral("Changed");
        user->lastName = QStringLiteral("Myself");
        user->voiceType = 0;
        user->rangeCustom = true;
        user->rangeStart = QStringLiteral("G3");
        user->rangeFinish = QStringLiteral("E5");
        // Memberships of classes 1 and 6, with 6 as the default class. The user had no link to 6
        // before, so "class|6" in the stored rows comes from this write.
        user->setClasses({1, 6}, 6);
    } else if (change.startsWith(QLatin1String("level "))) {
        // Skips the six characters of "level ", so "level 4" gives 4.
        user->access = TUserAccessLevel(change.mid(6).toInt());
    } else if (change == QLatin1String("rename")) {
        user->firstName = QStringLiteral("Renamed");
    } else if (change == QLatin1String("programs")) {
        user->applications = {1, 2};
        // The set is assigned directly, so the change of programs is announced separately from
        // setModified() below.
        user->setApplicationsChanged();
    } else if (change == QLatin1String("login")) {
        user->loginName = QStringLiteral("someone_else");
    } else if (change == QLatin1String("must change")) {
        user->mustChangePassword = true;
    }
    user->setModified();

    TTaskResult result;
    bool committed = false;
    {
        // The block ends the transaction before stored() reads over the same connection. A failed
        // writeDB skips the commit, and a refusal may come from either of the two.
        TSqlTransaction transaction(database);
        TSqlQuery query(database);
        committed = user->writeDB(result, query) && transaction.commit(result);
    }
    // Works both ways: a write that should be refused but passes fails the test as well.
    QVERIFY2(committed == refusal.isEmpty(), qPrintable(result.fullMessage()));
    if (!refusal.isEmpty()) {
        QVERIFY2(result.fullMessage().contains(refusal), qPrintable(result.fullMessage()));
        // Nothing of the transaction stays.
        QCOMPARE(stored(database, user->userNum), before);
        return;
    }
    const QStringList after = stored(database, user->userNum);
    // Each passing row changes something stored() reads: the flag, the first name or the level
    // code.
    QVERIFY(after != before);
    if (!newPassword.isEmpty()) {
        // signIn still uses the old password from Accounts, which must no longer open a
        // connection.
        QVERIFY(signIn(target).isOpen() == false);
        const QSqlDatabase again = TDatabase::addCloudConnection(QStringLiteral("user-rights-new"), School, target,
                                                                 newPassword, 2, true,
                                                                 mStandIn->entryPoint().toString(), true);
        // open() is not const, so it is called on a copy; copies of a QSqlDatabase share one
        // connection.
        QVERIFY(QSqlDatabase(again).open());
    }
    if (change == QLatin1String("own details"))
        QVERIFY2(after.contains(QStringLiteral("class|6")), qPrintable(after.join(QLatin1Char(' '))));
}

// A teacher removes the choir: the administrator in it moves to the Default Class.
void tst_CloudPeerUserRights::classRemovalMovesHigherUser()
{
    const QSqlDatabase database = signIn(QStringLiteral("teacher"));
    QVERIFY2(database.isOpen(), qPrintable(database.lastError().text()));
    TTaskResult result;
    TUserList users;
    QVERIFY2(users.readDB(result, database, Links), qPrintable(result.fullMessage()));
    const TUserPtr admin = readUser(database, QStringLiteral("choir_admin"));
    QVERIFY(admin);
    QCOMPARE(admin->classNum, 5);
    // Changes only the loaded list; the database sees nothing until the loop below writes the
    // affected users.
    users.removeClass(5);
    bool committed = false;
    {
        TSqlTransaction transaction(database);
        TSqlQuery query(database);
        // Starts true and doubles as the stop flag: after the first failed write no further user
        // is written and the commit is skipped.
        committed = true;
        for (const TUserPtr &user : std::as_const(users)) {
            if (committed && (user->modified() || user->classesChanged()))
                committed = user->writeDB(result, query);
        }
        committed = committed && transaction.commit(result);
    }
    QVERIFY2(committed, qPrintable(result.fullMessage()));
    const TUserPtr moved = readUser(database, QStringLiteral("choir_admin"));
    QVERIFY(moved);
    // The administrator began in classes 5 and 1 with 5 as default. Removing 5 leaves class 1
    // alone, now also the default, and the access level must come through untouched.
    QCOMPARE(moved->classNum, 1);
    QCOMPARE(moved->classes, QSet<int>({1}));
    QCOMPARE(moved->access, TUserAccessLevel::Admin);
}

// What a student's sign-in writes: the welcome page seen and the privacy policy accepted.
void tst_CloudPeerUserRights::signInWrites()
{
    const QSqlDatabase database = signIn(QStringLiteral("signing_in"));
    QVERIFY2(database.isOpen(), qPrintable(database.lastError().text()));
    const TUserPtr user = readUser(database, QStringLiteral("signing_in"));
    QVERIFY(user);
    TTaskResult result;
    QVERIFY2(TUser::updateUserShowFirstLogin(result, user->userNum, false, database), qPrintable(result.fullMessage()));
    QVERIFY2(TUser::acceptPrivacyPolicy(result, user->userNum, database), qPrintable(result.fullMessage()));
    // The two updates get only the user's number, not the loaded record, so their effect has to be
    // read into a new one.
    const TUserPtr again = readUser(database, QStringLiteral("signing_in"));
    QVERIFY(again);
    QVERIFY(!again->showFirstLoginScreen);
    QVERIFY(!again->showPrivacyPolicy);
}

void tst_CloudPeerUserRights::newUserAboveOwnLevel()
{
    const QSqlDatabase database = signIn(QStringLiteral("teacher"));
    QVERIFY2(database.isOpen(), qPrintable(database.lastError().text()));
    // One level above the teacher's own and one equal to it: the first insert must be refused, the
    // second must pass.
    for (const TUserAccessLevel level : {TUserAccessLevel::Admin, TUserAccessLevel::Teacher}) {
        const TUserPtr user = TUserPtr::create();
        user->loginName = QStringLiteral("newcomer_%1").arg(int(level));
        user->access = level;
        TTaskResult result;
        const bool inserted = user->insertDB(result, database);
        QCOMPARE(inserted, level == TUserAccessLevel::Teacher);
        if (!inserted)
            QVERIFY2(result.fullMessage().contains(QStringLiteral("You may not give an access level above your own.")),
                     qPrintable(result.fullMessage()));
        // A result of its own keeps the lookup apart from the insert's error. The name must be in
        // use exactly when the insert passed, so a refused user leaves no row behind.
        TTaskResult lookup;
        QCOMPARE(TUser::loginNameInUse(lookup, database, user->loginName, 0), inserted);
    }
}

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included here as well.
QTEST_MAIN(tst_CloudPeerUserRights)
#include "tst_cloud_peer_user_rights.moc"
