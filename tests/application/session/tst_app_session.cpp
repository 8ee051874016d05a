/*
 * Checks TAppSession with databases it reaches directly: the access rule, the connections it
 * holds, the lists it loads and keeps, and the notices it stores. Most database tests take an open
 * connection from TPackagedTestDatabase, hand it over with setDatabase(), then change tables by
 * plain SQL behind the session's back to tell a kept value from a fresh read. Several failures are
 * provoked by dropping a table or column, and show up in the session's own taskResult() or in the
 * result passed to the call. Program settings and QtSql connection names are shared by the whole
 * process, so cleanup() resets both between tests.
 */
#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/course/date_time_format.h"
#include "content/user_message.h"
#include "core/file/file_helpers.h"
#include "core/task_result.h"
#include "core/text/thread_collator.h"
#include "packaged_test_database.h"
#include "report_fixture.h"

#include <QtCore/QJsonObject>
#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

namespace {

// An event as the grading screens send them: two properties of its own.
class TGradedEvent : public TDatabase::Event
{
    Q_OBJECT
    Q_PROPERTY(int gradeNum MEMBER gradeNum)
    Q_PROPERTY(QString note MEMBER note)

public:
    int eventType() const override { return type; }

    // Has no Q_PROPERTY, so it stays out of the JSON that toJsonDocument() builds; the two fields
    // below are exposed through MEMBER, which lets the property system read them without getters.
    int type = 0;
    int gradeNum = 0;
    QString note;
};

// Builds a user that belongs to no session or database. The names follow from the login: 'ann'
// gives last name ANN and first name First, which userValues_data() expects as 'ANN, First (ann)'.
// classNum is the primary class, classes holds further ones and may stay empty.
TUserPtr user(int userNum, const QString &login, TUserAccessLevel access, int classNum, const QSet<int> &classes = {})
{
    auto made = TUserPtr::create();
    made->userNum = userNum;
    made->loginName = login;
    made->firstName = QStringLiteral("First");
    made->lastName = login.toUpper();
    made->access = access;
    made->classNum = classNum;
    made->classes = classes;
    return made;
}

} // namespace

// QtTest runs the private slots in declaration order. A slot ending in _data fills the table for
// the slot of the same name without the suffix, which then runs once per row. cleanup() is a
// reserved name that QtTest calls after each test function and after each row.
class TstAppSession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void accessRule_data();
    void accessRule();
    void signedIn_data();
    void signedIn();
    void setCurrentUserKeepsTheObject();
    void resetDatabasesTakesConnectionsByName_data();
    void resetDatabasesTakesConnectionsByName();
    void closeDatabases();
    void appValuesReadOnceTheyCame();
    void userValues_data();
    void userValues();
    void topicOperationsAnnounceSuccessOnly();
    void jsonRequestOutsideTheCloud();
    void notifyTestGraded();
    void notifyTestGradedStoresNothingOnFailure();
    void lastFileDirectory();
    void joinIntSet();

    void rulesetsReloadWhenForcedOrEmpty();
    void scoringBandsReadOnFirstUseAndAgainAfterAFailure();
    void courseSession();
    void reloadCourseExtraFields_data();
    void reloadCourseExtraFields();
};

// Also runs after a failed check, because QVERIFY and QCOMPARE merely return from the test
// function. Dropping the settings instance keeps a security level or flag set by one row from
// reaching the next.
void TstAppSession::cleanup()
{
    TProgramSettings::deleteInstance();
    // These are the names under which resetDatabases() looks for its connections. A leftover
    // koldar5local would give a local database to a row that expects none.
    for (const QString &name : {QStringLiteral("koldar5"), QStringLiteral("koldar5local")}) {
        if (QSqlDatabase::contains(name)) {
            // The false fetches the connection without opening it. The temporary handle is gone at
            // the end of the statement, so removeDatabase() does not find it still in use here.
            QSqlDatabase::database(name, false).close();
            QSqlDatabase::removeDatabase(name);
        }
    }
}

// Levels 0 and 3 grant whatever is asked for; at level 2 the user's access must reach the required
// one. The rows use the widest gap, a student asking for SysAdmin, to show that the first two
// levels make no comparison.
void TstAppSession::accessRule_data()
{
    QTest::addColumn<int>("securityLevel");
    QTest::addColumn<TUserAccessLevel>("access");
    QTest::addColumn<TUserAccessLevel>("required");
    QTest::addColumn<bool>("granted");

    QTest::newRow("no sign-in, student asks for system administration")
        << 0 << TUserAccessLevel::Student << TUserAccessLevel::SysAdmin << true;
    QTest::newRow("automatic sign-in, student asks for system administration")
        << 3 << TUserAccessLevel::Student << TUserAccessLevel::SysAdmin << true;
    QTest::newRow("signed in, student asks for system administration")
        << 2 << TUserAccessLevel::Student << TUserAccessLevel::SysAdmin << false;
    // Equal access is enough: the comparison includes the required level itself.
    QTest::newRow("signed in, student asks for a student's access")
        << 2 << TUserAccessLevel::Student << TUserAccessLevel::Student << true;
    QTest::newRow("signed in, teacher at its own level") << 2 << TUserAccessLevel::Teacher << TUserAccessLevel::Teacher
                                                         << true;
    // The nearest refusal: Teacher falls just short of Admin, so a rule that is off by one level
    // would show up here.
    QTest::newRow("signed in, teacher one level short") << 2 << TUserAccessLevel::Teacher << TUserAccessLevel::Admin
                                                        << false;
}

void TstAppSession::accessRule()
{
    QFETCH(int, securityLevel);
    QFETCH(TUserAccessLevel, access);
    QFETCH(TUserAccessLevel, required);
    QFETCH(bool, granted);

    // Set before the session exists, so the row holds whether the level is read on construction or
    // on the call.
    TProgramSettings::instance()->mSecurityLevel = securityLevel;
    TAppSession session;
    session.currentUser()->userNum = 1000001;
    session.currentUser()->access = access;
    QCOMPARE(session.userHasAccess(required), granted);
}

// isUserLoggedIn() needs a level other than 0 and a user number other than 0. isStudentLoggedIn()
// is narrower: it also needs Student access and a real sign-in at level 2, so the automatic
// sign-in at level 3 gives true for the first and false for the second.
void TstAppSession::signedIn_data()
{
    QTest::addColumn<int>("securityLevel");
    QTest::addColumn<int>("userNum");
    QTest::addColumn<TUserAccessLevel>("access");
    QTest::addColumn<bool>("userLoggedIn");
    QTest::addColumn<bool>("studentLoggedIn");

    // The user number is filled in here, yet level 0 alone makes both answers false.
    QTest::newRow("no sign-in") << 0 << 1000001 << TUserAccessLevel::Student << false << false;
    // The opposite case: the level asks for a sign-in, but user number 0 means that nobody has
    // signed in yet.
    QTest::newRow("signed in without a user") << 2 << 0 << TUserAccessLevel::Student << false << false;
    QTest::newRow("signed-in student") << 2 << 1000001 << TUserAccessLevel::Student << true << true;
    QTest::newRow("signed-in teacher") << 2 << 1000001 << TUserAccessLevel::Teacher << true << false;
    QTest::newRow("automatic sign-in of a student") << 3 << 1000001 << TUserAccessLevel::Student << true << false;
}

void TstAppSession::signedIn()
{
    QFETCH(int, securityLevel);
    QFETCH(int, userNum);
    QFETCH(TUserAccessLevel, access);
    QFETCH(bool, userLoggedIn);
    QFETCH(bool, studentLoggedIn);

    TProgramSettings::instance()->mSecurityLevel = securityLevel;
    TAppSession session;
    session.currentUser()->userNum = userNum;
    session.currentUser()->access = access;
    QCOMPARE(session.isUserLoggedIn(), userLoggedIn);
    QCOMPARE(session.isStudentLoggedIn(), studentLoggedIn);
}

// The session writes new values into the user object it already has instead of swapping the
// pointer, so code that took a TUserPtr earlier keeps seeing the current user.
void TstAppSession::setCurrentUserKeepsTheObject()
{
    TAppSession session;
    const TUserPtr held = session.currentUser();
    QSignalSpy changed(&session, &TAppSession::currentUserChanged);

    // With false as the second argument the fields change but currentUserChanged stays silent; the
    // call for bob passes true there and produces exactly one signal.
    session.setCurrentUser(*user(1000005, QStringLiteral("ann"), TUserAccessLevel::Teacher, 3), false, true);
    // Comparing shared pointers compares addresses, so this shows that it is the same object and
    // not just an equal one.
    QCOMPARE(session.currentUser(), held);
    QCOMPARE(held->userNum, 1000005);
    QCOMPARE(held->loginName, QStringLiteral("ann"));
    QCOMPARE(held->access, TUserAccessLevel::Teacher);
    QCOMPARE(changed.count(), 0);

    session.setCurrentUser(*user(1000006, QStringLiteral("bob"), TUserAccessLevel::Student, 4), true, true);
    QCOMPARE(session.currentUser(), held);
    QCOMPARE(held->classNum, 4);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toBool(), true);
}

// The versions in the settings count only as a pair. If either is missing, as -1 for the database
// or 0 for the content, both are read from the main connection.
void TstAppSession::resetDatabasesTakesConnectionsByName_data()
{
    QTest::addColumn<bool>("withLocal");
    QTest::addColumn<int>("settingsDbVersion");
    QTest::addColumn<int>("settingsContentVersion");
    QTest::addColumn<int>("dbVersion");
    QTest::addColumn<int>("contentVersion");

    // The main database is made version 760 with content version 9.
    QTest::newRow("versions read from the main connection") << false << -1 << 0 << 760 << 9;
    // 700 is present but the content version is 0, so the result is 760 and 9, not a mix of 700
    // and 9.
    QTest::newRow("one version missing reads both") << true << 700 << 0 << 760 << 9;
    QTest::newRow("versions the cloud sign-in gave") << true << 700 << 5 << 700 << 5;
}

// Registers file databases under the fixed names, fills the session's lists, and checks that one
// resetDatabases() call picks up the connections, empties the lists, announces each of them and
// settles the versions.
void TstAppSession::resetDatabasesTakesConnectionsByName()
{
    QFETCH(bool, withLocal);
    QFETCH(int, settingsDbVersion);
    QFETCH(int, settingsContentVersion);
    QFETCH(int, dbVersion);
    QFETCH(int, contentVersion);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QString error;
    QSqlDatabase main = openPackagedDatabaseCopy(folder.filePath(QStringLiteral("main.fdb")), QStringLiteral("koldar5"),
                                                 &error);
    QVERIFY2(main.isOpen(), qPrintable(error));
    // 760 and 9 appear in no settings row, so the versions compared at the end tell which source
    // the session used.
    QVERIFY(TPackagedTestDatabase::run(main, QStringLiteral("UPDATE G_VERSION SET VERSION_NUM = 760, CONTENT_VERSION_NUM = 9")));
    // Registered but closed: the session asks for it open.
    main.close();
    // The local database is optional. Without it the name is simply not registered, and the
    // session must end up with an invalid local handle instead of failing.
    if (withLocal) {
        QSqlDatabase local = openPackagedDatabaseCopy(folder.filePath(QStringLiteral("local.fdb")),
                                                      QStringLiteral("koldar5local"), &error);
        QVERIFY2(local.isOpen(), qPrintable(error));
        local.close();
    }
    // resetDatabases() decides by these two values where the versions come from, so they have to
    // be in place before it is called.
    TProgramSettings::instance()->mCloudDbVersion = settingsDbVersion;
    TProgramSettings::instance()->mCloudContentVersion = settingsContentVersion;

    TAppSession session;
    // One entry in each list, so that the isEmpty() checks below prove that the lists were cleared
    // and were not empty from the start.
    session.classes()->append(TClassPtr::create());
    session.users().append(TUserPtr::create());
    session.syllabi()->append(TSyllabusPtr::create());
    session.courses()->append(TCoursePtr::create());
    // Records the signals as they arrive. A single comparison then covers their order, their
    // number and the argument of usersReloaded.
    QStringList arrived;
    connect(&session, &TAppSession::classesReloaded, this, [&arrived] { arrived << QStringLiteral("classes"); });
    connect(&session, &TAppSession::usersReloaded, this,
            [&arrived](int select) { arrived << QStringLiteral("users %1").arg(select); });
    connect(&session, &TAppSession::syllabiReloaded, this, [&arrived] { arrived << QStringLiteral("syllabi"); });
    connect(&session, &TAppSession::coursesReloaded, this, [&arrived] { arrived << QStringLiteral("courses"); });

    session.resetDatabases();
    QCOMPARE(arrived,
             (QStringList{QStringLiteral("classes"), QStringLiteral("users 0"), QStringLiteral("syllabi"),
                          QStringLiteral("courses")}));
    QVERIFY(session.classes()->isEmpty());
    QVERIFY(session.users().isEmpty());
    QVERIFY(session.syllabi()->isEmpty());
    QVERIFY(session.courses()->isEmpty());
    QCOMPARE(session.database().connectionName(), QStringLiteral("koldar5"));
    QVERIFY(session.database().isOpen());
    // The local handle is valid and open exactly when the row registered one; the main connection
    // was closed above, so finding it open means that the session opened it.
    QCOMPARE(session.localDatabase().isValid(), withLocal);
    QCOMPARE(session.localDatabase().isOpen(), withLocal);
    QVERIFY(!session.isHttpDatabase());
    QCOMPARE(session.dbVersion(), dbVersion);
    QCOMPARE(session.contentVersion(), contentVersion);
}

// Copies of a QSqlDatabase share one connection, so the two handles kept here show what
// closeDatabases() did to connections the session has already let go.
void TstAppSession::closeDatabases()
{
    TPackagedTestDatabase databases;
    const QSqlDatabase main = databases.open();
    const QSqlDatabase local = databases.open();
    QVERIFY(main.isOpen() && local.isOpen());
    TAppSession session;
    // Assigned through the references, so the test exercises closing alone, without what
    // setDatabase() or resetDatabases() would do.
    session.databaseRef() = main;
    session.localDatabaseRef() = local;

    session.closeDatabases();
    // Two separate effects: the session's handles become invalid, and the connections behind them
    // are really closed, as the test's own copies show.
    QVERIFY(!session.database().isValid());
    QVERIFY(!session.localDatabase().isValid());
    QVERIFY(!main.isOpen());
    QVERIFY(!local.isOpen());
}

// The list is read on first use and then kept. Being empty is what makes the session read again,
// so a failed read repairs itself on a later call.
void TstAppSession::appValuesReadOnceTheyCame()
{
    TPackagedTestDatabase databases;
    const QSqlDatabase supplied = databases.open();
    QVERIFY(supplied.isOpen());
    TAppSession session;
    session.setDatabase(supplied);
    // The applications that the packaged database comes with, in ascending number order.
    const TIntTextList expected{{0, QStringLiteral("KoldarAdmin")},   {1, QStringLiteral("Yarvela")},
                                {2, QStringLiteral("Zentoria")},      {3, QStringLiteral("ZZZ_Alltopics")},
                                {4, QStringLiteral("WebApp")},        {5, QStringLiteral("YarvelaZentoria")}};
    QCOMPARE(session.appValues(), expected);
    // Once filled, the list is not read again.
    QVERIFY(TPackagedTestDatabase::run(supplied, QStringLiteral("INSERT INTO G_APPLICATION VALUES (6, 'Later')")));
    QCOMPARE(session.appValues(), expected);

    // A failed read leaves the list empty and is tried again on the next call.
    const QSqlDatabase without = databases.open({QStringLiteral("DROP TABLE G_APPLICATION")});
    QVERIFY(without.isOpen());
    TAppSession second;
    second.setDatabase(without);
    // Must come before the call that logs the warning. QtTest also fails the test if the announced
    // message never arrives, so this checks that the failure is logged.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("G_APPLICATION")));
    QVERIFY(second.appValues().isEmpty());
    QCOMPARE(second.taskResult().errorType(), TErrorTypeNS::etDatabaseError);
    // The table comes back with a single row, so the answer below can only come from a new read of
    // this connection.
    QVERIFY(TPackagedTestDatabase::run(
        without, QStringLiteral("CREATE TABLE G_APPLICATION (APP_NUM INTEGER NOT NULL PRIMARY KEY, APP_NAME VARCHAR(50))")));
    QVERIFY(TPackagedTestDatabase::run(without, QStringLiteral("INSERT INTO G_APPLICATION VALUES (2, 'Zentoria')")));
    QCOMPARE(second.appValues(), (TIntTextList{{2, QStringLiteral("Zentoria")}}));
}

// An empty class set means no class filter, and type 1 leaves out students. With ann a Student,
// bob a Grader and cid an Admin, type 1 without a class gives bob and cid.
void TstAppSession::userValues_data()
{
    QTest::addColumn<QSet<int>>("classNums");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("formsOnlyLoginName");
    QTest::addColumn<bool>("ltiSession");
    QTest::addColumn<TIntTextList>("expected");

    // The default label is last name, first name and the login name in brackets.
    const TIntText ann{1000001, QStringLiteral("ANN, First (ann)")};
    const TIntText bob{1000002, QStringLiteral("BOB, First (bob)")};
    const TIntText cid{1000003, QStringLiteral("CID, First (cid)")};
    QTest::newRow("everyone") << QSet<int>{} << 0 << false << false << TIntTextList{ann, bob, cid};
    QTest::newRow("staff in list order") << QSet<int>{} << 1 << false << false << TIntTextList{bob, cid};
    // Bob's class is 3, but his further classes hold 2.
    QTest::newRow("class 2 through primary or further classes")
        << QSet<int>{2} << 0 << false << false << TIntTextList{ann, bob};
    // Both filters apply together: class 2 gives ann and bob, and type 1 then removes ann.
    QTest::newRow("staff of class 2") << QSet<int>{2} << 1 << false << false << TIntTextList{bob};
    // A set that matches nobody gives an empty list; only an empty set stands for everyone.
    QTest::newRow("classes no one is in") << QSet<int>{9} << 0 << false << false << TIntTextList{};
    QTest::newRow("login names only") << QSet<int>{4} << 0 << true << false
                                      << TIntTextList{{1000003, QStringLiteral("cid")}};
    // In an LTI session the names are shown without login names, whatever the choice.
    QTest::newRow("LTI session") << QSet<int>{4} << 0 << true << true
                                 << TIntTextList{{1000003, QStringLiteral("CID, First")}};
}

void TstAppSession::userValues()
{
    QFETCH(QSet<int>, classNums);
    QFETCH(int, type);
    QFETCH(bool, formsOnlyLoginName);
    QFETCH(bool, ltiSession);
    QFETCH(TIntTextList, expected);

    TProgramSettings::instance()->mFormsOnlyLoginName = formsOnlyLoginName;
    TProgramSettings::instance()->mLtiSession = ltiSession;
    // No database is attached: the answer comes from the users list alone, in the order in which
    // the list holds them.
    TAppSession session;
    session.users() << user(1000001, QStringLiteral("ann"), TUserAccessLevel::Student, 2)
                    << user(1000002, QStringLiteral("bob"), TUserAccessLevel::Grader, 3, {2, 5})
                    << user(1000003, QStringLiteral("cid"), TUserAccessLevel::Admin, 4);
    QCOMPARE(session.userValues(classNums, type), expected);
}

// topicsReloaded is sent after a refresh or a successful edit and not after a failed one, so the
// running count of signals is checked after each step.
void TstAppSession::topicOperationsAnnounceSuccessOnly()
{
    TPackagedTestDatabase databases;
    TAppSession session;
    QSignalSpy reloaded(&session, &TAppSession::topicsReloaded);

    const QSqlDatabase database = databases.open();
    QVERIFY(database.isOpen());
    session.setDatabase(database);
    // Loads the topics of application 2, the one that the edits below work on.
    QVERIFY2(session.topicManager()->readDB(session.taskResult(), database, 2, false),
             qPrintable(session.taskResult().fullMessage()));
    // Refreshing sorts the topics by name and keeps the groups that screens show while they save.
    TTopicList &all = session.topicManager()->allTopics();
    // The list is held by reference, so moving its first topic to the end disturbs the manager's
    // own order and gives the sort in refreshTopics() something to put right.
    QVERIFY(all.size() > 2);
    all.move(0, all.size() - 1);
    // Kept as a bare pointer so that the later comparison tells whether the same group object
    // survived the refresh. A rebuilt group with equal contents would not pass.
    const TTopicGroup *firstGroup = session.topicManager()->groups().value(0);
    QVERIFY(firstGroup);
    session.refreshTopics();
    QCOMPARE(reloaded.count(), 1);
    QCOMPARE(session.topicManager()->groups().value(0), firstGroup);
    // Names are compared by a collator that ignores case, not by character code, and neighbours
    // may be equal, hence <= 0.
    const QCollator collator = threadCollatorWithCase(Qt::CaseInsensitive);
    for (qsizetype i = 1; i < all.size(); ++i)
        QVERIFY2(collator.compare(all.at(i - 1)->name.text(), all.at(i)->name.text()) <= 0,
                 qPrintable(all.at(i - 1)->name.text() + QStringLiteral(" before ") + all.at(i)->name.text()));
    int topicNum = 0;
    // Creates a topic in group 1 of application 2 and hands back its number in topicNum, which the
    // query below uses to find the row that ties the topic to its group.
    QVERIFY2(session.newTopic(2, 1, topicNum), qPrintable(session.taskResult().fullMessage()));
    QCOMPARE(reloaded.count(), 2);
    QCOMPARE(TPackagedTestDatabase::value(database,
                                          QStringLiteral("SELECT COUNT(*) FROM G_TOPIC_GROUPS WHERE "
                                                         "APP_NUM = 2 AND GROUP_NUM = 1 AND TOPIC_NUM = %1")
                                              .arg(topicNum))
                 .toInt(),
             1);

    // A failure stays in the session's result and announces nothing.
    QVERIFY(!session.newTopic(2, 999, topicNum));
    // Group 999 does not exist in application 2. newTopic() returns false and leaves the reason in
    // the session's own result.
    QCOMPARE(session.taskResult().message(), QStringLiteral("Cannot find group 999 for application 2."));
    QCOMPARE(reloaded.count(), 2);
    // An earlier failure does not make the next edit fail.
    QVERIFY2(session.newTopic(2, 1, topicNum), qPrintable(session.taskResult().fullMessage()));
    QCOMPARE(reloaded.count(), 3);
}

void TstAppSession::jsonRequestOutsideTheCloud()
{
    TGradedEvent event;
    // objectName is a property of any QObject. It is given a value here so that its absence from
    // the JSON is a real finding.
    event.setObjectName(QStringLiteral("not sent"));
    event.gradeNum = 7;
    event.note = QStringLiteral("late");
    // The readable properties without objectName.
    QCOMPARE(event.toJsonDocument().object(),
             (QJsonObject{{QStringLiteral("gradeNum"), 7}, {QStringLiteral("note"), QStringLiteral("late")}}));

    TPackagedTestDatabase databases;
    const QSqlDatabase database = databases.open();
    QVERIFY(database.isOpen());
    TAppSession session;
    session.setDatabase(database);
    TTaskResult result;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Cannot record events with this driver")));
    // The driver of a directly opened database cannot record events, so the request is refused and
    // the reason lands in the result passed in. The same call succeeds over a cloud connection.
    QVERIFY(!session.jsonRequest(result, event));
    QCOMPARE(result.message(), QStringLiteral("Cannot record events with this driver"));
}

// Each call stores one message and one recipient row and emits messagesChanged once. The second
// argument picks the wording: false says graded, true says regraded.
void TstAppSession::notifyTestGraded()
{
    TPackagedTestDatabase databases;
    const QSqlDatabase database = databases.open(
        {QStringLiteral("INSERT INTO G_USER (USER_NUM, LOGIN_NAME) VALUES (1000007, 'ann')")});
    QVERIFY(database.isOpen());
    TAppSession session;
    session.setDatabase(database);
    QSignalSpy changed(&session, &TAppSession::messagesChanged);
    TTaskResult result;

    // The window is a second wider at both ends, which leaves room for a stored time with coarser
    // precision than QDateTime.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    QVERIFY2(session.notifyTestGraded(result, false, 1000007, QStringLiteral("Ann A"), QStringLiteral("Mr B"),
                                      QStringLiteral("Scales")),
             qPrintable(result.fullMessage()));
    QCOMPARE(changed.count(), 1);
    QVERIFY2(session.notifyTestGraded(result, true, 1000007, QStringLiteral("Ann A"), QStringLiteral("Ms C"),
                                      QStringLiteral("Scales")),
             qPrintable(result.fullMessage()));
    QCOMPARE(changed.count(), 2);

    // rows() joins the columns of a row with '|'. BIN_AND keeps a single bit of DELIVER_TYPE, so
    // the expected 2 means that this bit is set, whatever the others hold.
    const QStringList messages = TPackagedTestDatabase::rows(
        database, QStringLiteral("SELECT MESSAGE_NUM, MESSAGE_TITLE, MESSAGE_TEXT, BIN_AND(DELIVER_TYPE, 2) "
                                 "FROM G_SCHOOL_MESSAGE ORDER BY MESSAGE_NUM"));
    QCOMPARE(messages.size(), 2);
    // The message numbers are given out by the database, so they are cut from the front of each
    // row and reused in later queries; the remaining columns are compared as fixed text.
    const QString first = messages.at(0).section(QLatin1Char('|'), 0, 0);
    const QString second = messages.at(1).section(QLatin1Char('|'), 0, 0);
    QCOMPARE(messages.at(0).section(QLatin1Char('|'), 1),
             QStringLiteral("Test Scales has been graded|Your test 'Scales' has been graded. You can view your result "
                            "on the results page.|2"));
    QCOMPARE(messages.at(1).section(QLatin1Char('|'), 1),
             QStringLiteral("Test Scales has been regraded|Your test 'Scales' has been regraded. You can view your "
                            "result on the results page.|2"));

    // The name carries the creation time as the program shows times.
    const QDateTime created =
        TPackagedTestDatabase::value(database, QStringLiteral("SELECT MESSAGE_CREATED_UTC FROM G_SCHOOL_MESSAGE "
                                                              "WHERE MESSAGE_NUM = %1")
                                                   .arg(first))
            .toDateTime();
    // The column holds UTC but carries no zone, so the value arrives marked as local time.
    // setTimeSpec() changes only the mark: 10:00 stays 10:00 and is now UTC, whereas toUTC() would
    // shift the hours.
    QDateTime createdUtc = created;
    createdUtc.setTimeSpec(Qt::UTC);
    QVERIFY(createdUtc >= before && createdUtc <= QDateTime::currentDateTimeUtc().addSecs(1));
    // The name shows local time in the locale's format, so the stored UTC value is converted first
    // and then formatted with the program's own pattern.
    QCOMPARE(TPackagedTestDatabase::value(
                 database, QStringLiteral("SELECT MESSAGE_NAME FROM G_SCHOOL_MESSAGE WHERE MESSAGE_NUM = %1").arg(first))
                 .toString(),
             QStringLiteral("Test 'Scales' by student Ann A graded by Mr B - %1")
                 .arg(QLocale().toString(createdUtc.toLocalTime(), dateTimeFormat())));
    // Only the start is compared, since the time at the end was already checked on the first
    // message.
    QVERIFY(TPackagedTestDatabase::value(
                database, QStringLiteral("SELECT MESSAGE_NAME FROM G_SCHOOL_MESSAGE WHERE MESSAGE_NUM = %1").arg(second))
                .toString()
                .startsWith(QStringLiteral("Test 'Scales' by student Ann A regraded by Ms C - ")));

    // One recipient row each, not yet viewed; its key names the user first.
    QCOMPARE(TUserMessage(1003, 7).keyString(), QStringLiteral("7,1003"));
    QCOMPARE(TPackagedTestDatabase::rows(database, QStringLiteral("SELECT MESSAGE_NUM, USER_NUM, MESSAGE_VIEWED_UTC "
                                                                  "FROM G_USER_MESSAGE ORDER BY MESSAGE_NUM")),
             (QStringList{first + QStringLiteral("|1000007|<null>"), second + QStringLiteral("|1000007|<null>")}));
}

// Storing a notice takes several writes. Here the one for the recipient fails, and the message
// written for the same notice must not stay in the database.
void TstAppSession::notifyTestGradedStoresNothingOnFailure()
{
    TPackagedTestDatabase databases;
    // The trigger goes before the table, because Firebird refuses to drop a table that other
    // objects still depend on.
    const QSqlDatabase database = databases.open({QStringLiteral("DROP TRIGGER G_USER_AD_OWN_ROWS"), QStringLiteral("DROP TABLE G_USER_MESSAGE")});
    QVERIFY(database.isOpen());
    TAppSession session;
    session.setDatabase(database);
    QSignalSpy changed(&session, &TAppSession::messagesChanged);
    TTaskResult result;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("G_USER_MESSAGE")));
    QVERIFY(!session.notifyTestGraded(result, false, 1000007, QStringLiteral("Ann A"), QStringLiteral("Mr B"),
                                      QStringLiteral("Scales")));
    QVERIFY(!result.isOk());
    QCOMPARE(changed.count(), 0);
    // The message without its recipient is not left behind.
    QCOMPARE(TPackagedTestDatabase::value(database, QStringLiteral("SELECT COUNT(*) FROM G_SCHOOL_MESSAGE")).toInt(), 0);
}

// The directory is checked when it is asked for: a remembered folder is returned only while it
// exists, otherwise the documents folder is.
void TstAppSession::lastFileDirectory()
{
    TAppSession session;
    QCOMPARE(session.lastFileDirectory(), documentsFilePath(QString()));
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    session.setLastFileDirectory(folder.path());
    QCOMPARE(session.lastFileDirectory(), folder.path());
    // This subfolder is never created. Setting it is accepted, and the next read falls back to the
    // documents folder.
    session.setLastFileDirectory(folder.filePath(QStringLiteral("gone")));
    QCOMPARE(session.lastFileDirectory(), documentsFilePath(QString()));
}

void TstAppSession::joinIntSet()
{
    // The leading :: reaches the free function; inside this class the plain name would mean the
    // test slot.
    QCOMPARE(::joinIntSet({}), QString());
    QCOMPARE(::joinIntSet({42}), QStringLiteral("42"));
    // A QSet has no fixed order, so the text is parsed back and compared as a set. 1000000 also
    // guards against digit grouping: '1,000,000' would split into three parts and the set would
    // not match.
    const QSet<int> numbers{3, -1, 1000000};
    const QString joined = ::joinIntSet(numbers);
    QVERIFY(!joined.contains(QLatin1Char(' ')));
    QSet<int> back;
    for (const QString &part : joined.split(QLatin1Char(',')))
        back.insert(part.toInt());
    QCOMPARE(back, numbers);
}

// reloadPartWritingRulesets(false) reads only when the list is empty; true reads in any case. The
// three stages are first load, forced reload and reload after clearing.
void TstAppSession::rulesetsReloadWhenForcedOrEmpty()
{
    TPackagedTestDatabase databases;
    const QSqlDatabase database = databases.open(
        {QStringLiteral("INSERT INTO C_PARWRI_RULESET (RULESET_NUM, RULESET_NAME, RULES_BLOB) VALUES (1000000, 'A', '{}')")});
    QVERIFY(database.isOpen());
    TAppSession session;
    session.setDatabase(database);
    QVERIFY2(session.reloadPartWritingRulesets(false), qPrintable(session.taskResult().fullMessage()));
    // The packaged database may bring rule sets of its own, so later sizes are compared with this
    // one and not with a fixed number.
    const qsizetype count = session.partWritingRulesets()->size();
    QVERIFY(session.partWritingRulesets()->findByNum(1000000));

    QVERIFY(TPackagedTestDatabase::run(
        database, QStringLiteral("INSERT INTO C_PARWRI_RULESET (RULESET_NUM, RULESET_NAME) VALUES (1000001, 'B')")));
    // Held rule sets are kept until a forced reload.
    QVERIFY(session.reloadPartWritingRulesets(false));
    QCOMPARE(session.partWritingRulesets()->size(), count);
    QVERIFY(session.reloadPartWritingRulesets(true));
    QCOMPARE(session.partWritingRulesets()->size(), count + 1);
    // Emptying the list is enough to make the unforced call read again, and it finds the second
    // rule set too.
    session.partWritingRulesets()->clear();
    QVERIFY(session.reloadPartWritingRulesets(false));
    QCOMPARE(session.partWritingRulesets()->size(), count + 1);
}

// The bands are loaded on request and then shared by pointer. A failed load gives a null pointer,
// is remembered nowhere, and so is tried again.
void TstAppSession::scoringBandsReadOnFirstUseAndAgainAfterAFailure()
{
    TPackagedTestDatabase databases;
    const QSqlDatabase database = databases.open({QStringLiteral("DROP TABLE G_SCORING_BAND")});
    QVERIFY(database.isOpen());
    TAppSession session;
    session.setDatabase(database);
    // QtTest tries the patterns in the order given and drops each one once it has matched. This
    // loose pattern fits both warnings and is used up by the first, which leaves the anchored one
    // for the session's own message; swapped warnings would fail.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("G_SCORING_BAND")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Unable to read scoring bands .*G_SCORING_BAND")));
    QVERIFY(!session.scoringBands());
    // The failure is only logged.
    QVERIFY(session.taskResult().isOk());

    QVERIFY(TPackagedTestDatabase::run(
        database, QStringLiteral("CREATE TABLE G_SCORING_BAND (FROM_PERCENT INTEGER NOT NULL PRIMARY KEY, "
                                 "TO_PERCENT INTEGER NOT NULL, BAND_TEXT VARCHAR(100) DEFAULT '' NOT NULL)")));
    // One band over the whole range, so 50 percent falls into it and gives 'Done'.
    QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("INSERT INTO G_SCORING_BAND VALUES (0, 100, 'Done')")));
    // The failed read is tried again on the next request.
    const QSharedPointer<TScoringBandList> bands = session.scoringBands();
    QVERIFY(bands);
    QCOMPARE(bands->bandText(50), QStringLiteral("Done"));
    // The table is now empty, so a second read could not give the one band that is still expected.
    QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("DELETE FROM G_SCORING_BAND")));
    // Once read, the bands are kept.
    QCOMPARE(session.scoringBands(), bands);
    QCOMPARE(bands->size(), 1);

    // Bands handed in replace them.
    const auto given = QSharedPointer<TScoringBandList>::create();
    session.setScoringBands(given);
    QCOMPARE(session.scoringBands(), given);
}

// A session makes itself the current TCourseSession while it lives. The inner block ends its life
// early, so the test can see current() go back to null.
void TstAppSession::courseSession()
{
    QCOMPARE(TCourseSession::current(), nullptr);
    {
        TAppSession session;
        QCOMPARE(TCourseSession::current(), &session);
        // The last two characters of the locale name are the country: 'de_DE' gives 'DE'.
        QCOMPARE(session.systemIso(), QLocale::system().name().right(2));
    }
    // A session that is gone is no longer reached.
    QCOMPARE(TCourseSession::current(), nullptr);
}

void TstAppSession::reloadCourseExtraFields_data()
{
    // Each string is pasted into the INSERT after the course number, as entry number and time
    // limit: '5, 45' makes entry 5 with 45 seconds.
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("entryCount");
    QTest::addColumn<int>("totalTime");

    QTest::newRow("no entries") << QStringList{} << 0 << 0;
    // The highest entry number, gaps and all, and the sum of every time limit.
    QTest::newRow("entries with a gap") << QStringList{"1, 60", "2, 0", "5, 45"} << 5 << 105;
}

void TstAppSession::reloadCourseExtraFields()
{
    QFETCH(QStringList, entries);
    QFETCH(int, entryCount);
    QFETCH(int, totalTime);

    // The second course is there to be ignored. If its entry 9 with 600 seconds leaked in, the row
    // with a gap would give 9 and 705 instead of 5 and 105.
    QStringList statements{QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM) VALUES (1000001)"),
                           QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM) VALUES (1000002)"),
                           QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, TIME_LIMIT_SECS) "
                                          "VALUES (1000002, 9, 600)")};
    for (const QString &entry : entries) {
        statements << QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, TIME_LIMIT_SECS) "
                                     "VALUES (1000001, %1)")
                          .arg(entry);
    }
    TPackagedTestDatabase databases;
    const QSqlDatabase database = databases.open(statements);
    QVERIFY(database.isOpen());
    TAppSession session;
    session.setDatabase(database);
    // Both start at -1, so the zeros expected for a course without entries must have been written
    // by the call.
    int count = -1;
    int time = -1;
    TTaskResult result;
    QVERIFY2(session.reloadCourseExtraFields(result, 1000001, count, time), qPrintable(result.fullMessage()));
    QCOMPARE(count, entryCount);
    QCOMPARE(time, totalTime);

    // A failed read leaves the values as they were. The report procedures and views read
    // the column too, so they go first.
    for (const QString &drop : TReportFixture::dropReportObjects())
        QVERIFY2(TPackagedTestDatabase::run(database, drop), qPrintable(drop));
    QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("ALTER TABLE G_COURSE_ENTRY DROP TIME_LIMIT_SECS")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("TIME_LIMIT_SECS")));
    // Uses the same variables again: they still hold the values of the first read, and a failed
    // call must not touch them.
    QVERIFY(!session.reloadCourseExtraFields(result, 1000001, count, time));
    QCOMPARE(result.errorType(), TErrorTypeNS::etDatabaseError);
    QCOMPARE(count, entryCount);
    QCOMPARE(time, totalTime);
}

// Runs the tests under a QCoreApplication, so no display is needed. The moc output is included
// below because classes with Q_OBJECT are declared in this .cpp and not in a header.
QTEST_GUILESS_MAIN(TstAppSession)
#include "tst_app_session.moc"
