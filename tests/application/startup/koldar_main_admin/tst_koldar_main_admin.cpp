/*
 * Drives the administration side of the main window: forms opened by number and page, commands
 * sent by forms, sign-in and the reload of content. Tests build a fresh TWindow around a database,
 * call the window directly or through a form's signal, then check the form stack, the message
 * boxes and whether the pages accept input. Dialogs are answered by scripts, so no test waits for
 * a person. Program settings, the content library and one test database are shared by the tests,
 * so a test that changes them puts them back through a scope guard that also runs when a check
 * fails.
 */
#include "message_box_catcher.h"
#include "packaged_test_database.h"

#include "application/course_runner/course_runner.h"
#include "application/program_identity.h"
#include "application/settings/program_build_settings.h"
#include "application/settings/program_settings.h"
#include "application/startup/frm_login_new.h"
#include "application/startup/koldar_main.h"
#include "content/files/content_file_data.h"
#include "content/library/content_question_data.h"
#include "content/topics/topic_manager.h"
#include "content/users/user.h"
#include "core/text/scramble.h"
#include "database/user_password/user_password.h"
#include "forms/admin/pages/content_library_loader.h"
#include "forms/main/main_pages.h"
#include "widget/admin/admin_form.h"
#include "widget/admin/registered_admin.h"
#include "widget/message/fatal_quit.h"
#include "widget/message/scripted_answers.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QStatusBar>

namespace {

// Ids of forms only this test registers.
constexpr int plainFormId = 9101;
constexpr int reloginFormId = 9102;
// An id the inline forms share with the registry: its other pages come from there.
constexpr int classFormId = 13;

// A bare form that keeps the page and number it was created with, so a test can read back what the
// window passed on.
class TTestForm : public TAdminForm
{
    Q_OBJECT

public:
    TTestForm(int formId, qulonglong showPage, int currentNum, TAdminSession *session, QWidget *parent)
        : TAdminForm(formId, session, parent, Qt::Window)
        , showPage(showPage)
        , currentNum(currentNum)
    {
        // Only form 9102 asks for a new sign-in; forms 9101 and 13 close without one.
        setReloginRequested(formId == reloginFormId);
    }

    // This text reaches the window's status bar while the form is shown, which lets a test tell
    // from "Form 9101" which form is on top.
    QString copyright() const override { return QStringLiteral("Form %1").arg(formId()); }

    qulonglong showPage;
    int currentNum;

protected:
    void retranslateUi() override {}
};

// Offers TTestForm to the window under the number Id. The number is a template argument, so each
// registered form is a type of its own and can be a plain member of TWindow.
template <int Id>
class TTestRegistration : public TRegisteredAdmin
{
public:
    TTestRegistration()
        : TRegisteredAdmin(Id, 0)
    {
    }

    TAdminForm *createAdmin(qulonglong showPage, TAdminSession *session, QWidget *parent, int currentNum) override
    {
        // The window gives the parent, and the form keeps page and number unchanged.
        return new TTestForm(Id, showPage, currentNum, session, parent);
    }
};

// A main window ready for tests without its start-up. The order of the members matters: they are
// built from top to bottom and destroyed in reverse. The identity must come before the window,
// which takes its address, and the registrations come after the window, so they are gone before it
// is.
class TWindow
{
public:
    explicit TWindow(const QSqlDatabase &database)
        : window(&identity)
    {
        // The session gets its database before the pages are built on that session. An unconnected
        // database is accepted here, and the failed reads are tested that way.
        window.session().setDatabase(database);
        // The window is the parent and also takes the pages as its central widget, so it deletes
        // them; the pointer must not be deleted here.
        pages = new TMainPages(&window.session(), QString(), QString(), &window);
        window.setCentralWidget(pages);
        // Pages start out accepting input, so a later disabled state can only come from what the
        // test did.
        pages->setMainInteractive(true);
        window.show();
    }

    bool pagesInteractive() const { return pages->pageStack()->isEnabled(); }
    // The last form on the stack is the one in front. An empty stack gives null, because constLast
    // must not be called on an empty list.
    TAdminForm *top() const { return window.formStack().isEmpty() ? nullptr : window.formStack().constLast(); }

    // Every box is answered and kept.
    TMessageBoxCatcher boxes;
    TProgramIdentity identity{2};
    TKoldarMain window;
    TMainPages *pages;
    // The window's start-up ends the form registry with it: the test's forms register
    // for each window.
    TTestRegistration<plainFormId> plainRegistration;
    TTestRegistration<reloginFormId> reloginRegistration;
    TTestRegistration<classFormId> classRegistration;
};

} // namespace

// Slots ending in _data supply the rows for the slot of the same name, which then runs once per
// row. The database is opened once for the whole run, so rows written by one test are visible to
// the next unless they are removed.
class TstKoldarMainAdmin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void formsStackAndComeBack();
    void formsByIdAndPage_data();
    void formsByIdAndPage();
    void unknownFormIsReported();
    void missingCourseOfTheEntriesIsReportedOnce();
    void formsHandedInStayWithTheirOwner();
    void reloadInfoReportsAFailedRead_data();
    void reloadInfoReportsAFailedRead();
    void finishingOnAnEmptyStackOnlyFreesThePages();
    void ownDetailsFollowLevelAndSchool_data();
    void ownDetailsFollowLevelAndSchool();
    void newUserWantedAtLogin_data();
    void newUserWantedAtLogin();
    void formAskingForReloginSignsInAgain_data();
    void formAskingForReloginSignsInAgain();
    void localSignInIsRecorded();
    void reloadContentReadsTopicsAndCourses_data();
    void reloadContentReadsTopicsAndCourses();
    void reloadContentReadsTheLoadedLibraryAgain();

private:
    // Declared before the connection, so it outlives it when the test object is destroyed.
    TPackagedTestDatabase mDatabases{QStringLiteral("koldar_main_admin")};
    QSqlDatabase mDatabase;
};

void TstKoldarMainAdmin::initTestCase()
{
    // The windows here are not started: their start-up timers are dropped.
    TKoldarMain::setSingleShot([](int, QObject *, std::function<void()>) {});
    TProgramSettings::instance()->initApplication(2, QStringLiteral("Zentoria"));
    // The course that a form starts, of one page.
    mDatabase = mDatabases.open(
        {QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_NAME, COURSE_TYPE) VALUES (12, 'Course 12', 0)"),
         QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE) VALUES (12, 1, 3)")});
    QVERIFY(mDatabase.isOpen());
}

void TstKoldarMainAdmin::cleanup()
{
    // Runs after every test and every data row. A test that provokes a fatal quit has to let it
    // finish first, or it fails here.
    QVERIFY(!isFatalQuitPending());
}

// Opens one form from another and closes them in turn, checking that the lower form comes back and
// that the pages stay locked until the stack is empty.
void TstKoldarMainAdmin::formsStackAndComeBack()
{
    TWindow main{mDatabase};
    TKoldarMain &window = main.window;
    window.adminFormShow(plainFormId, 2, 30);
    // A QPointer turns null when its object is deleted, so the test can see the form go without
    // touching freed memory.
    QPointer<TAdminForm> first = main.top();
    QVERIFY(first);
    QCOMPARE(static_cast<TTestForm *>(first.data())->showPage, qulonglong(2));
    QCOMPARE(static_cast<TTestForm *>(first.data())->currentNum, 30);
    QVERIFY(first->deleteOnFinish());
    QVERIFY(first->isVisible());
    QVERIFY(!main.pagesInteractive());
    QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("Form 9101"));

    // The form asks for another; the first waits hidden under it.
    Q_EMIT first->showAdmin(plainFormId, 0, 31);
    QCOMPARE(window.formStack().size(), 2);
    QPointer<TAdminForm> second = main.top();
    QVERIFY(second != first);
    QVERIFY(second->isVisible());
    QVERIFY(!first->isVisible());

    // Closing takes the form off the stack at once, so the size can be checked on the next line.
    // The object itself is deleted later, which is why that check waits.
    second->done(0);
    QCOMPARE(window.formStack().size(), 1);
    QVERIFY(first->isVisible());
    // The first form is still open, so the pages must not be unlocked yet.
    QVERIFY(!main.pagesInteractive());
    QTRY_VERIFY(!second);

    first->done(0);
    QVERIFY(window.formStack().isEmpty());
    QVERIFY(main.pagesInteractive());
    QTRY_VERIFY(!first);
    QVERIFY2(main.boxes.seen.isEmpty(), qPrintable(main.boxes.seen.join(QLatin1Char('\n'))));

    // A form's command runs as the window's own: its course starts over the pages.
    window.adminFormShow(plainFormId, 0, 0);
    // Number 73 is a command and not a form: it starts course 12, the row stored in initTestCase.
    // Nothing is added to the stack for it.
    Q_EMIT main.top()->showAdmin(73, 1, 12);
    QVERIFY(window.courseRunner());
    // The course runs on its one page until it is ended.
    Q_EMIT window.courseRunner()->taskFinished();
    QTRY_VERIFY(!window.courseRunner());
    // The form that sent the command is still open after its course has ended.
    QCOMPARE(window.formStack().size(), 1);
}

// Each row gives a form number, a page and a further number, and the class that has to come up for
// them.
void TstKoldarMainAdmin::formsByIdAndPage_data()
{
    QTest::addColumn<int>("formId");
    QTest::addColumn<qulonglong>("showPage");
    QTest::addColumn<int>("currentNum");
    QTest::addColumn<QString>("className");

    QTest::newRow("system settings") << 10 << qulonglong(1) << 44 << "TAdminFormGeneric";
    QTest::newRow("class metronome") << 13 << qulonglong(0) << 44 << "TAdminFormGeneric";
    QTest::newRow("class topics") << 13 << qulonglong(1) << 44 << "TAdminFormGeneric";
    QTest::newRow("class Professor") << 13 << qulonglong(2) << 44 << "TAdminFormGeneric";
    // Pages 0 to 2 of form 13 are built in by the window. Page 3 is not, so the request falls
    // through to the test's registration for 13 and gives a TTestForm.
    QTest::newRow("class, another page") << 13 << qulonglong(3) << 44 << "TTestForm";
    QTest::newRow("scoring system") << 14 << qulonglong(1) << 44 << "TAdminFormGeneric";
    // The entries page of a stored course, in its hosting form.
    QTest::newRow("course entries") << 22 << qulonglong(1) << 12 << "TAdminFormGeneric";
    QTest::newRow("course entries of a course") << 23 << qulonglong(1) << 12 << "TAdminFormGeneric";
    QTest::newRow("test entries") << 24 << qulonglong(1) << 12 << "TAdminFormGeneric";
}

void TstKoldarMainAdmin::formsByIdAndPage()
{
    QFETCH(int, formId);
    QFETCH(qulonglong, showPage);
    QFETCH(int, currentNum);
    QFETCH(QString, className);

    TWindow main{mDatabase};
    main.window.adminFormShow(formId, showPage, currentNum);
    // Boxes are checked before the form, so when opening fails the test output shows the message
    // and not just a missing form.
    QVERIFY2(main.boxes.seen.isEmpty(), qPrintable(main.boxes.seen.join(QLatin1Char('\n'))));
    QVERIFY(main.top());
    QCOMPARE(QString::fromLatin1(main.top()->metaObject()->className()), className);
    QCOMPARE(main.top()->formId(), formId);
    QCOMPARE(main.top()->parentWidget(), &main.window);
}

// A number that is neither a command nor a form gives one message with that number. The stack
// stays empty, the pages stay usable and the program goes on.
void TstKoldarMainAdmin::unknownFormIsReported()
{
    TWindow main{mDatabase};
    main.window.adminFormShow(9999, 1, 2);
    QVERIFY(main.window.formStack().isEmpty());
    QVERIFY(main.pagesInteractive());
    QCOMPARE(main.boxes.seen, QStringList{QStringLiteral("Administration function: adminShow: Unexpected form number 9999")});
    QVERIFY(!isFatalQuitPending());
}

// Form 23 is known but course 987654 is not stored. The failure must give one box that names the
// course, and not a second one claiming that the form number is unknown.
void TstKoldarMainAdmin::missingCourseOfTheEntriesIsReportedOnce()
{
    TWindow main{mDatabase};
    main.window.adminFormShow(23, 1, 987654);
    QVERIFY(main.window.formStack().isEmpty());
    QVERIFY(main.pagesInteractive());
    QCOMPARE(main.boxes.seen.size(), 1);
    QVERIFY2(main.boxes.seen.first().contains(QStringLiteral("987654")), qPrintable(main.boxes.seen.first()));
    QVERIFY(!main.boxes.seen.first().contains(QStringLiteral("Unexpected form number")));
}

// A form that another form made and handed over is shown on the stack like the rest but is not
// deleted when it closes. Forms opened by number are the opposite case, with deleteOnFinish set.
void TstKoldarMainAdmin::formsHandedInStayWithTheirOwner()
{
    TWindow main{mDatabase};
    TKoldarMain &window = main.window;
    window.adminFormShow(plainFormId, 0, 0);
    TAdminForm *owner = main.top();
    // The owner is the parent, so this form is freed together with it.
    auto *kept = new TTestForm(plainFormId, 0, 0, &window.session(), owner);
    Q_EMIT owner->showAdminForm(kept, true);
    QCOMPARE(main.top(), kept);
    QVERIFY(!kept->deleteOnFinish());
    QVERIFY(!owner->isVisible());

    QPointer<TAdminForm> watch = kept;
    kept->done(0);
    // Carries out every pending deleteLater now. Had closing the form queued its deletion, the
    // pointer below would be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(watch);
    QCOMPARE(main.top(), owner);
    QVERIFY(owner->isVisible());
}

// Rows that are not connected get a default QSqlDatabase, on which the read cannot succeed.
void TstKoldarMainAdmin::reloadInfoReportsAFailedRead_data()
{
    QTest::addColumn<int>("formId");
    QTest::addColumn<bool>("showErrors");
    QTest::addColumn<bool>("ok");

    QTest::addColumn<bool>("connected");

    // The users' form has the signed-in user and class read again.
    QTest::newRow("read fails, quietly") << 10 << false << false << false;
    QTest::newRow("read fails, shown") << 10 << true << false << false;
    QTest::newRow("users' form") << 10 << true << true << true;
    QTest::newRow("a form that changes nothing the session holds") << plainFormId << true << true << true;
}

void TstKoldarMainAdmin::reloadInfoReportsAFailedRead()
{
    QFETCH(int, formId);
    QFETCH(bool, showErrors);
    QFETCH(bool, ok);
    QFETCH(bool, connected);

    TWindow main{connected ? mDatabase : QSqlDatabase()};
    // The return value tells success from failure whether or not errors are shown; showErrors
    // decides only if the program ends as well.
    QCOMPARE(main.window.reloadInfo(formId, &main.window, showErrors, false), ok);
    QCOMPARE(main.boxes.seen.size(), ok ? 0 : 1);
    if (!ok)
        QVERIFY2(main.boxes.seen.constFirst().startsWith(QStringLiteral("Load information: ")),
                 qPrintable(main.boxes.seen.constFirst()));
    // Shown errors end the program; the window is left as it was.
    QCOMPARE(isFatalQuitPending(), !ok && showErrors);
    // The pending quit is played out here by running the event loop until it exits with
    // EXIT_FAILURE. If the quit never came, the timer would leave the loop after 10 seconds with
    // 99, so the comparison fails and the test does not hang.
    if (isFatalQuitPending()) {
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        guard.start(10000);
        QCOMPARE(QCoreApplication::exec(), EXIT_FAILURE);
    }
}

// The pages are locked by hand and no form is open, so the finish handler has nothing to take off
// the stack and must still unlock them.
void TstKoldarMainAdmin::finishingOnAnEmptyStackOnlyFreesThePages()
{
    TWindow main{mDatabase};
    main.pages->setMainInteractive(false);
    main.window.adminFormFinished();
    QVERIFY(main.pagesInteractive());
    QVERIFY(main.window.formStack().isEmpty());
}

// An empty refusal means that the dialog is expected. Levels 0 and 1 are refused for want of a
// sign-in even though the school allows changes; at level 2 the school's setting decides.
void TstKoldarMainAdmin::ownDetailsFollowLevelAndSchool_data()
{
    QTest::addColumn<int>("securityLevel");
    QTest::addColumn<bool>("schoolAllows");
    QTest::addColumn<QString>("refusal");

    const QString notSignedIn = QStringLiteral(
        "Change own details: This function is only available when you have logged in with your name and password!");
    const QString closed =
        QStringLiteral("Change own details: This function is currently unavailable - check with your administrator");
    QTest::newRow("no security") << 0 << true << notSignedIn;
    QTest::newRow("one user, no logins") << 1 << true << notSignedIn;
    QTest::newRow("logins, closed by the school") << 2 << false << closed;
    QTest::newRow("logins") << 2 << true << QString();
    QTest::newRow("automatic sign-in") << 3 << true << QString();
}

// The own-details command opens the dialog only where users sign in and the school lets
// them change their details.
void TstKoldarMainAdmin::ownDetailsFollowLevelAndSchool()
{
    QFETCH(int, securityLevel);
    QFETCH(bool, schoolAllows);
    QFETCH(QString, refusal);

    TProgramSettings *settings = TProgramSettings::instance();
    // A copy by value, because the shared object itself is changed below.
    const TProgramSettings previous = *settings;
    int dialogs = 0;
    const auto restore = qScopeGuard([&previous] {
        TScriptedAnswers::clear();
        TProgramSettings::setInstance(previous);
    });
    settings->mSecurityLevel = securityLevel;
    settings->mUserChangeDetails = schoolAllows;
    // The dialog is counted and answered as cancelled. Returning nullopt leaves other questions
    // without a scripted answer.
    TScriptedAnswers::install([&dialogs](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
        if (asked.kind != QLatin1String("TfrmChangeDetails"))
            return std::nullopt;
        ++dialogs;
        return QDialog::Rejected;
    });

    TWindow main{mDatabase};
    main.window.adminFormShow(70, 0, 0);
    // Refusal and dialog exclude each other: a refused row gives one box and no dialog, an allowed
    // row one dialog and no box.
    QCOMPARE(main.boxes.seen, refusal.isEmpty() ? QStringList() : QStringList{refusal});
    QCOMPARE(dialogs, refusal.isEmpty() ? 1 : 0);
}

// The login outcomes are 1 for signed in, 0 for cancelled and 2 for a new user wanted. An invalid
// newUserOutcome means the second dialog gets no scripted answer and really opens, which is
// different from the answer 0.
void TstKoldarMainAdmin::newUserWantedAtLogin_data()
{
    QTest::addColumn<int>("loginOutcome");
    QTest::addColumn<QVariant>("newUserOutcome");
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<int>("newUserDialogs");

    QTest::newRow("signed in") << 1 << QVariant() << true << 0;
    QTest::newRow("cancelled") << 0 << QVariant() << false << 0;
    // The dialog itself: users come from the school, so nobody is signed in.
    QTest::newRow("new user, the dialog closed") << 2 << QVariant() << false << 1;
    // Its outcome takes the login's place.
    QTest::newRow("new user signed in") << 2 << QVariant(1) << true << 1;
    QTest::newRow("new user cancelled") << 2 << QVariant(0) << false << 1;
}

void TstKoldarMainAdmin::newUserWantedAtLogin()
{
    QFETCH(int, loginOutcome);
    QFETCH(QVariant, newUserOutcome);
    QFETCH(bool, signedIn);
    QFETCH(int, newUserDialogs);

    TProgramSettings *settings = TProgramSettings::instance();
    const TProgramSettings previous = *settings;
    const auto restore = qScopeGuard([&previous] {
        TScriptedAnswers::clear();
        TProgramSettings::setInstance(previous);
    });
    settings->mDatabaseCloud = false;
    settings->mSecurityLevel = 2;
    int asked = 0;
    // The login gets the row's answer. The new-user dialog is counted first and then answered, or
    // left to open when the row has no answer for it.
    TScriptedAnswers::install([&](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
        if (asking.kind == QLatin1String("TfrmLogin"))
            return loginOutcome;
        if (asking.kind != QLatin1String("TfrmLoginNew"))
            return std::nullopt;
        ++asked;
        if (newUserOutcome.isValid())
            return newUserOutcome.toInt();
        return std::nullopt;
    });
    // The dialog, when it shows, is read and closed.
    QStringList explained;
    // The login call blocks while the dialog is open, so the dialog has to be closed from inside
    // its own event loop. A repeating timer of 0 ms fires there as soon as the loop is idle.
    QTimer answer;
    connect(&answer, &QTimer::timeout, [&explained] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            // Other top-level windows are skipped, and so is a dialog that is already closed but
            // not yet destroyed, so one dialog is read only once.
            auto *dialog = qobject_cast<TfrmLoginNew *>(window);
            if (!dialog || !dialog->isVisible())
                continue;
            explained.append(dialog->findChild<QLabel *>(QStringLiteral("labelExplanation"))->text());
            dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Close)->click();
        }
    });
    answer.start(0);

    TWindow main{mDatabase};
    TTaskResult result;
    QCOMPARE(main.window.loginInteractive(result, &main.window, false), signedIn);
    QCOMPARE(asked, newUserDialogs);
    // Only the row with outcome 2 and no scripted answer shows the real dialog and collects its
    // text; with QVariant(1) the dialog is asked for but nothing is read.
    QCOMPARE(explained.size(), newUserDialogs == 1 && !newUserOutcome.isValid() ? 1 : 0);
    if (!explained.isEmpty())
        QVERIFY2(explained.constFirst().startsWith(QStringLiteral("New users are created by your school.")),
                 qPrintable(explained.constFirst()));
    // A scripted outcome says that a sign-in succeeded without choosing a user, so the number
    // stays 0 even in the rows that count as signed in.
    QCOMPARE(main.window.session().currentUser()->userNum, 0);
    QVERIFY(main.boxes.seen.isEmpty());
}

void TstKoldarMainAdmin::formAskingForReloginSignsInAgain_data()
{
    QTest::addColumn<int>("loginOutcome");
    QTest::newRow("signed in again") << 1;
    QTest::newRow("sign-in cancelled") << 0;
}

// A form that closes asking for a new sign-in: the login dialog comes up, the loads after
// a sign-in run on the window's database and the start page is shown anew; a cancelled
// sign-in closes the window.
void TstKoldarMainAdmin::formAskingForReloginSignsInAgain()
{
    QFETCH(int, loginOutcome);

    TProgramSettings *settings = TProgramSettings::instance();
    const TProgramSettings previous = *settings;
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Declared after the folder and before the database handle and the window. At the end those
    // two go first, then this guard closes and removes the connection, and last the folder is
    // deleted. removeDatabase needs this order, as no handle to the connection may still be in
    // use.
    const auto restore = qScopeGuard([&previous] {
        TScriptedAnswers::clear();
        TProgramSettings::setInstance(previous);
        QSqlDatabase::database(QStringLiteral("koldar5"), false).close();
        QSqlDatabase::removeDatabase(QStringLiteral("koldar5"));
    });
    // The sign-in reads the session's connections again by their names.
    QString error;
    const QSqlDatabase database =
        openPackagedDatabaseCopy(folder.filePath(QStringLiteral("relogin.fdb")), QStringLiteral("koldar5"), &error);
    QVERIFY2(database.isOpen(), qPrintable(error));
    settings->mDatabaseCloud = false;
    settings->mSecurityLevel = 2;
    QStringList asked;
    TScriptedAnswers::install([&](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
        asked.append(asking.kind);
        if (asking.kind == QLatin1String("TfrmLogin"))
            return loginOutcome;
        return std::nullopt;
    });

    TWindow main{database};
    main.window.adminFormShow(reloginFormId, 0, 0);
    TAdminForm *form = main.top();
    QVERIFY(form);
    QVERIFY(!main.pagesInteractive());
    // The sign-in runs within this call, so its results can be checked directly afterwards.
    form->done(0);

    // One login and no other dialog: closing the form must not ask twice.
    QCOMPARE(asked, QStringList{QStringLiteral("TfrmLogin")});
    QVERIFY(main.window.formStack().isEmpty());
    const bool signedIn = loginOutcome == 1;
    QCOMPARE(main.window.isLoggedIn(), signedIn);
    // The stack is empty in both rows, but only a successful sign-in leaves the window open.
    QCOMPARE(main.window.isVisible(), signedIn);
    if (signedIn) {
        QVERIFY(main.pagesInteractive());
        QVERIFY(main.pages->currentPage());
        QCOMPARE(main.window.session().database().connectionName(), QStringLiteral("koldar5"));
    }
    QVERIFY2(main.boxes.seen.isEmpty(), qPrintable(main.boxes.seen.join(QLatin1Char('\n'))));
}

// A student signs in to the local database (the automatic sign-in of the school's settings):
// the sign-in is recorded, so that the inactive students who never signed in are the others
// only.
void TstKoldarMainAdmin::localSignInIsRecorded()
{
    TProgramSettings *settings = TProgramSettings::instance();
    const TProgramSettings previous = *settings;
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const auto restore = qScopeGuard([&previous] {
        TScriptedAnswers::clear();
        TProgramSettings::setInstance(previous);
        QSqlDatabase::database(QStringLiteral("koldar5"), false).close();
        QSqlDatabase::removeDatabase(QStringLiteral("koldar5"));
    });
    QString error;
    const QSqlDatabase database =
        openPackagedDatabaseCopy(folder.filePath(QStringLiteral("signed-in.fdb")), QStringLiteral("koldar5"), &error);
    QVERIFY2(database.isOpen(), qPrintable(error));
    const QString password = QStringLiteral("Long enough pass 7");
    // The user row holds the password as encoded by TUserPassword, while the setting below holds
    // it scrambled with the build's connection key. The sign-in has to match the two.
    const QString stored = TUserPassword::Local().encode(password);
    QVERIFY(!stored.isEmpty());
    QSqlQuery query(database);
    // The two students differ only in number and login name, so a later difference in the report
    // can come only from the sign-in.
    for (const auto &[userNum, login] : {std::pair{1000701, "signs_in"}, std::pair{1000702, "stays_away"}}) {
        QVERIFY2(query.exec(QStringLiteral("INSERT INTO G_USER (USER_NUM, USER_ACCESS, LOGIN_NAME, CLASS_NUM, PASS_WORD, "
                                           "MUST_CHANGE_PASSWORD) VALUES (%1, 0, '%2', 1, '%3', 0)")
                                .arg(userNum)
                                .arg(QLatin1String(login), stored)),
                 qPrintable(query.lastError().text()));
    }
    const QString neverSignedIn = QStringLiteral("SELECT LOGIN_NAME FROM REP_INACTIVE_STUDENTS(2, NULL, NULL, 1, 0, '', '', "
                                                 "4, 0) WHERE LOGIN_NAME IN ('signs_in', 'stays_away') ORDER BY 1");
    // A failed query returns its error text as the list, so the comparison fails and shows the
    // reason.
    const auto listed = [&] {
        QStringList logins;
        QSqlQuery read(database);
        if (!read.exec(neverSignedIn))
            return QStringList{read.lastError().text()};
        while (read.next())
            logins << read.value(0).toString();
        return logins;
    };
    // Both students are listed before the sign-in. Without this check, the shorter list at the end
    // would prove nothing.
    QCOMPARE(listed(), (QStringList{QStringLiteral("signs_in"), QStringLiteral("stays_away")}));

    settings->mDatabaseCloud = false;
    // At level 3 the user number and password come from the settings, so no login dialog needs an
    // answer here.
    settings->mSecurityLevel = 3;
    settings->mUserAutoNum = 1000701;
    settings->mUserAutoPasswordEnc = scrambleToHexText(password, TProgramBuildSettings::builtIn().connectionKey);
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
        if (asking.kind == QLatin1String("TLessonViewerModal"))
            return 0;
        return std::nullopt;
    });

    TWindow main{database};
    QVERIFY(main.window.login(&main.window, false));
    QCOMPARE(main.window.session().currentUser()->userNum, 1000701);
    QCOMPARE(listed(), QStringList{QStringLiteral("stays_away")});
    QVERIFY2(main.boxes.seen.isEmpty(), qPrintable(main.boxes.seen.join(QLatin1Char('\n'))));
}

// The kind travels to the window as the page argument of command 84. Kind 0 reads the courses once
// and kind 15 leaves them out.
void TstKoldarMainAdmin::reloadContentReadsTopicsAndCourses_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("courseReads");
    QTest::newRow("everything") << 0 << 1;
    QTest::newRow("without the courses") << 15 << 0;
}

// The content reload reads the topics even where the start-up leaves them out, then the
// courses unless told not to. The program registers every supplied topic, so a topic of the
// school's own is what only the read can bring.
void TstKoldarMainAdmin::reloadContentReadsTopicsAndCourses()
{
    QFETCH(int, kind);
    QFETCH(int, courseReads);
    constexpr int schoolTopicNum = 1000001;
    QSqlQuery insert(mDatabase);
    QVERIFY2(insert.exec(QStringLiteral("INSERT INTO G_TOPICS (TOPIC_NUM, TOPIC_NAME, CUSTOM_TOPIC) VALUES (%1, "
                                        "'Sight singing', 1)")
                             .arg(schoolTopicNum)),
             qPrintable(insert.lastError().text()));
    // The database is shared with the other tests, so the added topic is removed even when a check
    // below fails.
    const auto removeTopic = qScopeGuard([this] {
        QSqlQuery remove(mDatabase);
        remove.exec(QStringLiteral("DELETE FROM G_TOPICS WHERE TOPIC_NUM = %1").arg(schoolTopicNum));
    });

    // A school database, which holds the supplied content itself.
    const TProgramSettings previous = *TProgramSettings::instance();
    const auto restore = qScopeGuard([&previous] { TProgramSettings::setInstance(previous); });
    TProgramSettings local = previous;
    local.mDatabaseCloud = false;
    TProgramSettings::setInstance(local);

    TWindow main{mDatabase};
    TKoldarMain &window = main.window;
    // Has the start-up leave the topics out, which gives the reload something to bring in.
    window.startup().loadTopicManager = false;
    QVERIFY(window.session().topicManager());
    // Unread, the manager holds only the topics the program registered.
    const qsizetype registeredOnly = window.session().topicManager()->allTopics().size();
    QCOMPARE(registeredOnly, window.session().topicManager()->registeredTopics().size());
    // The spy has to exist before the command runs, since it counts only signals sent after it was
    // made.
    QSignalSpy courses(&window.session(), &TAppSession::coursesReloaded);

    window.adminFormShow(84, qulonglong(kind), 0);

    QVERIFY2(main.boxes.seen.isEmpty(), qPrintable(main.boxes.seen.join(QLatin1Char('\n'))));
    QVERIFY(window.session().topicManager()->allTopics().findTopic(schoolTopicNum));
    QVERIFY(window.session().topicManager()->allTopics().size() > registeredOnly);
    // The reload reads the topics without switching the start-up setting back on.
    QVERIFY(!window.startup().loadTopicManager);
    QCOMPARE(courses.size(), courseReads);
}

// A library the administration screens read is read again, with what was added since.
void TstKoldarMainAdmin::reloadContentReadsTheLoadedLibraryAgain()
{
    const TProgramSettings previous = *TProgramSettings::instance();
    TProgramSettings local = previous;
    local.mDatabaseCloud = false;
    TProgramSettings::setInstance(local);
    // The question and file data are single shared objects, so they are emptied along with the
    // row; otherwise later tests would find a loaded library.
    const auto restore = qScopeGuard([&previous, this] {
        TProgramSettings::setInstance(previous);
        TContentQuestionData::instance()->clear();
        TContentFileData::instance()->clear();
        TPackagedTestDatabase::run(mDatabase, QStringLiteral("DELETE FROM C_CONTENT_FILE WHERE FILE_NUM = 1000050"));
    });

    TWindow main{mDatabase};
    TKoldarMain &window = main.window;
    TTaskResult result;
    // The library is loaded before the file is added, so file 1000050 can be found later only if
    // the reload reads the table again.
    QVERIFY2(loadContentLibrary(result, mDatabase, 0, &window), qPrintable(result.fullMessage()));
    QVERIFY(TPackagedTestDatabase::run(
        mDatabase, QStringLiteral("INSERT INTO C_CONTENT_FILE (FILE_NUM, FILE_NAME, CONTENT_TYPE, EDITABLE) VALUES "
                                  "(1000050, 'added.kolml', 3, 1)")));
    QVERIFY(!TContentFileData::instance()->findFile(1000050));

    // Kind 15 skips the courses, yet a library that is already loaded must still be read again.
    window.adminFormShow(84, 15, 0);

    QVERIFY2(main.boxes.seen.isEmpty(), qPrintable(main.boxes.seen.join(QLatin1Char('\n'))));
    QVERIFY(TContentQuestionData::instance()->isLoaded());
    const TContentFilePtr added = TContentFileData::instance()->findFile(1000050);
    QVERIFY(added);
    QCOMPARE(added->fileName, QStringLiteral("added.kolml"));
}

// Supplies main() with a QApplication, which the windows need. The moc output is included after it
// because classes with Q_OBJECT are defined in this source and not in a header.
QTEST_MAIN(TstKoldarMainAdmin)
#include "tst_koldar_main_admin.moc"
