// The demo school's administrator in the main window: a student's attempt at "Getting
// Started" is stored through the service first; then the administrator, signed in through
// the real login dialog to the local service, presses Courses, selects the course and clears
// its results from the page's menu after the question. The service's rows are read before
// and after. The sign-in runs in a process of its own.

#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/session/app_session.h"
#include "application/startup/koldar_main.h"
#include "database/database/database.h"
#include "forms/admin/courses/admin_courses_page.h"
#include "forms/main/main_pages.h"
#include "widget/admin/admin_ids.h"
#include "widget/value/tree_widget.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidgetItemIterator>

namespace KoldarMainCoursesResultsCases {

// Shared by both processes of the test: inWindowProcess tells which one is running, run starts the
// window's process and inWindow does the work inside it.
const TWindowStep::TStepVariables Steps("KD_COURSES_RESULTS");
// The name is pasted between apostrophes in the SQL below, so it must not contain one itself.
const QString CourseName = QStringLiteral("Getting Started");

// The attempts stored for the course, through the connection.
QString storedAttempts(const QSqlDatabase &database)
{
    // The count covers every user's attempts at the course, not one student's. COUNT(*) yields "0"
    // when there are none, while a result without rows gives an empty string, so the two cases
    // stay distinct in the comparisons.
    const QStringList rows = TSignIn::rowsOf(
        database, QStringLiteral("SELECT COUNT(*) FROM G_COURSE_USER u JOIN G_COURSE c ON c.COURSE_NUM = u.COURSE_NUM "
                                 "WHERE c.COURSE_NAME = '%1'")
                      .arg(CourseName));
    return rows.value(0);
}

// The course's row in the tree; null when it has none.
QTreeWidgetItem *courseRow(TTreeWidget &tree)
{
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        // A matching caption is not enough: the row must also carry a positive value, which
        // clearResults goes on to use as the course number.
        if ((*it)->text(0) == CourseName && tree.itemValue(*it) > 0)
            return *it;
    }
    return nullptr;
}

// The same test slot runs in two processes. In the outer one it stores the attempt through
// storeAttempt and then starts the window's process; there the slot takes its first branch and
// hands clearResults to the signed-in window. The two halves share no memory, so what the window
// finds of the attempt comes from the service.
class TstKoldarMainCoursesResults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void administratorClearsACoursesResults();

private:
    // The student's own attempt at the course, stored through the service; the error when
    // the service refuses it.
    QString storeAttempt(const TSignIn::TAccount &student);
    void clearResults(TKoldarMain &window, TSignIn::TUser &administrator);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainCoursesResults::initTestCase()
{
    QString error;
    // Both processes pass through here, and the first argument tells startTestCase which one it is
    // preparing.
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainCoursesResults::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

QString TstKoldarMainCoursesResults::storeAttempt(const TSignIn::TAccount &student)
{
    // The connection signs in with the student's own name and password, so the service receives
    // the insert as coming from that student.
    QSqlDatabase database = TDatabase::addCloudConnection(QStringLiteral("courses-results-student"),
                                                          QStringLiteral("DEMO"), student.loginName, student.password,
                                                          2, true, mDemo.peer->entryPoint().toString(), true);
    if (!database.open())
        return database.lastError().text();
    QSqlQuery query(database);
    // The INSERT takes its numbers from a SELECT over the user and the course. If either name
    // matched nothing, it would insert no row and exec would still report success.
    const bool written = query.exec(
        QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM) SELECT 1900901, u.USER_NUM, "
                       "c.COURSE_NUM FROM G_USER u, G_COURSE c WHERE u.LOGIN_NAME = '%1' AND c.COURSE_NAME = '%2'")
            .arg(student.loginName, CourseName));
    QString error = written ? QString() : query.lastError().text();
    // This catches the insert that succeeded without a row, giving "the attempt was not stored:
    // 0". It also requires that the course had no attempts beforehand, since clearResults expects
    // exactly one.
    if (error.isEmpty() && storedAttempts(database) != QLatin1String("1"))
        error = QStringLiteral("the attempt was not stored: ") + storedAttempts(database);
    database.close();
    return error;
}

void TstKoldarMainCoursesResults::administratorClearsACoursesResults()
{
    if (Steps.inWindowProcess()) {
        TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
            // The Yes is tied to the wording of this question, so any other question still gets
            // its usual answer.
            if (asking.kind == QLatin1String("question")
                && asking.text.contains(QLatin1String("clear all the results for this course")))
                return QMessageBox::Yes;
            return TSignIn::usualAnswer(asking);
        });
        Steps.inWindow(mIdentity, this, &TstKoldarMainCoursesResults::clearResults,
                       TWindowStep::TSignInCheck::SignedIn);
        // Without this return the window's process would go on to store the attempt again and
        // start a further process.
        return;
    }
    // The attempt is stored before the window starts, so it is already there when the Courses page
    // is opened.
    const QString error = storeAttempt(mDemo.accounts.value(QStringLiteral("Student")));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const TSignIn::TAccount administrator = mDemo.accounts.value(QStringLiteral("Admin"));
    // QMap-style value lookup gives a default account for an unknown key, so an empty login name
    // reveals a demo school without "Admin".
    QVERIFY(!administrator.loginName.isEmpty());
    QString output;
    // The text must match the name of this slot, because it tells the new process which test
    // function to run. Rename both together.
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("administratorClearsACoursesResults"), &output,
                       administrator.loginName),
             "the administrator's window failed");
}

void TstKoldarMainCoursesResults::clearResults(TKoldarMain &window, TSignIn::TUser &administrator)
{
    Q_UNUSED(administrator)
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    QAction *button = pages->toolBarAction(ADMIN_COURSE_COURSE);
    QVERIFY(button && button->isVisible());
    button->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(pages->currentPage() && pages->currentPage()->pageId() == ADMIN_COURSE_COURSE, 30000);
    auto *page = qobject_cast<TAdminCoursesPage *>(pages->currentPage());
    QVERIFY(page);
    auto *tree = page->findChild<TTreeWidget *>(QStringLiteral("courseList"));
    QVERIFY(tree);
    QTreeWidgetItem *row = courseRow(*tree);
    QVERIFY(row);
    tree->setCurrentItem(row);
    // The number is read from the tree because the course comes with the demo school and is known
    // here by its name alone.
    const int courseNum = tree->itemValue(row);
    QCOMPARE(page->shownCourse(), courseNum);
    const QSqlDatabase database = window.session().database();
    // This is the baseline: without one stored attempt, the zero after clearing would prove
    // nothing. The page's own record of courses with results must agree with the service.
    QCOMPARE(storedAttempts(database), QStringLiteral("1"));
    QVERIFY(page->courseNumsWithResults().contains(courseNum));

    auto *menuButton = page->findChild<QToolButton *>(QStringLiteral("btnMiscCourseMenu"));
    QVERIFY(menuButton && menuButton->menu());
    auto *clear = page->findChild<QAction *>(QStringLiteral("actionResClearCourseAll"));
    // findChild would find the action anywhere under the page, so its presence in the button's
    // menu is checked separately.
    QVERIFY(clear && menuButton->menu()->actions().contains(clear));
    QVERIFY(clear->isEnabled());
    // The question is raised and answered while trigger runs, and the rows are read straight
    // afterwards without waiting.
    clear->trigger();

    QCOMPARE(storedAttempts(database), QStringLiteral("0"));
    // The page must have refreshed its own record as well as the stored rows, and must keep the
    // same course selected.
    QVERIFY(!page->courseNumsWithResults().contains(courseNum));
    QCOMPARE(page->shownCourse(), courseNum);
}

} // namespace KoldarMainCoursesResultsCases

QTEST_MAIN(KoldarMainCoursesResultsCases::TstKoldarMainCoursesResults)
#include "tst_koldar_main_courses_results.moc"
