// Deleting users through the local cloud service as the users page writes them (the
// session's user write): a teacher deletes a student with results, progress and an attempt,
// and every one of the student's rows goes; another student's stay. The service refuses a
// teacher's deletion of the teacher's own account and of an administrator, and a teacher's
// clear of another user's practice results, which an administrator may make. An assistant
// signed in edits a student's details on the page, and they are saved.

#include "../support/users_page_support.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "cloud_peer_fixture.h"
#include "core/task_result.h"
#include "content/users/user.h"
#include "widget/admin/admin_ids.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>

#include <memory>

namespace F = UsersPageFixture;
namespace S = UsersPageSupport;

namespace {

// Head is the signed-in teacher in these tests, Principal the administrator and Aide the
// assistant. They are accounts of the service, added beside the users from the fixture's rows.
const TCloudPeerProcess::Account Head{QStringLiteral("head"), QStringLiteral("secret password"), 3};
const TCloudPeerProcess::Account Principal{QStringLiteral("principal"), QStringLiteral("secret password"), 4};
const TCloudPeerProcess::Account Aide{QStringLiteral("aide"), QStringLiteral("secret password"), 2};

// Puts cloud settings in force and then adds a connection for the account to the running service.
// The connection is returned unopened, so the caller opens it and can report the error, and also
// closes it. Each caller passes a name of its own, as Qt tells connections apart by name.
QSqlDatabase openCloud(const QString &name, const TCloudPeerProcess::Account &account, const TCloudPeerProcess &peer)
{
    TProgramSettings settings;
    settings.mAppNum = 2;
    settings.mDatabaseCloud = true;
    settings.mLoadSuppliedDataFromCloud = true;
    TProgramSettings::setInstance(settings);
    return TDatabase::addCloudConnection(name, QStringLiteral("DEMO"), account.loginName, account.password, 2, true,
                                         peer.entryPoint().toString(), true);
}

QStringList resultRows()
{
    QStringList sql;
    // An enrolment and its attempt share one number, so it is raised only after both rows are
    // written: Anna gets 1000600 and Carl 1000601.
    int courseUser = 1000600;
    for (const int userNum : {F::Anna, F::Carl}) {
        sql << QStringLiteral("INSERT INTO G_STATS (USER_NUM, LEVEL_DEF_NUM, STATS_DATE) VALUES (%1, 1, CURRENT_DATE)")
                   .arg(userNum);
        sql << QStringLiteral("INSERT INTO G_PROGRESS (USER_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_DEF_NUM) "
                              "VALUES (%1, 47, 1, 1)")
                   .arg(userNum);
        sql << QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM, TEST_NUM) "
                              "VALUES (%1, %2, NULL, 1000501)")
                   .arg(courseUser)
                   .arg(userNum);
        sql << QStringLiteral("INSERT INTO G_COURSE_ATTEMPT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM) VALUES (%1, 1)")
                   .arg(courseUser);
        ++courseUser;
    }
    // Ben's practice, which the practice clear takes.
    sql << QStringLiteral("INSERT INTO G_STATS (USER_NUM, LEVEL_DEF_NUM, STATS_DATE) VALUES (%1, 1, CURRENT_DATE)")
               .arg(F::Ben);
    return sql;
}

} // namespace

class TstAdminUsersCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void deletedStudentTakesTheirRows();
    void refusedDeletes_data();
    void refusedDeletes();
    void practiceClearNeedsAnAdministrator();
    void assistantSavesAStudent();

private:
    QString rowsOf(const QSqlDatabase &cloud, int userNum) const;

    // The folder holds the database file that the service works on. It is declared before mStandIn
    // and so is destroyed after it; cleanupTestCase stops the service earlier still.
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
};

// Prepares one database and one service for all tests, and nothing puts rows back between them.
// The tests therefore keep to different users: Carl is deleted for good, Ben loses his practice
// row and gets a first name, and Anna must come out unchanged. A new test should not count on rows
// another one uses up.
void TstAdminUsersCloud::initTestCase()
{
    QVERIFY(mFolder.isValid());
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    const QString database = mFolder.filePath(QStringLiteral("school.fdb"));
    // The database is filled before the service is started on it. Each step writes its reason into
    // the same error text, which is shown if the step fails.
    QVERIFY2(TCloudPeerFixture::prepareDatabase(database, {Head, Principal, Aide}, F::rows() + resultRows(), &error),
             qPrintable(error));
    mStandIn = TCloudPeerFixture::serve(database, mAuthority, &error);
    QVERIFY2(mStandIn, qPrintable(error));
}

void TstAdminUsersCloud::cleanupTestCase()
{
    mStandIn.reset();
}

// Counts through the given connection, in the order user, practice, progress, enrolments. If the
// query fails, the text starts with "error: " and cannot equal an expected value such as 0|0|0|0,
// so a failed read is not mistaken for deleted rows.
QString TstAdminUsersCloud::rowsOf(const QSqlDatabase &cloud, int userNum) const
{
    QSqlQuery query(cloud);
    const QString sql = QStringLiteral("SELECT (SELECT COUNT(*) FROM G_USER WHERE USER_NUM = %1), "
                                       "(SELECT COUNT(*) FROM G_STATS WHERE USER_NUM = %1), "
                                       "(SELECT COUNT(*) FROM G_PROGRESS WHERE USER_NUM = %1), "
                                       "(SELECT COUNT(*) FROM G_COURSE_USER WHERE USER_NUM = %1) FROM RDB$DATABASE")
                            .arg(userNum);
    if (!query.exec(sql) || !query.next())
        return QStringLiteral("error: ") + query.lastError().text();
    QStringList values;
    for (int i = 0; i < 4; ++i)
        values << query.value(i).toString();
    return values.join(QLatin1Char('|'));
}

void TstAdminUsersCloud::deletedStudentTakesTheirRows()
{
    TProgramSettings settings;
    settings.mAppNum = 2;
    settings.mDatabaseCloud = true;
    settings.mLoadSuppliedDataFromCloud = true;
    TProgramSettings::setInstance(settings);
    QSqlDatabase cloud = TDatabase::addCloudConnection(QStringLiteral("users-cloud"), QStringLiteral("DEMO"),
                                                       Head.loginName, Head.password, 2, true,
                                                       mStandIn->entryPoint().toString(), true);
    QVERIFY2(cloud.open(), qPrintable(cloud.lastError().text()));
    {
        TAppSession session;
        session.setDatabase(cloud);
        QVERIFY2(session.reloadUsers(true, 0), qPrintable(session.taskResult().fullMessage()));
        // Checked before the deletion, so that the zeros afterwards prove that rows were removed
        // and not that they were missing from the start.
        QCOMPARE(rowsOf(cloud, F::Carl), QStringLiteral("1|1|1|1"));
        const TUserPtr carl = session.users().findUser(F::Carl);
        QVERIFY(carl);
        // This only marks the user in the session's list; writeUsers is what sends the deletion to
        // the service. Carl's attempt is not among the counts of rowsOf, but it hangs on his
        // enrolment, which has to go as well.
        carl->setDeleted();
        QVERIFY2(session.writeUsers(), qPrintable(session.taskResult().fullMessage()));
        QCOMPARE(rowsOf(cloud, F::Carl), QStringLiteral("0|0|0|0"));
        QCOMPARE(rowsOf(cloud, F::Anna), QStringLiteral("1|1|1|1"));
    }
    cloud.close();
}

// The teacher's own number is not known in advance, so that row gives 0 and an empty login, and
// the test finds the account by Head's name. For the administrator the login and the number are
// both given and must match.
void TstAdminUsersCloud::refusedDeletes_data()
{
    QTest::addColumn<QString>("login"); // empty: the signed-in teacher's own account
    QTest::addColumn<int>("userNum");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("oneself") << "" << 0 << "You may not delete your own account.";
    QTest::newRow("an administrator above") << "ADMIN" << F::Admin
                                            << "You may not delete a user whose access level is above yours.";
}

// Whatever a client sends, the service keeps a teacher's own account and the accounts above
// the teacher, with nothing of the refused write kept.
void TstAdminUsersCloud::refusedDeletes()
{
    QFETCH(QString, login);
    QFETCH(int, userNum);
    QFETCH(QString, refusal);
    TProgramSettings settings;
    settings.mAppNum = 2;
    settings.mDatabaseCloud = true;
    settings.mLoadSuppliedDataFromCloud = true;
    TProgramSettings::setInstance(settings);
    QSqlDatabase cloud = TDatabase::addCloudConnection(QStringLiteral("users-cloud-refused"), QStringLiteral("DEMO"),
                                                       Head.loginName, Head.password, 2, true,
                                                       mStandIn->entryPoint().toString(), true);
    QVERIFY2(cloud.open(), qPrintable(cloud.lastError().text()));
    {
        TAppSession session;
        session.setDatabase(cloud);
        QVERIFY2(session.reloadUsers(true, 0), qPrintable(session.taskResult().fullMessage()));
        TUserPtr target;
        // Looks the account up by login name without regard to case, because the name may be
        // stored in other letters than it was given in.
        for (const TUserPtr &user : session.users()) {
            if (user->loginName.compare(login.isEmpty() ? Head.loginName : login, Qt::CaseInsensitive) == 0)
                target = user;
        }
        QVERIFY(target);
        if (userNum > 0)
            QCOMPARE(target->userNum, userNum);
        const int before = int(session.users().size());
        // Another change in the same write goes back with the refused delete.
        const TUserPtr anna = session.users().findUser(F::Anna);
        QVERIFY(anna);
        anna->firstName = QStringLiteral("Annabel");
        anna->setModified();
        target->setDeleted();
        // Must stand before the write, which is when the warning appears. The refusal is escaped
        // because its full stop would otherwise match any character. Qt Test also fails the test
        // if the announced warning does not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(refusal)));
        QVERIFY(!session.writeUsers());
        QVERIFY(session.taskResult().fullMessage().contains(refusal));
        // Reading the users again replaces the marks and the changed name in memory with what the
        // service has stored. Without this the checks below would look at the session's own
        // unsaved changes.
        QVERIFY(session.reloadUsers(true, 0));
        QCOMPARE(int(session.users().size()), before);
        QCOMPARE(session.users().findUser(F::Anna)->firstName, QString());
    }
    cloud.close();
}

// The users page's practice clear through the service: a teacher's is refused with Ben's
// results kept, an administrator's removes them.
void TstAdminUsersCloud::practiceClearNeedsAnAdministrator()
{
    const QString count = QStringLiteral("SELECT COUNT(*) FROM G_STATS WHERE USER_NUM = %1").arg(F::Ben);
    // Gives -1 when the query fails, so a failed read differs from both 1, the results kept, and
    // 0, the results cleared.
    const auto stored = [&count](const QSqlDatabase &cloud) {
        QSqlQuery query(cloud);
        return query.exec(count) && query.next() ? query.value(0).toInt() : -1;
    };
    {
        QSqlDatabase teacher = openCloud(QStringLiteral("users-cloud-teacher"), Head, *mStandIn);
        QVERIFY2(teacher.open(), qPrintable(teacher.lastError().text()));
        QCOMPARE(stored(teacher), 1);
        TTaskResult result;
        // The pattern matches a warning with any text; the wording is checked on the task result
        // instead.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".")));
        // Called directly and not through the page, whose own check of the level would stop a
        // teacher first. The refusal seen here is therefore the service's.
        QVERIFY(!TUser::clearUserPracResults(result, F::Ben, teacher));
        QVERIFY2(result.fullMessage().contains(QStringLiteral("needs the access of an administrator")),
                 qPrintable(result.fullMessage()));
        QCOMPARE(stored(teacher), 1);
        teacher.close();
    }
    QSqlDatabase principal = openCloud(QStringLiteral("users-cloud-principal"), Principal, *mStandIn);
    QVERIFY2(principal.open(), qPrintable(principal.lastError().text()));
    // A new result object, so the teacher's refusal cannot show up in the administrator's outcome.
    TTaskResult result;
    QVERIFY2(TUser::clearUserPracResults(result, F::Ben, principal), qPrintable(result.fullMessage()));
    QCOMPARE(stored(principal), 0);
    principal.close();
}

// The page as an assistant signed in through the service shows it: a student's details
// edited and left are written, and read back so.
void TstAdminUsersCloud::assistantSavesAStudent()
{
    QSqlDatabase cloud = openCloud(QStringLiteral("users-cloud-assistant"), Aide, *mStandIn);
    QVERIFY2(cloud.open(), qPrintable(cloud.lastError().text()));
    S::useApplication();
    TProgramSettings *settings = TProgramSettings::instance();
    // The cloud flags are set on the settings in force after useApplication and then published,
    // all before the session and the page are built on them.
    settings->mDatabaseCloud = true;
    settings->mLoadSuppliedDataFromCloud = true;
    settings->publishSharedSettings();
    // No answer is queued: moving from one student to the next should save without a question or
    // an error message. The check of the queue at the end covers this.
    TScriptedAnswers::startQueue();
    {
        TAppSession session;
        session.setDatabase(cloud);
        QVERIFY2(session.reloadUsers(true, -1), qPrintable(session.taskResult().fullMessage()));
        TUserPtr aide;
        for (const TUserPtr &user : session.users()) {
            if (user->loginName.compare(Aide.loginName, Qt::CaseInsensitive) == 0)
                aide = user;
        }
        QVERIFY(aide);
        QCOMPARE(aide->access, TUserAccessLevel::Assistant);
        // The connection signs in at the service, but the session has to be told separately who
        // its user is. The page judges the editor's level by the session, so the aide's record is
        // looked up in the list and set here before the page is made.
        session.setCurrentUser(*aide, false, false);
        TAdminUsersPage page(ADMIN_USER, &session, nullptr);
        page.resize(900, 640);
        S::child<QAction>(page, "actionShowUsersAllClasses")->trigger();
        QVERIFY(S::clickUser(page, F::Ben));
        auto *firstName = S::child<QLineEdit>(page, "leFirstName");
        QVERIFY(firstName->isEnabled());
        firstName->setText(QStringLiteral("Benedict"));
        // Clicking another student is what makes the page save: Ben's edited name is written as
        // the page leaves him. The checks then see Anna shown and nothing left unsaved in the
        // session.
        QVERIFY(S::clickUser(page, F::Anna));
        QCOMPARE(page.shownUser(), F::Anna);
        QVERIFY(!session.users().isModified());
        // Reads the name from the database through the service, since the session's list would
        // hold the typed text whether or not it had been written.
        QCOMPARE(S::stored(cloud, QStringLiteral("SELECT FIRST_NAME FROM G_USER WHERE USER_NUM = %1").arg(F::Ben)),
                 QStringLiteral("Benedict"));
    }
    QCOMPARE(TScriptedAnswers::queueProblems(), QString());
    TScriptedAnswers::clear();
    cloud.close();
}

QTEST_MAIN(TstAdminUsersCloud)
#include "tst_admin_users_cloud.moc"
