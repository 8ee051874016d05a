// Storing and saving on the users page: the shown user's edits written when the selection
// moves; a duplicate login name in the list, a failed record check and a failed write each
// keeping the user on screen with the database unchanged; flags and classes of several
// selected users written at once, where a selected user above the editor keeps his flags
// but follows a class change; the password dialog opened only for a single shown user the
// editor may change; and the offer of full security after a save.

#include "../support/users_page_support.h"

#include "core/task_result.h"
#include "widget/admin/admin_ids.h"
#include "widget/controls/check_box_wrap.h"
#include "widget/editors/edit_user.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/combo_box.h"

#include <QtCore/QTimer>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>

#include <optional>

namespace F = UsersPageFixture;
namespace S = UsersPageSupport;
using Page = TAdminUsersPage;
using S::child;

namespace {

// Reads one column of one user straight from the database, past the session's cached users. An
// empty text can mean an empty column as well as a missing row, so tests about missing rows count
// them instead.
QString userColumn(const QSqlDatabase &database, const char *column, int userNum)
{
    return S::stored(database, QStringLiteral("SELECT %1 FROM G_USER WHERE USER_NUM = %2")
                                   .arg(QString::fromLatin1(column))
                                   .arg(userNum));
}

} // namespace

// The tests edit the form, move the selection or call scrapePage() to start a save, and then
// compare three things: the user on screen, the cached record in the session and the row in the
// database. A refused save must leave the user on screen. Where the list has to return to him, the
// tests call reselectUser() themselves and do not wait for the page's timer. Expected message
// boxes are queued before the step that opens them.
class TstAdminUsersSave : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void leavingWritesTheUser_data();
    void leavingWritesTheUser();
    void unchangedUserIsNotWritten_data();
    void unchangedUserIsNotWritten();
    void nothingScrapesDuringTheSave();
    void duplicateNameInTheList();
    void userWithoutPasswordStays();
    void failedWriteKeepsTheChange();
    void severalUsersFlags_data();
    void severalUsersFlags();
    void severalUsersFlagFromTheBox();
    void classChangeReachesEveryone();
    void passwordDialog_data();
    void passwordDialog();
    void securityOffer_data();
    void securityOffer();

private:
    std::unique_ptr<Page> openPage(int signedIn);
    void showAllClasses(Page &page);

    // The helper is declared before the handle and the session, so it is destroyed after them.
    TPackagedTestDatabase mDatabases{QStringLiteral("users-save")};
    QSqlDatabase mDatabase;
    std::unique_ptr<TAppSession> mSession;
};

// Prepares each data row anew, which matters here because nearly all tests write to the database
// or change its schema.
void TstAdminUsersSave::init()
{
    S::useApplication();
    mDatabase = mDatabases.open(F::rows());
    QVERIFY(mDatabase.isOpen());
    TScriptedAnswers::startQueue();
}

void TstAdminUsersSave::cleanup()
{
    QCOMPARE(TScriptedAnswers::queueProblems(), QString());
    TScriptedAnswers::clear();
    // The page is a local variable of the test and is already gone, so nothing points to the
    // session any more.
    mSession.reset();
    S::useApplication();
}

// Gives a null pointer if the sign-in fails. Statements that must be in force while the page loads
// or saves are run before this call.
std::unique_ptr<Page> TstAdminUsersSave::openPage(int signedIn)
{
    mSession = S::signIn(mDatabase, signedIn);
    if (!mSession)
        return {};
    auto page = std::make_unique<Page>(ADMIN_USER, mSession.get(), nullptr);
    page->resize(900, 640);
    return page;
}

// Lists users without a class filter, since many tests go from a student to a member of the staff.
void TstAdminUsersSave::showAllClasses(Page &page)
{
    child<QAction>(page, "actionShowUsersAllClasses")->trigger();
}

// The login name is changed on its way to the database: " carlito " loses its spaces and becomes
// CARLITO. First and last names are stored as typed.
void TstAdminUsersSave::leavingWritesTheUser_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("storedValue");
    QTest::newRow("login name, trimmed and upper-cased") << "leLoginName" << " carlito " << "LOGIN_NAME" << "CARLITO";
    QTest::newRow("first name") << "leFirstName" << "Carlos" << "FIRST_NAME" << "Carlos";
    QTest::newRow("last name") << "leLastName" << "Mendes" << "LAST_NAME" << "Mendes";
}

void TstAdminUsersSave::leavingWritesTheUser()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, column);
    QFETCH(QString, storedValue);
    const auto page = openPage(F::Teacher);
    QVERIFY(page);
    showAllClasses(*page);
    QVERIFY(S::clickUser(*page, F::Carl));
    child<QLineEdit>(*page, field.toLatin1().constData())->setText(typed);
    // Leaving Carl is what starts the save; no button is pressed.
    QVERIFY(S::clickUser(*page, F::Ben));
    QCOMPARE(page->shownUser(), F::Ben);
    QCOMPARE(userColumn(mDatabase, column.toLatin1().constData(), F::Carl), storedValue);
    // The cached users must be marked as stored too, or the next save would write Carl again.
    QVERIFY(!mSession->users().isModified());
}

// The setups hold data that the form would show in another shape than the one stored. Comparing
// the form with the record too strictly would then report a change that nobody made.
void TstAdminUsersSave::unchangedUserIsNotWritten_data()
{
    QTest::addColumn<int>("signedIn");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("setUp"); // statements run on the fixture first; empty for none
    QTest::addColumn<int>("next");
    // Login names typed into the form are stored in upper case, so a name stored as 'admin' could
    // look edited when it is only read back.
    const QString lowerLogin = QStringLiteral("UPDATE G_USER SET LOGIN_NAME = 'admin' WHERE USER_NUM = %1").arg(F::Admin);
    // Removes the link row to the default class, while the class number in the user's own row
    // stays.
    const QString noDefaultLink =
        QStringLiteral("DELETE FROM G_USER_CLASS WHERE USER_NUM = %1 AND CLASS_NUM = %2").arg(F::Admin).arg(F::DefaultClass);
    QTest::newRow("student of two classes") << F::Teacher << F::Ben << QString() << F::Carl;
    // The system administrator is signed in because he may edit the administrator; a user whose
    // details are closed would not test the comparison.
    QTest::newRow("login name stored in lower case") << F::SysAdmin << F::Admin << lowerLogin << F::Teacher;
    QTest::newRow("default class without its link row") << F::SysAdmin << F::Admin << noDefaultLink << F::Teacher;
    // Both statements are joined by a semicolon, at which the test splits them again.
    QTest::newRow("oneself, both") << F::Admin << F::Admin << lowerLogin + QLatin1Char(';') + noDefaultLink << F::Teacher;
}

// A user shown and left without an edit is not written: no statement reaches the user's
// rows, neither when the selection moves nor when the host scrapes the page.
void TstAdminUsersSave::unchangedUserIsNotWritten()
{
    QFETCH(int, signedIn);
    QFETCH(int, shown);
    QFETCH(QString, setUp);
    QFETCH(int, next);
    // Skipping empty parts makes an empty setup run no statement at all.
    for (const QString &statement : setUp.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        QVERIFY(TPackagedTestDatabase::run(mDatabase, statement));
    // A log of writes, filled by the triggers below. Comparing the user's values before and after
    // would miss an update that writes the same values again.
    QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("CREATE TABLE T_TEST_WRITES (TABLE_NAME VARCHAR(31))")));
    for (const char *table : {"G_USER", "G_USER_CLASS", "G_USER_APP"}) {
        // One argument fills every %1: for G_USER the trigger is named T_TEST_G_USER, watches
        // G_USER and logs that name.
        QVERIFY(TPackagedTestDatabase::run(
            mDatabase, QStringLiteral("CREATE TRIGGER T_TEST_%1 FOR %1 AFTER INSERT OR UPDATE OR DELETE AS BEGIN "
                                      "INSERT INTO T_TEST_WRITES (TABLE_NAME) VALUES ('%1'); END")
                           .arg(QString::fromLatin1(table))));
    }
    const QString writes = QStringLiteral("SELECT TABLE_NAME FROM T_TEST_WRITES");
    // Opened after the triggers exist, so a write to these tables during sign-in or loading would
    // be logged as well.
    const auto page = openPage(signedIn);
    QVERIFY(page);
    showAllClasses(*page);
    QVERIFY(S::clickUser(*page, shown));
    QCOMPARE(page->shownUser(), shown);
    // Having nothing to store counts as success: the scrape returns true.
    QVERIFY(page->scrapePage());
    // The log has no row. It is read here and again after the selection has moved, so a failure
    // tells which of the two steps wrote.
    QCOMPARE(S::stored(mDatabase, writes), QString());
    QVERIFY(S::clickUser(*page, next));
    QCOMPARE(page->shownUser(), next);
    QCOMPARE(S::stored(mDatabase, writes), QString());
    QVERIFY(!mSession->users().isModified());
}

// A write over the network lets events run. A scrape and a delayed reselection that come
// while the page writes take nothing from the form then: the details typed meanwhile are
// written by the next scrape, and the reselection happens once the write is over.
void TstAdminUsersSave::nothingScrapesDuringTheSave()
{
    const auto page = openPage(F::Teacher);
    QVERIFY(page);
    showAllClasses(*page);
    // The signed-in teacher edits himself, because only that save makes the session emit
    // currentUserChanged.
    QVERIFY(S::clickUser(*page, F::Teacher));
    auto *firstName = child<QLineEdit>(*page, "leFirstName");
    firstName->setText(QStringLiteral("Terry"));
    // Stays empty if the signal never comes, which the later check tells apart from a scrape that
    // returned false.
    std::optional<bool> nestedScrape;
    int shownDuring = 0;
    // The write of the signed-in user's own record tells the session inside the page's save.
    const QMetaObject::Connection during =
        connect(mSession.get(), &TAppSession::currentUserChanged, page.get(), [&] {
            firstName->setText(QStringLiteral("Nested"));
            // Must return false and leave the text "Nested" in the form.
            nestedScrape = page->scrapePage();
            page->selectUserLater(F::Ben);
            // Calls the delayed step too early on purpose; shownDuring then proves that the page
            // did not move to Ben.
            page->reselectUser();
            shownDuring = page->shownUser();
        });
    QVERIFY(page->scrapePage());
    // The later write of "Nested" also concerns the signed-in user. It would run the lambda a
    // second time and start the nested calls again.
    disconnect(during);
    QCOMPARE(nestedScrape, std::optional<bool>(false));
    QCOMPARE(shownDuring, F::Teacher);
    // The outer save keeps the value it had taken before the signal, although the field has
    // already changed.
    QCOMPARE(userColumn(mDatabase, "FIRST_NAME", F::Teacher), QStringLiteral("Terry"));
    // The reselection after the write first stores what was typed meanwhile.
    QTRY_COMPARE(page->shownUser(), F::Ben);
    // Order matters in the delayed step: the teacher's new text is stored before Ben takes his
    // place in the form.
    QCOMPARE(userColumn(mDatabase, "FIRST_NAME", F::Teacher), QStringLiteral("Nested"));
    QVERIFY(!mSession->users().isModified());
}

// The clash exists only in the session's list, so a check made by the database alone would let the
// name through.
void TstAdminUsersSave::duplicateNameInTheList()
{
    const auto page = openPage(F::Teacher);
    QVERIFY(page);
    showAllClasses(*page);
    QVERIFY(S::clickUser(*page, F::Anna));
    // A user not written yet holds the name; the database does not know it.
    TUserPtr waiting = TUser::createNew(1000200, F::DefaultClass);
    // In lower case, while the form gets upper case: the comparison must not depend on case.
    waiting->loginName = QStringLiteral("newbie");
    // Appended to the cached users without a save.
    mSession->users().append(waiting);
    child<QLineEdit>(*page, "leLoginName")->setText(QStringLiteral("NEWBIE"));
    TScriptedAnswers::enqueue({QStringLiteral("warning"), QMessageBox::Ok, std::nullopt,
                               QStringLiteral("You cannot have two users with the same User Name.")});
    QVERIFY(S::clickUser(*page, F::Ben));
    // The return to Anna is still pending; the next call carries it out.
    QVERIFY(page->isShowingUser());
    page->reselectUser();
    QCOMPARE(page->shownUser(), F::Anna);
    QCOMPARE(userColumn(mDatabase, "LOGIN_NAME", F::Anna), QStringLiteral("ANNA"));
    // The waiting user must not be written along with the refused save.
    QCOMPARE(S::stored(mDatabase, QStringLiteral("SELECT COUNT(*) FROM G_USER WHERE USER_NUM = 1000200")),
             QStringLiteral("0"));
}

// The new user has a login name but no password, so the check of the record refuses him before any
// write.
void TstAdminUsersSave::userWithoutPasswordStays()
{
    const auto page = openPage(F::Teacher);
    QVERIFY(page);
    showAllClasses(*page);
    TUserPtr fresh = TUser::createNew(1000201, F::DefaultClass);
    fresh->loginName = QStringLiteral("FRESH");
    mSession->users().append(fresh);
    // Makes the page refresh its list and show the user with this number, which it could not know
    // from the append alone.
    mSession->signalRefreshUsers(fresh->userNum);
    QCOMPARE(page->shownUser(), fresh->userNum);
    TScriptedAnswers::enqueue({QStringLiteral("warning"), QMessageBox::Ok, std::nullopt,
                               QStringLiteral("Each user must have a password!")});
    QVERIFY(S::clickUser(*page, F::Ben));
    page->reselectUser();
    QCOMPARE(page->shownUser(), fresh->userNum);
    // After the reselection the list row and the details agree on the new user again.
    QCOMPARE(S::list(*page)->currentValue(), fresh->userNum);
    QCOMPARE(S::stored(mDatabase, QStringLiteral("SELECT COUNT(*) FROM G_USER WHERE LOGIN_NAME = 'FRESH'")),
             QStringLiteral("0"));
}

void TstAdminUsersSave::failedWriteKeepsTheChange()
{
    // The exception and the trigger below make the database itself refuse an update, but only one
    // that sets the first name to 'Refused'. Other updates of G_USER still pass.
    QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("CREATE EXCEPTION E_TEST_REFUSED 'Refused here'")));
    QVERIFY(TPackagedTestDatabase::run(
        mDatabase, QStringLiteral("CREATE TRIGGER T_TEST_REFUSE FOR G_USER BEFORE UPDATE AS BEGIN "
                                  "IF (NEW.FIRST_NAME = 'Refused') THEN EXCEPTION E_TEST_REFUSED; END")));
    const auto page = openPage(F::Teacher);
    QVERIFY(page);
    showAllClasses(*page);
    QVERIFY(S::clickUser(*page, F::Carl));
    child<QLineEdit>(*page, "leFirstName")->setText(QStringLiteral("Refused"));
    // A failed write is reported as an error, while the refused checks in the tests above give a
    // warning.
    TScriptedAnswers::enqueue(
        {QStringLiteral("error"), QMessageBox::Ok, std::nullopt, QStringLiteral("We couldn't modify user details.")});
    QVERIFY(S::clickUser(*page, F::Ben));
    page->reselectUser();
    QCOMPARE(page->shownUser(), F::Carl);
    // Carl had no first name before, so the empty value shows that the update left nothing behind.
    QCOMPARE(userColumn(mDatabase, "FIRST_NAME", F::Carl), QString());
    // The cached record keeps the change for the next save.
    const TUserPtr carl = mSession->users().findUser(F::Carl);
    QVERIFY(carl);
    QCOMPARE(carl->firstName, QStringLiteral("Refused"));
    // The record stays marked as modified, otherwise the next save would skip it and the change
    // would be lost.
    QVERIFY(carl->modified());
}

// Both flags follow the same rules but go through different slots of the page and end in different
// columns.
void TstAdminUsersSave::severalUsersFlags_data()
{
    QTest::addColumn<QString>("flag"); // the slot fed by the form
    QTest::addColumn<QString>("column");
    QTest::newRow("must change password") << "mustChange" << "MUST_CHANGE_PASSWORD";
    QTest::newRow("use the instrument for drills") << "useInstrument" << "USE_INSTRUMENT_FOR_DRILLS";
}

void TstAdminUsersSave::severalUsersFlags()
{
    QFETCH(QString, flag);
    QFETCH(QString, column);
    const auto page = openPage(F::Teacher);
    QVERIFY(page);
    showAllClasses(*page);
    // Anna and Ben may be changed; the administrator is above the teacher.
    QVERIFY(S::clickUser(*page, F::Admin));
    // Adds Anna by Ctrl-click and keeps the administrator selected, so the selection mixes users
    // the teacher may and may not change.
    QVERIFY(S::clickUser(*page, F::Anna, true));
    QVERIFY(S::clickUser(*page, F::Ben, true));
    QCOMPARE(page->selectedUsers().size(), 3);
    // Calls the page's own slots with a check state, as the form does, and needs no box on screen.
    const auto setFlag = [&](int value) {
        if (flag == QLatin1String("mustChange"))
            page->on_editUser_mustChangePasswordStateChanged(value);
        else
            page->on_editUser_useInstrumentForDrillsStateChanged(value);
    };
    // Partly on stands for the users as they are.
    setFlag(Qt::PartiallyChecked);
    // The middle state must not be turned into on or off: Ben still has 0.
    QCOMPARE(userColumn(mDatabase, column.toLatin1().constData(), F::Ben), QStringLiteral("0"));
    setFlag(Qt::Checked);
    // The result is compared as one text, with columns parted by | and rows by a semicolon, so the
    // rows need a fixed order.
    const QString sql = QStringLiteral("SELECT USER_NUM, %1 FROM G_USER WHERE USER_NUM IN (%2, %3, %4) ORDER BY USER_NUM")
                            .arg(column)
                            .arg(F::Admin)
                            .arg(F::Anna)
                            .arg(F::Ben);
    // Of the three selected users only Anna and Ben change to 1. The administrator keeps his 0
    // because he is above the teacher who is signed in.
    QCOMPARE(S::stored(mDatabase, sql), QStringLiteral("%1|0;%2|1;%3|1").arg(F::Admin).arg(F::Anna).arg(F::Ben));
    setFlag(Qt::Unchecked);
    QCOMPARE(S::stored(mDatabase, sql), QStringLiteral("%1|0;%2|0;%3|0").arg(F::Admin).arg(F::Anna).arg(F::Ben));
    // The flags are written when the slot runs, without a change of selection, so no cached user
    // may be left marked as modified.
    QVERIFY(!mSession->users().isModified());
}

// Goes through the visible box instead of the slot, to cover the path from a click to the stored
// rows of both users.
void TstAdminUsersSave::severalUsersFlagFromTheBox()
{
    const auto page = openPage(F::Teacher);
    QVERIFY(page);
    showAllClasses(*page);
    QVERIFY(S::clickUser(*page, F::Anna));
    QVERIFY(S::clickUser(*page, F::Carl, true));
    auto *wrap = child<TCheckBoxWrap>(*page, "mustChangePassword");
    QCOMPARE(wrap->checkState(), Qt::PartiallyChecked);
    // The wrapper holds an ordinary check box as a child, and that child takes the click.
    auto *box = wrap->findChild<QCheckBox *>();
    QVERIFY(box);
    box->click();
    // One click leads from the middle state to on, so both users get the flag, also Anna, who had
    // it already.
    QCOMPARE(wrap->checkState(), Qt::Checked);
    QCOMPARE(userColumn(mDatabase, "MUST_CHANGE_PASSWORD", F::Carl), QStringLiteral("1"));
    QCOMPARE(userColumn(mDatabase, "MUST_CHANGE_PASSWORD", F::Anna), QStringLiteral("1"));
}

// Unlike the flags, a class change also reaches a selected user above the editor.
void TstAdminUsersSave::classChangeReachesEveryone()
{
    const auto page = openPage(F::Teacher);
    QVERIFY(page);
    showAllClasses(*page);
    QVERIFY(S::clickUser(*page, F::Admin));
    QVERIFY(S::clickUser(*page, F::Carl, true));
    // The first argument lists the classes and the second is the default class; here both are
    // class B.
    page->on_editUser_userClassChanged({F::ClassB}, F::ClassB);
    const QString sql = QStringLiteral("SELECT USER_NUM, CLASS_NUM FROM G_USER WHERE USER_NUM IN (%1, %2) "
                                       "ORDER BY USER_NUM")
                            .arg(F::Admin)
                            .arg(F::Carl);
    // %2 stands twice in the pattern: both users must have class B as their default class.
    QCOMPARE(S::stored(mDatabase, sql), QStringLiteral("%1|%2;%3|%2").arg(F::Admin).arg(F::ClassB).arg(F::Carl));
    // A single number and no further row shows that the administrator's old class link was
    // replaced and not kept beside the new one.
    QCOMPARE(S::stored(mDatabase, QStringLiteral("SELECT CLASS_NUM FROM G_USER_CLASS WHERE USER_NUM = %1")
                                      .arg(F::Admin)),
             QString::number(F::ClassB));
}

// The last row clicks Anna first and then adds Ben, so Ben is shown but is not the only one
// selected. The dialog must stay closed for that reason, although the teacher may change both.
void TstAdminUsersSave::passwordDialog_data()
{
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("alsoSelected"); // 0: the shown user alone
    QTest::addColumn<bool>("opens");
    QTest::newRow("a student") << F::Anna << 0 << true;
    QTest::newRow("a user above the editor") << F::Admin << 0 << false;
    QTest::newRow("several users") << F::Ben << F::Anna << false;
}

void TstAdminUsersSave::passwordDialog()
{
    QFETCH(int, shown);
    QFETCH(int, alsoSelected);
    QFETCH(bool, opens);
    const auto page = openPage(F::Teacher);
    QVERIFY(page);
    showAllClasses(*page);
    if (alsoSelected > 0)
        QVERIFY(S::clickUser(*page, alsoSelected));
    // The Ctrl-click is used only when another user is already selected; otherwise it is a plain
    // click.
    QVERIFY(S::clickUser(*page, shown, alsoSelected > 0));
    QCOMPARE(page->shownUser(), shown);
    // The test compares the stored password with its earlier value and does not assume the form in
    // which it is stored.
    const QString before = userColumn(mDatabase, "PASS_WORD", shown);

    bool opened = false;
    // The dialog runs modally: a zero timer fills it in and accepts it once it is up.
    QTimer::singleShot(0, this, [&opened] {
        // In the rows where no dialog opens there is no modal window, and opened stays false.
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        opened = true;
        for (const char *name : {"lePassword", "lePassword2"}) {
            if (auto *field = dialog->findChild<QLineEdit *>(QString::fromLatin1(name)))
                field->setText(QStringLiteral("NEWPASS77"));
        }
        dialog->accept();
    });
    // This call returns only after the dialog has closed. The timer fires in the dialog's own
    // event loop.
    Q_EMIT child<TEditUser>(*page, "editUser")->changePasswordClicked();
    // Without a dialog the timer has not fired yet. It must run now, while the variable it refers
    // to still exists.
    QCoreApplication::processEvents();
    QCOMPARE(opened, opens);
    if (opens) {
        QVERIFY(userColumn(mDatabase, "PASS_WORD", shown) != before);
        // Anna had to change her password; setting a new one takes that flag off in the database
        // and in the form.
        QCOMPARE(userColumn(mDatabase, "MUST_CHANGE_PASSWORD", shown), QStringLiteral("0"));
        QCOMPARE(child<TCheckBoxWrap>(*page, "mustChangePassword")->checkState(), Qt::Unchecked);
    } else {
        QCOMPARE(userColumn(mDatabase, "PASS_WORD", shown), before);
    }
}

void TstAdminUsersSave::securityOffer_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

// With security off, the teacher is raised to system administrator, which makes the page offer
// full security. Yes must switch the level and sign the teacher in; no must leave both as they
// were and keep the offer alive.
void TstAdminUsersSave::securityOffer()
{
    QFETCH(bool, accept);
    S::useApplication(0);
    // The level is kept in two places, the running settings and the database, so the stored one is
    // set to 0 as well.
    QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("UPDATE G_SETTINGS SET SECURITY_LEVEL = 0")));
    // Removes the fixture's system administrator, so the teacher becomes the first user with that
    // level.
    QVERIFY(TPackagedTestDatabase::run(mDatabase,
                                       QStringLiteral("DELETE FROM G_USER WHERE USER_NUM = %1").arg(F::SysAdmin)));
    // A student is signed in. With security off she can still change the teacher's access level,
    // as the enabled box below confirms.
    const auto page = openPage(F::Anna);
    QVERIFY(page);
    showAllClasses(*page);
    QVERIFY(page->isSecurityOfferArmed());
    QVERIFY(S::clickUser(*page, F::Teacher));
    const QString question = QStringLiteral("You do not currently have security enabled.  Do you want to enable full "
                                            "security where each user will be required to login?\n\nIf you enable "
                                            "full security then Zentoria will immediately login as TEACHER.");
    TScriptedAnswers::enqueue({QStringLiteral("question"), accept ? QMessageBox::Yes : QMessageBox::No,
                               QStringLiteral("Enable security?"), question});
    // A change of access level is stored at once.
    auto *access = child<TComboBox>(*page, "comboAccess");
    QVERIFY(access->isEnabled());
    // Setting the value stores the change and brings up the question within this call.
    access->setCurrentValue(int(TUserAccessLevel::SysAdmin));
    // Nothing left in the queue shows that the question has already come, before the selection
    // moves.
    QVERIFY(TScriptedAnswers::pending().isEmpty());
    QVERIFY(S::clickUser(*page, F::Ben));
    // The new level is kept with either answer, since the offer concerns only the security
    // setting.
    QCOMPARE(userColumn(mDatabase, "USER_ACCESS", F::Teacher), QStringLiteral("3"));
    const QString level = QStringLiteral("SELECT SECURITY_LEVEL FROM G_SETTINGS WHERE APP_NUM = 1");
    if (accept) {
        QCOMPARE(TProgramSettings::instance()->mSecurityLevel, 2);
        QCOMPARE(S::stored(mDatabase, level), QStringLiteral("2"));
        QCOMPARE(mSession->currentUser()->userNum, F::Teacher);
        // The page must take over the level of the user it has just signed in and not go on with
        // the student's.
        QCOMPARE(page->accessLevel(), int(TUserAccessLevel::SysAdmin));
        // The rest concerns only a refused offer.
        return;
    }
    QCOMPARE(TProgramSettings::instance()->mSecurityLevel, 0);
    QCOMPARE(S::stored(mDatabase, level), QStringLiteral("0"));
    QCOMPARE(mSession->currentUser()->userNum, F::Anna);
    // Until the list is refreshed, the next save asks again.
    child<QLineEdit>(*page, "leFirstName")->setText(QStringLiteral("Benjamin"));
    TScriptedAnswers::enqueue(
        {QStringLiteral("question"), QMessageBox::No, QStringLiteral("Enable security?"), question});
    QVERIFY(S::clickUser(*page, F::Carl));
    // Refusing the offer again does not hold back the save that led to it.
    QCOMPARE(userColumn(mDatabase, "FIRST_NAME", F::Ben), QStringLiteral("Benjamin"));
}

// The generated meta-object code is included after the macro because the test class is declared in
// this .cpp file and has no header.
QTEST_MAIN(TstAdminUsersSave)
#include "tst_admin_users_save.moc"
