// The courses page's clearing of results over a cloud session of the local service, whose
// school database is made from the packaged database: an administrator's clear removes a
// test's attempts and its task's results, read back through the service; a teacher's
// program that lets the clear through (its user taken for an administrator) is refused by
// the service, shown the error box, and the rows stay.

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "cloud_peer_fixture.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "forms/admin/courses/admin_courses_page.h"
#include "test_database.h"
#include "widget/admin/admin_ids.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/tree_widget.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtTest/QtTest>

#include <memory>

namespace AdminCoursesResultsCloudCases {

const TCloudPeerProcess::Account Admin{QStringLiteral("admin"), QStringLiteral("Adm1n pass"), 4};
const TCloudPeerProcess::Account Teacher{QStringLiteral("teacher"), QStringLiteral("Teach3r pass"), 3};
const TCloudPeerProcess::Account Student{QStringLiteral("student"), QStringLiteral("Stud3nt pass"), 0};

constexpr int AppNum = 1;
constexpr int OptionsNum = 1900601;
// One test for each account, so that neither test sees what the other changed.
constexpr int AdminTestNum = 1900611;
constexpr int TeacherTestNum = 1900612;

QString test(int num, const char *name)
{
    return QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, APP_NUM, COURSE_NAME, GROUP_NAME, SORT_KEY, "
                          "COURSE_DESC, CAN_DELETE, DRILL_OPTIONS_NUM) VALUES (%1, 1, %2, '%3', 'Exams', '%3', "
                          "'About it', 1, %4)")
        .arg(num)
        .arg(AppNum)
        .arg(QString::fromLatin1(name))
        .arg(OptionsNum);
}

// Each test with two of the student's attempts, and a task with the student's result.
QStringList fixture()
{
    QStringList sql{QStringLiteral("INSERT INTO G_DRILL_OPTIONS (DRILL_OPTIONS_NUM, RHYTHM_US, RHYTHM_UK, "
                                   "SOLFEGE_DO_STYLE, CADENCE_TERMINOLOGY, PARWRI_RULESET_NUM) VALUES (%1, 1, 0, 1, 0, 1)")
                        .arg(OptionsNum),
                    test(AdminTestNum, "Admin test"), test(TeacherTestNum, "Teacher test")};
    int courseUserNum = 1900700;
    for (const int num : {AdminTestNum, TeacherTestNum}) {
        for (int i = 0; i < 2; ++i)
            sql << QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, TEST_NUM) SELECT %1, USER_NUM, "
                                  "%2 FROM G_USER WHERE LOGIN_NAME = 'student'")
                       .arg(++courseUserNum)
                       .arg(num);
        sql << QStringLiteral("INSERT INTO G_LTI_TASK (LTI_RESOURCE_LINK_ID, TEST_NUM) VALUES ('link-%1', %1)").arg(num)
            << QStringLiteral("INSERT INTO G_LTI_RESULT (USER_NUM, LTI_RESOURCE_LINK_ID, ATTEMPT_NUM) SELECT USER_NUM, "
                              "'link-%1', 1 FROM G_USER WHERE LOGIN_NAME = 'student'")
                   .arg(num);
    }
    return sql;
}

// The test's attempts and its task's results, as "attempts|results".
QString storedSql(int num)
{
    return QStringLiteral("SELECT (SELECT COUNT(*) FROM G_COURSE_USER WHERE TEST_NUM = %1) || '|' || (SELECT COUNT(*) "
                          "FROM G_LTI_RESULT WHERE LTI_RESOURCE_LINK_ID = 'link-%1') FROM RDB$DATABASE")
        .arg(num);
}

QString question(const QString &name)
{
    return QStringLiteral("Are you sure you wish to clear all the results for this test?\n\n%1\n\nBy clearing the "
                          "results, students will be able to retake the test, but all historical results will be "
                          "lost!\n\nIf you simply wish your students to be able to retake a test, increase the 'Maximum "
                          "attempts' setting.  You will then be able to compare different sets of results from the one "
                          "test.")
        .arg(name);
}

TScriptedAnswers::TExpected ask(const char *kind, int answer, const QString &text, const QString &title)
{
    return {QString::fromLatin1(kind), answer, title, text};
}

class TstAdminCoursesResultsCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void administratorClearsThroughTheService();
    void teacherIsRefusedByTheService();

private:
    QSqlDatabase signIn(const TCloudPeerProcess::Account &account);
    QString read(const QString &sql);
    // The tests page over the account's connection, with the test selected; the page's
    // user has the access level given.
    std::unique_ptr<TAdminCoursesPage> openPage(const TCloudPeerProcess::Account &account, TUserAccessLevel access,
                                                int testNum);

    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    std::unique_ptr<TAppSession> mSession;
    int mConnections = 0;
};

QSqlDatabase TstAdminCoursesResultsCloud::signIn(const TCloudPeerProcess::Account &account)
{
    QString error;
    const QSqlDatabase database = TCloudPeerFixture::openConnection(
        QStringLiteral("courses-results-cloud-%1").arg(++mConnections), *mStandIn, account, &error);
    if (!database.isOpen())
        qWarning().noquote() << account.loginName << error;
    return database;
}

QString TstAdminCoursesResultsCloud::read(const QString &sql)
{
    const QSqlDatabase reader = signIn(Admin);
    TTaskResult result;
    TSqlQuery query(reader);
    if (!query.exec(result, sql))
        return result.fullMessage();
    return query.next() ? query.value(0).toString() : QStringLiteral("no row");
}

std::unique_ptr<TAdminCoursesPage> TstAdminCoursesResultsCloud::openPage(const TCloudPeerProcess::Account &account,
                                                                         TUserAccessLevel access, int testNum)
{
    const QSqlDatabase database = signIn(account);
    if (!database.isOpen())
        return nullptr;
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(database);
    TUser user;
    user.userNum = 1000100;
    user.access = access;
    mSession->setCurrentUser(user, false, false);
    auto page = std::make_unique<TAdminCoursesPage>(ADMIN_COURSE_TEST, mSession.get(), nullptr);
    page->resize(1148, 860);
    auto *tree = page->findChild<TTreeWidget *>(QStringLiteral("courseList"));
    QTreeWidgetItem *row = tree ? tree->findItem(testNum, 0) : nullptr;
    if (!row)
        return nullptr;
    tree->setCurrentItem(row);
    return page->shownCourse() == testNum ? std::move(page) : nullptr;
}

void TstAdminCoursesResultsCloud::initTestCase()
{
    TTestDatabase::temporaryRoot();
    QVERIFY(mFolder.isValid());
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    mStandIn = TCloudPeerFixture::prepareAndServe(mFolder.filePath(QStringLiteral("school.fdb")),
                                                  {Admin, Teacher, Student}, fixture(), mAuthority, &error);
    QVERIFY2(mStandIn, qPrintable(error));
}

void TstAdminCoursesResultsCloud::init()
{
    TProgramSettings *settings = TProgramSettings::instance();
    settings->initApplication(AppNum, QStringLiteral("Zentoria"));
    settings->mSecurityLevel = 2;
    settings->mLtiSession = false;
    settings->mDatabaseCloud = true;
    settings->publishSharedSettings();
    TScriptedAnswers::startQueue();
}

void TstAdminCoursesResultsCloud::cleanup()
{
    QCOMPARE(TScriptedAnswers::queueProblems(), QString());
    TScriptedAnswers::clear();
    mSession.reset();
    for (const QString &name : QSqlDatabase::connectionNames()) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
}

void TstAdminCoursesResultsCloud::cleanupTestCase()
{
    mStandIn.reset();
}

void TstAdminCoursesResultsCloud::administratorClearsThroughTheService()
{
    QCOMPARE(read(storedSql(AdminTestNum)), QStringLiteral("2|1"));
    const auto page = openPage(Admin, TUserAccessLevel::Admin, AdminTestNum);
    QVERIFY(page);
    QVERIFY(page->courseNumsWithResults().contains(AdminTestNum));
    auto *action = page->findChild<QAction *>(QStringLiteral("actionResClearCourseAll"));
    QVERIFY(action && action->isEnabled());
    TScriptedAnswers::enqueue(ask("question", QMessageBox::Yes, question(QStringLiteral("Admin test")),
                                  QStringLiteral("Clearing test results")));

    action->trigger();

    QCOMPARE(read(storedSql(AdminTestNum)), QStringLiteral("0|0"));
    QCOMPARE(read(storedSql(TeacherTestNum)), QStringLiteral("2|1"));
    QVERIFY(!page->courseNumsWithResults().contains(AdminTestNum));
}

void TstAdminCoursesResultsCloud::teacherIsRefusedByTheService()
{
    QCOMPARE(read(storedSql(TeacherTestNum)), QStringLiteral("2|1"));
    const auto page = openPage(Teacher, TUserAccessLevel::Admin, TeacherTestNum);
    QVERIFY(page);
    QSignalSpy cleared(mSession.get(), &TAppSession::someResultsCleared);
    TScriptedAnswers::enqueue(ask("question", QMessageBox::Yes, question(QStringLiteral("Teacher test")),
                                  QStringLiteral("Clearing test results")));
    TScriptedAnswers::enqueue(ask("error", QMessageBox::Ok, QStringLiteral("Unable to clear results for test 'Teacher test'."),
                                  QStringLiteral("Clearing test results")));

    page->findChild<QAction *>(QStringLiteral("actionResClearCourseAll"))->trigger();

    QCOMPARE(read(storedSql(TeacherTestNum)), QStringLiteral("2|1"));
    QVERIFY(page->courseNumsWithResults().contains(TeacherTestNum));
    QCOMPARE(cleared.count(), 0);
    const QList<TScriptedAnswers::TAsked> asked = TScriptedAnswers::asked();
    QVERIFY(!asked.isEmpty());
    QVERIFY2(asked.constLast().detail.contains(
                 QStringLiteral("Removing other users' rows of G_COURSE_USER needs the access of an administrator.")),
             qPrintable(asked.constLast().detail));
}

} // namespace AdminCoursesResultsCloudCases

QTEST_MAIN(AdminCoursesResultsCloudCases::TstAdminCoursesResultsCloud)
#include "tst_admin_courses_results_cloud.moc"
