// A teacher launched from a learning platform's task, end to end, as ./tools/run's
// --launch-as with --launch-task starts it: the local service issues the launch link of the
// task; the window signs in with the link's token and opens the Tests page with the LTI
// panel; the teacher presses Courses, selects a course and attaches it to the task. The
// stored task is read back through the service.

#include "sign_in_support.h"

#include "application/program_identity.h"
#include "application/session/app_session.h"
#include "application/startup/koldar_main.h"
#include "core/resources/search_paths.h"
#include "forms/admin/courses/admin_courses_page.h"
#include "forms/main/main_pages.h"
#include "test_paths.h"
#include "widget/admin/admin_ids.h"
#include "widget/message/fatal_quit.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/tree_widget.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

namespace {

// The INSERT statements in initTestCase spell this number out again inside their SQL text, so the
// two must be changed together. The tree lookup and the expected G_LTI_TASK row go by this
// constant.
constexpr int TermCourse = 1000300;

} // namespace

// Qt Test calls initTestCase once, then the test slot, and cleanup after it even when the slot
// failed. The set-up leaves a running service in mPeer with a prepared school database; the test
// slot gets its link through launchUrl, which is a plain private method and so is not run as a
// test.
class TstKoldarMainCoursesLti : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void teacherAttachesACourse();

private:
    QString launchUrl(const QString &loginName);

    // Members are destroyed in reverse order, so the service process object in mPeer goes before
    // the authority and before this folder, which holds the database file being served.
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mPeer;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainCoursesLti::initTestCase()
{
    QVERIFY(mFolder.isValid());
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    // The environment and the settings path are redirected into the temporary folder before the
    // window is made, so the user's own data folder is not the one consulted. QSettings::setPath
    // affects just the settings objects created after it.
    qputenv("XDG_DATA_HOME", QFile::encodeName(mFolder.filePath(QStringLiteral("user"))));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, mFolder.filePath(QStringLiteral("system")));
    setupSearchPaths();
    // setSearchPaths replaces the whole list of a prefix, so it comes after setupSearchPaths and
    // leaves this one folder for "database:".
    QDir::setSearchPaths(QStringLiteral("database"), {kdTestPath(KD_PACKAGED_PACK_DIR)});

    // The doubled apostrophe is SQL quoting: the stored description reads "The term's work". The
    // UPDATE has no WHERE and therefore applies to every user, whichever account is launched.
    const QStringList statements = {
        QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, APP_NUM, COURSE_TYPE, COURSE_NAME, COURSE_DESC, CAN_DELETE, "
                       "UUID) VALUES (1000300, 2, 0, 'Term course', 'The term''s work', 1, "
                       "'0b7c1f3e-5d2a-4e8b-9c6d-1a2b3c4d5e62')"),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE) VALUES (1000300, 1, 3)"),
        QStringLiteral("UPDATE G_USER SET SHOW_LICENSE = 0, SHOW_PRIVACY_POLICY = 0, SHOW_FIRST_LOGIN_SCREEN = 0"),
    };
    QString error;
    // A failed check in initTestCase makes Qt Test skip the test slot. The steps depend on each
    // other: the authority is set up before serve uses it, and the database is prepared before it
    // is served.
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("launch"), mTransport,
                                               &error),
             qPrintable(error));
    const QString school = mFolder.filePath(QStringLiteral("school.fdb"));
    QVERIFY2(TCloudPeerFixture::prepareDatabase(school, statements, &error), qPrintable(error));
    mPeer = TCloudPeerFixture::serve(school, mAuthority, &error);
    QVERIFY2(mPeer, qPrintable(error));
}

void TstKoldarMainCoursesLti::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

QString TstKoldarMainCoursesLti::launchUrl(const QString &loginName)
{
    QString error;
    // The link is issued against the same school.fdb that mPeer serves, so its token belongs to
    // the database the window will sign in to.
    const QString url =
        mPeer->launchUrl(QStringList{QStringLiteral("--database"), mFolder.filePath(QStringLiteral("school.fdb"))},
                         loginName, QStringList{QStringLiteral("--launch-task"), QStringLiteral("unit-4")}, &error);
    // An empty link is replaced by the error text. The caller passes the result to checkLaunchUrl
    // either way and prints it when that check fails.
    return url.isEmpty() ? error : url;
}

void TstKoldarMainCoursesLti::teacherAttachesACourse()
{
    // Only the attaching question is answered Yes here, and other boxes fall through to the usual
    // answers. The handler is installed before the window exists, so it also covers boxes raised
    // during sign-in.
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
        if (asking.kind == QLatin1String("question") && asking.title.contains(QLatin1String("Attaching task")))
            return QMessageBox::Yes;
        return TSignIn::usualAnswer(asking);
    });
    QVERIFY(TSignIn::writeUserFile(mPeer->port(), mAuthority.caCertificateFile()));
    const QString teacher = TCloudPeerProcess::defaultAccounts().constFirst().loginName;
    const QString url = launchUrl(teacher);
    TSignIn::TUser user;
    TKoldarMain window(&mIdentity);
    QVERIFY2(window.startup().checkLaunchUrl(QUrl(url)), qPrintable(url));
    // The spy is created after checkLaunchUrl has returned, so it counts just a loginFinished
    // emitted later, while wait runs the event loop for up to two minutes.
    QSignalSpy finished(&window, &TKoldarMain::loginFinished);
    QVERIFY(finished.wait(120000));
    QVERIFY2(finished.constFirst().constFirst().toBool(), qPrintable(user.boxes.join(QLatin1Char('\n'))));
    QVERIFY(window.session().isHttpDatabase());
    QVERIFY(window.session().ltiLaunch().isValid());

    // The launch opens the Tests page, with the panel of the platform's task.
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    // The page arrives through the event loop, so the condition is polled for up to 30 seconds.
    // currentPage is tested first because it may still be null.
    QTRY_VERIFY_WITH_TIMEOUT(pages->currentPage() && pages->currentPage()->pageId() == ADMIN_COURSE_TEST, 30000);
    // The search starts at the current page, so a panel of the same name on another page would not
    // satisfy it.
    const auto *testsPanel = pages->currentPage()->findChild<QWidget *>(QStringLiteral("ltiTask"));
    QVERIFY(testsPanel && testsPanel->isVisible());

    QAction *courses = pages->toolBarAction(ADMIN_COURSE_COURSE);
    QVERIFY(courses && courses->isVisible());
    courses->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(pages->currentPage() && pages->currentPage()->pageId() == ADMIN_COURSE_COURSE, 30000);
    auto *page = qobject_cast<TAdminCoursesPage *>(pages->currentPage());
    QVERIFY(page);
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("labelLtiTask"))->text(), QStringLiteral("LMS TASK"));
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("ltiTaskTitle"))->text(), QStringLiteral("unit-4"));
    // Beside it the list of the school's other tasks.
    QVERIFY(page->findChild<QWidget *>(QStringLiteral("ltiTaskList"))->isVisible());
    auto *tree = page->findChild<TTreeWidget *>(QStringLiteral("courseList"));
    QTreeWidgetItem *row = tree->findItem(TermCourse, 0);
    QVERIFY(row);
    tree->setCurrentItem(row);
    QCOMPARE(page->shownCourse(), TermCourse);

    auto *attach = page->findChild<QPushButton *>(QStringLiteral("btnAttachLti"));
    // QAbstractButton::click does nothing on a disabled button, so the state is checked first;
    // otherwise the failure would show up later as a missing row.
    QVERIFY(attach->isVisible() && attach->isEnabled());
    attach->click();
    const QSqlDatabase database = window.session().database();
    const int teacherNum = window.session().currentUser()->userNum;
    // With course 1000300 the expected single line is "unit-4|Demo course|1000300|<null>|"
    // followed by the teacher's number: a course is attached and no test. Comparing the whole list
    // also rules out a second row for the same link. There is no wait, so the row has to be stored
    // by the time click returns.
    QCOMPARE(TSignIn::rowsOf(database, QStringLiteral("SELECT LTI_RESOURCE_LINK_TITLE, LTI_CONTEXT_TITLE, COURSE_NUM, "
                                                      "TEST_NUM, ATTACHED_BY_USER_NUM FROM G_LTI_TASK "
                                                      "WHERE LTI_RESOURCE_LINK_ID = 'unit-4'")),
             QStringList{QStringLiteral("unit-4|Demo course|%1|<null>|%2").arg(TermCourse).arg(teacherNum)});
    // The row is looked up again instead of reusing the earlier pointer, which would dangle if the
    // page had rebuilt its tree.
    QVERIFY(tree->findItem(TermCourse, 0)->text(0).endsWith(QStringLiteral("(ATTACHED)")));
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("ltiTaskCourse"))->text(), QStringLiteral("Term course"));
    QCOMPARE(attach->text(), QStringLiteral("Reattach"));
    QVERIFY(!isFatalQuitPending());
}

QTEST_MAIN(TstKoldarMainCoursesLti)
#include "tst_koldar_main_courses_lti.moc"
