// The users page over the fixture school: its registration, the users of one class or of
// every class, the details of one or several selected users with their merged flags, the
// controls the page enables for each access level and shown user, a frozen student in a
// cloud session, an LMS launch, a change of selection refused by the details and put back,
// the class chosen on the classes page, and renamed classes and users.

#include "../support/users_page_support.h"

#include "core/task_result.h"
#include "widget/admin/admin_ids.h"
#include "widget/admin/admin_page_factory.h"
#include "widget/controls/check_box_wrap.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/combo_box.h"

#include <QtGui/QAction>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

namespace F = UsersPageFixture;
namespace S = UsersPageSupport;
using Page = TAdminUsersPage;
using S::child;

// Each test opens its page through openPage(), drives the real widgets found by object name, and
// compares what the page reports with the fixture's users. Message boxes are answered from a
// scripted queue, and cleanup() fails a test whose queue reports a problem. The page gets only a
// raw pointer to the session, so the tests keep the page in a local variable: it is gone before
// cleanup() resets mSession.
class TstAdminUsersPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void registration();
    void listsByClass_data();
    void listsByClass();
    void severalSelectedShowTheLastMerged();
    void deselectingEveryRowDisablesTheDetails();
    void emptyClassShowsNoUser();
    void controlsByLevel_data();
    void controlsByLevel();
    void frozenStudentInTheCloud_data();
    void frozenStudentInTheCloud();
    void ltiLaunch_data();
    void ltiLaunch();
    void refusedSelectionGoesBack();
    void classChosenOnTheClassesPage();
    void classChosenAgainStoresTheDetails();
    void severalClassesDisableThePage();
    void renamedClassAndUser();

private:
    std::unique_ptr<Page> openPage(int signedIn);
    void showClass(Page &page, int classNum);
    void showAllClasses(Page &page);

    // Declared first and so destroyed last, after the connection handle and the session that use
    // its database.
    TPackagedTestDatabase mDatabases{QStringLiteral("users-page")};
    QSqlDatabase mDatabase;
    // Owned here and not by the page. A second openPage() in one test would destroy the session
    // that the first page still points to.
    std::unique_ptr<TAppSession> mSession;
};

// Runs before each test function and again before each data row, so rows of one table do not build
// on each other.
void TstAdminUsersPage::init()
{
    S::useApplication();
    mDatabase = mDatabases.open(F::rows());
    // A failed check here keeps the test function from running, so the tests use mDatabase without
    // checking it again.
    QVERIFY(mDatabase.isOpen());
    TScriptedAnswers::startQueue();
}

// Runs also when a test function has returned early at a failed check.
void TstAdminUsersPage::cleanup()
{
    // Asked before clear(), while the queue still holds what the test left in it. An empty text
    // means that there is nothing to report.
    QCOMPARE(TScriptedAnswers::queueProblems(), QString());
    TScriptedAnswers::clear();
    mSession.reset();
    // Tests write to TProgramSettings::instance(), which outlives them, so the application is set
    // up again and not left as the last test changed it.
    S::useApplication();
}

// Signs the user in and builds the page on that session. QVERIFY returns without a value and
// cannot be used here, so a failed sign-in gives a null pointer that each caller has to check.
// Settings that a test changes for the page are set before this call.
std::unique_ptr<Page> TstAdminUsersPage::openPage(int signedIn)
{
    mSession = S::signIn(mDatabase, signedIn);
    if (!mSession)
        return {};
    auto page = std::make_unique<Page>(ADMIN_USER, mSession.get(), nullptr);
    page->resize(900, 640);
    return page;
}

// Puts the list in its one-class mode first, then names the class the way the classes page does.
void TstAdminUsersPage::showClass(Page &page, int classNum)
{
    child<QAction>(page, "actionShowUsersCurrentClass")->trigger();
    // The second argument tells whether several classes are selected; true would disable the page.
    page.classSelected(classNum, false);
}

void TstAdminUsersPage::showAllClasses(Page &page)
{
    child<QAction>(page, "actionShowUsersAllClasses")->trigger();
}

// Builds the page through the factory registered under ADMIN_USER, where the other tests call the
// constructor directly.
void TstAdminUsersPage::registration()
{
    TAdminPageFactory *factory = TAdminPageFactory::find(ADMIN_USER);
    QVERIFY(factory);
    QCOMPARE(factory->key(), QStringLiteral("user"));
    QCOMPARE(QString::fromLatin1(factory->caption()), QStringLiteral("Users"));
    mSession = S::signIn(mDatabase, F::Teacher);
    QVERIFY(mSession);
    // Created without a parent widget, so the unique_ptr is the sole owner.
    std::unique_ptr<TAdminPage> page(factory->createPage(mSession.get(), nullptr));
    // The factory returns the base type; the cast proves that the users page itself is behind it.
    QVERIFY(qobject_cast<Page *>(page.get()));
    QCOMPARE(page->pageId(), ADMIN_USER);
    QCOMPARE(page->helpUrl(), QString());
    QCOMPARE(page->helpTabIndex(), 0);
}

// The names are compared as whole lists, so their order counts as well as their presence.
void TstAdminUsersPage::listsByClass_data()
{
    QTest::addColumn<int>("classNum"); // 0: every class
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("label");
    // BEN stands in this row and in the next one: a user is listed under each class he belongs to.
    QTest::newRow("class A: default class or further class")
        << F::ClassA << QStringList{"ANNA", "BEN", "FROZEN"} << "Class A Users";
    QTest::newRow("class B: a further class counts") << F::ClassB << QStringList{"BEN", "CARL"} << "Class B Users";
    // The teacher who is signed in also sees users above his own level, here ADMIN and SYSADMIN.
    // What he may do with them is a matter for controlsByLevel().
    QTest::newRow("default class: the staff")
        << F::DefaultClass << QStringList{"ADMIN", "ASSISTANT", "GRADER", "SYSADMIN", "TEACHER"}
        << "Default Class Users";
    // BEN belongs to two classes but must appear once.
    QTest::newRow("every class") << 0
                                 << QStringList{"ADMIN", "ANNA", "ASSISTANT", "BEN", "CARL", "FROZEN", "GRADER",
                                                "SYSADMIN", "TEACHER"}
                                 << "All Users";
}

void TstAdminUsersPage::listsByClass()
{
    QFETCH(int, classNum);
    QFETCH(QStringList, names);
    QFETCH(QString, label);
    const auto page = openPage(F::Teacher);
    QVERIFY(page);
    // Class 0 is a marker of the data table and is not passed to the page; it picks the other list
    // mode.
    if (classNum > 0)
        showClass(*page, classNum);
    else
        showAllClasses(*page);
    QCOMPARE(S::listTexts(*page), names);
    QCOMPARE(child<QLabel>(*page, "labelUserList")->text(), label);
    // The class filter can be used only in the one-class mode; with all users listed it has
    // nothing to choose.
    QCOMPARE(child<TComboBox>(*page, "userClassFilter")->isEnabled(), classNum > 0);
    // The first row is shown when nothing was shown before.
    QCOMPARE(page->shownUser(), S::list(*page)->cellValue(0, 0));
}

// Follows a selection of two users back to one. The last argument of clickUser() makes a
// Ctrl-click, which adds a row or takes it out.
void TstAdminUsersPage::severalSelectedShowTheLastMerged()
{
    const auto page = openPage(F::Teacher);
    QVERIFY(page);
    showClass(*page, F::ClassA);
    QVERIFY(S::clickUser(*page, F::Anna));
    QVERIFY(S::clickUser(*page, F::Ben, true));
    // The selection keeps both users, while the details show the one clicked last.
    QCOMPARE(page->selectedUsers(), (QList<int>{F::Anna, F::Ben}));
    QCOMPARE(page->shownUser(), F::Ben);
    auto *mustChange = child<TCheckBoxWrap>(*page, "mustChangePassword");
    // Anna has the flag on, as the check on her alone further down shows, and Ben has it off. The
    // merged box therefore shows the middle state.
    QCOMPARE(mustChange->checkState(), Qt::PartiallyChecked);
    // A login name belongs to one user, so it cannot be edited for two at once.
    QVERIFY(!child<QLineEdit>(*page, "leLoginName")->isEnabled());
    QCOMPARE(child<QToolButton>(*page, "btnDeleteUser")->toolTip(), QStringLiteral("Delete Users"));
    QCOMPARE(page->resultsMenuWidget()->title(), QStringLiteral("Clear results for these users"));
    QVERIFY(!child<QAction>(*page, "actionResClearUserSelectedCourses")->isEnabled());

    // Ctrl-click that takes Ben out again while his row stays current: the last selected
    // user is shown.
    QVERIFY(S::clickUser(*page, F::Ben, true));
    QCOMPARE(page->selectedUsers(), QList<int>{F::Anna});
    QCOMPARE(page->shownUser(), F::Anna);
    // With one user left the box shows that user's own value again and no longer the merged one.
    QCOMPARE(mustChange->checkState(), Qt::Checked);
    QVERIFY(child<QLineEdit>(*page, "leLoginName")->isEnabled());
    QCOMPARE(child<QLineEdit>(*page, "leLoginName")->text(), QStringLiteral("ANNA"));
}

// An empty selection is not the same as an empty list: the row is still there after the second
// click has deselected it.
void TstAdminUsersPage::deselectingEveryRowDisablesTheDetails()
{
    const auto page = openPage(F::Teacher);
    QVERIFY(page);
    showClass(*page, F::ClassB);
    QVERIFY(S::clickUser(*page, F::Carl));
    QVERIFY(S::clickUser(*page, F::Carl, true));
    QVERIFY(page->selectedUsers().isEmpty());
    // User number 0 stands for no shown user.
    QCOMPARE(page->shownUser(), 0);
    QVERIFY(!child<QWidget>(*page, "editUser")->isEnabled());
    // The buttons still follow the rows of the list.
    QVERIFY(child<QToolButton>(*page, "btnDeleteUser")->isEnabled());
}

void TstAdminUsersPage::emptyClassShowsNoUser()
{
    // An administrator is signed in because that level has the results menu enabled in
    // controlsByLevel(). If it is disabled here, the empty list is the reason and not the access
    // level.
    const auto page = openPage(F::Admin);
    QVERIFY(page);
    showClass(*page, F::ClassEmpty);
    QCOMPARE(S::list(*page)->rowCount(), 0);
    QCOMPARE(page->shownUser(), 0);
    QVERIFY(!child<QWidget>(*page, "editUser")->isEnabled());
    QVERIFY(!child<QToolButton>(*page, "btnDeleteUser")->isEnabled());
    QVERIFY(!page->resultsMenuWidget()->isEnabled());
    // Creating a user needs no selected row, so this button stays on in a class without users.
    QVERIFY(child<QToolButton>(*page, "btnNewUser")->isEnabled());
}

// Each row pairs the signed-in user with the shown one. The details are open for oneself and for
// users below, and closed for users above. Deleting needs at least a teacher and a user below him,
// so it is off for oneself at each level tested.
void TstAdminUsersPage::controlsByLevel_data()
{
    QTest::addColumn<int>("signedIn");
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("deleteOn");
    QTest::addColumn<bool>("newOn"); // the new-user button and the import
    QTest::addColumn<bool>("resultsOn");
    QTest::addColumn<bool>("detailsOn");
    QTest::newRow("assistant, a student") << F::Assistant << F::Anna << false << false << false << true;
    QTest::newRow("assistant, a teacher above") << F::Assistant << F::Teacher << false << false << false << false;
    QTest::newRow("assistant, oneself") << F::Assistant << F::Assistant << false << false << false << true;
    QTest::newRow("teacher, a student") << F::Teacher << F::Anna << true << true << false << true;
    QTest::newRow("teacher, an assistant below") << F::Teacher << F::Assistant << true << true << false << true;
    // The new-user button depends on the signed-in level alone: it stays on although the shown
    // administrator can be neither deleted nor edited.
    QTest::newRow("teacher, an administrator above") << F::Teacher << F::Admin << false << true << false << false;
    QTest::newRow("teacher, oneself") << F::Teacher << F::Teacher << false << true << false << true;
    QTest::newRow("administrator, a student") << F::Admin << F::Anna << true << true << true << true;
    // The results menu also goes by the signed-in level. It is on for an administrator even when
    // the shown user is above him and his details are closed.
    QTest::newRow("administrator, the system administrator")
        << F::Admin << F::SysAdmin << false << true << true << false;
    QTest::newRow("system administrator, an administrator") << F::SysAdmin << F::Admin << true << true << true << true;
    // Even the highest level cannot delete its own account.
    QTest::newRow("system administrator, oneself") << F::SysAdmin << F::SysAdmin << false << true << true << true;
}

void TstAdminUsersPage::controlsByLevel()
{
    QFETCH(int, signedIn);
    QFETCH(int, shown);
    QFETCH(bool, deleteOn);
    QFETCH(bool, newOn);
    QFETCH(bool, resultsOn);
    QFETCH(bool, detailsOn);
    const auto page = openPage(signedIn);
    QVERIFY(page);
    // The rows mix staff and students, who are in different classes, so the list must not be
    // filtered.
    showAllClasses(*page);
    QVERIFY(S::clickUser(*page, shown));
    QCOMPARE(page->shownUser(), shown);
    QCOMPARE(child<QToolButton>(*page, "btnDeleteUser")->isEnabled(), deleteOn);
    QCOMPARE(child<QToolButton>(*page, "btnNewUser")->isEnabled(), newOn);
    QCOMPARE(child<QAction>(*page, "actionImport")->isEnabled(), newOn);
    QCOMPARE(page->resultsMenuWidget()->isEnabled(), resultsOn);
    QCOMPARE(child<QFrame>(*page, "userDetailsFrame")->isEnabled(), detailsOn);
    // The fixture has students of the application, so one user can always be exported.
    QVERIFY(child<QAction>(*page, "actionExport")->isEnabled());
    // One selected user gives the singular texts; severalSelectedShowTheLastMerged() checks the
    // plural ones.
    QCOMPARE(child<QToolButton>(*page, "btnDeleteUser")->toolTip(), QStringLiteral("Delete User"));
    QCOMPARE(page->resultsMenuWidget()->title(), QStringLiteral("Clear results for this user"));
}

// The first two rows differ only in the setting, which must turn the button from off to on for the
// same frozen student. The third keeps the setting off and shows that it does not hold back a
// student who is not frozen.
void TstAdminUsersPage::frozenStudentInTheCloud_data()
{
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("deleteFrozen");
    QTest::addColumn<bool>("deleteOn");
    QTest::newRow("frozen, deleting frozen users off") << F::Frozen << false << false;
    QTest::newRow("frozen, deleting frozen users on") << F::Frozen << true << true;
    QTest::newRow("a student without results") << F::Anna << false << true;
}

void TstAdminUsersPage::frozenStudentInTheCloud()
{
    QFETCH(int, shown);
    QFETCH(bool, deleteFrozen);
    QFETCH(bool, deleteOn);
    TProgramSettings *settings = TProgramSettings::instance();
    // Both settings are in place before the page is built and the student is shown.
    settings->mDatabaseCloud = true;
    settings->mDeleteFrozenUsers = deleteFrozen;
    const auto page = openPage(F::Teacher);
    QVERIFY(page);
    showClass(*page, F::ClassA);
    QVERIFY(S::clickUser(*page, shown));
    QCOMPARE(child<QToolButton>(*page, "btnDeleteUser")->isEnabled(), deleteOn);
    // Being frozen stops only the deletion; the details can still be edited.
    QVERIFY(child<QFrame>(*page, "userDetailsFrame")->isEnabled());
}

// The texts are compared in full, with their line breaks and the space before the last one in the
// first row. The name of the LMS in them comes from the launch data.
void TstAdminUsersPage::ltiLaunch_data()
{
    QTest::addColumn<bool>("editClasses");
    QTest::addColumn<QString>("message");
    QTest::newRow("classes edited here")
        << true
        << "User accounts are controlled in Moodle.\n\nYou may only change user voice types and classes within "
           "Zentoria. \n";
    QTest::newRow("classes kept by the LMS")
        << false
        << "Classes and user accounts are controlled in Moodle.\n\nYou may only change user voice types within "
           "Zentoria. To allow you to modify 'practice' settings, within Zentoria all students are automatically "
           "members of the Default Class.\n";
}

void TstAdminUsersPage::ltiLaunch()
{
    QFETCH(bool, editClasses);
    QFETCH(QString, message);
    TProgramSettings *settings = TProgramSettings::instance();
    settings->mLtiSession = true;
    // The launch is read from XML as a real one would be, with 1 or 0 for editing classes.
    TLtiLaunch::parse(settings->mLtiLaunch,
                      QStringLiteral("<lti custom_lms_name=\"Moodle\" custom_edit_classes=\"%1\"/>")
                          .arg(editClasses ? 1 : 0));
    // Checked before the page is opened, so a launch read wrongly is not mistaken for a fault of
    // the page.
    QCOMPARE(settings->mLtiLaunch.editClasses(), editClasses);
    const auto page = openPage(F::Teacher);
    QVERIFY(page);
    auto *label = child<QLabel>(*page, "ltiMessage");
    // The page is never shown, so isVisible() would be false for all its widgets. isVisibleTo()
    // asks whether the label would appear together with the page.
    QVERIFY(label->isVisibleTo(page.get()));
    QCOMPARE(label->text(), message);
    QVERIFY(!child<QToolButton>(*page, "btnNewUser")->isVisibleTo(page.get()));
    QVERIFY(child<QToolButton>(*page, "btnDeleteUser")->isVisibleTo(page.get()));
    // With accounts kept by the LMS the menu has no entries left, while the delete button above
    // stays.
    QVERIFY(child<QToolButton>(*page, "btnMiscUserMenu")->menu()->actions().isEmpty());
}

// Anna's emptied login name makes the save fail when the selection moves to Ben. The page stays on
// Anna at once, but the list row is put back later, in reselectUser().
void TstAdminUsersPage::refusedSelectionGoesBack()
{
    const auto page = openPage(F::Teacher);
    QVERIFY(page);
    showClass(*page, F::ClassA);
    QVERIFY(S::clickUser(*page, F::Anna));
    child<QLineEdit>(*page, "leLoginName")->setText(QString());
    // Queued before the click, because the warning comes up inside it.
    TScriptedAnswers::enqueue({QStringLiteral("warning"), QMessageBox::Ok, std::nullopt,
                               QStringLiteral("You must enter a user name!")});
    QVERIFY(S::clickUser(*page, F::Ben));
    QCOMPARE(page->shownUser(), F::Anna);
    // True as long as the list still has to be brought back to the user on screen.
    QVERIFY(page->isShowingUser());
    // The page's 100 ms timer, fired by the test.
    page->reselectUser();
    QCOMPARE(S::list(*page)->currentValue(), F::Anna);
    QCOMPARE(page->selectedUsers(), QList<int>{F::Anna});
    QVERIFY(!page->isShowingUser());
    QCOMPARE(S::stored(mDatabase, QStringLiteral("SELECT LOGIN_NAME FROM G_USER WHERE USER_NUM = %1").arg(F::Anna)),
             QStringLiteral("ANNA"));
    // The refused text stays in the field, so the user can correct it; only the database keeps the
    // old name.
    QCOMPARE(child<QLineEdit>(*page, "leLoginName")->text(), QString());
}

// Calls classSelected() without first triggering the one-class action, so it relies on the mode
// that a newly opened page starts in.
void TstAdminUsersPage::classChosenOnTheClassesPage()
{
    const auto page = openPage(F::Teacher);
    QVERIFY(page);
    page->classSelected(F::ClassB, false);
    QCOMPARE(S::listTexts(*page), (QStringList{"BEN", "CARL"}));
    page->classSelected(F::ClassA, false);
    QCOMPARE(S::listTexts(*page), (QStringList{"ANNA", "BEN", "FROZEN"}));
    QCOMPARE(page->currentClassFilter(), F::ClassA);
}

void TstAdminUsersPage::classChosenAgainStoresTheDetails()
{
    const auto page = openPage(F::Teacher);
    QVERIFY(page);
    page->classSelected(F::ClassB, false);
    QVERIFY(S::clickUser(*page, F::Carl));
    child<QLineEdit>(*page, "leFirstName")->setText(QStringLiteral("Carlos"));
    // The class is the same as before, yet the call must still store the pending first name and
    // must keep Carl on screen, not go back to the first row.
    page->classSelected(F::ClassB, false);
    QCOMPARE(S::stored(mDatabase, QStringLiteral("SELECT FIRST_NAME FROM G_USER WHERE USER_NUM = %1").arg(F::Carl)),
             QStringLiteral("Carlos"));
    QCOMPARE(page->shownUser(), F::Carl);
}

// A selection of several classes disables the whole page; the next single class has to enable it
// again.
void TstAdminUsersPage::severalClassesDisableThePage()
{
    const auto page = openPage(F::Teacher);
    QVERIFY(page);
    page->classSelected(F::ClassA, true);
    QVERIFY(!page->isEnabled());
    page->classSelected(F::ClassB, false);
    QVERIFY(page->isEnabled());
}

void TstAdminUsersPage::renamedClassAndUser()
{
    const auto page = openPage(F::Teacher);
    QVERIFY(page);
    showClass(*page, F::ClassA);
    // The signal is emitted by hand and no class is renamed in the database, so the new label can
    // come only from the signal.
    Q_EMIT mSession->classRenamed(F::ClassA, QStringLiteral("Choir"));
    QCOMPARE(child<QLabel>(*page, "labelUserList")->text(), QStringLiteral("Choir Users"));
    QVERIFY(S::clickUser(*page, F::Ben));
    // Typing a name shows it in the list while it is typed.
    auto *first = child<QLineEdit>(*page, "leFirstName");
    first->setFocus();
    // Key events make a line edit report edited text, which setText() does not.
    QTest::keyClicks(first, QStringLiteral("Benny"));
    // The text before the comma is empty because Ben has no last name; the login name follows in
    // brackets.
    QCOMPARE(S::list(*page)->textOfValue(F::Ben), QStringLiteral(", Benny (BEN)"));
}

// Provides main() with an application object for the widgets. The include after it brings in the
// meta-object code that a Q_OBJECT class inside a .cpp file needs.
QTEST_MAIN(TstAdminUsersPage)
#include "tst_admin_users_page.moc"
