// The demo school's teacher in the main window: signed in through the real login dialog to
// the local service, the teacher presses Courses, makes a new course without assigning it to
// the classes, and deletes it again after both confirmations. The service's rows are read
// after each step. The sign-in runs in a process of its own.

#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/session/app_session.h"
#include "application/startup/koldar_main.h"
#include "forms/admin/courses/admin_courses_page.h"
#include "forms/main/main_pages.h"
#include "widget/admin/admin_ids.h"
#include "widget/value/tree_widget.h"

#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>

namespace {

const TWindowStep::TStepVariables Steps("KD_COURSES_CREATE");

// The stored name of the course, in brackets; empty when it is not stored.
QString storedName(const QSqlDatabase &database, int courseNum)
{
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("SELECT '[' || COURSE_NAME || ']' FROM G_COURSE WHERE COURSE_NUM = %1").arg(courseNum))
        || !query.next())
        return QString();
    return query.value(0).toString();
}

} // namespace

class TstKoldarMainCoursesCreate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void teacherMakesAndDeletesACourse();

private:
    void makeAndDelete(TKoldarMain &window, TSignIn::TUser &teacher);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainCoursesCreate::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainCoursesCreate::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainCoursesCreate::teacherMakesAndDeletesACourse()
{
    if (Steps.inWindowProcess()) {
        TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
            if (asking.kind == QLatin1String("question")) {
                if (asking.text.contains(QLatin1String("assigned to all classes")))
                    return QMessageBox::No;
                if (asking.text.contains(QLatin1String("delete this course")))
                    return QMessageBox::Yes;
            }
            return TSignIn::usualAnswer(asking);
        });
        Steps.inWindow(mIdentity, this, &TstKoldarMainCoursesCreate::makeAndDelete,
                       TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    const TSignIn::TAccount teacher = mDemo.accounts.value(QStringLiteral("Teacher"));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("teacherMakesAndDeletesACourse"), &output, teacher.loginName),
             "the teacher's window failed");
}

void TstKoldarMainCoursesCreate::makeAndDelete(TKoldarMain &window, TSignIn::TUser &teacher)
{
    Q_UNUSED(teacher)
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    QAction *button = pages->toolBarAction(ADMIN_COURSE_COURSE);
    QVERIFY(button && button->isVisible());
    button->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(pages->currentPage() && pages->currentPage()->pageId() == ADMIN_COURSE_COURSE, 30000);
    auto *page = qobject_cast<TAdminCoursesPage *>(pages->currentPage());
    QVERIFY(page);
    auto *tree = page->findChild<TTreeWidget *>(QStringLiteral("courseList"));
    QTRY_VERIFY_WITH_TIMEOUT(page->shownCourse() > 0, 30000);
    const int firstNum = page->shownCourse();
    const QSqlDatabase database = window.session().database();

    auto *newCourse = page->findChild<QAction *>(QStringLiteral("actionNewCourse"));
    QVERIFY(newCourse && newCourse->isEnabled());
    newCourse->trigger();
    const int newNum = page->shownCourse();
    QVERIFY(newNum >= 1000000);
    QVERIFY(newNum != firstNum);
    QCOMPARE(storedName(database, newNum), QStringLiteral("[ < NEW COURSE > ]"));
    QVERIFY(tree->findItem(newNum, 0));

    auto *remove = page->findChild<QAbstractButton *>(QStringLiteral("btnDeleteCourse"));
    QVERIFY(remove && remove->isEnabled());
    remove->click();
    QCOMPARE(storedName(database, newNum), QString());
    QVERIFY(!tree->findItem(newNum, 0));
    QVERIFY(!storedName(database, firstNum).isEmpty());
}

QTEST_MAIN(TstKoldarMainCoursesCreate)
#include "tst_koldar_main_courses_create.moc"
