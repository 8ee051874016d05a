// The demo school's teacher in the main window: signed in through the real login dialog to
// the local service, the teacher presses Courses and the page's tree shows the school's
// course, then Tests and the tree shows its test "Theory Check", each selected and shown
// in the details. The student's tool bar has neither button. Each sign-in runs in a process
// of its own.

#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/startup/koldar_main.h"
#include "forms/admin/courses/admin_courses_page.h"
#include "forms/main/main_pages.h"
#include "widget/admin/admin_ids.h"
#include "widget/controls/line_edit.h"
#include "widget/value/tree_widget.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>

namespace {

const TWindowStep::TStepVariables Steps("KD_COURSES");

// The page of the toolbar button, opened; null when the button or the page is missing.
TAdminCoursesPage *openPage(TMainPages &pages, int pageId, const QString &caption)
{
    QAction *button = pages.toolBarAction(pageId);
    if (!button || !button->isVisible() || button->text() != caption)
        return nullptr;
    button->trigger();
    QTest::qWaitFor([&pages, pageId] { return pages.currentPage() && pages.currentPage()->pageId() == pageId; },
                    30000);
    return qobject_cast<TAdminCoursesPage *>(pages.currentPage());
}

// The boxes the step looks at: not the notice of a machine without sound.
QStringList ownBoxes(const QStringList &boxes)
{
    QStringList own = boxes;
    own.removeIf([](const QString &box) { return box.contains(QLatin1String("MIDI output")); });
    return own;
}

// The tree's top-level rows, by text.
QStringList topRows(const TTreeWidget &tree)
{
    QStringList rows;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        rows.append(tree.topLevelItem(i)->text(0));
    return rows;
}

} // namespace

class TstKoldarMainCourses : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void teacherSeesCoursesAndTests();
    void studentHasNeitherButton();

private:
    void lookAtCourses(TKoldarMain &window, TSignIn::TUser &teacher);
    void lookForButtons(TKoldarMain &window, TSignIn::TUser &student);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainCourses::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainCourses::init()
{
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) { return TSignIn::usualAnswer(asking); });
}

void TstKoldarMainCourses::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainCourses::teacherSeesCoursesAndTests()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainCourses::lookAtCourses, TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    const TSignIn::TAccount teacher = mDemo.accounts.value(QStringLiteral("Teacher"));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("teacherSeesCoursesAndTests"), &output, teacher.loginName),
             "the teacher's window failed");
}

void TstKoldarMainCourses::lookAtCourses(TKoldarMain &window, TSignIn::TUser &teacher)
{
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);

    TAdminCoursesPage *courses = openPage(*pages, ADMIN_COURSE_COURSE, QStringLiteral("Courses"));
    QVERIFY(courses);
    QCOMPARE(courses->findChild<QLabel *>(QStringLiteral("labelCourseList"))->text(), QStringLiteral("Courses"));
    auto *courseTree = courses->findChild<TTreeWidget *>(QStringLiteral("courseList"));
    QTRY_COMPARE_WITH_TIMEOUT(topRows(*courseTree), QStringList{QStringLiteral("Getting Started")}, 30000);
    // The first course is selected and shown.
    QVERIFY(courses->shownCourse() > 0);
    QCOMPARE(courseTree->currentValue(), courses->shownCourse());
    QCOMPARE(courses->findChild<TLineEdit *>(QStringLiteral("courseName"))->text(), QStringLiteral("Getting Started"));

    TAdminCoursesPage *tests = openPage(*pages, ADMIN_COURSE_TEST, QStringLiteral("Tests"));
    QVERIFY(tests);
    QCOMPARE(tests->findChild<QLabel *>(QStringLiteral("labelCourseList"))->text(), QStringLiteral("Tests"));
    auto *testTree = tests->findChild<TTreeWidget *>(QStringLiteral("courseList"));
    QTRY_COMPARE_WITH_TIMEOUT(topRows(*testTree), QStringList{QStringLiteral("Theory Check")}, 30000);
    QCOMPARE(tests->findChild<TLineEdit *>(QStringLiteral("courseName"))->text(), QStringLiteral("Theory Check"));
    QVERIFY2(ownBoxes(teacher.boxes).isEmpty(), qPrintable(teacher.boxes.join(QLatin1Char('\n'))));
}

void TstKoldarMainCourses::studentHasNeitherButton()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainCourses::lookForButtons, TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("studentHasNeitherButton"), &output),
             "the student's window failed");
}

void TstKoldarMainCourses::lookForButtons(TKoldarMain &window, TSignIn::TUser &student)
{
    Q_UNUSED(student)
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    // The student's tool bar is made: the practice button is there.
    QAction *practice = pages->toolBarAction(STUDENT_PRACTISE_PAGE);
    QVERIFY(practice && practice->isVisible());
    for (const int pageId : {ADMIN_COURSE_COURSE, ADMIN_COURSE_TEST}) {
        QAction *button = pages->toolBarAction(pageId);
        QVERIFY2(!button || !button->isVisible(), qPrintable(QString::number(pageId)));
    }
}

QTEST_MAIN(TstKoldarMainCourses)
#include "tst_koldar_main_courses.moc"
