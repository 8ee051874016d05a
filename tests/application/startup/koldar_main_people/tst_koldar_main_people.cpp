// The demo school in the main window: signed in through the real login dialog to the local
// service, the teacher presses People and makes a new class, whose row the service then
// holds, and names a new class from the keyboard after a visit to Grading; the student's
// toolbar has no People button. Each sign-in runs in a process of its own.

#include "class_settings_road_support.h"
#include "grading_window_support.h"
#include "sign_in_support.h"
#include "usual_boxes_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/session/app_session.h"
#include "application/startup/koldar_main.h"
#include "forms/admin/classes/admin_classes_page.h"
#include "forms/main/main_pages.h"
#include "widget/admin/admin_ids.h"
#include "widget/value/table_widget.h"

#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>

namespace {

const TWindowStep::TStepVariables Steps("KD_PEOPLE");

// The stored name of the class, in brackets; empty when it is not stored.
QString storedClassName(const QSqlDatabase &database, int classNum)
{
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("SELECT '[' || CLASS_NAME || ']' FROM G_CLASS WHERE CLASS_NUM = %1").arg(classNum))
        || !query.next())
        return QString();
    return query.value(0).toString();
}

} // namespace

class TstKoldarMainPeople : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void teacherMakesAClass();
    void teacherNamesANewClass();
    void studentHasNoPeopleButton();

private:
    using TTeacherStep = void (TstKoldarMainPeople::*)(TKoldarMain &, TSignIn::TUser &);
    // Runs the step in a window of its own, signed in as the demo school's teacher.
    void runAsTeacher(TTeacherStep step);
    void makeClass(TKoldarMain &window, TSignIn::TUser &teacher);
    void nameClass(TKoldarMain &window, TSignIn::TUser &teacher);
    void checkNoButton(TKoldarMain &window, TSignIn::TUser &student);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainPeople::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainPeople::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainPeople::runAsTeacher(TTeacherStep step)
{
    if (Steps.inWindowProcess()) {
        TUsualBoxes::answerTheUsualBoxes();
        Steps.inWindow(mIdentity, this, step, TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    const TSignIn::TAccount teacher = mDemo.accounts.value(QStringLiteral("Teacher"));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QString::fromLatin1(QTest::currentTestFunction()), &output, teacher.loginName),
             "the teacher's window failed");
}

void TstKoldarMainPeople::teacherMakesAClass()
{
    runAsTeacher(&TstKoldarMainPeople::makeClass);
}

void TstKoldarMainPeople::makeClass(TKoldarMain &window, TSignIn::TUser &teacher)
{
    Q_UNUSED(teacher)
    TAdminClassesPage *page = TClassSettingsRoad::openPeople(window);
    QVERIFY(page);
    QTRY_VERIFY_WITH_TIMEOUT(page->shownClass() > 0, 30000);
    const int firstNum = page->shownClass();
    const QSqlDatabase database = window.session().database();

    auto *newClass = page->findChild<QAbstractButton *>(QStringLiteral("btnNewClass"));
    QVERIFY(newClass && newClass->isEnabled());
    newClass->click();
    const int newNum = page->shownClass();
    QVERIFY(newNum >= 1000000);
    QVERIFY(newNum != firstNum);
    QCOMPARE(storedClassName(database, newNum), QStringLiteral("[%1]").arg(page->newClassText()));
    QVERIFY(page->findChild<TTableWidget *>(QStringLiteral("classList"))->rowOfValue(newNum) >= 0);
    // The teacher may not clear results.
    QVERIFY(!page->resultsMenuWidget()->isEnabled());
}

void TstKoldarMainPeople::teacherNamesANewClass()
{
    runAsTeacher(&TstKoldarMainPeople::nameClass);
}

void TstKoldarMainPeople::nameClass(TKoldarMain &window, TSignIn::TUser &)
{
    // Grading, opened first, lists the classes too and follows every rename.
    QVERIFY(TGradingWindow::openPage(window));
    TAdminClassesPage *page = TClassSettingsRoad::openPeople(window);
    QVERIFY(page);
    QTRY_VERIFY_WITH_TIMEOUT(page->shownClass() > 0, 30000);
    const int firstNum = page->shownClass();
    const QSqlDatabase database = window.session().database();

    page->findChild<QAbstractButton *>(QStringLiteral("btnNewClass"))->click();
    const int newNum = page->shownClass();
    QVERIFY(newNum != firstNum);
    auto *name = page->findChild<QLineEdit *>(QStringLiteral("class_name"));
    QVERIFY(name);
    // A window manager gives the window the focus back once the progress box of the new
    // class has gone; the offscreen platform leaves that to the program.
    window.activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(window.isActiveWindow(), 10000);
    QTRY_COMPARE(QApplication::focusWidget(), name);
    QCOMPARE(name->selectedText(), page->newClassText());

    // Typed as from the keyboard: each key goes to the window that has the focus, which
    // stays in the name field.
    const QString typed = QStringLiteral("Walk Class");
    for (const QChar key : typed) {
        QCOMPARE(QApplication::focusWidget(), name);
        QTest::keyClicks(nullptr, QString(key));
    }
    QCOMPARE(QApplication::focusWidget(), name);
    QVERIFY(name->isEnabled());
    QCOMPARE(name->text(), typed);
    auto *list = page->findChild<TTableWidget *>(QStringLiteral("classList"));
    QCOMPARE(list->item(list->rowOfValue(newNum), 0)->text(), typed);

    // Leaving the class stores the whole name.
    QVERIFY(TClassSettingsRoad::selectClass(*page, firstNum));
    QCOMPARE(storedClassName(database, newNum), QStringLiteral("[%1]").arg(typed));
}

void TstKoldarMainPeople::studentHasNoPeopleButton()
{
    if (Steps.inWindowProcess()) {
        TUsualBoxes::answerTheUsualBoxes();
        Steps.inWindow(mIdentity, this, &TstKoldarMainPeople::checkNoButton, TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("studentHasNoPeopleButton"), &output),
             "the student's window failed");
}

void TstKoldarMainPeople::checkNoButton(TKoldarMain &window, TSignIn::TUser &)
{
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    QVERIFY(!pages->toolBarAction(ADMIN_USER_CLASS));
    // The toolbar was built: the student's own pages are on it.
    QVERIFY(pages->toolBarAction(MAIN_TOOLBAR_HELP));
}

QTEST_MAIN(TstKoldarMainPeople)
#include "tst_koldar_main_people.moc"
