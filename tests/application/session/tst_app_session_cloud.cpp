/*
 * Drives TAppSession over a cloud connection to a peer process that initTestCase() starts once for
 * all tests. Each test signs in with an account and a connection name of its own, lets the session
 * do its work, and for notices reads the stored rows back by SQL over the same connection. The
 * accounts differ in their rights, so the same notice is stored for a teacher or grader and
 * refused for a student. All tests share one database and its rows stay, so later checks filter by
 * title or compare with an earlier count.
 */
#include "application/session/app_session.h"
#include "cloud_peer_fixture.h"
#include "core/task_result.h"
#include "packaged_test_database.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

namespace {

// initTestCase() creates these accounts in the database and signIn() uses the same objects, so the
// two sides cannot disagree about a login.
const TCloudPeerProcess::Account Teacher{QStringLiteral("teacher"), QStringLiteral("secret password"), 3};
const TCloudPeerProcess::Account Student{QStringLiteral("student"), QStringLiteral("student password"), 0};
const TCloudPeerProcess::Account Grader{QStringLiteral("grader"), QStringLiteral("grader password"), 1};

class TGradedEvent : public TDatabase::Event
{
    Q_OBJECT
    Q_PROPERTY(int gradeNum MEMBER gradeNum)

public:
    // Takes the type on construction, so a test can pass a temporary event straight to
    // jsonRequest().
    explicit TGradedEvent(int type)
        : type(type)
    {
    }
    int eventType() const override { return type; }

    int type = 0;
    int gradeNum = 12;
};

} // namespace

// The session's work through the cloud stand-in, signed in as a teacher or a student.
class TstAppSessionCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this once before the first test and cleanupTestCase() once after the last. If a
    // check in here fails, the tests themselves are not run.
    void initTestCase();
    void cleanupTestCase();
    void jsonRequest();
    void appValues();
    void notifyTestGraded();
    void graderSendsTheNotice();
    void studentCannotStoreNotices();

private:
    QSqlDatabase signIn(const TCloudPeerProcess::Account &account, const QString &name);

    // Holds the database file that the peer serves. The folder is deleted together with this
    // object, after cleanupTestCase() has let go of the peer.
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
};

// The steps build on each other: the authority is set up first, the database is filled with the
// accounts, and only then does a peer start serving that file under that authority.
void TstAppSessionCloud::initTestCase()
{
    QVERIFY(mFolder.isValid());
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    const QString database = mFolder.filePath(QStringLiteral("standin.fdb"));
    QVERIFY2(TCloudPeerFixture::prepareDatabase(database, {Teacher, Student, Grader}, {}, &error), qPrintable(error));
    mStandIn = TCloudPeerFixture::serve(database, mAuthority, &error);
    QVERIFY2(mStandIn, qPrintable(error));
}

void TstAppSessionCloud::cleanupTestCase()
{
    // Ends the peer here, while the folder with its database still exists.
    mStandIn.reset();
}

// Registers a cloud connection under the given name and tries to open it. On failure it logs the
// driver's error and still returns the closed connection, so callers check isOpen() themselves.
// Names differ per test, because QtSql replaces a connection when its name is registered again.
QSqlDatabase TstAppSessionCloud::signIn(const TCloudPeerProcess::Account &account, const QString &name)
{
    // The address comes from the running peer, so this works only after initTestCase() has
    // succeeded.
    QSqlDatabase database = TDatabase::addCloudConnection(name, QStringLiteral("DEMO"), account.loginName,
                                                          account.password, 2, true, mStandIn->entryPoint().toString(),
                                                          true);
    if (!database.open())
        qWarning().noquote() << database.lastError().text();
    return database;
}

void TstAppSessionCloud::jsonRequest()
{
    TAppSession session;
    session.setDatabase(signIn(Teacher, QStringLiteral("session-events")));
    QVERIFY(session.database().isOpen());
    QVERIFY(session.isHttpDatabase());

    TTaskResult result;
    QVERIFY2(session.jsonRequest(result, TGradedEvent(0)), qPrintable(result.fullMessage()));
    // The service knows events of types 0 and 1 only: its refusal comes back.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("recordevent request needs a type")));
    // Type 5 is refused by the service, not by the session: the call returns false and the refusal
    // is reported as etInvalidRequest.
    QVERIFY(!session.jsonRequest(result, TGradedEvent(5)));
    QCOMPARE(result.errorType(), TErrorTypeNS::etInvalidRequest);
}

void TstAppSessionCloud::appValues()
{
    TAppSession session;
    session.setDatabase(signIn(Student, QStringLiteral("session-applications")));
    QVERIFY(session.database().isOpen());
    const TIntTextList values = session.appValues();
    QVERIFY2(session.taskResult().isOk(), qPrintable(session.taskResult().fullMessage()));
    // A student's sign-in is enough to read the list. The numbers are checked in full, the texts
    // by one sample.
    QCOMPARE(values.values(), (QList<int>{0, 1, 2, 3, 4, 5}));
    QCOMPARE(values.textOf(2), QStringLiteral("Zentoria"));
}

void TstAppSessionCloud::notifyTestGraded()
{
    TAppSession session;
    const QSqlDatabase cloud = signIn(Teacher, QStringLiteral("session-notices"));
    QVERIFY(cloud.isOpen());
    session.setDatabase(cloud);
    // The database gives out the user number, so it is looked up by login name.
    const int student =
        TPackagedTestDatabase::value(cloud, QStringLiteral("SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = 'student'"))
            .toInt();
    // toInt() gives 0 when the query returns nothing, so this stops the test before a notice goes
    // to a user who does not exist.
    QVERIFY(student > 0);
    QSignalSpy changed(&session, &TAppSession::messagesChanged);
    TTaskResult result;
    QVERIFY2(session.notifyTestGraded(result, false, student, QStringLiteral("Stu Dent"), QStringLiteral("Mr T"),
                                      QStringLiteral("Metres")),
             qPrintable(result.fullMessage()));
    QCOMPARE(changed.count(), 1);
    // The join proves that the message and its recipient belong together, and the title filter
    // keeps out notices that other tests store.
    QCOMPARE(TPackagedTestDatabase::rows(cloud, QStringLiteral("SELECT m.MESSAGE_TITLE, u.USER_NUM FROM G_SCHOOL_MESSAGE m "
                                                               "JOIN G_USER_MESSAGE u ON u.MESSAGE_NUM = m.MESSAGE_NUM "
                                                               "WHERE m.MESSAGE_TITLE LIKE '%Metres%'")),
             QStringList{QStringLiteral("Test Metres has been graded|%1").arg(student)});
}

// A grader, who may add messages but not change or remove them, sends the notice with its
// applications and its recipient.
void TstAppSessionCloud::graderSendsTheNotice()
{
    TAppSession session;
    const QSqlDatabase cloud = signIn(Grader, QStringLiteral("session-grader-notices"));
    QVERIFY(cloud.isOpen());
    session.setDatabase(cloud);
    const int student =
        TPackagedTestDatabase::value(cloud, QStringLiteral("SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = 'student'"))
            .toInt();
    QVERIFY(student > 0);
    TTaskResult result;
    QVERIFY2(session.notifyTestGraded(result, false, student, QStringLiteral("Stu Dent"), QStringLiteral("Ms G"),
                                      QStringLiteral("Scales")),
             qPrintable(result.fullMessage()));
    // The inner count adds the message's application rows, so the final 2 in the expected text
    // means that the notice was stored for two applications.
    QCOMPARE(TPackagedTestDatabase::rows(cloud, QStringLiteral("SELECT m.MESSAGE_TITLE, u.USER_NUM, "
                                                               "(SELECT COUNT(*) FROM G_SCHOOL_MESSAGE_APP a WHERE "
                                                               "a.MESSAGE_NUM = m.MESSAGE_NUM) FROM G_SCHOOL_MESSAGE m "
                                                               "JOIN G_USER_MESSAGE u ON u.MESSAGE_NUM = m.MESSAGE_NUM "
                                                               "WHERE m.MESSAGE_TITLE LIKE '%Scales%'")),
             QStringList{QStringLiteral("Test Scales has been graded|%1|2").arg(student)});
}

void TstAppSessionCloud::studentCannotStoreNotices()
{
    TAppSession session;
    const QSqlDatabase cloud = signIn(Student, QStringLiteral("session-student-notices"));
    QVERIFY(cloud.isOpen());
    session.setDatabase(cloud);
    QSignalSpy changed(&session, &TAppSession::messagesChanged);
    // Earlier tests leave their notices behind, so the count is taken first and compared at the
    // end instead of expecting zero.
    const int before =
        TPackagedTestDatabase::value(cloud, QStringLiteral("SELECT COUNT(*) FROM G_SCHOOL_MESSAGE")).toInt();
    TTaskResult result;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("You may not change G_SCHOOL_MESSAGE")));
    QVERIFY(!session.notifyTestGraded(result, false, 1000000, QStringLiteral("Stu Dent"), QStringLiteral("Stu Dent"),
                                      QStringLiteral("Metres")));
    // The service's refusal must reach the caller's result, not just the log.
    QVERIFY2(result.message().contains(QStringLiteral("You may not change G_SCHOOL_MESSAGE")),
             qPrintable(result.fullMessage()));
    // A refused notice announces nothing and adds no message.
    QCOMPARE(changed.count(), 0);
    QCOMPARE(TPackagedTestDatabase::value(cloud, QStringLiteral("SELECT COUNT(*) FROM G_SCHOOL_MESSAGE")).toInt(), before);
}

QTEST_GUILESS_MAIN(TstAppSessionCloud)
#include "tst_app_session_cloud.moc"
