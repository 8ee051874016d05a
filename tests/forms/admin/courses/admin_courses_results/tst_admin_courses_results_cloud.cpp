// The courses page's clearing of results, question review and browser platform over a
// cloud session of the local service, whose school database is made from the packaged
// database: an administrator's clear removes a test's attempts and its task's results, and a
// teacher's review or platform change removes the entries, each read back through the
// service. A program that lets a user through below the action's level (its user taken for
// the level) is refused by the service, shown the error box, and the rows stay.

#include "application/cloud/browser_content.h"
#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "cloud_peer_fixture.h"
#include "content/course/records/course.h"
#include "content/course/records/course_list.h"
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
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QRadioButton>

#include <memory>

namespace AdminCoursesResultsCloudCases {

// The service judges a request by the account signed in here, while the page judges by the
// TUserAccessLevel handed to openPage. The refusal cases rest on making the two differ, so an
// account's number and the level passed for it must be read together.
const TCloudPeerProcess::Account Admin{QStringLiteral("admin"), QStringLiteral("Adm1n pass"), 4};
const TCloudPeerProcess::Account Teacher{QStringLiteral("teacher"), QStringLiteral("Teach3r pass"), 3};
const TCloudPeerProcess::Account Assistant{QStringLiteral("assistant"), QStringLiteral("Ass1stant pass"), 2};
const TCloudPeerProcess::Account Student{QStringLiteral("student"), QStringLiteral("Stud3nt pass"), 0};

// Goes into the APP_NUM of the course rows and into init()'s initApplication, so the rows belong
// to the application the page runs as.
constexpr int AppNum = 1;
// Every course row refers to this one G_DRILL_OPTIONS row, which fixture() therefore inserts
// first.
constexpr int OptionsNum = 1900601;
// One test for each account, so that neither test sees what the other changed.
constexpr int AdminTestNum = 1900611;
constexpr int TeacherTestNum = 1900612;
// Each with a level drill of Intervals (114), which neither review nor the browser allows,
// and a library drill of a multiple choice question; one of each for the teacher and for
// the assistant.
constexpr int ReviewTestNum = 1900613;
// Made with course type 0, unlike the tests, which are type 1; that is why its cases open another
// page id.
constexpr int PlatformCourseNum = 1900614;
constexpr int AssistantReviewTestNum = 1900615;
constexpr int AssistantPlatformCourseNum = 1900616;
constexpr int LevelNum = 1900070;
constexpr int QuestionNum = 1900800;

// Topic 114 of the level drill is absent from the topics, while question type 0 of the library
// drill is among the types. So a change of platform has exactly one entry to remove and one to
// keep.
const QByteArray BrowserContent = R"({"libraryQTypes": [0, 1, 2, 3, 4, 5, 6], "topics": [112]})";

// Placeholder %4 appears twice, so one name fills both COURSE_NAME and SORT_KEY. The name is put
// between the quotes as it stands and must hold no apostrophe. Review and platform are not set
// here, so a new row keeps the database's own values, which the refused cases expect to read back
// as "0|0" in front of the limit of 600.
QString course(int num, int type, const char *name)
{
    return QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, APP_NUM, COURSE_NAME, GROUP_NAME, SORT_KEY, "
                          "COURSE_DESC, CAN_DELETE, DRILL_OPTIONS_NUM, TIME_LIMIT) VALUES (%1, %2, %3, '%4', 'Exams', "
                          "'%4', 'About it', 1, %5, 600)")
        .arg(num)
        .arg(type)
        .arg(AppNum)
        .arg(QString::fromLatin1(name))
        .arg(OptionsNum);
}

QString test(int num, const char *name)
{
    return course(num, 1, name);
}

// Rows run from parent to child: the entry, then its drill, then the drill's question. Entry 1
// (type 0) names its level in LEVEL_DEF_NUM; entry 2 (type 4) leaves that column out and lists its
// question in a table of its own. The titles E1 and E2 stay with the entries, so a test can tell
// which one survived after renumbering.
QStringList twoEntries(int num)
{
    return {QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE) VALUES (%1, 1, 0, "
                           "'E1')")
                .arg(num),
            QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, LEVEL_DEF_NUM, QUESTIONS) VALUES "
                           "(%1, 1, %2, 5)")
                .arg(num)
                .arg(LevelNum),
            QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE) VALUES (%1, 2, 4, "
                           "'E2')")
                .arg(num),
            QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS) VALUES (%1, 2, 5)").arg(num),
            QStringLiteral("INSERT INTO G_COURSE_ENTRY_QUESTION (COURSE_NUM, ENTRY_NUM, QUESTION_SEQ_NUM, QUESTION_NUM) "
                           "VALUES (%1, 2, 1, %2)")
                .arg(num)
                .arg(QuestionNum)};
}

// Each test with two of the student's attempts, and a task with the student's result.
QStringList fixture()
{
    // The options row comes before the courses that refer to it.
    QStringList sql{QStringLiteral("INSERT INTO G_DRILL_OPTIONS (DRILL_OPTIONS_NUM, RHYTHM_US, RHYTHM_UK, "
                                   "SOLFEGE_DO_STYLE, CADENCE_TERMINOLOGY, PARWRI_RULESET_NUM) VALUES (%1, 1, 0, 1, 0, 1)")
                        .arg(OptionsNum),
                    test(AdminTestNum, "Admin test"), test(TeacherTestNum, "Teacher test")};
    // Raised before each use, so the admin test's attempts are 1900701 and 1900702 and the teacher
    // test's 1900703 and 1900704.
    int courseUserNum = 1900700;
    for (const int num : {AdminTestNum, TeacherTestNum}) {
        // The student's number is looked up by login name instead of being written here. If no
        // such user existed, the INSERT ... SELECT would add nothing without an error; the "2|1"
        // check at the start of each clearing test would then show it.
        for (int i = 0; i < 2; ++i)
            sql << QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, TEST_NUM) SELECT %1, USER_NUM, "
                                  "%2 FROM G_USER WHERE LOGIN_NAME = 'student'")
                       .arg(++courseUserNum)
                       .arg(num);
        // The link id is built from the test number, such as 'link-1900611', and storedSql()
        // builds it the same way. Both must change together.
        sql << QStringLiteral("INSERT INTO G_LTI_TASK (LTI_RESOURCE_LINK_ID, TEST_NUM) VALUES ('link-%1', %1)").arg(num)
            << QStringLiteral("INSERT INTO G_LTI_RESULT (USER_NUM, LTI_RESOURCE_LINK_ID, ATTEMPT_NUM) SELECT USER_NUM, "
                              "'link-%1', 1 FROM G_USER WHERE LOGIN_NAME = 'student'")
                   .arg(num);
    }
    // The level and the question have to exist before twoEntries() refers to them below.
    sql << QStringLiteral("INSERT INTO G_LEVEL (LEVEL_DEF_NUM, TOPIC_NUM, LEVEL_NAME) VALUES (%1, 114, 'Own intervals')")
               .arg(LevelNum)
        << QStringLiteral("INSERT INTO C_CONTENT_QUESTION (QUESTION_NUM, QUESTION_TYPE) VALUES (%1, 0)").arg(QuestionNum);
    sql << test(ReviewTestNum, "Review test") << course(PlatformCourseNum, 0, "Platform course")
        << test(AssistantReviewTestNum, "Assistant review test")
        << course(AssistantPlatformCourseNum, 0, "Assistant platform course");
    // Entries are added last, once their courses, the level and the question are in place.
    for (const int num : {ReviewTestNum, PlatformCourseNum, AssistantReviewTestNum, AssistantPlatformCourseNum})
        sql << twoEntries(num);
    return sql;
}

// The entries as "number|title", and review, platform and limit as stored.
QString entriesSql(int num)
{
    // The inner query sorts before LIST joins, so the text has a fixed order: "1|E1,2|E2" at
    // first, and "1|E2" once the first entry is gone and the second has moved up. A course without
    // entries gives NULL, which read() turns into an empty string.
    return QStringLiteral("SELECT LIST(ENTRY_NUM || '|' || ENTRY_TITLE, ',') FROM (SELECT ENTRY_NUM, ENTRY_TITLE FROM "
                          "G_COURSE_ENTRY WHERE COURSE_NUM = %1 ORDER BY ENTRY_NUM)")
        .arg(num);
}

// In SQL, joining with a NULL makes the whole text NULL, so a column without a value would show as
// an empty string and not as a gap between the bars.
QString settingsSql(int num)
{
    return QStringLiteral("SELECT ALLOW_QUESTION_REVIEW || '|' || TARGET_PLATFORM || '|' || TIME_LIMIT FROM G_COURSE "
                          "WHERE COURSE_NUM = %1")
        .arg(num);
}

// The test's attempts and its task's results, as "attempts|results".
QString storedSql(int num)
{
    // RDB$DATABASE is Firebird's one-row system table, so exactly one row comes back even when
    // both counts are zero, as "0|0".
    return QStringLiteral("SELECT (SELECT COUNT(*) FROM G_COURSE_USER WHERE TEST_NUM = %1) || '|' || (SELECT COUNT(*) "
                          "FROM G_LTI_RESULT WHERE LTI_RESOURCE_LINK_ID = 'link-%1') FROM RDB$DATABASE")
        .arg(num);
}

// The wording must match the box to the letter, double spaces included, because ask() passes it on
// as the expected text.
QString question(const QString &name)
{
    return QStringLiteral("Are you sure you wish to clear all the results for this test?\n\n%1\n\nBy clearing the "
                          "results, students will be able to retake the test, but all historical results will be "
                          "lost!\n\nIf you simply wish your students to be able to retake a test, increase the 'Maximum "
                          "attempts' setting.  You will then be able to compare different sets of results from the one "
                          "test.")
        .arg(name);
}

// An expected box; an empty title or text matches any.
TScriptedAnswers::TExpected ask(const char *kind, int answer, const QString &text, const QString &title)
{
    TScriptedAnswers::TExpected expected{QString::fromLatin1(kind), answer, std::nullopt, std::nullopt};
    if (!text.isEmpty())
        expected.text = text;
    if (!title.isEmpty())
        expected.title = title;
    return expected;
}

// One service process and one database serve the whole run, while the session, the connections and
// the answer queue are renewed for each test or data row. What a case changes in the database
// stays there, which is why each case works on a course number of its own.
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
    void entriesRemovedThroughTheService_data();
    void entriesRemovedThroughTheService();

private:
    QSqlDatabase signIn(const TCloudPeerProcess::Account &account);
    QString read(const QString &sql);
    // The tests page over the account's connection, with the test selected; the page's
    // user has the access level given.
    std::unique_ptr<TAdminCoursesPage> openPage(const TCloudPeerProcess::Account &account, TUserAccessLevel access,
                                                int testNum, int pageId = ADMIN_COURSE_TEST);

    // Holds the database file and is declared before mStandIn, so it is destroyed after it and the
    // folder outlives the process using the file.
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    // Made by openPage() and handed to the page as a raw pointer, so it must outlive the page. The
    // pages are locals of the test functions and are gone by the time cleanup() resets it.
    std::unique_ptr<TAppSession> mSession;
    // Gives each connection a name of its own; Qt replaces an existing connection when a name is
    // used again.
    int mConnections = 0;
};

// A failed sign-in is logged and the closed connection returned, so a caller that needs it open
// has to check isOpen().
QSqlDatabase TstAdminCoursesResultsCloud::signIn(const TCloudPeerProcess::Account &account)
{
    QString error;
    const QSqlDatabase database = TCloudPeerFixture::openConnection(
        QStringLiteral("courses-results-cloud-%1").arg(++mConnections), *mStandIn, account, &error);
    if (!database.isOpen())
        qWarning().noquote() << account.loginName << error;
    return database;
}

// Signs in anew as the administrator, whichever account is under test, so the answer comes from
// the service and not from the page's cached courses. A failure comes back as text in place of the
// value, so the caller's QCOMPARE fails and prints the reason.
QString TstAdminCoursesResultsCloud::read(const QString &sql)
{
    const QSqlDatabase reader = signIn(Admin);
    TTaskResult result;
    TSqlQuery query(reader);
    if (!query.exec(result, sql))
        return result.fullMessage();
    return query.next() ? query.value(0).toString() : QStringLiteral("no row");
}

// Returns null when the sign-in fails, the test is not in the tree, or selecting it does not make
// the page show it. Each call replaces mSession, so a page from an earlier call must be gone
// first.
std::unique_ptr<TAdminCoursesPage> TstAdminCoursesResultsCloud::openPage(const TCloudPeerProcess::Account &account,
                                                                         TUserAccessLevel access, int testNum,
                                                                         int pageId)
{
    const QSqlDatabase database = signIn(account);
    if (!database.isOpen())
        return nullptr;
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(database);
    TUser user;
    user.userNum = 1000100;
    // This level is the one the page goes by; it may be higher than the account's own, which is
    // how a request reaches the service only to be refused.
    user.access = access;
    mSession->setCurrentUser(user, false, false);
    auto page = std::make_unique<TAdminCoursesPage>(pageId, mSession.get(), nullptr);
    page->resize(1148, 860);
    auto *tree = page->findChild<TTreeWidget *>(QStringLiteral("courseList"));
    QTreeWidgetItem *row = tree ? tree->findItem(testNum, 0) : nullptr;
    if (!row)
        return nullptr;
    // Selecting the row is what makes the page load the course; the check below confirms that it
    // did.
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
    // Comes after trustAuthority(), which is given the same authority that the service is started
    // with here.
    mStandIn = TCloudPeerFixture::prepareAndServe(mFolder.filePath(QStringLiteral("school.fdb")),
                                                  {Admin, Teacher, Assistant, Student}, fixture(), mAuthority, &error);
    QVERIFY2(mStandIn, qPrintable(error));
}

// Runs before every test and data row. The settings and the browser content are shared by the
// whole process and must be in place before openPage() builds a page.
void TstAdminCoursesResultsCloud::init()
{
    TProgramSettings *settings = TProgramSettings::instance();
    settings->initApplication(AppNum, QStringLiteral("Zentoria"));
    settings->mSecurityLevel = 2;
    settings->mLtiSession = false;
    settings->mDatabaseCloud = true;
    settings->publishSharedSettings();
    TTaskResult result;
    // Parsed anew each time, because cleanup() clears it.
    QVERIFY(TBrowserContent::instance().parse(result, BrowserContent));
    TScriptedAnswers::startQueue();
}

void TstAdminCoursesResultsCloud::cleanup()
{
    // Read before clear() empties the queue; any text here means that the boxes shown did not
    // agree with those expected.
    QCOMPARE(TScriptedAnswers::queueProblems(), QString());
    TScriptedAnswers::clear();
    TBrowserContent::instance().clear();
    // The session holds a handle to its connection and must let go before the loop, as Qt warns
    // and leaves queries unusable when a connection is removed while still in use.
    mSession.reset();
    // The list of names is a copy, so removing connections inside the loop is sound. Passing false
    // keeps database() from opening a closed connection, and the temporary handle is gone before
    // removeDatabase() runs.
    for (const QString &name : QSqlDatabase::connectionNames()) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
}

void TstAdminCoursesResultsCloud::cleanupTestCase()
{
    // Ends the service while its folder still exists.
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
    // Queued before the trigger, since the box is asked and answered while trigger() runs.
    TScriptedAnswers::enqueue(ask("question", QMessageBox::Yes, question(QStringLiteral("Admin test")),
                                  QStringLiteral("Clearing test results")));

    action->trigger();

    QCOMPARE(read(storedSql(AdminTestNum)), QStringLiteral("0|0"));
    // The other test has the same kind of rows, so its unchanged "2|1" shows that the clear was
    // limited to the selected test.
    QCOMPARE(read(storedSql(TeacherTestNum)), QStringLiteral("2|1"));
    // The page's own record of courses with results has to follow the clear, not just the
    // database.
    QVERIFY(!page->courseNumsWithResults().contains(AdminTestNum));
}

void TstAdminCoursesResultsCloud::teacherIsRefusedByTheService()
{
    QCOMPARE(read(storedSql(TeacherTestNum)), QStringLiteral("2|1"));
    // The account is the teacher's but the page is told Admin, so the page lets the action through
    // and the decision falls to the service.
    const auto page = openPage(Teacher, TUserAccessLevel::Admin, TeacherTestNum);
    QVERIFY(page);
    // Made after openPage(), which creates the session being watched. No signal may be sent when
    // the clear is refused.
    QSignalSpy cleared(mSession.get(), &TAppSession::someResultsCleared);
    TScriptedAnswers::enqueue(ask("question", QMessageBox::Yes, question(QStringLiteral("Teacher test")),
                                  QStringLiteral("Clearing test results")));
    // The answers are queued in the order of the boxes: first the confirmation, then the error
    // that follows the refusal.
    TScriptedAnswers::enqueue(ask("error", QMessageBox::Ok, QStringLiteral("Unable to clear results for test 'Teacher test'."),
                                  QStringLiteral("Clearing test results")));

    page->findChild<QAction *>(QStringLiteral("actionResClearCourseAll"))->trigger();

    QCOMPARE(read(storedSql(TeacherTestNum)), QStringLiteral("2|1"));
    QVERIFY(page->courseNumsWithResults().contains(TeacherTestNum));
    QCOMPARE(cleared.count(), 0);
    // The last box asked is the error box; its detail must carry the service's own reason, which
    // proves that the refusal came from there and not from the page.
    const QList<TScriptedAnswers::TAsked> asked = TScriptedAnswers::asked();
    QVERIFY(!asked.isEmpty());
    QVERIFY2(asked.constLast().detail.contains(
                 QStringLiteral("Removing other users' rows of G_COURSE_USER needs the access of an administrator.")),
             qPrintable(asked.constLast().detail));
}

// The settings column is the text settingsSql() should give after the click. Allowing review
// changes only the first value, "1|0|600", whereas the browser platform also sets the time limit
// to zero, "0|1|0". The refused rows expect the fixture's values unchanged.
void TstAdminCoursesResultsCloud::entriesRemovedThroughTheService_data()
{
    QTest::addColumn<bool>("review");
    QTest::addColumn<bool>("teacher");
    QTest::addColumn<int>("courseNum");
    QTest::addColumn<QString>("settings");

    QTest::newRow("a teacher allows question review") << true << true << int(ReviewTestNum) << "1|0|600";
    QTest::newRow("a teacher makes a course browser compatible") << false << true << int(PlatformCourseNum) << "0|1|0";
    QTest::newRow("an assistant's review is refused") << true << false << int(AssistantReviewTestNum) << "0|0|600";
    QTest::newRow("an assistant's platform change is refused")
        << false << false << int(AssistantPlatformCourseNum) << "0|0|600";
}

// The level drill goes, the library drill moves up and the settings are stored; on an
// assistant's connection (the program taking its user for a teacher) the service refuses
// the removal, and the entries and settings stay.
void TstAdminCoursesResultsCloud::entriesRemovedThroughTheService()
{
    QFETCH(bool, review);
    QFETCH(bool, teacher);
    QFETCH(int, courseNum);
    QFETCH(QString, settings);

    QCOMPARE(read(entriesSql(courseNum)), QStringLiteral("1|E1,2|E2"));
    // The page is told Teacher in every row, so only the signed-in account separates the accepted
    // rows from the refused ones. Review is a setting of tests and is tried on the tests page, the
    // platform on the courses page.
    const auto page = openPage(teacher ? Teacher : Assistant, TUserAccessLevel::Teacher, courseNum,
                               review ? ADMIN_COURSE_TEST : ADMIN_COURSE_COURSE);
    QVERIFY(page);
    // Two questions are expected before anything is removed. Their wording differs between review
    // and platform, so text and title are left open and only the kind of box is checked.
    TScriptedAnswers::enqueue(ask("question", QMessageBox::Yes, {}, {}));
    TScriptedAnswers::enqueue(ask("question", QMessageBox::Yes, {}, {}));
    if (!teacher)
        TScriptedAnswers::enqueue(ask("error", QMessageBox::Ok, QStringLiteral("Unable to commit delete entry."), {}));

    if (review)
        page->findChild<QCheckBox *>(QStringLiteral("allowQuestionReview"))->click();
    else
        page->findChild<QRadioButton *>(QStringLiteral("platformAny"))->click();

    // On success the surviving E2 has become entry 1; on refusal both entries keep their numbers.
    QCOMPARE(read(entriesSql(courseNum)), teacher ? QStringLiteral("1|E2") : QStringLiteral("1|E1,2|E2"));
    QCOMPARE(read(settingsSql(courseNum)), settings);
    if (teacher)
        return;
    // The service judges at the commit; the cached course keeps what is stored.
    const QList<TScriptedAnswers::TAsked> asked = TScriptedAnswers::asked();
    QVERIFY(!asked.isEmpty());
    QVERIFY2(asked.constLast().detail.contains(QStringLiteral("You may not run COURSE_ENTRY_DELETE.")),
             qPrintable(asked.constLast().detail));
    // Looks in the session's own course list and not in the database, to show that the refused
    // change did not linger in memory.
    const TCoursePtr course = mSession->courses()->findCourse(courseNum);
    QVERIFY(course);
    QVERIFY(!course->ALLOW_QUESTION_REVIEW);
    QCOMPARE(course->TARGET_PLATFORM, TCourseTypeEnumNS::TCoursePlatform::Desktop);
    QCOMPARE(course->TIME_LIMIT, 600);
}

} // namespace AdminCoursesResultsCloudCases

// The test class is declared in a .cpp file, so its moc output has to be included here for the
// Q_OBJECT code to be built.
QTEST_MAIN(AdminCoursesResultsCloudCases::TstAdminCoursesResultsCloud)
#include "tst_admin_courses_results_cloud.moc"
