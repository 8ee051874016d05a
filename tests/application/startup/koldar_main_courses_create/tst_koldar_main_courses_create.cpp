// The demo school's teacher in the main window: signed in through the real login dialog to
// the local service, the teacher presses Courses, makes a new course without assigning it to
// the classes, and deletes it again after both confirmations; in another sign-in the teacher
// copies the school's course; in a third the teacher opens the Tests page's "+" menu with a
// click and makes a test from it, and turns the mouse wheel over the new test's attempts
// box, which changes only once the box has the focus. The service's rows are read after
// each step. Each sign-in runs in a process of its own.

#include "courses_road_support.h"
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
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QtTest>
#include <QtTest/qtestspontaneevent.h>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>

namespace {

// Names this program's own step variables. The prefix differs from the KD_COURSES of the other
// courses test, and the object is used on both sides: to ask which process is running and to start
// the window process.
const TWindowStep::TStepVariables Steps("KD_COURSES_CREATE");

// The rows of a query, their columns joined by '|'; "error: ..." on failure.
QStringList storedRows(const QSqlDatabase &database, const QString &sql)
{
    // A failure comes back as one ordinary row beginning with "error: ", so a caller that only
    // compares lists has to rule that out first. No rows gives an empty list; a COUNT(*) gives one
    // element, which is why callers read value(0).
    QSqlQuery query(database);
    if (!query.exec(sql))
        return {QStringLiteral("error: ") + query.lastError().text()};
    QStringList rows;
    while (query.next()) {
        QStringList values;
        for (int column = 0; column < query.record().count(); ++column)
            values << query.value(column).toString();
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

// The stored name of the course, in brackets; empty when it is not stored.
QString storedName(const QSqlDatabase &database, int courseNum)
{
    // The brackets keep spaces at either end of a name visible and tell an empty name, "[]", from
    // a course that is not stored. A failed query gives the same empty string as a missing row.
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("SELECT '[' || COURSE_NAME || ']' FROM G_COURSE WHERE COURSE_NUM = %1").arg(courseNum))
        || !query.next())
        return QString();
    return query.value(0).toString();
}

// One notch of the mouse wheel, up, over the middle of the spin box's text, as the window
// system sends it.
void turnWheelUp(QSpinBox *box)
{
    // The line edit inside the spin box lies under the pointer, so the event goes there first. It
    // reaches the box only by Qt passing an ignored wheel event on to the parent.
    QWidget *target = box->findChild<QLineEdit *>();
    const QPointF local = QRectF(target->rect()).center();
    // An angle delta of 120 is one notch in Qt's eighths of a degree, that is 15 degrees; positive
    // y turns away from the user, which raises a spin box's value.
    QWheelEvent wheel(local, target->mapToGlobal(local), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // An event built in code reports spontaneous() as false; this mark makes it look like one from
    // the window system.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    // notify() does the passing on to parent widgets; calling the line edit's event() directly
    // would stop there.
    QApplication::instance()->notify(target, &wheel);
}

} // namespace

// Each teacher slot has two halves. In the starting process it calls Steps.run with its own name
// and checks the outcome; in the window process it installs the scripted answers and hands one
// private method to Steps.inWindow, which supplies the window and the signed-in user.
class TstKoldarMainCoursesCreate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void teacherMakesAndDeletesACourse();
    void teacherCopiesACourse();
    void teacherClicksThePlusAndTurnsTheWheel();

private:
    // These are not slots, so Qt Test does not run them by itself; they need a window that is
    // already signed in.
    void plusAndWheel(TKoldarMain &window, TSignIn::TUser &teacher);
    void makeAndDelete(TKoldarMain &window, TSignIn::TUser &teacher);
    void copy(TKoldarMain &window, TSignIn::TUser &teacher);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainCoursesCreate::initTestCase()
{
    QString error;
    // Runs in both kinds of process; the first argument tells the helper which one it is in.
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainCoursesCreate::cleanup()
{
    // Qt Test calls this after each test function, so a true result here fails the test that has
    // just run.
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainCoursesCreate::teacherMakesAndDeletesACourse()
{
    if (Steps.inWindowProcess()) {
        // The answers are installed before the window opens, because the boxes are answered while
        // the triggering call is still running. The return type is spelled out since the branches
        // return a message box button in one case and an optional in the other.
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
        // Without this return the window process would go on to start a process of its own.
        return;
    }
    const TSignIn::TAccount teacher = mDemo.accounts.value(QStringLiteral("Teacher"));
    QString output;
    // The text must stay equal to the name of this slot; renaming one means changing the other.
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
    // The page may change after trigger() has returned, so its id is awaited before the cast.
    QTRY_VERIFY_WITH_TIMEOUT(pages->currentPage() && pages->currentPage()->pageId() == ADMIN_COURSE_COURSE, 30000);
    auto *page = qobject_cast<TAdminCoursesPage *>(pages->currentPage());
    QVERIFY(page);
    auto *tree = page->findChild<TTreeWidget *>(QStringLiteral("courseList"));
    // A number above zero means the list has loaded and a course is shown; only then is there a
    // first course to remember.
    QTRY_VERIFY_WITH_TIMEOUT(page->shownCourse() > 0, 30000);
    const int firstNum = page->shownCourse();
    const QSqlDatabase database = window.session().database();

    auto *newCourse = page->findChild<QAction *>(QStringLiteral("actionNewCourse"));
    QVERIFY(newCourse && newCourse->isEnabled());
    newCourse->trigger();
    // Read without waiting: the question about the classes is answered, and the new course shown,
    // before trigger() returns.
    const int newNum = page->shownCourse();
    QVERIFY(newNum >= 1000000);
    // Needed beside the range check: if the first course's number were itself 1000000 or more, a
    // page that had not moved would pass that check alone.
    QVERIFY(newNum != firstNum);
    QCOMPARE(storedName(database, newNum), QStringLiteral("[ < NEW COURSE > ]"));
    QVERIFY(tree->findItem(newNum, 0));

    auto *remove = page->findChild<QAbstractButton *>(QStringLiteral("btnDeleteCourse"));
    QVERIFY(remove && remove->isEnabled());
    remove->click();
    QCOMPARE(storedName(database, newNum), QString());
    QVERIFY(!tree->findItem(newNum, 0));
    // The first course must survive the deletion. As this lookup finds a row, it also shows that
    // the connection still answers, so the empty name above was not a failed query.
    QVERIFY(!storedName(database, firstNum).isEmpty());
}

void TstKoldarMainCoursesCreate::teacherCopiesACourse()
{
    if (Steps.inWindowProcess()) {
        TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
            if (asking.kind == QLatin1String("question") && asking.text.contains(QLatin1String("make a copy")))
                return QMessageBox::Yes;
            return TSignIn::usualAnswer(asking);
        });
        Steps.inWindow(mIdentity, this, &TstKoldarMainCoursesCreate::copy, TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    const TSignIn::TAccount teacher = mDemo.accounts.value(QStringLiteral("Teacher"));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("teacherCopiesACourse"), &output, teacher.loginName),
             "the teacher's window failed");
}

void TstKoldarMainCoursesCreate::copy(TKoldarMain &window, TSignIn::TUser &teacher)
{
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
    const int sourceNum = page->shownCourse();
    const QSqlDatabase database = window.session().database();
    const QString courses = QStringLiteral("SELECT COUNT(*) FROM G_COURSE");
    const QStringList before = storedRows(database, courses);
    // The course number is left out of the columns because it differs between source and copy, and
    // the order is fixed so that the two lists can be compared row by row. The %1 stays open and
    // is filled once for each course.
    const QString entries = QStringLiteral("SELECT ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE FROM G_COURSE_ENTRY WHERE "
                                           "COURSE_NUM = %1 ORDER BY ENTRY_NUM");
    const QStringList sourceEntries = storedRows(database, entries.arg(sourceNum));
    // Without this guard two empty lists, or the same error text twice, would pass the comparison
    // at the end.
    QVERIFY2(!sourceEntries.isEmpty() && !sourceEntries.constFirst().startsWith(QLatin1String("error")),
             qPrintable(sourceEntries.join(QLatin1Char('\n'))));

    auto *copyButton = page->findChild<QAbstractButton *>(QStringLiteral("btnCopyCourse"));
    QVERIFY(copyButton && copyButton->isEnabled());
    copyButton->click();
    // Checked before the numbers, so that a refused copy is reported with the text of its box.
    QVERIFY2(teacher.boxes.filter(QStringLiteral("Unable")).isEmpty(), qPrintable(teacher.boxes.join(QLatin1Char('\n'))));
    // The copy is shown and listed, and the service holds it with the source's name and entries.
    const int copyNum = page->shownCourse();
    QVERIFY(copyNum >= 1000000);
    QVERIFY(copyNum != sourceNum);
    QVERIFY(tree->findItem(copyNum, 0));
    QCOMPARE(storedRows(database, courses).value(0).toInt(), before.value(0).toInt() + 1);
    QCOMPARE(storedName(database, copyNum), storedName(database, sourceNum));
    QCOMPARE(storedRows(database, entries.arg(copyNum)), sourceEntries);
}

void TstKoldarMainCoursesCreate::teacherClicksThePlusAndTurnsTheWheel()
{
    if (Steps.inWindowProcess()) {
        TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
            if (asking.kind == QLatin1String("question") && asking.text.contains(QLatin1String("assigned to all classes")))
                return QMessageBox::No;
            return TSignIn::usualAnswer(asking);
        });
        Steps.inWindow(mIdentity, this, &TstKoldarMainCoursesCreate::plusAndWheel,
                       TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    const TSignIn::TAccount teacher = mDemo.accounts.value(QStringLiteral("Teacher"));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("teacherClicksThePlusAndTurnsTheWheel"), &output,
                       teacher.loginName),
             "the teacher's window failed");
}

void TstKoldarMainCoursesCreate::plusAndWheel(TKoldarMain &window, TSignIn::TUser &)
{
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    TAdminCoursesPage *page = TCoursesRoad::openPage(*pages, ADMIN_COURSE_TEST, QStringLiteral("Tests"));
    QVERIFY(page);
    const int before = page->shownCourse();

    // A click on "+", pressed and let go at once, opens its menu; New Test is chosen there.
    auto *plus = page->findChild<QToolButton *>(QStringLiteral("btnInsertCourse"));
    QVERIFY(plus && plus->isVisible() && plus->isEnabled() && plus->menu());
    QStringList offered;
    // The timer is started before the click, because a menu that runs its own event loop would
    // keep mouseClick from returning; the timer still fires inside that loop and makes the choice.
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        // A filled list means the choice is already made, so a later tick does not press Return a
        // second time.
        if (!menu || !offered.isEmpty())
            return;
        // The texts are taken before the key press, which closes the menu.
        for (QAction *action : menu->actions())
            offered.append(action->text());
        QAction *newTest = page->findChild<QAction *>(QStringLiteral("actionNewCourse"));
        menu->setActiveAction(newTest);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    poll.start(20);
    QTest::mouseClick(plus, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!offered.isEmpty(), 10000);
    poll.stop();
    QCOMPARE(offered, (QStringList{QStringLiteral("New Test"), QStringLiteral("Import...")}));
    // The new test may appear after the menu has closed. Both conditions are awaited together, so
    // a test shown earlier with a high number does not end the wait.
    QTRY_VERIFY_WITH_TIMEOUT(page->shownCourse() >= 1000000 && page->shownCourse() != before, 30000);

    // The attempts box of the new test, in the scrolled details: the wheel changes it only
    // once it has the focus, and does not give it the focus.
    auto *attempts = page->findChild<QSpinBox *>(QStringLiteral("courseNumAttempts"));
    QVERIFY(attempts && attempts->isVisible() && attempts->isEnabled());
    // A widget has the keyboard focus only while its window is active, so without this the wait
    // for hasFocus() below would run out.
    window.activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(window.isActiveWindow(), 10000);
    // Leaves room for one step up: at the maximum a notch changes nothing, and the last check
    // would fail for that reason alone.
    if (attempts->value() == attempts->maximum())
        attempts->setValue(attempts->minimum());
    const int value = attempts->value();
    turnWheelUp(attempts);
    // From a value of 3, the first notch must leave 3 and the focus elsewhere; after setFocus()
    // the same notch must give 4.
    QCOMPARE(attempts->value(), value);
    QVERIFY(!attempts->hasFocus());
    attempts->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(attempts->hasFocus(), 10000);
    turnWheelUp(attempts);
    QCOMPARE(attempts->value(), value + 1);
}

QTEST_MAIN(TstKoldarMainCoursesCreate)
#include "tst_koldar_main_courses_create.moc"
