// A student of the demo school starts the school's test (or its course) from the home page
// and closes the program while its first question is open: the window signs in to the local
// service in a process of its own. The close is asked first; declined, the test or course
// goes on where it was. Asked again and accepted, the close goes to the test or course,
// which may be resumed: the open question is ended, the entry under way is written as left
// by closing the program, the student is told that it may be resumed, and the window closes
// itself. The rows are read back through the service as the school's teacher: the attempt
// stays open. Another student leaves the course at its first question and starts the test:
// its start box has the test's header in the toolbar, not the course's. The course's
// navigator shows at its own size, with its rows, below the activity toolbar.

#include "practice_road_support.h"
#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/course_runner/activity_tool_bar.h"
#include "application/course_runner/course_runner.h"
#include "application/course_runner/course_tree.h"
#include "application/course_runner/test_runner.h"
#include "application/program_identity.h"
#include "application/startup/koldar_main.h"
#include "content/course/course_enums.h"
#include "core/async_task.h"
#include "core/resources/search_paths.h"
#include "database/database/database.h"
#include "forms/main/main_page_student_home.h"
#include "forms/main/main_pages.h"
#include "topics/drill/drill_form.h"
#include "ui_main_page_student_home.h"
#include "widget/admin/admin_ids.h"
#include "widget/message/scripted_answers.h"
#include "test_paths.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QPlatformSurfaceEvent>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <optional>

namespace {

// What the parent hands the process of the window: the demo school's folder and port, and
// the student's account.
const TWindowStep::TStepVariables Steps("KD_CLOSING");

const QString DemoTest = QStringLiteral("Theory Check");
const QString DemoCourse = QStringLiteral("Getting Started");
const QString CloseTitle = QStringLiteral("Close");
const QString CloseText = QStringLiteral("Are you sure that you want to close the application?");
// The demo test may be resumed (RESUME is set by default) within its time slot.
const QString LeftText = QStringLiteral("You have not completed all of the entries.\n\nYou may resume at a later "
                                        "date, depending on the scheduled times.");

using TSignIn::TAccount;

// The asks of the window, in order, and how many times the close is to be declined.
struct TAsks
{
    QList<TScriptedAnswers::TAsked> asked;
    int closesToDecline = 0;
    // The test's start box is cancelled, and the activity toolbar's lines read while it is
    // up: "shown | title | subtitle | count | score".
    bool cancelTestStart = false;
    QStringList toolBarAtTestStart;
};

// The activity toolbar's state, as toolBarAtTestStart holds it.
QString toolBarState()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        auto *window = qobject_cast<TKoldarMain *>(top);
        QWidget *bar = window ? window->findChild<TActivityToolBar *>() : nullptr;
        if (!bar)
            continue;
        QStringList state{bar->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden")};
        for (const char *name : {"activityLine1", "activityLine2", "textBox1Line1", "textBox1Line2"}) {
            const auto *label = bar->findChild<QLabel *>(QLatin1String(name));
            state << (label ? label->text() : QStringLiteral("?"));
        }
        return state.join(QStringLiteral(" | "));
    }
    return QStringLiteral("no window");
}

TAsks &asks()
{
    static TAsks all;
    return all;
}

// The sizes of the course navigator when its window was made and when it first showed. A
// window manager places a window at its asked frame position, but one resized between being
// made and being mapped by its inner corner, so that its title bar stands over the toolbar.
class TNavigatorShowWatch : public QObject
{
public:
    TNavigatorShowWatch() { qApp->installEventFilter(this); }
    ~TNavigatorShowWatch() override { qApp->removeEventFilter(this); }
    std::optional<QSize> sizeAtCreation;
    std::optional<QSize> sizeAtShow;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *navigator = qobject_cast<TCourseTree *>(watched);
        if (!navigator)
            return false;
        if (event->type() == QEvent::PlatformSurface && !sizeAtCreation
            && static_cast<QPlatformSurfaceEvent *>(event)->surfaceEventType()
                   == QPlatformSurfaceEvent::SurfaceCreated)
            sizeAtCreation = navigator->size();
        if (event->type() == QEvent::Show && !sizeAtShow)
            sizeAtShow = navigator->size();
        return false;
    }
};

// The select of the enrolment (COURSE_USER_NUM) of loginName in the course or test named
// courseName, joined by the enrolment's column enrolledBy, to stand in a query's condition.
QString enrolmentOf(const QString &loginName, const QString &enrolledBy, const QString &courseName)
{
    return QStringLiteral("(SELECT CU.COURSE_USER_NUM FROM G_COURSE_USER CU "
                          "JOIN G_USER U ON U.USER_NUM = CU.USER_NUM "
                          "JOIN G_COURSE C ON C.COURSE_NUM = CU.%1 "
                          "WHERE U.LOGIN_NAME = '%2' AND C.COURSE_NAME = '%3')")
        .arg(enrolledBy, loginName, courseName);
}

} // namespace

class TstKoldarMainClosing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void closingDuringATestRecordsTheEntry();
    void closingDuringACourseRecordsTheEntry();
    void testStartShowsTheTestOverAnEndedCourse();

private:
    // The window's step: closeDuringTheTest, with the student's boxes shown when it failed.
    void closeInWindow(TKoldarMain &window, TSignIn::TUser &student);
    // The window's part: the test started from the home page, and the program closed.
    void closeDuringTheTest(TKoldarMain &window);
    // The same for the school's course.
    void closeCourseInWindow(TKoldarMain &window, TSignIn::TUser &student);
    void closeDuringTheCourse(TKoldarMain &window);
    // Starts the school's course from the home page and waits for its first question.
    void startCourse(TKoldarMain &window, TMainPageStudentHome *&home, QPointer<TCourseRunner> &runner);
    void startTestAfterCourseInWindow(TKoldarMain &window, TSignIn::TUser &student);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainClosing::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainClosing::init()
{
    // The sign-in's own dialogs go their usual way at once, and the close is declined as
    // often as the test says and then accepted; every ask is kept.
    asks() = TAsks();
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
        asks().asked.append(asking);
        if (asking.kind == QLatin1String("question") && asking.title == CloseTitle) {
            if (asks().closesToDecline > 0) {
                --asks().closesToDecline;
                return QMessageBox::No;
            }
            return QMessageBox::Yes;
        }
        if ((asking.kind == QLatin1String("information") || asking.kind == QLatin1String("warning"))
            && (asking.title == DemoTest || asking.title == DemoCourse))
            return QMessageBox::Ok;
        if (asks().cancelTestStart && asking.kind == QLatin1String("question") && asking.title == DemoTest) {
            asks().toolBarAtTestStart << toolBarState();
            return QMessageBox::No;
        }
        return TSignIn::usualAnswer(asking);
    });
}

void TstKoldarMainClosing::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainClosing::closingDuringATestRecordsTheEntry()
{
    if (Steps.inWindowProcess()) {
        // The program has one main window in its life: the sign-in is a process of its own.
        Steps.inWindow(mIdentity, this, &TstKoldarMainClosing::closeInWindow, TWindowStep::TSignInCheck::SignedIn);
        return;
    }

    const TAccount student = mDemo.accounts.value(QStringLiteral("Student"));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("closingDuringATestRecordsTheEntry"), &output),
             "closing the program during the test failed");

    // The rows of the attempt, read through the service as the school's teacher.
    QSqlDatabase teacher = TPracticeRoad::teacherConnection(mDemo, QStringLiteral("closing-teacher"));
    QVERIFY2(teacher.open(), qPrintable(teacher.lastError().text()));
    // A test taken on its own is enrolled by its TEST_NUM.
    const QString courseUser = enrolmentOf(student.loginName, QStringLiteral("TEST_NUM"), DemoTest);
    // One attempt, open and not submitted, to be resumed.
    QCOMPARE(TSignIn::rowsOf(teacher, QStringLiteral("SELECT COURSE_ATTEMPT_NUM, ATTEMPT_RESULT, IIF(TEST_SUBMITTED IS NULL, 0, 1) "
                                            "FROM G_COURSE_ATTEMPT WHERE COURSE_USER_NUM = %1")
                                 .arg(courseUser)),
             QStringList{QStringLiteral("1|%1|0").arg(int(TCourseEnumsNS::carIncomplete))});
    // The entry under way is written as left by closing the program; the second entry, never
    // started, keeps the row the attempt began with.
    QCOMPARE(TSignIn::rowsOf(teacher, QStringLiteral("SELECT ENTRY_NUM, ENTRY_ACTION FROM G_COURSE_RESULT "
                                            "WHERE COURSE_USER_NUM = %1 ORDER BY ENTRY_NUM")
                                 .arg(courseUser)),
             (QStringList{QStringLiteral("1|%1").arg(int(TCourseEnumsNS::cdaUserClosedApp)),
                          QStringLiteral("2|%1").arg(int(TCourseEnumsNS::cdaContinue))}));
    teacher.close();
}

void TstKoldarMainClosing::closeInWindow(TKoldarMain &window, TSignIn::TUser &student)
{
    closeDuringTheTest(window);
    QVERIFY2(!QTest::currentTestFailed(), qPrintable(student.boxes.join(QLatin1Char('\n'))));
}

void TstKoldarMainClosing::closeDuringTheTest(TKoldarMain &window)
{
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    auto *home = qobject_cast<TMainPageStudentHome *>(pages->page(STUDENT_HOME_PAGE));
    QVERIFY2(home, "no home page was made");
    QTRY_VERIFY_WITH_TIMEOUT(pages->currentPage() == home && home->isVisible() && !home->reloadFlags().any(), 30000);
    // The school's open test is the page's current task; the student starts it.
    Ui::MainPageStudentHome *form = home->form();
    QTreeWidgetItem *current = form->homeTasks->currentItem();
    QVERIFY(current);
    QCOMPARE(current->type(), int(hiPriorityTest));
    QCOMPARE(form->labelTaskHeading->text(), DemoTest);
    QVERIFY(form->btnStart->isVisible() && form->btnStart->isEnabled());
    QTest::mouseClick(form->btnStart, Qt::LeftButton);

    QPointer<TTestRunner> runner = window.testRunner();
    QVERIFY2(runner, "no test started");
    QTRY_VERIFY_WITH_TIMEOUT(runner && runner->currentDrillForm() && runner->currentDrillForm()->isVisible(), 60000);
    QCOMPARE(runner->curEntryNum, 1);
    QPointer<TDrillForm> drillForm = runner->currentDrillForm();
    // The action the run ended with; -1 while it runs.
    int ended = -1;
    connect(runner, &TAsyncTask::taskFinished, this, [&] { ended = int(runner->lastDrillAction()); });

    // Declined, the close leaves the test as it was.
    asks().asked.clear();
    asks().closesToDecline = 1;
    QVERIFY(!window.close());
    QCOMPARE(asks().asked.size(), 1);
    QCOMPARE(asks().asked.constFirst().kind, QStringLiteral("question"));
    QCOMPARE(asks().asked.constFirst().title, CloseTitle);
    QCOMPARE(asks().asked.constFirst().text, CloseText);
    QVERIFY(window.isVisible());
    QCOMPARE(window.testRunner(), runner.data());
    QCOMPARE(runner->currentDrillForm(), drillForm.data());
    QVERIFY(drillForm->isVisible());
    QCOMPARE(ended, -1);

    // Accepted, the close goes to the test: its open question is ended first, so the window
    // stays until the test has written the entry, said that it may be resumed and finished;
    // then the window closes itself, showing its closing page.
    asks().asked.clear();
    window.close();
    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), 60000);
    QCOMPARE(ended, int(TCourseEnumsNS::cdaUserClosedApp));
    QVERIFY(!window.testRunner());
    QTRY_VERIFY_WITH_TIMEOUT(!runner, 30000);
    QStringList seen;
    for (const TScriptedAnswers::TAsked &asked : std::as_const(asks().asked))
        seen << asked.kind + QStringLiteral(" | ") + asked.title + QStringLiteral(" | ") + asked.text;
    QCOMPARE(seen, (QStringList{QStringLiteral("question | ") + CloseTitle + QStringLiteral(" | ") + CloseText,
                                QStringLiteral("information | ") + DemoTest + QStringLiteral(" | ") + LeftText,
                                QStringLiteral("TLessonViewerModal | Closing | ")}));
}

void TstKoldarMainClosing::closingDuringACourseRecordsTheEntry()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainClosing::closeCourseInWindow,
                       TWindowStep::TSignInCheck::SignedIn);
        return;
    }

    const TAccount student = mDemo.accounts.value(QStringLiteral("Student"));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("closingDuringACourseRecordsTheEntry"), &output),
             "closing the program during the course failed");

    QSqlDatabase teacher = TPracticeRoad::teacherConnection(mDemo, QStringLiteral("closing-course-teacher"));
    QVERIFY2(teacher.open(), qPrintable(teacher.lastError().text()));
    const QString courseUser = enrolmentOf(student.loginName, QStringLiteral("COURSE_NUM"), DemoCourse);
    // One attempt, left open to be resumed.
    QCOMPARE(TSignIn::rowsOf(teacher, QStringLiteral("SELECT COURSE_ATTEMPT_NUM, ATTEMPT_RESULT FROM G_COURSE_ATTEMPT "
                                                     "WHERE COURSE_USER_NUM = %1")
                                          .arg(courseUser)),
             QStringList{QStringLiteral("1|%1").arg(int(TCourseEnumsNS::carIncomplete))});
    // The entry under way is written as left by closing the program, with the question that
    // was open counted as attempted.
    QCOMPARE(TSignIn::rowsOf(teacher, QStringLiteral("SELECT ENTRY_NUM, ENTRY_ACTION FROM G_COURSE_RESULT "
                                                     "WHERE COURSE_USER_NUM = %1 AND ENTRY_NUM = 1")
                                          .arg(courseUser)),
             QStringList{QStringLiteral("1|%1").arg(int(TCourseEnumsNS::cdaUserClosedApp))});
    teacher.close();
}

void TstKoldarMainClosing::closeCourseInWindow(TKoldarMain &window, TSignIn::TUser &student)
{
    closeDuringTheCourse(window);
    QVERIFY2(!QTest::currentTestFailed(), qPrintable(student.boxes.join(QLatin1Char('\n'))));
}

void TstKoldarMainClosing::startCourse(TKoldarMain &window, TMainPageStudentHome *&home,
                                       QPointer<TCourseRunner> &runner)
{
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    home = qobject_cast<TMainPageStudentHome *>(pages->page(STUDENT_HOME_PAGE));
    QVERIFY2(home, "no home page was made");
    QTRY_VERIFY_WITH_TIMEOUT(pages->currentPage() == home && home->isVisible() && !home->reloadFlags().any(), 30000);
    // The school's course is among the student's tasks; the student chooses and starts it.
    Ui::MainPageStudentHome *form = home->form();
    const QList<QTreeWidgetItem *> rows = form->homeTasks->findItems(DemoCourse, Qt::MatchExactly | Qt::MatchRecursive);
    QTreeWidgetItem *course = nullptr;
    for (QTreeWidgetItem *row : rows) {
        if (row->type() == int(hiPriorityCourse) || row->type() == int(hiCourse))
            course = row;
    }
    QVERIFY2(course, "the course is not among the tasks");
    form->homeTasks->setCurrentItem(course);
    QCOMPARE(form->labelTaskHeading->text(), DemoCourse);
    QVERIFY(form->btnStart->isVisible() && form->btnStart->isEnabled());
    TNavigatorShowWatch navigatorShown;
    QTest::mouseClick(form->btnStart, Qt::LeftButton);

    runner = window.courseRunner();
    QVERIFY2(runner, "no course started");
    QTRY_VERIFY_WITH_TIMEOUT(runner && runner->currentDrillForm() && runner->currentDrillForm()->isVisible(), 60000);
    QCOMPARE(runner->curEntryNum, 1);
    // The navigator beside the question showed at the size it keeps, with its rows, and
    // stands below the activity toolbar.
    QPointer<TCourseTree> navigator = runner->courseTree;
    QVERIFY(navigator && navigator->isVisible());
    QVERIFY(navigator->currentItem());
    QVERIFY(navigatorShown.sizeAtCreation && navigatorShown.sizeAtShow);
    QCOMPARE(*navigatorShown.sizeAtCreation, navigator->size());
    QCOMPARE(*navigatorShown.sizeAtShow, navigator->size());
    const auto *bar = window.findChild<TActivityToolBar *>();
    QVERIFY(bar && bar->isVisible());
    QVERIFY(navigator->frameGeometry().top() >= bar->mapToGlobal(QPoint(0, bar->height())).y());
}

void TstKoldarMainClosing::closeDuringTheCourse(TKoldarMain &window)
{
    TMainPageStudentHome *home = nullptr;
    QPointer<TCourseRunner> runner;
    startCourse(window, home, runner);
    if (QTest::currentTestFailed())
        return;
    QPointer<TDrillForm> drillForm = runner->currentDrillForm();
    bool ended = false;
    connect(runner, &TAsyncTask::taskFinished, this, [&] { ended = true; });

    // Declined, the close leaves the course as it was.
    asks().asked.clear();
    asks().closesToDecline = 1;
    QVERIFY(!window.close());
    QCOMPARE(asks().asked.size(), 1);
    QCOMPARE(asks().asked.constFirst().title, CloseTitle);
    QVERIFY(window.isVisible());
    QCOMPARE(window.courseRunner(), runner.data());
    QCOMPARE(runner->currentDrillForm(), drillForm.data());
    QVERIFY(drillForm->isVisible());
    QVERIFY(!ended);

    // Accepted, the close goes to the course: the open question ends, the entry is written,
    // the student is told that the course may be resumed, and the window closes itself.
    asks().asked.clear();
    window.close();
    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), 60000);
    QVERIFY(ended);
    QVERIFY(!window.courseRunner());
    QStringList seen;
    for (const TScriptedAnswers::TAsked &asked : std::as_const(asks().asked))
        seen << asked.kind + QStringLiteral(" | ") + asked.title + QStringLiteral(" | ")
                    + asked.text.section(QStringLiteral("\n\n"), 0, 0);
    QCOMPARE(seen, (QStringList{QStringLiteral("question | ") + CloseTitle + QStringLiteral(" | ") + CloseText,
                                QStringLiteral("warning | ") + DemoCourse
                                    + QStringLiteral(" | You have exited the course before completing it, and you can "
                                                     "resume from where you left off at a later date."),
                                QStringLiteral("TLessonViewerModal | Closing | ")}));
}

// The student leaves the course at its first question, then starts the test from the home
// page: while the test's start box is up, the toolbar shows the test, not the course's
// header with its question and score.
void TstKoldarMainClosing::testStartShowsTheTestOverAnEndedCourse()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainClosing::startTestAfterCourseInWindow,
                       TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    // The school's second student, whose course and test the other steps leave alone.
    QVERIFY(mDemo.logins.contains(QStringLiteral("student2")));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("testStartShowsTheTestOverAnEndedCourse"), &output,
                       QStringLiteral("student2")),
             qPrintable(output));
}

void TstKoldarMainClosing::startTestAfterCourseInWindow(TKoldarMain &window, TSignIn::TUser &student)
{
    TMainPageStudentHome *home = nullptr;
    QPointer<TCourseRunner> runner;
    startCourse(window, home, runner);
    if (QTest::currentTestFailed())
        return;
    auto *pages = window.findChild<TMainPages *>();
    QCOMPARE(home->testList().size(), 1);
    const int testNum = home->testList().constFirst()->COURSE_NUM;
    QVERIFY2(toolBarState().startsWith(QStringLiteral("shown | ") + DemoCourse), qPrintable(toolBarState()));
    // The question's window closed: the course ends and Home comes back.
    runner->currentDrillForm()->close();
    QTRY_VERIFY2_WITH_TIMEOUT(!window.courseRunner() && pages->currentPage() == home && home->isVisible(),
                              qPrintable(student.boxes.join(QLatin1Char('\n'))), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(!home->reloadFlags().any(), 30000);

    // The school's test, started as the home page's Start does.
    asks().cancelTestStart = true;
    window.testStart(testNum, false, false);
    QTRY_VERIFY_WITH_TIMEOUT(!window.testRunner(), 60000);
    QCOMPARE(asks().toolBarAtTestStart.size(), 1);
    QCOMPARE(asks().toolBarAtTestStart.constFirst(),
             QStringLiteral("shown | ") + DemoTest + QStringLiteral(" | Entry 1 |  | "));
    // Cancelled, the start gives the normal toolbar back.
    QTRY_VERIFY_WITH_TIMEOUT(toolBarState().startsWith(QStringLiteral("hidden")), 30000);
}

QTEST_MAIN(TstKoldarMainClosing)
#include "tst_koldar_main_closing.moc"
