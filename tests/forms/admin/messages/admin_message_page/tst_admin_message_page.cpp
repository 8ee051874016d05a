// The messages page over the fixture school (two classes, three students, two messages)
// in a copy of the packaged database, in a time zone with daylight saving, for an
// assistant and for a grader below the assistant's access.

#include "../support/message_page_fixture.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/school_message_list.h"
#include "content/users/user.h"
#include "forms/admin/messages/admin_message_page.h"
#include "packaged_test_database.h"
#include "screenshot_suffix.h"
#include "widget/admin/admin_ids.h"
#include "widget/admin/admin_page_factory.h"
#include "widget/html/html_editor.h"
#include "widget/html/html_text_edit.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/list_widget.h"
#include "widget/value/table_widget.h"

#include <QtGui/QAction>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QToolButton>

#include <ctime>
#include <memory>

namespace F = MessagePageFixture;
using Page = TAdminMessagePage;

namespace {

// Looks up a widget or action by its object name and type in the whole child tree of the page. A
// miss is logged with the name, because callers use the result straight away and the log then
// tells which name no longer matches.
template<typename T>
T *child(const QWidget &page, const char *name)
{
    // findChild is const but returns a plain pointer, so helpers that take a const page can still
    // operate its widgets.
    T *found = page.findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qWarning() << "no child" << name;
    return found;
}

// The list of messages; the value of a row is its message number, so tests find messages by number
// and not by position.
TListWidget *messages(const Page &page)
{
    return child<TListWidget>(page, "messages");
}

// The table of recipients, with the user number as row value. Column 0 holds the name's check box,
// column 1 the time the message was viewed.
TTableWidget *users(const Page &page)
{
    return child<TTableWidget>(page, "users");
}

// Makes the message the current row, which sets off the page's own leaving and showing as a click
// would. True means that the row was found, not that the page accepted the move: a refused leave
// also returns true, so callers check shownMessage() afterwards.
bool select(Page &page, int messageNum)
{
    const int row = messages(page)->rowOfValue(messageNum);
    if (row < 0)
        return false;
    messages(page)->setCurrentRow(row);
    return true;
}

// The cell that carries the check state and the enabled flag of the user's row, or null when the
// user has no row.
QTableWidgetItem *userCell(const Page &page, int userNum)
{
    const int row = users(page)->rowOfValue(userNum);
    return row < 0 ? nullptr : users(page)->item(row, 0);
}

// The class filter hides rows and does not remove them, so a filtered user is still found by
// rowOfValue. Both conditions are needed to tell that a user is on screen.
bool userShown(const Page &page, int userNum)
{
    const int row = users(page)->rowOfValue(userNum);
    return row >= 0 && !users(page)->isRowHidden(row);
}

// Sets the state on the item itself, which also works on a disabled row that a user could not
// click; viewedRowStays() relies on that. A user without a row is skipped.
void setUserChecked(const Page &page, int userNum, bool checked)
{
    if (QTableWidgetItem *cell = userCell(page, userNum))
        cell->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// The message numbers in the order listed, as text, so that a comparison checks the content and
// the order at once.
QStringList listValues(const Page &page)
{
    QStringList values;
    for (int row = 0; row < messages(page)->count(); ++row)
        values << QString::number(messages(page)->rowValue(row));
    return values;
}

// A stored timestamp as "yyyy-MM-dd HH:mm".
QString minutes(const QString &stored)
{
    // Nothing is converted between zones: the digits are printed in the zone they were read in, so
    // a UTC column compares with UTC text. An empty field does not parse, and the invalid
    // QDateTime prints as an empty string; recipients() and messageWithoutWindow() depend on that
    // for times that are not set.
    return QDateTime::fromString(stored, Qt::ISODateWithMs).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// Class value 0 is the row that shows the users of all classes.
void selectClass(const Page &page, int classNum)
{
    TListWidget *classes = child<TListWidget>(page, "classes");
    classes->setCurrentRow(classes->rowOfValue(classNum));
}

} // namespace

// Runs every test on a newly opened database, since several of them delete rows or drop tables. A
// test opens its page with openPage(), works it through its widgets and slots, and then reads the
// stored rows with SQL to compare them with the screen. Message boxes are answered from a queue,
// so the answer has to be queued before the call that raises the box.
class TstAdminMessagePage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void registration();
    void emptyTable();
    void showsTheMessage();
    void leavingStoresTheMessage();
    void refusedMessageSnapsBack_data();
    void refusedMessageSnapsBack();
    void windowChecks_data();
    void windowChecks();
    void messageWithoutWindow_data();
    void messageWithoutWindow();
    void viewedRowStays();
    void classFilterLeavesOthers();
    void newMessageWindow_data();
    void newMessageWindow();
    void newMessageWithoutTextCannotBeLeft();
    void deleteMessage_data();
    void deleteMessage();
    void deleteAnsweredNo();
    void savesElsewhereReload();
    void editsOnScreenOutliveAReload_data();
    void editsOnScreenOutliveAReload();
    void failedSaveIsStoredByTheNextLeave_data();
    void failedSaveIsStoredByTheNextLeave();
    void failedReloadKeepsTheShownMessage();
    void failedReloadAfterDeletionWritesNoNeighbour();
    void belowAssistantKeepsNothing();
    void screenshotShowsTheMessage();

private:
    // Assistant is the default as the access with which saving works; belowAssistantKeepsNothing()
    // passes a lower one.
    std::unique_ptr<Page> openPage(TUserAccessLevel access = TUserAccessLevel::Assistant);
    // One string for each row found, its fields joined by '|'. The read goes through the same
    // connection that the page's session uses.
    QStringList stored(const QString &sql) const { return TPackagedTestDatabase::rows(mDatabase, sql); }
    QString messageRow(int messageNum) const;
    QStringList recipients(int messageNum) const;

    // Makes the database copies. It lives as long as the test object, while mDatabase is replaced
    // in init() for each test.
    TPackagedTestDatabase mDatabases{QStringLiteral("message-page")};
    QSqlDatabase mDatabase;
    // Owned here and handed to the page as a bare pointer, so it has to outlive the page. Pages
    // are locals of the test functions and are gone by the time cleanup() resets it.
    std::unique_ptr<TAppSession> mSession;
};

// The time zone is fixed before a page or a date exists, so that no local time is worked out in
// the machine's own zone.
void TstAdminMessagePage::initTestCase()
{
    // Delivery windows start at local midnight: the tests run where the clocks change.
    qputenv("TZ", "Europe/London");
    // The C library takes up a changed TZ here; setting the variable alone does not ensure that.
    tzset();
    // These two checks prove that the zone took effect. On a machine without its rules local time
    // would fall back to UTC, July would give 0 instead of 3600, and the daylight saving tests
    // would no longer test anything.
    QCOMPARE(QDateTime(QDate(2026, 1, 15), QTime(12, 0)).offsetFromUtc(), 0);
    QCOMPARE(QDateTime(QDate(2026, 7, 15), QTime(12, 0)).offsetFromUtc(), 3600);
    // Fixes how dates and times are written, whatever the locale of the machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
}

// Sets the shared settings again for each test, since the settings object is a single instance
// that outlives them, then opens the database and starts the answer queue before a page can raise
// a box.
void TstAdminMessagePage::init()
{
    TProgramSettings *settings = TProgramSettings::instance();
    settings->initApplication(2, QStringLiteral("Zentoria"));
    settings->mSecurityLevel = 2;
    settings->mDatabaseCloud = false;
    settings->mLtiSession = false;
    // Comes after the fields above are set, so that what is published already holds their values.
    settings->publishSharedSettings();
    mDatabase = mDatabases.open(F::rows());
    QVERIFY(mDatabase.isOpen());
    TScriptedAnswers::startQueue();
}

// Runs after each test, a failed one included, and takes back what the tests share: the answer
// queue, the fixed clock and the session.
void TstAdminMessagePage::cleanup()
{
    // Read before clear() empties the queue. A test that gets its boxes wrong is failed here, even
    // if its own checks passed.
    QCOMPARE(TScriptedAnswers::queueProblems(), QString());
    TScriptedAnswers::clear();
    // An invalid time takes back the clock that messageWithoutWindow() and newMessageWindow() fix,
    // so the next test does not inherit it.
    TSchoolMessageList::setCurrentUtc(QDateTime());
    mSession.reset();
}

// Builds a session with a database and a signed-in user, then a page on it. The session is
// complete before the page is made because the page reads its messages while it is constructed. A
// second call would replace the session under an earlier page, so a test opens one page.
std::unique_ptr<Page> TstAdminMessagePage::openPage(TUserAccessLevel access)
{
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(mDatabase);
    TUser user;
    user.userNum = 9100;
    user.access = access;
    mSession->setCurrentUser(user, false, false);
    auto page = std::make_unique<Page>(ADMIN_SCHOOL_MESSAGES, mSession.get(), nullptr);
    // The page is sized but not shown. Enabled and checked states can be read like this;
    // visibility cannot, so screenshotShowsTheMessage() calls show() itself.
    page->resize(1100, 700);
    return page;
}

// The stored message as "name|title|deliver type|popup|applications", for example "Fees for
// term|Term fees|0|1|2". The delivery times are left out, so tests that need them read them
// separately.
QString TstAdminMessagePage::messageRow(int messageNum) const
{
    // The inner SELECT sorts the application numbers before LIST joins them, so that two
    // applications give the same text whatever order their rows were written in.
    const QStringList rows = stored(QStringLiteral("SELECT MESSAGE_NAME, MESSAGE_TITLE, DELIVER_TYPE, SHOW_POPUP, "
                                                   "(SELECT LIST(APP_NUM, ',') FROM (SELECT APP_NUM FROM "
                                                   "G_SCHOOL_MESSAGE_APP A WHERE A.MESSAGE_NUM = M.MESSAGE_NUM "
                                                   "ORDER BY APP_NUM)) FROM G_SCHOOL_MESSAGE M WHERE MESSAGE_NUM = %1")
                                        .arg(messageNum));
    // A message that is not stored gives no row, and value(0) then returns an empty string instead
    // of failing; deleteMessage() compares with that.
    return rows.value(0);
}

// "user" or "user=viewed time" of the message's stored recipients, by user.
QStringList TstAdminMessagePage::recipients(int messageNum) const
{
    // Filled in the order of USER_NUM, so results can be compared as whole lists.
    QStringList found;
    for (const QString &row :
         stored(QStringLiteral("SELECT USER_NUM, MESSAGE_VIEWED_UTC FROM G_USER_MESSAGE WHERE MESSAGE_NUM = %1 "
                               "ORDER BY USER_NUM")
                    .arg(messageNum))) {
        const QStringList fields = row.split(QLatin1Char('|'));
        const QString viewed = minutes(fields.value(1));
        // A user who has not viewed the message gives just the number, one who has gives for
        // example "9101=2026-03-02 09:00".
        found << (viewed.isEmpty() ? fields.value(0) : fields.value(0) + QLatin1Char('=') + viewed);
    }
    return found;
}

// Goes through the registry and not through openPage(), so that the id, the key and the class the
// factory makes are checked together.
void TstAdminMessagePage::registration()
{
    TAdminPageFactory *factory = TAdminPageFactory::find(ADMIN_SCHOOL_MESSAGES);
    QVERIFY(factory);
    QCOMPARE(factory->key(), QStringLiteral("messages"));
    QCOMPARE(QString::fromLatin1(factory->caption()), QStringLiteral("Messages"));
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(mDatabase);
    // The factory hands back a bare pointer without a parent widget, so the test takes ownership
    // of it.
    std::unique_ptr<TAdminPage> page(factory->createPage(mSession.get(), nullptr));
    QVERIFY(qobject_cast<Page *>(page.get()));
    QCOMPARE(page->pageId(), ADMIN_SCHOOL_MESSAGES);
    QCOMPARE(page->helpUrl(), QStringLiteral("/main/messages.html"));
    QCOMPARE(page->helpTabIndex(), 0);
    QCOMPARE(QString::fromLatin1(lcAdminMessagePage().categoryName()), QStringLiteral("kd.admin.message_page"));
    // The text editor has the style of topic instructions.
    QCOMPARE(child<HtmlEditor>(*page, "messageText")->textEdit()->property("style").toString(),
             QStringLiteral("topicInstructions"));
}

void TstAdminMessagePage::emptyTable()
{
    // Done before the page is opened, since the page takes its messages from the database then.
    QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("DELETE FROM G_SCHOOL_MESSAGE")));
    const auto page = openPage();
    QCOMPARE(messages(*page)->count(), 0);
    // Zero stands for no message shown.
    QCOMPARE(page->shownMessage(), 0);
    QVERIFY(!child<QWidget>(*page, "groupMessageDetails")->isEnabled());
    QVERIFY(!child<QWidget>(*page, "classes")->isEnabled());
    QVERIFY(!users(*page)->isEnabled());
    QVERIFY(!child<QAction>(*page, "actionSelectAll")->isEnabled());
    QVERIFY(!child<QAction>(*page, "actionSelectNone")->isEnabled());
    QVERIFY(!child<QToolButton>(*page, "btnDeleteMessage")->isEnabled());
    // New still works.
    page->on_btnNewMessage_clicked();
    // Numbers given to new messages start at 1000000, far above those of the fixture, so a new
    // message is easily told from a fixture one.
    QVERIFY(page->shownMessage() >= 1000000);
    QCOMPARE(messages(*page)->count(), 1);
    QVERIFY(child<QWidget>(*page, "groupMessageDetails")->isEnabled());
    QVERIFY(child<QToolButton>(*page, "btnDeleteMessage")->isEnabled());
}

void TstAdminMessagePage::showsTheMessage()
{
    const auto page = openPage();
    // Newest first, the newest shown.
    QCOMPARE(listValues(*page), (QStringList{QString::number(F::Fees), QString::number(F::Exams)}));
    QCOMPARE(page->shownMessage(), F::Fees);
    QVERIFY(select(*page, F::Exams));
    QCOMPARE(page->shownMessage(), F::Exams);
    QCOMPARE(child<QLineEdit>(*page, "messageName")->text(), QStringLiteral("Exam dates"));
    QCOMPARE(child<QLineEdit>(*page, "messageTitle")->text(), QStringLiteral("Exams"));
    QCOMPARE(child<HtmlEditor>(*page, "messageText")->plainText(), QStringLiteral("The exams are in June"));
    QVERIFY(child<QCheckBox>(*page, "timeRange")->isChecked());
    QVERIFY(child<QDateEdit>(*page, "dateFrom")->isEnabled());
    // The window in local (summer) time.
    QCOMPARE(child<QDateEdit>(*page, "dateFrom")->date(), QDate(2026, 6, 1));
    // London is an hour ahead of UTC in June, so 08:30 on the page means 07:30 UTC. A page that
    // showed the UTC time unchanged would fail here.
    QCOMPARE(child<QTimeEdit>(*page, "timeFrom")->time(), QTime(8, 30));
    QCOMPARE(child<QDateEdit>(*page, "dateTo")->date(), QDate(2026, 6, 30));
    QCOMPARE(child<QTimeEdit>(*page, "timeTo")->time(), QTime(17, 0));
    QVERIFY(child<QCheckBox>(*page, "showPopup")->isChecked());
    QVERIFY(!child<QCheckBox>(*page, "showYarvela")->isChecked());
    QVERIFY(child<QCheckBox>(*page, "showZentoria")->isChecked());
    QVERIFY(!child<QLabel>(*page, "createdDate")->text().isEmpty());
    // isHidden() asks whether the label itself was hidden. isVisible() would be false for every
    // widget here, because the page is not on screen.
    QVERIFY(child<QLabel>(*page, "owner")->isHidden());
    // Ann viewed it: checked, disabled, with the time; Bob is addressed; Cat is not.
    QCOMPARE(userCell(*page, F::Ann)->checkState(), Qt::Checked);
    // A row is locked once the user has viewed the message, so the record of the viewing cannot be
    // unchecked away.
    QVERIFY(!(userCell(*page, F::Ann)->flags() & Qt::ItemIsEnabled));
    QVERIFY(!users(*page)->item(users(*page)->rowOfValue(F::Ann), 1)->text().isEmpty());
    QCOMPARE(userCell(*page, F::Bob)->checkState(), Qt::Checked);
    QVERIFY(userCell(*page, F::Bob)->flags() & Qt::ItemIsEnabled);
    QVERIFY(users(*page)->item(users(*page)->rowOfValue(F::Bob), 1)->text().isEmpty());
    QCOMPARE(userCell(*page, F::Cat)->checkState(), Qt::Unchecked);
    // Fees differs from Exams in most controls, so going back shows that each is set from the
    // message and not left over from the one before.
    QVERIFY(select(*page, F::Fees));
    QVERIFY(!child<QCheckBox>(*page, "timeRange")->isChecked());
    QVERIFY(!child<QDateEdit>(*page, "dateFrom")->isEnabled());
    QVERIFY(!child<QTimeEdit>(*page, "timeTo")->isEnabled());
    QVERIFY(child<QCheckBox>(*page, "showYarvela")->isChecked());
    // Ann was locked under Exams and is free under Fees: the viewing belongs to a message and a
    // user together, not to the user.
    QCOMPARE(userCell(*page, F::Ann)->checkState(), Qt::Unchecked);
    QVERIFY(userCell(*page, F::Ann)->flags() & Qt::ItemIsEnabled);
    QCOMPARE(userCell(*page, F::Cat)->checkState(), Qt::Checked);
}

// Edits stay on the screen until the message is left, by another selection or by scrapePage(). The
// signal count shows how many saves took place.
void TstAdminMessagePage::leavingStoresTheMessage()
{
    const auto page = openPage();
    QSignalSpy changed(mSession.get(), &TAppSession::messagesChanged);
    QCOMPARE(page->shownMessage(), F::Fees);
    child<QLineEdit>(*page, "messageName")->setText(QStringLiteral("Fees for term"));
    // The list entry takes the name at once.
    QCOMPARE(messages(*page)->textOfValue(F::Fees), QStringLiteral("Fees for term"));
    child<QLineEdit>(*page, "messageTitle")->setText(QStringLiteral("Term fees"));
    child<QCheckBox>(*page, "showPopup")->setChecked(true);
    child<QCheckBox>(*page, "showYarvela")->setChecked(false);
    setUserChecked(*page, F::Cat, false);
    setUserChecked(*page, F::Bob, true);
    // Still the old name in the database, though the list already shows the new one: typing alone
    // stores nothing.
    QVERIFY(messageRow(F::Fees).startsWith(QLatin1String("Fees|")));
    QVERIFY(select(*page, F::Exams));
    QCOMPARE(page->shownMessage(), F::Exams);
    // The fields in turn: the new name and title, 0 for no delivery window, 1 for the popup, and
    // application 2 alone, since showYarvela was unchecked and showZentoria stayed on.
    QCOMPARE(messageRow(F::Fees), QStringLiteral("Fees for term|Term fees|0|1|2"));
    // Cat's row was removed and Bob's added in the same save.
    QCOMPARE(recipients(F::Fees), QStringList{QString::number(F::Bob)});
    // One signal for the whole save, though the message, its applications and its recipients all
    // changed.
    QCOMPARE(changed.count(), 1);
    // The page's own save does not re-read it: the new name stays where it was listed.
    QCOMPARE(listValues(*page), (QStringList{QString::number(F::Fees), QString::number(F::Exams)}));
    // Leaving the page stores too.
    child<QLineEdit>(*page, "messageTitle")->setText(QStringLiteral("Exams in June"));
    QVERIFY(page->scrapePage());
    QVERIFY(messageRow(F::Exams).startsWith(QLatin1String("Exam dates|Exams in June|1|1|")));
    QCOMPARE(changed.count(), 2);
    // Nothing changed: nothing written, nothing signalled.
    QVERIFY(page->scrapePage());
    // Still 2 after a second scrapePage(): the page compares before it writes, so leaving an
    // unchanged message does not make other listeners read again.
    QCOMPARE(changed.count(), 2);
}

void TstAdminMessagePage::refusedMessageSnapsBack_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("warning");

    // Two blanks, not an empty string: a name of spaces counts as no name.
    QTest::newRow("blank name") << "messageName" << "  " << "Each message must have a name and some text!";
    QTest::newRow("blank text") << "messageText" << "" << "Each message must have a name and some text!";
    QTest::newRow("no application") << "applications" << "" << "The message must be enabled for at least one application.";
    // "EXAM DATES" differs from the stored "Exam dates" in its letters' case alone, so names are
    // compared without regard to case.
    QTest::newRow("name of another message in other letters")
        << "messageName" << "EXAM DATES" << "You cannot have two messages with the same Name";
    QTest::newRow("finish before start in the window")
        << "window" << "" << "The display finish time must be after the start time.";
}

// Makes one field invalid, then tries the three ways out: another message, New and leaving the
// page. Each must raise the warning, keep the message on screen and leave the database as it was.
void TstAdminMessagePage::refusedMessageSnapsBack()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, warning);
    const auto page = openPage();
    const QString before = messageRow(F::Fees);
    const QStringList recipientsBefore = recipients(F::Fees);
    if (field == QLatin1String("messageName")) {
        child<QLineEdit>(*page, "messageName")->setText(value);
    } else if (field == QLatin1String("messageText")) {
        child<HtmlEditor>(*page, "messageText")->setHtml(value, QString());
    } else if (field == QLatin1String("applications")) {
        child<QCheckBox>(*page, "showYarvela")->setChecked(false);
        child<QCheckBox>(*page, "showZentoria")->setChecked(false);
    } else {
        // The window has to be switched on first, because its times are not checked while it is
        // off; windowChecks() has that case.
        child<QCheckBox>(*page, "timeRange")->setChecked(true);
        // Both ends on the same day leave the decision to the times: 11:59 is one minute before
        // 12:00.
        child<QDateEdit>(*page, "dateTo")->setDate(child<QDateEdit>(*page, "dateFrom")->date());
        child<QTimeEdit>(*page, "timeFrom")->setTime(QTime(12, 0));
        child<QTimeEdit>(*page, "timeTo")->setTime(QTime(11, 59));
    }
    // A valid edit beside the invalid one. The recipients must stay as stored too, so a refused
    // save does not write the part that was fine.
    setUserChecked(*page, F::Ann, true);
    // Queued before the selection changes, since the box comes up inside that call.
    TScriptedAnswers::enqueue({QStringLiteral("warning"), QMessageBox::Ok, std::nullopt, warning});
    QVERIFY(select(*page, F::Exams));
    // The selection comes back to the refused message once the timer fires.
    QCOMPARE(page->shownMessage(), F::Fees);
    // The list has already moved to the other row when the page refuses, and it is set back from
    // the event loop. QTRY_COMPARE lets events run until then; a plain compare could still see the
    // other message.
    QTRY_COMPARE(messages(*page)->currentValue(), F::Fees);
    QCOMPARE(child<QLineEdit>(*page, "messageTitle")->text(), QStringLiteral("School fees"));
    QCOMPARE(messageRow(F::Fees), before);
    QCOMPARE(recipients(F::Fees), recipientsBefore);
    // New and leaving the page are refused too.
    TScriptedAnswers::enqueue({QStringLiteral("warning"), QMessageBox::Ok, std::nullopt, warning});
    page->on_btnNewMessage_clicked();
    // No third entry: the refusal comes before a new message is made.
    QCOMPARE(messages(*page)->count(), 2);
    TScriptedAnswers::enqueue({QStringLiteral("warning"), QMessageBox::Ok, std::nullopt, warning});
    QVERIFY(!page->scrapePage());
    QCOMPARE(messageRow(F::Fees), before);
}

void TstAdminMessagePage::windowChecks_data()
{
    QTest::addColumn<bool>("window");
    QTest::addColumn<int>("finishMinutes"); // after the start
    QTest::addColumn<int>("deliverType");

    // An equal start and finish are accepted, so the rule refuses only a finish that is earlier.
    QTest::newRow("finish equal to the start") << true << 0 << 1;
    // The finish is 23:29 against a start of 23:30, which passes because the window is off; the
    // deliver type stays 0.
    QTest::newRow("finish before the start, outside the window") << false << -1 << 0;
    QTest::newRow("finish a day after the start") << true << 24 * 60 << 1;
}

// The window passes unless it is used and ends before it starts; the times are stored
// either way, in UTC, across the change to summer time.
void TstAdminMessagePage::windowChecks()
{
    QFETCH(bool, window);
    QFETCH(int, finishMinutes);
    QFETCH(int, deliverType);
    const auto page = openPage();
    // Set before the times, because the date and time fields are disabled while the window is off.
    child<QCheckBox>(*page, "timeRange")->setChecked(window);
    // Half an hour before midnight on the eve of the change to summer time, so that a day later
    // falls under the other offset.
    const QDateTime start(QDate(2026, 3, 28), QTime(23, 30));
    // addSecs counts elapsed time. The 24 hours lead from 28 March 23:30 to 30 March 00:30 local
    // time, since an hour is skipped on the 29th; in UTC that is 29 March 23:30.
    const QDateTime finish = start.addSecs(finishMinutes * 60);
    child<QDateEdit>(*page, "dateFrom")->setDate(start.date());
    child<QTimeEdit>(*page, "timeFrom")->setTime(start.time());
    child<QDateEdit>(*page, "dateTo")->setDate(finish.date());
    child<QTimeEdit>(*page, "timeTo")->setTime(finish.time());
    QVERIFY(page->scrapePage());
    // Section 2 of messageRow() is the deliver type: 1 with the window, 0 without.
    QCOMPARE(messageRow(F::Fees).section(QLatin1Char('|'), 2, 2), QString::number(deliverType));
    const QStringList times = stored(
        QStringLiteral("SELECT DELIVER_START_UTC, DELIVER_FINISH_UTC FROM G_SCHOOL_MESSAGE WHERE MESSAGE_NUM = %1")
            .arg(F::Fees));
    QCOMPARE(times.size(), 1);
    // The expected text is converted to UTC by Qt and the stored digits are taken as they are, so
    // a local time written by mistake shows up for the finish after the clock change.
    QCOMPARE(minutes(times.at(0).section(QLatin1Char('|'), 0, 0)), start.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    QCOMPARE(minutes(times.at(0).section(QLatin1Char('|'), 1, 1)), finish.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
}

void TstAdminMessagePage::messageWithoutWindow_data()
{
    QTest::addColumn<bool>("window");
    // Using the window adds one to the type and keeps the rest: 2 becomes 3 here, as 0 becomes 1
    // in windowChecks(). Times that are not set come out empty, hence "2||".
    QTest::addColumn<QString>("expected"); // DELIVER_TYPE|start|finish in UTC

    // Only looked at, the notice keeps its row as the grader's program wrote it.
    QTest::newRow("looked at") << false << "2||";
    // The window shown is a new message's: today at local midnight for seven days.
    QTest::newRow("the window used") << true << "3|2026-06-09 23:00|2026-06-16 23:00";
}

// A graded test's notice has no window: showing it and leaving it writes nothing, unless
// the window is used.
void TstAdminMessagePage::messageWithoutWindow()
{
    QFETCH(bool, window);
    QFETCH(QString, expected);
    // 10:00 local time on 10 June, fixed before the page is opened. Today's local midnight is then
    // 9 June 23:00 UTC, and seven days later 16 June 23:00 UTC.
    TSchoolMessageList::setCurrentUtc(QDateTime(QDate(2026, 6, 10), QTime(9, 0), Qt::UTC));
    QVERIFY(TPackagedTestDatabase::run(
        mDatabase, QStringLiteral("INSERT INTO G_SCHOOL_MESSAGE (MESSAGE_NUM, MESSAGE_NAME, MESSAGE_TITLE, MESSAGE_TEXT, "
                                  "MESSAGE_CREATED_UTC, DELIVER_TYPE) VALUES (9203, 'Test graded', 'Graded', "
                                  "'Your test has been graded.', TIMESTAMP '2026-03-09 08:00', 2)")));
    // The message needs an application, or leaving it with a changed window would be refused with
    // a warning.
    QVERIFY(TPackagedTestDatabase::run(
        mDatabase, QStringLiteral("INSERT INTO G_SCHOOL_MESSAGE_APP (MESSAGE_NUM, APP_NUM) VALUES (9203, 2)")));
    const auto page = openPage();
    QSignalSpy changed(mSession.get(), &TAppSession::messagesChanged);
    QVERIFY(select(*page, 9203));
    QCOMPARE(page->shownMessage(), 9203);
    // The controls offer a window although the row has none, so the page must not take what they
    // show for an edit.
    QCOMPARE(child<QDateEdit>(*page, "dateFrom")->date(), QDate(2026, 6, 10));
    child<QCheckBox>(*page, "timeRange")->setChecked(window);
    QVERIFY(select(*page, F::Fees));
    // No signal when the message was only looked at, which shows that the offered window did not
    // count as a change.
    QCOMPARE(changed.count(), window ? 1 : 0);
    const QStringList row = stored(QStringLiteral("SELECT DELIVER_TYPE, DELIVER_START_UTC, DELIVER_FINISH_UTC FROM "
                                                  "G_SCHOOL_MESSAGE WHERE MESSAGE_NUM = 9203"))
                                .value(0)
                                .split(QLatin1Char('|'));
    QCOMPARE(row.value(0) + QLatin1Char('|') + minutes(row.value(1)) + QLatin1Char('|') + minutes(row.value(2)), expected);
}

// A recipient who has viewed the message keeps the row and its time, whatever Select none, Select
// all or a change of the check state does.
void TstAdminMessagePage::viewedRowStays()
{
    const auto page = openPage();
    QVERIFY(select(*page, F::Exams));
    page->on_actionSelectNone_triggered();
    QCOMPARE(userCell(*page, F::Ann)->checkState(), Qt::Checked);
    QCOMPARE(userCell(*page, F::Bob)->checkState(), Qt::Unchecked);
    // Unchecking the viewed row by hand changes nothing either.
    setUserChecked(*page, F::Ann, false);
    QVERIFY(page->scrapePage());
    // Bob's row is gone, while Ann's is there with the time unchanged; a row deleted and written
    // again would have lost it.
    QCOMPARE(recipients(F::Exams), QStringList{QStringLiteral("9101=2026-03-02 09:00")});
    // Select all checks every enabled row shown.
    page->on_actionSelectAll_triggered();
    QVERIFY(page->scrapePage());
    // The packaged database may hold further users, whom Select all checks too. The test therefore
    // asks for at least these three and looks for each of them, not for an equal list.
    QStringList expected{QStringLiteral("9101=2026-03-02 09:00"), QString::number(F::Bob), QString::number(F::Cat)};
    QVERIFY(recipients(F::Exams).size() >= expected.size());
    for (const QString &entry : expected)
        QVERIFY2(recipients(F::Exams).contains(entry), qPrintable(entry));
    // The viewed row is still checked and disabled when the message is shown again.
    QVERIFY(select(*page, F::Fees));
    QVERIFY(select(*page, F::Exams));
    QCOMPARE(userCell(*page, F::Ann)->checkState(), Qt::Checked);
    QVERIFY(!(userCell(*page, F::Ann)->flags() & Qt::ItemIsEnabled));
}

// The filter limits what Select none and Select all reach, never what is stored for hidden users.
// Changing the class also counts as leaving the message and saves it.
void TstAdminMessagePage::classFilterLeavesOthers()
{
    const auto page = openPage();
    QVERIFY(select(*page, F::Exams));
    QSignalSpy changed(mSession.get(), &TAppSession::messagesChanged);
    selectClass(*page, F::ClassA);
    // Class A: Ann, and Cat through her further class; Bob is hidden.
    QVERIFY(userShown(*page, F::Ann));
    QVERIFY(userShown(*page, F::Cat));
    QVERIFY(!userShown(*page, F::Bob));
    // Select none leaves the hidden Bob addressed, and the viewed Ann.
    page->on_actionSelectNone_triggered();
    // Checked after Select none, which would have cleared it again.
    setUserChecked(*page, F::Cat, true);
    selectClass(*page, F::ClassB);
    // Picking the other class stored the edits, with one signal.
    QCOMPARE(changed.count(), 1);
    // Ann stays as a viewer, Bob because he was hidden when Select none ran, and Cat because she
    // was checked by hand.
    QCOMPARE(recipients(F::Exams),
             (QStringList{QStringLiteral("9101=2026-03-02 09:00"), QString::number(F::Bob), QString::number(F::Cat)}));
    QVERIFY(!userShown(*page, F::Ann));
    QVERIFY(userShown(*page, F::Bob));
    // Cat belongs to both classes and so is shown under either.
    QVERIFY(userShown(*page, F::Cat));
    selectClass(*page, 0);
    QVERIFY(userShown(*page, F::Ann) && userShown(*page, F::Bob) && userShown(*page, F::Cat));
}

void TstAdminMessagePage::newMessageWindow_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("start");  // UTC
    QTest::addColumn<QString>("finish"); // UTC

    // Seven days later at local midnight, across the change to summer time and back.
    QTest::newRow("winter into summer") << QDateTime(QDate(2026, 3, 25), QTime(10, 0), Qt::UTC)
                                        << "2026-03-25 00:00" << "2026-03-31 23:00";
    // At 23:30 UTC on 9 July it is already 00:30 on 10 July in London. Today is therefore the
    // 10th, whose midnight is 9 July 23:00 UTC; a day taken from the UTC date would start the
    // window 24 hours too early.
    QTest::newRow("summer, just after local midnight") << QDateTime(QDate(2026, 7, 9), QTime(23, 30), Qt::UTC)
                                                       << "2026-07-09 23:00" << "2026-07-16 23:00";
    // From 22 October 00:00 summer time to 29 October 00:00 winter time is 169 hours, and the
    // spring row spans 167. Adding 7 times 24 hours would miss local midnight in both.
    QTest::newRow("summer into winter") << QDateTime(QDate(2026, 10, 22), QTime(12, 0), Qt::UTC)
                                        << "2026-10-21 23:00" << "2026-10-29 00:00";
}

void TstAdminMessagePage::newMessageWindow()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, start);
    QFETCH(QString, finish);
    // The clock is fixed before the page is made, and the new message takes its creation time and
    // its window from it.
    TSchoolMessageList::setCurrentUtc(now);
    const auto page = openPage();
    QSignalSpy changed(mSession.get(), &TAppSession::messagesChanged);
    page->on_btnNewMessage_clicked();
    const int newNum = page->shownMessage();
    // The number is kept now, because the page moves on to another message before the rows are
    // checked.
    QVERIFY(newNum >= 1000000);
    // At the end of the list until the next read, with the name to type.
    QCOMPARE(listValues(*page).constLast(), QString::number(newNum));
    QCOMPARE(messages(*page)->currentValue(), newNum);
    QVERIFY(child<QLineEdit>(*page, "messageName")->isEnabled());
    QVERIFY(!child<QCheckBox>(*page, "timeRange")->isChecked());
    QVERIFY(child<QCheckBox>(*page, "showYarvela")->isChecked());
    QVERIFY(child<QCheckBox>(*page, "showZentoria")->isChecked());
    QCOMPARE(child<QTimeEdit>(*page, "timeFrom")->time(), QTime(0, 0));
    QCOMPARE(child<QTimeEdit>(*page, "timeTo")->time(), QTime(0, 0));
    child<QLineEdit>(*page, "messageName")->setText(QStringLiteral("Concert"));
    child<HtmlEditor>(*page, "messageText")->setHtml(QStringLiteral("<b>Friday</b> at six"), QString());
    child<QCheckBox>(*page, "showYarvela")->setChecked(false);
    setUserChecked(*page, F::Bob, true);
    QVERIFY(select(*page, F::Fees));
    QCOMPARE(changed.count(), 1);
    // An empty title is accepted, unlike an empty name or text. Then come 0 for no window, 0 for
    // no popup, and application 2 alone.
    QCOMPARE(messageRow(newNum), QStringLiteral("Concert||0|0|2"));
    QCOMPARE(recipients(newNum), QStringList{QString::number(F::Bob)});
    const QStringList times = stored(QStringLiteral("SELECT MESSAGE_CREATED_UTC, DELIVER_START_UTC, DELIVER_FINISH_UTC, "
                                                    "MESSAGE_TEXT FROM G_SCHOOL_MESSAGE WHERE MESSAGE_NUM = %1")
                                         .arg(newNum));
    QCOMPARE(times.size(), 1);
    const QStringList fields = times.at(0).split(QLatin1Char('|'));
    // The creation time is the moment itself, not the midnight at which the window starts.
    QCOMPARE(minutes(fields.value(0)), now.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    // The times are stored although the window is off, so it is ready when it is switched on
    // later.
    QCOMPARE(minutes(fields.value(1)), start);
    QCOMPARE(minutes(fields.value(2)), finish);
    // Just a part of the text is looked for, since the editor may write the HTML in its own form.
    QVERIFY(fields.value(3).contains(QLatin1String("Friday")));
}

// A new message lives on the page alone until it passes the checks. It cannot be left unfinished,
// but it can be deleted.
void TstAdminMessagePage::newMessageWithoutTextCannotBeLeft()
{
    const auto page = openPage();
    page->on_btnNewMessage_clicked();
    const int newNum = page->shownMessage();
    child<QLineEdit>(*page, "messageName")->setText(QStringLiteral("Half done"));
    TScriptedAnswers::enqueue({QStringLiteral("warning"), QMessageBox::Ok, std::nullopt,
                               QStringLiteral("Each message must have a name and some text!")});
    QVERIFY(select(*page, F::Exams));
    QTRY_COMPARE(messages(*page)->currentValue(), newNum);
    QCOMPARE(page->shownMessage(), newNum);
    // Still the two fixture messages: the new one has not been inserted.
    QCOMPARE(stored(QStringLiteral("SELECT COUNT(*) FROM G_SCHOOL_MESSAGE")), QStringList{QStringLiteral("2")});
    // Deleting it writes nothing for it and shows its neighbour.
    TScriptedAnswers::enqueue({QStringLiteral("question"), QMessageBox::Yes, std::nullopt,
                               QStringLiteral("Are you sure you wish to delete message \"Half done\"?")});
    // Deleting asks its question but does not check the message, so no warning is queued for the
    // missing text.
    page->on_btnDeleteMessage_clicked();
    QCOMPARE(stored(QStringLiteral("SELECT COUNT(*) FROM G_SCHOOL_MESSAGE")), QStringList{QStringLiteral("2")});
    QCOMPARE(listValues(*page), (QStringList{QString::number(F::Fees), QString::number(F::Exams)}));
    // The new message was last in the list, so the one before it is shown.
    QCOMPARE(page->shownMessage(), F::Exams);
}

void TstAdminMessagePage::deleteMessage_data()
{
    QTest::addColumn<int>("deleted");
    QTest::addColumn<bool>("only");
    QTest::addColumn<int>("shown");

    // After a deletion the next message in the list is shown, for the last one the message before
    // it, and 0 when none is left.
    QTest::newRow("first: the next one") << int(F::Fees) << false << int(F::Exams);
    QTest::newRow("last: the one before") << int(F::Exams) << false << int(F::Fees);
    QTest::newRow("the only one: none") << int(F::Exams) << true << 0;
}

void TstAdminMessagePage::deleteMessage()
{
    QFETCH(int, deleted);
    QFETCH(bool, only);
    QFETCH(int, shown);
    if (only)
        QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("DELETE FROM G_SCHOOL_MESSAGE WHERE MESSAGE_NUM = %1")
                                                          .arg(F::Fees)));
    const auto page = openPage();
    QSignalSpy changed(mSession.get(), &TAppSession::messagesChanged);
    QVERIFY(select(*page, deleted));
    // Taken before the deletion, because the question quotes the name and the field shows the
    // neighbour afterwards.
    const QString name = child<QLineEdit>(*page, "messageName")->text();
    TScriptedAnswers::enqueue({QStringLiteral("question"), QMessageBox::Yes, std::nullopt,
                               QStringLiteral("Are you sure you wish to delete message \"%1\"?").arg(name)});
    page->on_btnDeleteMessage_clicked();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(messageRow(deleted), QString());
    QCOMPARE(recipients(deleted), QStringList());
    // The rows of the applications go with the message, as the recipients above do.
    QCOMPARE(stored(QStringLiteral("SELECT COUNT(*) FROM G_SCHOOL_MESSAGE_APP WHERE MESSAGE_NUM = %1").arg(deleted)),
             QStringList{QStringLiteral("0")});
    QCOMPARE(page->shownMessage(), shown);
    QCOMPARE(messages(*page)->rowOfValue(deleted), -1);
    QCOMPARE(child<QToolButton>(*page, "btnDeleteMessage")->isEnabled(), !only);
    QCOMPARE(child<QWidget>(*page, "groupMessageDetails")->isEnabled(), !only);
}

void TstAdminMessagePage::deleteAnsweredNo()
{
    const auto page = openPage();
    TScriptedAnswers::enqueue({QStringLiteral("question"), QMessageBox::No, std::nullopt,
                               QStringLiteral("Are you sure you wish to delete message \"Fees\"?")});
    page->on_btnDeleteMessage_clicked();
    QVERIFY(!messageRow(F::Fees).isEmpty());
    QCOMPARE(listValues(*page).size(), 2);
    QCOMPARE(page->shownMessage(), F::Fees);
}

// The session's signal is sent by hand in place of a save made on another page. The page reads its
// messages again on it, unlike after its own save.
void TstAdminMessagePage::savesElsewhereReload()
{
    const auto page = openPage();
    child<QLineEdit>(*page, "messageTitle")->setText(QStringLiteral("Fees now"));
    // A message stored by someone else, newer than the page's.
    QVERIFY(TPackagedTestDatabase::run(
        mDatabase, QStringLiteral("INSERT INTO G_SCHOOL_MESSAGE (MESSAGE_NUM, MESSAGE_NAME, MESSAGE_TEXT, "
                                  "MESSAGE_CREATED_UTC) VALUES (9203, 'Graded', 'Your test', TIMESTAMP '2026-03-09 08:00')")));
    // Nothing has to be awaited: the page has read its messages again when the emit returns.
    Q_EMIT mSession->messagesChanged();
    // The page re-reads, newest first, keeping the shown message.
    QCOMPARE(listValues(*page),
             (QStringList{QStringLiteral("9203"), QString::number(F::Fees), QString::number(F::Exams)}));
    // The new message is first in the list, yet the shown one is kept by its number and not by its
    // row.
    QCOMPARE(page->shownMessage(), F::Fees);
}

void TstAdminMessagePage::editsOnScreenOutliveAReload_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("warning");

    QTest::newRow("edits that may be stored") << "Fees" << "";
    QTest::newRow("edits that cannot be stored yet") << "" << "Each message must have a name and some text!";
}

// What was typed into the shown message is neither thrown away nor left unstored when a
// save elsewhere makes the page read its messages again.
void TstAdminMessagePage::editsOnScreenOutliveAReload()
{
    QFETCH(QString, name);
    QFETCH(QString, warning);
    const auto page = openPage();
    QCOMPARE(page->shownMessage(), F::Fees);
    child<QLineEdit>(*page, "messageName")->setText(name);
    child<QLineEdit>(*page, "messageTitle")->setText(QStringLiteral("Fees now"));
    QVERIFY(TPackagedTestDatabase::run(
        mDatabase, QStringLiteral("INSERT INTO G_SCHOOL_MESSAGE (MESSAGE_NUM, MESSAGE_NAME, MESSAGE_TEXT, "
                                  "MESSAGE_CREATED_UTC) VALUES (9203, 'Graded', 'Your test', TIMESTAMP '2026-03-09 08:00')")));
    // Edits that can be stored raise no box, so an answer is queued just for the refused case.
    if (!warning.isEmpty())
        TScriptedAnswers::enqueue({QStringLiteral("warning"), QMessageBox::Ok, std::nullopt, warning});
    // The page first stores what is on screen and then reads again. The other way round, the read
    // would put the old title over the typed one.
    Q_EMIT mSession->messagesChanged();
    QCOMPARE(page->shownMessage(), F::Fees);
    QCOMPARE(child<QLineEdit>(*page, "messageName")->text(), name);
    QCOMPARE(child<QLineEdit>(*page, "messageTitle")->text(), QStringLiteral("Fees now"));
    // Read from the database, as the field on the page looks the same whether the edit was stored
    // or merely kept.
    const QString title =
        stored(QStringLiteral("SELECT MESSAGE_TITLE FROM G_SCHOOL_MESSAGE WHERE MESSAGE_NUM = %1").arg(F::Fees)).value(0);
    if (warning.isEmpty()) {
        QCOMPARE(title, QStringLiteral("Fees now"));
        QCOMPARE(listValues(*page),
                 (QStringList{QStringLiteral("9203"), QString::number(F::Fees), QString::number(F::Exams)}));
    } else {
        // The message cannot be left as it is: nothing stored, the list not read again.
        QCOMPARE(title, QStringLiteral("School fees"));
        // Message 9203 is in the database but not in the list, which shows that the read was put
        // off and not just the save.
        QCOMPARE(listValues(*page), (QStringList{QString::number(F::Fees), QString::number(F::Exams)}));
    }
}

void TstAdminMessagePage::failedSaveIsStoredByTheNextLeave_data()
{
    QTest::addColumn<QString>("gate");
    QTest::addColumn<QString>("error");

    QTest::newRow("write of a recipient") << "recipient" << "We couldn't save message details.";
    QTest::newRow("commit") << "commit" << "We couldn't commit message details.";
}

// A save that fails after the message's row was written stores nothing, keeps the user on
// the message with what was typed, and the next leave stores all of it.
void TstAdminMessagePage::failedSaveIsStoredByTheNextLeave()
{
    QFETCH(QString, gate);
    QFETCH(QString, error);
    // Gates that make a save fail on demand. The table and the exception come first because the
    // triggers name them. The recipient gate refuses the insert, or else marks the transaction;
    // the commit gate refuses marked transactions alone, so the statements that open and close the
    // gates can still commit. With FAIL_GATE empty both let everything through.
    for (const QString &statement :
         {QStringLiteral("CREATE TABLE FAIL_GATE (WHAT VARCHAR(10))"),
          QStringLiteral("CREATE EXCEPTION E_GATE_REFUSED 'refused by the gate'"),
          QStringLiteral("CREATE TRIGGER T_RECIPIENT_GATE FOR G_USER_MESSAGE BEFORE INSERT AS DECLARE X INTEGER; "
                         "BEGIN IF (EXISTS (SELECT 1 FROM FAIL_GATE WHERE WHAT = 'recipient')) THEN EXCEPTION "
                         "E_GATE_REFUSED; X = RDB$SET_CONTEXT('USER_TRANSACTION', 'GATED_WRITE', '1'); END"),
          QStringLiteral("CREATE TRIGGER T_COMMIT_GATE ON TRANSACTION COMMIT AS BEGIN IF (RDB$GET_CONTEXT("
                         "'USER_TRANSACTION', 'GATED_WRITE') = '1' AND EXISTS (SELECT 1 FROM FAIL_GATE WHERE WHAT = "
                         "'commit')) THEN EXCEPTION E_GATE_REFUSED; END")})
        QVERIFY2(TPackagedTestDatabase::run(mDatabase, statement), qPrintable(statement));
    const auto page = openPage();
    QCOMPARE(page->shownMessage(), F::Fees);
    const QString before = messageRow(F::Fees);
    child<QLineEdit>(*page, "messageTitle")->setText(QStringLiteral("Fees now"));
    // Bob is a new recipient, so the save has to insert into G_USER_MESSAGE. Without that insert
    // neither gate would act.
    setUserChecked(*page, F::Bob, true);

    // Closed after the page has been opened, so that just the save meets it.
    QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("INSERT INTO FAIL_GATE VALUES ('%1')").arg(gate)));
    TScriptedAnswers::enqueue({QStringLiteral("error"), QMessageBox::Ok, std::nullopt, error});
    QVERIFY(select(*page, F::Exams));
    QTRY_COMPARE(messages(*page)->currentValue(), int(F::Fees));
    QCOMPARE(page->shownMessage(), F::Fees);
    // The new title had been written in the transaction before it failed, so the old row shows
    // that all of it was rolled back.
    QCOMPARE(messageRow(F::Fees), before);
    QCOMPARE(recipients(F::Fees), QStringList{QString::number(F::Cat)});
    QCOMPARE(child<QLineEdit>(*page, "messageTitle")->text(), QStringLiteral("Fees now"));
    // The check mark stays as it was set, like the typed title: a failed save does not reset the
    // page to the stored state.
    QCOMPARE(userCell(*page, F::Bob)->checkState(), Qt::Checked);

    QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("DELETE FROM FAIL_GATE")));
    // Nothing is typed again. The edits must still count as unsaved after the failure, or this
    // leave would write nothing and the checks below would find the old title.
    QVERIFY(select(*page, F::Exams));
    QCOMPARE(page->shownMessage(), F::Exams);
    QCOMPARE(stored(QStringLiteral("SELECT MESSAGE_TITLE FROM G_SCHOOL_MESSAGE WHERE MESSAGE_NUM = %1").arg(F::Fees)),
             QStringList{QStringLiteral("Fees now")});
    QCOMPARE(recipients(F::Fees), (QStringList{QString::number(F::Bob), QString::number(F::Cat)}));
}

// A re-read that fails keeps the messages the page shows: the shown message's edits are
// still stored when it is left, and it can still be deleted.
void TstAdminMessagePage::failedReloadKeepsTheShownMessage()
{
    const auto page = openPage();
    QCOMPARE(page->shownMessage(), F::Fees);
    // The recipients, the last thing a read takes, can no longer be read.
    QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("DROP TRIGGER G_USER_AD_OWN_ROWS")));
    // Firebird refuses to drop a table while other objects depend on it, so the trigger is dropped
    // first.
    QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("DROP TABLE G_USER_MESSAGE")));
    TScriptedAnswers::enqueue({QStringLiteral("error"), QMessageBox::Ok, std::nullopt,
                               QStringLiteral("Loading school messages.")});
    Q_EMIT mSession->messagesChanged();
    // The messages read before stay listed; a failed read does not leave the list empty or half
    // filled.
    QCOMPARE(listValues(*page), (QStringList{QString::number(F::Fees), QString::number(F::Exams)}));
    QCOMPARE(page->shownMessage(), F::Fees);
    // The records behind the list are kept too. A list without them could not store or delete the
    // shown message.
    QVERIFY(page->messageRecords().findMessage(F::Fees));

    child<QLineEdit>(*page, "messageTitle")->setText(QStringLiteral("Fees after a failed read"));
    // No recipient was changed, so this save gets by without the dropped table.
    QVERIFY(select(*page, F::Exams));
    QCOMPARE(page->shownMessage(), F::Exams);
    QCOMPARE(stored(QStringLiteral("SELECT MESSAGE_TITLE FROM G_SCHOOL_MESSAGE WHERE MESSAGE_NUM = %1").arg(F::Fees)),
             QStringList{QStringLiteral("Fees after a failed read")});
}

// A deletion is stored, but the re-read that should show the neighbour fails: the deleted
// message's details still on screen are never written over the neighbour.
void TstAdminMessagePage::failedReloadAfterDeletionWritesNoNeighbour()
{
    const auto page = openPage();
    QCOMPARE(page->shownMessage(), F::Fees);
    // Kept to compare at the end: Exams is the neighbour that could be overwritten.
    const QString exams = messageRow(F::Exams);
    // The read of the recipients fails from now on; the deletion itself does not need them.
    QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("DROP TRIGGER G_USER_AD_OWN_ROWS")));
    QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("DROP TABLE G_USER_MESSAGE")));
    // Answers are used in the order queued: the question comes first, the error of the read that
    // follows the deletion second.
    TScriptedAnswers::enqueue({QStringLiteral("question"), QMessageBox::Yes, std::nullopt,
                               QStringLiteral("Are you sure you wish to delete message \"Fees\"?")});
    TScriptedAnswers::enqueue({QStringLiteral("error"), QMessageBox::Ok, std::nullopt,
                               QStringLiteral("Loading school messages.")});
    page->on_btnDeleteMessage_clicked();
    QCOMPARE(stored(QStringLiteral("SELECT COUNT(*) FROM G_SCHOOL_MESSAGE WHERE MESSAGE_NUM = %1").arg(F::Fees)),
             QStringList{QStringLiteral("0")});

    // The details on screen are those of the deleted message; leaving them writes nothing.
    child<QLineEdit>(*page, "messageTitle")->setText(QStringLiteral("Typed after the deletion"));
    // Succeeds without a box although a title was typed, since the message it belonged to no
    // longer exists.
    QVERIFY(page->scrapePage());
    QCOMPARE(messageRow(F::Exams), exams);
}

void TstAdminMessagePage::belowAssistantKeepsNothing()
{
    const auto page = openPage(TUserAccessLevel::Grader);
    const QString before = messageRow(F::Fees);
    child<QLineEdit>(*page, "messageTitle")->setText(QStringLiteral("Changed by a grader"));
    setUserChecked(*page, F::Cat, false);
    TScriptedAnswers::enqueue({QStringLiteral("error"), QMessageBox::Ok, std::nullopt,
                               QStringLiteral("We couldn't save message details.")});
    // The edits can be made on screen, and the access is enforced when they are saved, with the
    // same text as for a failed write.
    QVERIFY(!page->scrapePage());
    QCOMPARE(messageRow(F::Fees), before);
    QCOMPARE(recipients(F::Fees), QStringList{QString::number(F::Cat)});
    // Nor does a deletion go through; the message stays listed and can still be shown.
    TScriptedAnswers::enqueue({QStringLiteral("question"), QMessageBox::Yes, std::nullopt, std::nullopt});
    TScriptedAnswers::enqueue({QStringLiteral("error"), QMessageBox::Ok, std::nullopt,
                               QStringLiteral("We couldn't save message details.")});
    page->on_btnDeleteMessage_clicked();
    QCOMPARE(messageRow(F::Fees), before);
    QCOMPARE(listValues(*page).size(), 2);
    // The refused deletion has to be taken back in the record as well; a mark left there would
    // keep the message deleted on the page while the database still has it.
    QVERIFY(!page->messageRecords().findMessage(F::Fees)->deletedFlag());
}

void TstAdminMessagePage::screenshotShowsTheMessage()
{
    const auto page = openPage();
    page->show();
    // Sizes and visibility are final only when the window is on screen, so the test waits for that
    // before it measures.
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    QVERIFY(select(*page, F::Exams));
    // Lets the layout and repaint requests that the selection caused run before the picture is
    // taken.
    QCoreApplication::processEvents();
    const QImage image = page->grab().toImage();
    const QString suffix = kdScreenshotSuffix();
    if (!suffix.isEmpty())
        image.save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("message_page") + suffix
                                                                        + QStringLiteral(".png")));
    // Every part of the details is on the page, none squeezed below what it needs.
    for (const char *name : {"messageName", "messageText", "showPopup", "timeRange", "dateTo", "timeTo"}) {
        auto *widget = child<QWidget>(*page, name);
        // A layout that lacks room can press a widget below its minimumSizeHint() while it still
        // counts as visible, so the height is checked as well.
        QVERIFY2(widget->isVisible() && widget->height() >= widget->minimumSizeHint().height(), name);
        // The widget may sit inside group boxes, so its corner is mapped to the page before it is
        // compared with the page's rectangle.
        QVERIFY2(page->rect().contains(QRect(widget->mapTo(page.get(), QPoint(0, 0)), widget->size())), name);
    }
    QVERIFY(child<QWidget>(*page, "messageText")->height() >= 60);
    // The viewed user's row is drawn inside the table, with its time.
    TTableWidget *table = users(*page);
    const int row = table->rowOfValue(F::Ann);
    // The rectangle is in the coordinates of the table's viewport, hence the check against the
    // viewport and the mapping to the page below.
    const QRect viewed = table->visualItemRect(table->item(row, 1));
    QVERIFY(table->viewport()->rect().contains(viewed));
    const QPoint origin = table->viewport()->mapTo(page.get(), viewed.topLeft());
    const qreal ratio = image.devicePixelRatio();
    // The grabbed image counts device pixels, the widgets logical ones. At a ratio of 2 a cell at
    // (100, 50) starts at (200, 100) in the image.
    const QImage cell = image.copy(QRect(origin * ratio, viewed.size() * ratio));
    QSet<QRgb> colours;
    for (int y = 0; y < cell.height(); ++y) {
        for (int x = 0; x < cell.width(); ++x)
            colours.insert(cell.pixel(x, y));
    }
    // A blank cell is drawn in very few colours, such as its background and a line, while smoothed
    // text adds many shades. More than two colours therefore mean that the time was drawn.
    QVERIFY2(colours.size() > 2, "the viewed time is not drawn");
}

// Supplies the main function with the QApplication that widgets need. The moc output is included
// after it because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TstAdminMessagePage)
#include "tst_admin_message_page.moc"
