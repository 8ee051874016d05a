// Users against copies of the packaged database: the columns of each database version, the
// filters and link tables of the reader, the refill of one user, writing only what is
// flagged, the new password, a failed write or commit followed by a repeated write, new
// users, and the list's queries and class removal.

#include "content/users/user.h"
#include "content/users/user_list.h"

#include "core/task_result.h"
#include "database/database/database.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_schema.h"
#include "database/sql/sql_transaction.h"
#include "packaged_test_database.h"
#include "user_schema_versions.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QtTest>

namespace {

// Four users in classes 1, 5 and 6: amy a student with two key ranges and a password, Bob
// a teacher in two classes, carl with an access code outside the table, Dora the system
// administrator. Login names in mixed case, so the upper-cased order differs from the
// stored one.
const QStringList Fixture = {
    QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME, SYLLABUS_NUM) VALUES (5, 'Choir', 47)"),
    QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME, SYLLABUS_NUM) VALUES (6, 'Band', 47)"),
    QStringLiteral("INSERT INTO G_USER (USER_NUM, USER_ACCESS, LOGIN_NAME, FIRST_NAME, LAST_NAME, EMAIL, PASS_WORD, "
                   "CLASS_NUM, EXTERNAL_ID, VOICETYPE, RANGE_CUSTOM, RANGE_START, RANGE_FINISH, "
                   "SHOW_CORRECT_FEEDBACK, INSTRUMENT1, FIRST_RESULT_TIME, LMS_ID, OPTIONS, ALLOWANCE_CHECKS, "
                   "ALLOWANCE_PLAYS, ALLOWANCE_TIME_LIMITS) VALUES (1000001, 0, 'amy', 'Amy', 'Archer', "
                   "'amy@school.test', 'stored', 5, 'ext-1', 3, 1, 'C4', 'A5', 0, 12, '2024-03-01 10:00:00', "
                   "'lms-1', 5, 1.5, 2, 0.5)"),
    QStringLiteral("INSERT INTO G_USER (USER_NUM, USER_ACCESS, LOGIN_NAME, CLASS_NUM) VALUES (1000002, 1, 'Bob', 1)"),
    QStringLiteral("INSERT INTO G_USER (USER_NUM, USER_ACCESS, LOGIN_NAME, CLASS_NUM) VALUES (1000003, 7, 'carl', 6)"),
    QStringLiteral("INSERT INTO G_USER (USER_NUM, USER_ACCESS, LOGIN_NAME, CLASS_NUM) VALUES (1000004, 3, 'Dora', 1)"),
    QStringLiteral("INSERT INTO G_USER_APP VALUES (1000001, 2)"),
    QStringLiteral("INSERT INTO G_USER_APP VALUES (1000002, 1)"),
    QStringLiteral("INSERT INTO G_USER_APP VALUES (1000002, 2)"),
    QStringLiteral("INSERT INTO G_USER_APP VALUES (1000004, 2)"),
    QStringLiteral("INSERT INTO G_USER_CLASS VALUES (1000001, 5)"),
    QStringLiteral("INSERT INTO G_USER_CLASS VALUES (1000002, 1)"),
    QStringLiteral("INSERT INTO G_USER_CLASS VALUES (1000002, 6)"),
    QStringLiteral("INSERT INTO G_USER_CLASS VALUES (1000003, 6)"),
    QStringLiteral("INSERT INTO G_USER_CLASS VALUES (1000004, 1)"),
    QStringLiteral("INSERT INTO L_USER_INTEREST VALUES (1000001, 7)"),
    QStringLiteral("INSERT INTO L_USER_INTEREST VALUES (1000001, 9)"),
    QStringLiteral("INSERT INTO G_USER_INSTRUMENT_KEY_RANGE VALUES (1000001, 3)"),
    QStringLiteral("INSERT INTO G_USER_INSTRUMENT_KEY_RANGE VALUES (1000001, 2)"),
    QStringLiteral("ALTER SEQUENCE GEN_G_USER RESTART WITH 1000009"),
};

// The user row and the four link tables. Drill options are not among them, so a test that needs
// those has to ask for loDrillOptions itself.
const TUser::LoadOptions AllLinks = TUser::LoadOptions(TUser::loUser | TUser::loClasses | TUser::loApplications
                                                       | TUser::loInstrumentKeyRange | TUser::loInterests);

// What is stored of a user in its row's written columns and its link tables.
QStringList userRows(const QSqlDatabase &database, int userNum)
{
    // Each line joins the columns of one row with a bar, and the constant first column tells the
    // tables apart. For amy as the fixture stores her the result is amy|Amy|0|5, app|2, class|5,
    // interest|7, interest|9, range|2, range|3. The link rows are sorted by number, so lists can
    // be compared directly, and a user without any rows gives an empty list.
    const QString n = QString::number(userNum);
    return TPackagedTestDatabase::rows(database, "SELECT LOGIN_NAME, FIRST_NAME, USER_ACCESS, CLASS_NUM FROM G_USER WHERE USER_NUM = " + n)
        + TPackagedTestDatabase::rows(database, "SELECT 'app', APP_NUM FROM G_USER_APP WHERE USER_NUM = " + n + " ORDER BY 2")
        + TPackagedTestDatabase::rows(database, "SELECT 'class', CLASS_NUM FROM G_USER_CLASS WHERE USER_NUM = " + n + " ORDER BY 2")
        + TPackagedTestDatabase::rows(database, "SELECT 'interest', INTEREST_NUM FROM L_USER_INTEREST WHERE USER_NUM = " + n + " ORDER BY 2")
        + TPackagedTestDatabase::rows(database, "SELECT 'range', INSTRUMENT_KEY_RANGE_NUM FROM G_USER_INSTRUMENT_KEY_RANGE WHERE USER_NUM = "
                             + n + " ORDER BY 2");
}

QStringList loginNames(const TUserList &list)
{
    QStringList names;
    for (const TUserPtr &user : list)
        names << user->loginName;
    return names;
}

// Writes one user in a transaction of its own. The commit is tried only when every write step
// succeeded; otherwise the transaction ends uncommitted when the function returns, and the user
// has to be as it was before the call.
bool writeUser(TTaskResult &result, TUser &user, const QSqlDatabase &database)
{
    TSqlTransaction transaction(database);
    TSqlQuery query(database);
    return user.writeDB(result, query) && transaction.commit(result);
}

// A trigger that refuses the statements of one write step.
QStringList refusing(const QString &table, const QString &event, const QString &condition = QStringLiteral("1 = 1"))
{
    // The exception has to exist before the trigger that names it, so the two statements are run
    // in this order. With the default condition every statement of that event on the table is
    // refused; a narrower one lets other updates of the same table pass. Both names are fixed, so
    // a database copy can take only one such pair.
    return {QStringLiteral("CREATE EXCEPTION E_TEST_REFUSED 'refused by the test'"),
            QStringLiteral("CREATE TRIGGER T_TEST_REFUSE FOR %1 BEFORE %2 AS BEGIN IF (%3) THEN "
                           "EXCEPTION E_TEST_REFUSED; END")
                .arg(table, event, condition)};
}

// A message handler is a plain function without an object to write to, so the lines are collected
// here. Each use clears the list first.
QStringList sDebugLines;

// Takes messages of every level and passes none on, so nothing is printed while it is installed.
// The previous handler has to be put back before any check that may leave the test early.
void recordMessages(QtMsgType, const QMessageLogContext &, const QString &message)
{
    sDebugLines << message;
}

} // namespace

// Tests that need a database open one copy through fixture(), and cleanup() removes it after each
// data row, so no row sees what another one wrote. listQueries and removeClass build their users
// in memory and open none.
class tst_User : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void readsColumnsOfEachVersion_data();
    void readsColumnsOfEachVersion();
    void filters_data();
    void filters();
    void readsLinkTablesAsked_data();
    void readsLinkTablesAsked();
    void refillsOneUser_data();
    void refillsOneUser();
    void readsWithoutInterestTable();
    void writesOnlyFlaggedLinks_data();
    void writesOnlyFlaggedLinks();
    void writesAtEachVersion_data();
    void writesAtEachVersion();
    void newPasswordGoesThroughPasswordChange();
    void failedWriteThenRepeat_data();
    void failedWriteThenRepeat();
    void drillOptions();
    void deletedUserTakesOwnRows();
    void createNewAndInsert();
    void listQueries();
    void changeQueries();
    void removeClass_data();
    void removeClass();

private:
    // The statements in more run after those of the fixture, so they can change or delete its rows
    // and alter its tables.
    QSqlDatabase fixture(const QStringList &more = {});

    TPackagedTestDatabase mDatabases{QStringLiteral("user")};
    // The connection that cleanup() has to remove, empty while there is none. It holds one name
    // only, so a test may call fixture() once.
    QString mConnectionName;
};

QSqlDatabase tst_User::fixture(const QStringList &more)
{
    QSqlDatabase database = mDatabases.open(Fixture + more);
    mConnectionName = database.connectionName();
    return database;
}

// Each copy goes when its test ends, so the copies of a run do not pile up on the disk.
void tst_User::cleanup()
{
    // Tests that work in memory leave the name empty and have nothing to remove.
    if (mConnectionName.isEmpty())
        return;
    QString file;
    {
        // The local handle lives in a block of its own because removeDatabase() wants no
        // QSqlDatabase left that uses the connection. Passing false avoids opening a closed
        // connection just to read its file name.
        QSqlDatabase database = QSqlDatabase::database(mConnectionName, false);
        file = database.databaseName();
        database.close();
    }
    QSqlDatabase::removeDatabase(mConnectionName);
    mConnectionName.clear();
    // The database name may carry a host before the path: localhost:/tmp/a.fdb gives /tmp/a.fdb.
    // Without a colon lastIndexOf() gives -1, so mid(0) keeps the whole name.
    QFile::remove(file.mid(file.lastIndexOf(QLatin1Char(':')) + 1));
}

void tst_User::initTestCase()
{
    // A failure in initTestCase makes Qt Test skip all the test functions, so none runs without a
    // usable packaged database.
    QVERIFY(mDatabases.isValid());
}

void tst_User::cleanupTestCase()
{
    TSqlSchema::clearAll();
}

void tst_User::readsColumnsOfEachVersion_data()
{
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<bool>("hasCreated");
    QTest::addColumn<int>("options");
    QTest::addColumn<float>("allowanceChecks");
    QTest::addColumn<float>("allowancePlays");

    // With all columns present the allowances are the stored 1.5 and 2. The fixture avoids 1 for
    // them, so that a 1 in the rows below can only be the default.
    QTest::newRow("760") << TUserSchemaVersions::version760() << true << 5 << 1.5f << 2.0f;
    QTest::newRow("759: no allowances") << TUserSchemaVersions::version759() << true << 5 << 1.0f << 1.0f;
    QTest::newRow("749: no CREATED, OPTIONS or allowances")
        << TUserSchemaVersions::version749() << false << 0 << 1.0f << 1.0f;
}

// Columns a version lacks keep their defaults; the others come back by position.
void tst_User::readsColumnsOfEachVersion()
{
    QFETCH(QStringList, statements);
    QFETCH(bool, hasCreated);
    QFETCH(int, options);
    QFETCH(float, allowanceChecks);
    QFETCH(float, allowancePlays);

    const QSqlDatabase database = fixture(statements);
    QVERIFY(database.isOpen());
    TTaskResult result;
    TUserList list;
    QVERIFY2(list.readDB(result, database, TUser::loUser), qPrintable(result.fullMessage()));
    // amy is the user with nearly every column filled, so a column read from the wrong position
    // shows up in one of the comparisons below.
    const TUserPtr amy = list.findUser(1000001);
    QVERIFY(amy);
    QCOMPARE(amy->created.isValid(), hasCreated);
    QCOMPARE(amy->optionsValue(), options);
    // The stored 5 is 4 + 1, so two of the three flags are on and optionFlag2, which lies between
    // them, is off. Where the column is missing the value is 0 and all three are off.
    QCOMPARE(amy->sendNotationXml, options != 0);
    QVERIFY(!amy->optionFlag2);
    QCOMPARE(amy->allowPlayPause, options != 0);
    QCOMPARE(amy->allowanceChecks, allowanceChecks);
    QCOMPARE(amy->allowancePlays, allowancePlays);
    // There is no data column for this one: a check allowance of 1 marks a version without
    // allowances, where the default 1 is expected, and otherwise the stored 0.5 is.
    QCOMPARE(amy->allowanceTimeLimits, allowanceChecks == 1.0f ? 1.0f : 0.5f);

    QCOMPARE(amy->externalId, QStringLiteral("ext-1"));
    QCOMPARE(amy->firstName, QStringLiteral("Amy"));
    QCOMPARE(amy->lastName, QStringLiteral("Archer"));
    QCOMPARE(amy->email, QStringLiteral("amy@school.test"));
    // Only the presence of a password is compared. Bob further down has none stored and must give
    // false.
    QVERIFY(amy->havePassword);
    QCOMPARE(amy->access, TUserAccessLevel::Student);
    QCOMPARE(amy->voiceType, 3);
    QVERIFY(amy->rangeCustom);
    QCOMPARE(amy->rangeStart, QStringLiteral("C4"));
    QCOMPARE(amy->rangeFinish, QStringLiteral("A5"));
    QVERIFY(!amy->showCorrectFeedback);
    QVERIFY(amy->showFirstLoginScreen);
    QCOMPARE(amy->classNum, 5);
    QCOMPARE(amy->instrument1, 12);
    QCOMPARE(amy->firstResultTime, QDateTime(QDate(2024, 3, 1), QTime(10, 0)));
    QCOMPARE(amy->lmsId, QStringLiteral("lms-1"));
    QVERIFY(!amy->emailVerified.isValid());
    // Filling the fields must not count as a change, or the next write would store every user that
    // was merely read.
    QVERIFY(!amy->modified());

    const TUserPtr bob = list.findUser(1000002);
    QVERIFY(bob);
    QVERIFY(!bob->havePassword);
    QCOMPARE(bob->access, TUserAccessLevel::Teacher);
    QCOMPARE(list.findUser(1000003)->access, TUserAccessLevel::Student); // code 7 is outside the table
    QCOMPARE(list.findUser(1000004)->access, TUserAccessLevel::SysAdmin);
}

void tst_User::filters_data()
{
    QTest::addColumn<int>("classNum");
    QTest::addColumn<bool>("excludeStudents");
    QTest::addColumn<QStringList>("names");

    // Upper-cased, the order is AMY, BOB, CARL, DORA. Sorted by the stored characters, capitals
    // would come first: Bob, Dora, amy, carl.
    QTest::newRow("all, upper-cased login order") << 0 << false << QStringList{"amy", "Bob", "carl", "Dora"};
    // Bob has default class 1 and reaches class 6 only through his link row. carl matches by both
    // his default class and his link row, and is still listed once.
    QTest::newRow("class by default class or further class") << 6 << false << QStringList{"Bob", "carl"};
    // amy is a student, yet she is returned: once a class is given, the wish to leave out students
    // has no effect.
    QTest::newRow("class before staff") << 5 << true << QStringList{"amy"};
    // carl stays in although his code 7 reads as Student. The filter goes by the stored code and
    // not by the level it is turned into.
    QTest::newRow("staff only") << 0 << true << QStringList{"Bob", "carl", "Dora"};
}

void tst_User::filters()
{
    QFETCH(int, classNum);
    QFETCH(bool, excludeStudents);
    QFETCH(QStringList, names);

    const QSqlDatabase database = fixture();
    QVERIFY(database.isOpen());
    TTaskResult result;
    TUserList list;
    // A user already in the list must be gone after the read, which fills the list anew and does
    // not append to it.
    list.append(TUser::createNew(5, 1)); // emptied first
    QVERIFY2(list.readDB(result, database, TUser::LoadOptions(TUser::loUser | TUser::loClasses), classNum,
                         excludeStudents, 760),
             qPrintable(result.fullMessage()));
    QCOMPARE(loginNames(list), names);
    for (const TUserPtr &user : std::as_const(list)) {
        // Each user of the fixture has at least one class row, so an empty set would mean that the
        // link rows were not read for the users the filter let through.
        QVERIFY(!user->classes.isEmpty());
        QVERIFY(!user->modified());
    }
}

void tst_User::readsLinkTablesAsked_data()
{
    QTest::addColumn<int>("options");
    QTest::addColumn<QSet<int>>("apps");
    QTest::addColumn<QSet<int>>("classes");
    QTest::addColumn<QSet<int>>("interests");
    QTest::addColumn<int>("keyRange");

    // Sets that were not asked for stay empty and the key range stays 0, even though amy has rows
    // in all four link tables.
    QTest::newRow("row only") << int(TUser::loUser) << QSet<int>{} << QSet<int>{} << QSet<int>{} << 0;
    QTest::newRow("applications") << int(TUser::loUser | TUser::loApplications) << QSet<int>{2} << QSet<int>{}
                                  << QSet<int>{} << 0;
    QTest::newRow("classes") << int(TUser::loUser | TUser::loClasses) << QSet<int>{} << QSet<int>{5} << QSet<int>{}
                             << 0;
    // The fixture stores range 3 before range 2, so getting 2 shows that the order of insertion
    // does not decide.
    QTest::newRow("key range: the lower of two")
        << int(TUser::loUser | TUser::loInstrumentKeyRange) << QSet<int>{} << QSet<int>{} << QSet<int>{} << 2;
    QTest::newRow("everything") << int(AllLinks) << QSet<int>{2} << QSet<int>{5} << QSet<int>{7, 9} << 2;
}

void tst_User::readsLinkTablesAsked()
{
    QFETCH(int, options);
    QFETCH(QSet<int>, apps);
    QFETCH(QSet<int>, classes);
    QFETCH(QSet<int>, interests);
    QFETCH(int, keyRange);

    const QSqlDatabase database = fixture();
    QVERIFY(database.isOpen());
    TTaskResult result;
    TUserList list;
    QVERIFY2(list.readDB(result, database, TUser::LoadOptions(options)), qPrintable(result.fullMessage()));
    QCOMPARE(list.size(), 4);
    const TUserPtr amy = list.findUser(1000001);
    QCOMPARE(amy->applications, apps);
    // The set kept for later comparison is filled together with the current one. It is empty too
    // when applications were not asked for.
    QCOMPARE(amy->originalApplications(), apps);
    QCOMPARE(amy->classes, classes);
    QCOMPARE(amy->interests, interests);
    QCOMPARE(amy->instrumentKeyRangeNum, keyRange);
    QVERIFY(!amy->modified());
    // Bob's two rows lie next to amy's in the same table, so this also shows that link rows reach
    // the user they belong to.
    if (options & TUser::loApplications)
        QCOMPARE(list.findUser(1000002)->applications, (QSet<int>{1, 2}));
}

void tst_User::refillsOneUser_data()
{
    QTest::addColumn<int>("userNum");
    QTest::addColumn<QString>("loginName");
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QSet<int>>("classes");

    // An empty login name leaves the choice to the number, which finds Bob with his classes 1 and
    // 6.
    QTest::newRow("by number") << 1000002 << QString() << QString() << QSet<int>{1, 6};
    // The number is Bob's and the name amy's; the result has to be amy's row and her single class.
    QTest::newRow("login name before number") << 1000002 << QStringLiteral("amy") << QStringLiteral("Amy")
                                              << QSet<int>{5};
    // Not stored under that name any more: the columns stay, the asked sets empty.
    QTest::newRow("login name not stored") << 1000002 << QStringLiteral("gone") << QStringLiteral("kept")
                                           << QSet<int>{};
}

void tst_User::refillsOneUser()
{
    QFETCH(int, userNum);
    QFETCH(QString, loginName);
    QFETCH(QString, firstName);
    QFETCH(QSet<int>, classes);

    const QSqlDatabase database = fixture();
    QVERIFY(database.isOpen());
    // The object starts with contents that no row of the fixture has, such as class 99, so that
    // anything left over from before the call can be told from what was read.
    TUser user;
    user.userNum = userNum;
    user.loginName = loginName;
    user.firstName = QStringLiteral("kept");
    user.classes = {99};
    user.setApplicationsChanged();
    TTaskResult result;
    QVERIFY2(user.readUser(result, database, TUser::LoadOptions(TUser::loUser | TUser::loClasses)),
             qPrintable(result.fullMessage()));
    // Bob has no first name stored, so the earlier text has to give way to an empty one. It
    // survives only when no row was found.
    QCOMPARE(user.firstName, firstName.isNull() ? QString() : firstName);
    QCOMPARE(user.classes, classes);
    if (loginName != QStringLiteral("gone")) {
        // The flag raised before the call is gone although the applications were not among the
        // options, so reading the row is enough to take back that mark.
        QVERIFY(!user.applicationsChanged());
        QCOMPARE(user.loginName, loginName.isEmpty() ? QStringLiteral("Bob") : loginName);
    }
}

void tst_User::readsWithoutInterestTable()
{
    // The options still ask for interests, so this is about a table missing from the database: the
    // read must succeed, leave the interests empty and fill the remaining sets as usual.
    const QSqlDatabase database = fixture({QStringLiteral("DROP TABLE L_USER_INTEREST")});
    QVERIFY(database.isOpen());
    TTaskResult result;
    TUserList list;
    QVERIFY2(list.readDB(result, database, AllLinks), qPrintable(result.fullMessage()));
    QCOMPARE(list.size(), 4);
    QVERIFY(list.findUser(1000001)->interests.isEmpty());
    QCOMPARE(list.findUser(1000001)->classes, QSet<int>{5});
}

void tst_User::writesOnlyFlaggedLinks_data()
{
    // Picks the branch of the test that marks a change. An empty text marks nothing.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("stored");

    const QString row = QStringLiteral("amy|Amy|0|5");
    QTest::newRow("nothing flagged") << QString() << QStringList{row, "app|2", "class|5", "interest|7", "range|2"};
    QTest::newRow("applications") << "apps" << QStringList{row, "app|1", "class|5", "interest|7", "range|2"};
    // The default class is a column of the user row, so moving it from 5 to 6 writes that row too.
    // This is why the first name Ann, which is changed in memory for each data row, gets stored
    // here and not in the rows for applications or interests.
    QTest::newRow("classes: the new default class marks the row") << "classes"
                             << QStringList{"amy|Ann|0|6", "app|2", "class|6", "interest|7", "range|2"};
    QTest::newRow("interests") << "interests" << QStringList{row, "app|2", "class|5", "interest|3", "range|2"};
    // Nothing is marked for the key range: the write notices it by comparing the number with the
    // one that was read, here 4 with 2.
    QTest::newRow("key range") << "range" << QStringList{row, "app|2", "class|5", "interest|7", "range|4"};
    // 0 stands for no key range, so the old link row goes and no new one takes its place.
    QTest::newRow("key range removed") << "no range" << QStringList{row, "app|2", "class|5", "interest|7"};
    QTest::newRow("row only") << "row" << QStringList{"amy|Ann|0|5", "app|2", "class|5", "interest|7", "range|2"};
}

// Every set is changed in memory; only the flagged one reaches the database. The fixture's
// second interest row and key range row show that unflagged tables are not rewritten.
void tst_User::writesOnlyFlaggedLinks()
{
    QFETCH(QString, change);
    QFETCH(QStringList, stored);

    // Leaves amy with one interest and one key range, so that each link table gives at most one
    // line in the expected lists.
    const QSqlDatabase database = fixture({QStringLiteral("DELETE FROM L_USER_INTEREST WHERE INTEREST_NUM = 9"),
                                           QStringLiteral("DELETE FROM G_USER_INSTRUMENT_KEY_RANGE "
                                                          "WHERE INSTRUMENT_KEY_RANGE_NUM = 3")});
    QVERIFY(database.isOpen());
    TTaskResult result;
    TUserList list;
    QVERIFY2(list.readDB(result, database, AllLinks), qPrintable(result.fullMessage()));
    const TUserPtr amy = list.findUser(1000001);
    // Assigning to these members raises no flag. The change takes part in the write only through
    // the calls below.
    amy->applications = {1};
    amy->interests = {3};
    amy->firstName = QStringLiteral("Ann");
    if (change == QLatin1String("apps"))
        amy->setApplicationsChanged();
    else if (change == QLatin1String("classes"))
        amy->setClasses({6}, 6);
    else if (change == QLatin1String("interests"))
        amy->setInterestsChanged();
    else if (change == QLatin1String("range"))
        amy->instrumentKeyRangeNum = 4;
    else if (change == QLatin1String("no range"))
        amy->instrumentKeyRangeNum = 0;
    else if (change == QLatin1String("row"))
        amy->setModified();
    // With no change marked the user counts as unmodified, although its applications, interests
    // and first name already differ from what was read.
    QCOMPARE(amy->modified(), !change.isEmpty());

    QVERIFY2(writeUser(result, *amy, database), qPrintable(result.fullMessage()));
    QCOMPARE(userRows(database, 1000001), stored);
    QVERIFY(!amy->modified());
    // After a committed write the kept values equal those in memory for every data row. In the
    // first one the kept set becomes {1} without having been flagged, while the table still holds
    // application 2.
    QCOMPARE(amy->originalApplications(), amy->applications);
    QCOMPARE(amy->originalClassNum(), amy->classNum);
}

void tst_User::writesAtEachVersion_data()
{
    QTest::addColumn<QStringList>("statements");

    QTest::newRow("760") << TUserSchemaVersions::version760();
    QTest::newRow("759: no allowances bound") << TUserSchemaVersions::version759();
    QTest::newRow("749") << TUserSchemaVersions::version749();
}

void tst_User::writesAtEachVersion()
{
    QFETCH(QStringList, statements);

    const QSqlDatabase database = fixture(statements);
    QVERIFY(database.isOpen());
    TTaskResult result;
    TUserList list;
    QVERIFY2(list.readDB(result, database, TUser::loUser), qPrintable(result.fullMessage()));
    const TUserPtr amy = list.findUser(1000001);
    amy->lastName = QStringLiteral("Abbott");
    // Set for all versions on purpose: where the column is missing the write has to leave the
    // value out and still succeed.
    amy->allowanceChecks = 3.0f;
    amy->setModified();
    QVERIFY2(writeUser(result, *amy, database), qPrintable(result.fullMessage()));
    // No new password was set, so writing the row must leave the stored one alone.
    QCOMPARE(TPackagedTestDatabase::rows(database, "SELECT LAST_NAME, PASS_WORD FROM G_USER WHERE USER_NUM = 1000001"),
             QStringList{"Abbott|stored"});
    // An empty statement list means that the schema was left as packaged. Only then is the
    // allowance column read back; a version that lost the column could not answer this query.
    if (statements.isEmpty())
        QCOMPARE(TPackagedTestDatabase::value(database, "SELECT ALLOWANCE_CHECKS FROM G_USER WHERE USER_NUM = 1000001")
                     .toFloat(),
                 3.0f);
}

// The password is stored in its protected form by the password change, without touching the
// must-change flag, and appears in no log line and no failure text.
void tst_User::newPasswordGoesThroughPasswordChange()
{
    // Bob starts with the flag set to 1, so a password change that resets it would be seen further
    // down.
    const QSqlDatabase database = fixture({QStringLiteral("UPDATE G_USER SET MUST_CHANGE_PASSWORD = 1 "
                                                          "WHERE USER_NUM = 1000002")});
    QVERIFY(database.isOpen());
    TTaskResult result;
    TUser bob;
    bob.userNum = 1000002;
    QVERIFY2(bob.readUser(result, database, TUser::loUser), qPrintable(result.fullMessage()));
    const QString password = QStringLiteral("Sunflower-73!");
    bob.setNewPassword(password);
    QVERIFY(!bob.modified()); // a password alone is no change of the record

    sDebugLines.clear();
    // The outcome is kept in a variable and checked after the old handler is back. A failing check
    // returns from the function at once and would otherwise leave the recording handler installed
    // for later tests.
    const QtMessageHandler previous = qInstallMessageHandler(recordMessages);
    const bool written = writeUser(result, bob, database);
    qInstallMessageHandler(previous);
    QVERIFY2(written, qPrintable(result.fullMessage()));
    // The waiting password is dropped once the write is committed, so a further write does not
    // store it again.
    QVERIFY(bob.newPassword().isEmpty());
    for (const QString &line : std::as_const(sDebugLines))
        QVERIFY2(!line.contains(password), qPrintable(line));

    const QString stored = TPackagedTestDatabase::value(database, "SELECT PASS_WORD FROM G_USER WHERE USER_NUM = 1000002")
                               .toString();
    // The prefix also fits argon2id, whose text starts with the same characters, so either variant
    // passes.
    QVERIFY(stored.startsWith(QStringLiteral("$argon2i")));
    QCOMPARE(TPackagedTestDatabase::value(database, "SELECT MUST_CHANGE_PASSWORD FROM G_USER WHERE USER_NUM = 1000002")
                 .toInt(),
             1);
    // The protected text cannot be compared with an expected one, so the password is tried by
    // login name instead; 1 is the result expected for the right password.
    TTaskResult check;
    QCOMPARE(TDatabase::passwordCheckName(check, database, true, QStringLiteral("Bob"), password, 0).result, 1);

    // A refused store keeps the password waiting and names it nowhere.
    for (const QString &sql : refusing(QStringLiteral("G_USER"), QStringLiteral("UPDATE"),
                                       QStringLiteral("NEW.PASS_WORD <> OLD.PASS_WORD")))
        QVERIFY(TPackagedTestDatabase::run(database, sql));
    // The same password is refused by the trigger only because its protected form differs from the
    // stored one, as salted hashes do. The trigger also needs a password already in the row, since
    // a comparison with NULL is not true in SQL; the successful write above has put one there.
    bob.setNewPassword(password);
    sDebugLines.clear();
    qInstallMessageHandler(recordMessages);
    // A result of its own, so that the failure texts examined below come from this write alone.
    TTaskResult failed;
    const bool refused = !writeUser(failed, bob, database);
    qInstallMessageHandler(previous);
    QVERIFY(refused);
    QVERIFY(!failed.isOk());
    // The message and the detail are checked separately, as the password could have slipped into
    // either of them, for example along with the text of a failed statement.
    QVERIFY(!failed.fullMessage().contains(password));
    QVERIFY(!failed.detail().contains(password));
    for (const QString &line : std::as_const(sDebugLines))
        QVERIFY2(!line.contains(password), qPrintable(line));
    // After the refusal the password has to be there still, so that repeating the write can store
    // it without asking the user again.
    QCOMPARE(bob.newPassword(), password);
}

void tst_User::failedWriteThenRepeat_data()
{
    // The statements that make one step fail, or an empty list for the row where the commit fails.
    QTest::addColumn<QStringList>("trigger");
    QTest::addColumn<bool>("failCommit");

    // Refuses any update of the user row, while the password row below refuses only updates that
    // change PASS_WORD. That lets the other columns through and fails at the password itself.
    QTest::newRow("user row") << refusing("G_USER", "UPDATE") << false;
    QTest::newRow("applications") << refusing("G_USER_APP", "INSERT") << false;
    QTest::newRow("classes") << refusing("G_USER_CLASS", "INSERT") << false;
    QTest::newRow("interests") << refusing("L_USER_INTEREST", "INSERT") << false;
    QTest::newRow("key range") << refusing("G_USER_INSTRUMENT_KEY_RANGE", "INSERT") << false;
    QTest::newRow("password") << refusing("G_USER", "UPDATE", "NEW.PASS_WORD <> OLD.PASS_WORD") << false;
    // No trigger here: all steps succeed and only the end of the transaction fails. By then the
    // write has gone through every step, so a user that had already taken the changes as stored
    // would be caught.
    QTest::newRow("commit") << QStringList() << true;
}

// After a failed step or commit and the rollback the user is as before the write, and the
// repeated write stores every change, the password included.
void tst_User::failedWriteThenRepeat()
{
    QFETCH(QStringList, trigger);
    QFETCH(bool, failCommit);

    const QSqlDatabase database = fixture(trigger);
    QVERIFY(database.isOpen());
    // Taken after the trigger is in place and before anything is changed; the rows have to look
    // exactly like this again after the failure.
    const QStringList before = userRows(database, 1000001);
    TTaskResult result;
    TUserList list;
    QVERIFY2(list.readDB(result, database, AllLinks), qPrintable(result.fullMessage()));
    const TUserPtr amy = list.findUser(1000001);
    // Each kind of change is pending at once, so whichever step fails, there are other changes
    // before or after it that must not get lost.
    amy->firstName = QStringLiteral("Ann");
    amy->setModified();
    amy->applications = {1, 2};
    amy->setApplicationsChanged();
    amy->setClasses({5, 6}, 6);
    amy->interests = {8};
    amy->setInterestsChanged();
    amy->instrumentKeyRangeNum = 4;
    amy->setNewPassword(QStringLiteral("Larkspur-19"));

    {
        // The block ends the transaction before the checks below, so they see the database after
        // the rollback.
        TSqlTransaction transaction(database);
        TSqlQuery query(database);
        if (failCommit) {
            QVERIFY2(amy->writeDB(result, query), qPrintable(result.fullMessage()));
            // Marks the transaction so that commit() refuses, which makes the commit fail without
            // any fault in the database.
            transaction.markFailed(QStringLiteral("made to fail"));
            QVERIFY(!transaction.commit(result));
        } else {
            QVERIFY(!amy->writeDB(result, query));
        }
    }
    QCOMPARE(userRows(database, 1000001), before);
    // All marks must still be up and the kept values must be the ones read at the start: key range
    // 2, class 5 and application 2. A repeated write that relied on newer ones would take the
    // changes for stored and skip them.
    QVERIFY(amy->modifiedFlag());
    QVERIFY(amy->applicationsChanged());
    QVERIFY(amy->classesChanged());
    QVERIFY(amy->interestsChanged());
    QCOMPARE(amy->originalInstrumentKeyRangeNum(), 2);
    QCOMPARE(amy->originalClassNum(), 5);
    QCOMPARE(amy->originalApplications(), QSet<int>{2});
    QCOMPARE(amy->newPassword(), QStringLiteral("Larkspur-19"));

    // In the commit row there is no trigger to drop, so the failing statement is accepted there.
    // In the other rows the drop has to succeed, or the repeated write would be refused again.
    QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("DROP TRIGGER T_TEST_REFUSE")) || failCommit);
    TTaskResult retry;
    QVERIFY2(writeUser(retry, *amy, database), qPrintable(retry.fullMessage()));
    // The new sets replace the stored rows: interests 7 and 9 give way to 8, and key ranges 2 and
    // 3 to 4. Application 2 and class 5 are in the new sets as well and appear once.
    QCOMPARE(userRows(database, 1000001), (QStringList{"amy|Ann|0|6", "app|1", "app|2", "class|5", "class|6",
                                                       "interest|8", "range|4"}));
    QVERIFY(!amy->modified());
    QVERIFY(amy->newPassword().isEmpty());
    TTaskResult check;
    // The password is in none of the rows compared above, so it is checked by login name.
    QCOMPARE(TDatabase::passwordCheckName(check, database, true, QStringLiteral("amy"), QStringLiteral("Larkspur-19"), 0)
                 .result,
             1);
}

// Options are read only when asked; new options get their number on the first write, the
// user row takes it, and a rolled-back write leaves both without it.
void tst_User::drillOptions()
{
    // The fixture inserts no options itself, so the test counts on the packaged database having a
    // row with number 47.
    const QSqlDatabase database = fixture({QStringLiteral("UPDATE G_USER SET DRILL_OPTIONS_NUM = 47 "
                                                          "WHERE USER_NUM = 1000002")});
    QVERIFY(database.isOpen());
    TTaskResult result;
    TUserList list;
    QVERIFY2(list.readDB(result, database, TUser::loUser), qPrintable(result.fullMessage()));
    QVERIFY(!list.findUser(1000002)->drillOptions);
    // Reads into the same list again, now asking for the options, and has to replace the users of
    // the first read.
    QVERIFY2(list.readDB(result, database, TUser::LoadOptions(TUser::loUser | TUser::loDrillOptions)),
             qPrintable(result.fullMessage()));
    const TUserPtr bob = list.findUser(1000002);
    QVERIFY(bob->drillOptions);
    QCOMPARE(bob->drillOptions->drillOptionsNum, 47);
    QVERIFY(!bob->modified());
    // amy's row names no options, so hers stay unset instead of becoming a default set.
    QVERIFY(!list.findUser(1000001)->drillOptions);

    const TUserPtr amy = list.findUser(1000001);
    // Nothing is marked on the user itself: newly made options are enough for it to count as
    // modified.
    amy->drillOptions.emplace();
    amy->drillOptions->rhythmUK = true;
    QVERIFY(amy->modified());
    {
        TSqlTransaction transaction(database);
        TSqlQuery query(database);
        QVERIFY2(amy->writeDB(result, query), qPrintable(result.fullMessage()));
        // The number is given during the write, before it is known whether the commit will
        // succeed. This is why it has to be taken back below.
        QVERIFY(amy->drillOptionsNum > 0);
        transaction.markFailed(QStringLiteral("made to fail"));
        QVERIFY(!transaction.commit(result));
    }
    // Both numbers return to 0. If they stayed, the repeated write would take the options for
    // stored and the user row would refer to a row that the rollback removed.
    QCOMPARE(amy->drillOptionsNum, 0);
    QCOMPARE(amy->drillOptions->drillOptionsNum, 0);
    QVERIFY(amy->modified());

    QVERIFY2(writeUser(result, *amy, database), qPrintable(result.fullMessage()));
    QVERIFY(amy->drillOptionsNum > 0);
    QVERIFY(!amy->modified());
    // The user row has to hold the number of the second write, which need not be the one given out
    // in the first.
    QCOMPARE(TPackagedTestDatabase::value(database, "SELECT DRILL_OPTIONS_NUM FROM G_USER WHERE USER_NUM = 1000001")
                 .toInt(),
             amy->drillOptionsNum);
    QCOMPARE(TPackagedTestDatabase::value(database, QStringLiteral("SELECT RHYTHM_UK FROM G_DRILL_OPTIONS "
                                                                   "WHERE DRILL_OPTIONS_NUM = %1")
                                                        .arg(amy->drillOptionsNum))
                 .toInt(),
             1);
}

// The row goes; its link rows and its own results go with it in the database, another
// user's stay.
void tst_User::deletedUserTakesOwnRows()
{
    // Both users get a result row, so that a deletion reaching too far would show up in Bob's.
    const QSqlDatabase database = fixture({QStringLiteral("INSERT INTO G_STATS (USER_NUM, LEVEL_DEF_NUM, STATS_DATE) VALUES (1000001, 1, '2024-03-01')"),
                                           QStringLiteral("INSERT INTO G_STATS (USER_NUM, LEVEL_DEF_NUM, STATS_DATE) VALUES (1000002, 1, '2024-03-01')"),
                                           QStringLiteral("INSERT INTO G_LTI_RESULT (USER_NUM, LTI_RESOURCE_LINK_ID) "
                                                          "VALUES (1000001, 'link-1')")});
    QVERIFY(database.isOpen());
    TTaskResult result;
    TUserList list;
    QVERIFY2(list.readDB(result, database, AllLinks), qPrintable(result.fullMessage()));
    const TUserPtr amy = list.findUser(1000001);
    amy->setDeleted();
    // A waiting password and a changed class set on a deleted user must not lead to writes for a
    // row that is about to go.
    amy->setNewPassword(QStringLiteral("never-stored"));
    amy->setClassesChanged();
    {
        TSqlTransaction transaction(database);
        TSqlQuery query(database);
        // The whole list is written here, not the single user, because the list also has to let go
        // of the deleted one afterwards.
        QVERIFY2(list.writeDB(result, query) && transaction.commit(result), qPrintable(result.fullMessage()));
    }
    QCOMPARE(userRows(database, 1000001), QStringList());
    QCOMPARE(TPackagedTestDatabase::rows(database, "SELECT USER_NUM FROM G_STATS"), QStringList{"1000002"});
    QCOMPARE(TPackagedTestDatabase::rows(database, "SELECT USER_NUM FROM G_LTI_RESULT"), QStringList());
    // Bob keeps five lines: his row, applications 1 and 2, and classes 1 and 6.
    QCOMPARE(userRows(database, 1000002).size(), 5);
    // Marking alone leaves a user in the list; after the committed write amy is gone from it.
    QCOMPARE(loginNames(list), (QStringList{"Bob", "carl", "Dora"}));
}

void tst_User::createNewAndInsert()
{
    const QSqlDatabase database = fixture();
    QVERIFY(database.isOpen());
    // The second argument is the class, which becomes both the default class and the only member
    // of the set.
    const TUserPtr user = TUser::createNew(0, 6);
    QCOMPARE(user->loginName, QStringLiteral(" < NEW USER > "));
    QCOMPARE(user->classNum, 6);
    QCOMPARE(user->classes, QSet<int>{6});
    QCOMPARE(user->applications, (QSet<int>{1, 2}));
    // The kept set equals the current one, so a comparison would find no difference. The flag
    // checked below is what gets the application rows of a new user written.
    QCOMPARE(user->originalApplications(), (QSet<int>{1, 2}));
    QVERIFY(user->insertedFlag());
    QVERIFY(user->applicationsChanged());
    QVERIFY(user->classesChanged());
    QCOMPARE(user->access, TUserAccessLevel::Student);
    QCOMPARE(user->voiceType, 2);

    user->loginName = QStringLiteral("eve");
    TTaskResult result;
    QVERIFY2(user->insertDB(result, database), qPrintable(result.fullMessage()));
    // The fixture restarts the sequence above its own four numbers, so the new number cannot meet
    // one of them.
    QVERIFY(user->userNum >= 1000000);
    QVERIFY(!user->modified());
    // The first name was never set and shows as an empty column between the bars.
    QCOMPARE(userRows(database, user->userNum), (QStringList{"eve||0|6", "app|1", "app|2", "class|6"}));
    QVERIFY(TPackagedTestDatabase::value(database, QStringLiteral("SELECT CREATED FROM G_USER WHERE USER_NUM = %1")
                                                       .arg(user->userNum))
                .toDateTime()
                .isValid());

    // A second user under the same login name is refused by the unique index: nothing of it stays.
    const TUserPtr twin = TUser::createNew(0, 1);
    // Exactly the name already stored, so the insert fails in the database and not in a check made
    // beforehand by this test.
    twin->loginName = QStringLiteral("eve");
    twin->setNewPassword(QStringLiteral("Twin-Password-1"));
    QVERIFY(!twin->insertDB(result, database));
    QVERIFY(!result.isOk());
    QCOMPARE(TPackagedTestDatabase::rows(database, "SELECT COUNT(*) FROM G_USER WHERE LOGIN_NAME = 'eve'"), QStringList{"1"});
    // A sequence is not rolled back: the refused twin used up the number after eve's. If eve got
    // 1000010, the twin had 1000011 and the next key is 1000012.
    QCOMPARE(TUser::getNewKey(result, database), user->userNum + 2);
}

void tst_User::listQueries()
{
    // Builds a user in memory with just the four values that the queries below look at.
    auto make = [](int num, const QString &login, TUserAccessLevel access, const QSet<int> &apps) {
        TUserPtr user = TUserPtr::create();
        user->userNum = num;
        user->loginName = login;
        user->access = access;
        user->applications = apps;
        return user;
    };
    TUserList list{make(1, "ann", TUserAccessLevel::SysAdmin, {1}), make(2, "Ben", TUserAccessLevel::SysAdmin, {2}),
                   make(3, "ANN", TUserAccessLevel::Student, {2}), make(4, "cy", TUserAccessLevel::SysAdmin, {1, 2}),
                   make(5, "dee", TUserAccessLevel::Student, {1})};

    QCOMPARE(list.findUser(3)->loginName, QStringLiteral("ANN"));
    QVERIFY(!list.findUser(9));
    // The result follows the order of the numbers asked for, not that of the list, and the unknown
    // 9 is left out without a gap.
    QCOMPARE(loginNames(list.usersByNumbers({4, 9, 1})), (QStringList{"cy", "ann"}));
    // ann comes first in the list but lacks application 2, so Ben is found. cy has it as well but
    // comes later.
    QCOMPARE(list.findSysAdmin(2)->userNum, 2);
    QCOMPARE(list.findSysAdmin(1)->userNum, 1);
    QVERIFY(!list.findSysAdmin(5));
    QCOMPARE(list.sysAdminCount(1), 2);
    // -1 counts the administrators of all applications: ann, Ben and cy, where application 1 alone
    // gives ann and cy.
    QCOMPARE(list.sysAdminCount(-1), 3);
    QVERIFY(list.hasStudentInApp(2));
    // ann and ANN differ in case only and count as the same name. A number that is not in the list
    // has no duplicate.
    QVERIFY(list.duplicateLoginName(1));
    QVERIFY(!list.duplicateLoginName(2));
    QVERIFY(!list.duplicateLoginName(9));

    // Deleted users count for none of them.
    list.findUser(3)->setDeleted();
    list.findUser(2)->setDeleted();
    QVERIFY(!list.duplicateLoginName(1));
    QVERIFY(!list.hasStudentInApp(2));
    // With Ben deleted the search goes on to cy, the next administrator with application 2.
    QCOMPARE(list.findSysAdmin(2)->userNum, 4);
    QCOMPARE(list.sysAdminCount(-1), 2);
}

void tst_User::changeQueries()
{
    const QSqlDatabase database = fixture();
    QVERIFY(database.isOpen());
    TTaskResult result;
    TUserList list;
    QVERIFY2(list.readDB(result, database, AllLinks), qPrintable(result.fullMessage()));
    QVERIFY(!list.hasClassChanges());
    QVERIFY(!list.hasAccessOrAppChanges());

    // Set back to what was read: no change any more.
    const TUserPtr bob = list.findUser(1000002);
    // Access and applications are compared with the values that were read, so these direct
    // assignments are noticed without any mark.
    bob->access = TUserAccessLevel::Admin;
    QVERIFY(list.hasAccessOrAppChanges());
    bob->access = TUserAccessLevel::Teacher;
    bob->applications = {1};
    QVERIFY(list.hasAccessOrAppChanges());
    // The same two applications in another order are the same set, and the access was already put
    // back above.
    bob->applications = {2, 1};
    QVERIFY(!list.hasAccessOrAppChanges());

    // The set of classes is unchanged here; moving the default class from 1 to 6 is enough to
    // count as a class change.
    bob->setClasses({1, 6}, 6);
    QVERIFY(list.hasClassChanges());
    bob->setClasses({1, 6}, 1);
    QVERIFY(bob->modified()); // still marked, but the default is back and the set is the same
    QVERIFY(!list.hasClassChanges());
    // This time the default is the one that was read, and the missing class 1 makes the
    // difference.
    bob->setClasses({6}, 1);
    QVERIFY(list.hasClassChanges());
    // The class change from the previous step is still in place, but it no longer counts once the
    // user is deleted.
    bob->setDeleted();
    QVERIFY(!list.hasClassChanges());

    // A new user counts as a change of access and applications but not of classes, although its
    // own class flag is set. Bob's access and applications are back to what was read.
    list.append(TUser::createNew(0, 1));
    QVERIFY(!list.hasClassChanges());
    QVERIFY(list.hasAccessOrAppChanges());
}

void tst_User::removeClass_data()
{
    // The class removed is 5 in all rows. The two flags are separate: one is for the set of
    // classes, the other for the user row with its default class.
    QTest::addColumn<QSet<int>>("classes");
    QTest::addColumn<int>("defaultClass");
    QTest::addColumn<QSet<int>>("classesAfter");
    QTest::addColumn<int>("defaultAfter");
    QTest::addColumn<bool>("classesChanged");
    QTest::addColumn<bool>("modifiedFlag");

    // Removing the last class would leave the user without any, so class 1 takes its place in the
    // set and as the default.
    QTest::newRow("only class: to the Default Class") << QSet<int>{5} << 5 << QSet<int>{1} << 1 << true << true;
    QTest::newRow("default removed, other class left") << QSet<int>{5, 6} << 5 << QSet<int>{6} << 6 << true << true;
    // The default 6 is not touched, so only the set is marked and the user row needs no write.
    QTest::newRow("further class removed") << QSet<int>{5, 6} << 6 << QSet<int>{6} << 6 << true << false;
    QTest::newRow("not in the class") << QSet<int>{6} << 6 << QSet<int>{6} << 6 << false << false;
    // The set does not contain class 5 and stays unmarked, but the default is not a member of it
    // and moves to 6, which marks the row alone.
    QTest::newRow("default outside its set is mended") << QSet<int>{6} << 5 << QSet<int>{6} << 6 << false << true;
    // An empty set can also mean that the classes were not read. Nothing is changed then, even
    // though the default is the class being removed.
    QTest::newRow("empty set left as it is") << QSet<int>{} << 5 << QSet<int>{} << 5 << false << false;
}

void tst_User::removeClass()
{
    QFETCH(QSet<int>, classes);
    QFETCH(int, defaultClass);
    QFETCH(QSet<int>, classesAfter);
    QFETCH(int, defaultAfter);
    QFETCH(bool, classesChanged);
    QFETCH(bool, modifiedFlag);

    // A plain user without marks, so each flag that is up afterwards was raised by removeClass().
    TUserPtr user = TUserPtr::create();
    user->classes = classes;
    user->classNum = defaultClass;
    TUserList list{user};
    list.removeClass(5);
    QCOMPARE(user->classes, classesAfter);
    QCOMPARE(user->classNum, defaultAfter);
    QCOMPARE(user->classesChanged(), classesChanged);
    QCOMPARE(user->modifiedFlag(), modifiedFlag);
}

// Runs with a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(tst_User)
#include "tst_user.moc"
