// Each access level of the demo school walks the main window: signed in through the login
// dialog to the local service in a process of its own, it presses every toolbar button
// and opens every entry of the Settings menu (a submenu's entries too) and of the home
// page's menu, then logs out. The teacher also opens each page of People's Class Settings
// menu for a class, the entries, time slots and time limits of the school's test on the
// Tests page, and the "+" menu of the Tests page with a click.
// Each entry opens its page, form, dialog or address, or is hidden for the level; no box
// comes. Entries whose page or form nothing registers yet are listed below with the issue
// that brings them: the walk fails when one of them is registered (the list is then out
// of date) and when an entry that is not listed is not registered.

#include "link_recorder.h"
#include "sign_in_support.h"

#include "application/program_identity.h"
#include "application/startup/frm_login.h"
#include "application/startup/koldar_main.h"
#include "forms/admin/classes/admin_classes_page.h"
#include "forms/admin/courses/admin_courses_page.h"
#include "forms/main/main_page_settings_menu.h"
#include "forms/main/main_pages.h"
#include "widget/admin/admin_form.h"
#include "widget/admin/admin_ids.h"
#include "widget/admin/admin_manager.h"
#include "widget/admin/admin_page.h"
#include "widget/admin/admin_page_factory.h"
#include "widget/message/fatal_quit.h"
#include "widget/message/scripted_answers.h"
#include "widget/progress/progress_form.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QSignalBlocker>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtTest/QtTest>

#include <vector>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

namespace {

// What the parent hands the process of each window.
const char *const FolderVariable = "KD_WALK_FOLDER";
const char *const PortVariable = "KD_WALK_PORT";
const char *const LoginVariable = "KD_WALK_LOGIN";
const char *const PasswordVariable = "KD_WALK_PASSWORD";
const char *const StepVariable = "KD_WALK_STEP";
const char *const ViewerRecordVariable = "KD_HELP_VIEWER_RECORD";

using TSignIn::TAccount;

// An entry of the window whose page or form is still to come, and the issue that brings it.
struct TToCome
{
    int id;
    const char *entry;
    int issue;
};

// Toolbar pages, by page id (none now: every button opens its page).
const std::vector<TToCome> PagesToCome = {};

// Settings menu entries, by the form id they ask for (none now: every entry opens its form).
const std::vector<TToCome> FormsToCome = {};

const TToCome *pageToCome(int pageId)
{
    for (const TToCome &page : PagesToCome) {
        if (page.id == pageId)
            return &page;
    }
    return nullptr;
}

const TToCome *formToCome(const QString &entry)
{
    for (const TToCome &form : FormsToCome) {
        if (entry == QLatin1String(form.entry))
            return &form;
    }
    return nullptr;
}

// What each ask of a box or dialog said, as the scripted answers saw it.
QStringList &asks()
{
    static QStringList seen;
    return seen;
}

// The asks and boxes that are no notice of a machine without sound, which may come at
// any activation of a window.
QStringList ownBoxes(const QStringList &boxes)
{
    QStringList own = boxes;
    own.removeIf([](const QString &box) { return box.contains(QLatin1String("MIDI output")); });
    return own;
}

// Signs in once, then, while walking, notes every dialog and form window that comes up and
// closes each dialog; the walk closes the forms itself. The login dialog after the logout
// is closed after what stood behind it was noted.
class TWalker : public TSignIn::TUser
{
public:
    TWalker(TKoldarMain &window, TAccount account)
        : TUser(std::move(account))
        , mWindow(window)
    {
    }

    bool walking = false;
    // Class names of the windows that came up, "(form)" after those on the form stack.
    QStringList opened;
    // Behind the login dialog after the logout: the visible pages and the status line.
    std::optional<QPair<int, QString>> behindLogin;
    // The toolbar's buttons still shown there.
    QStringList buttonsBehindLogin;

protected:
    bool answer(QWidget *window) override
    {
        if (!walking || window == &mWindow || qobject_cast<TfrmLogin *>(window) || qobject_cast<TProgressForm *>(window)
            || window->objectName() == QLatin1String("LicenseViewer"))
            return false;
        auto *form = qobject_cast<TAdminForm *>(window);
        if (!form && !qobject_cast<QDialog *>(window))
            return false;
        // The walk presses its entries outside any event loop, so a dialog an entry runs
        // waits in a loop of the first level; a deeper one is a request's wait, through
        // which a user's input does not come (it is held back, or a modal progress window
        // takes it), and neither does this answer.
        if (!form && QThread::currentThread()->loopLevel() > 1)
            return true;
        window->setProperty("answered", true);
        QString name = QString::fromLatin1(window->metaObject()->className());
        if (form && mWindow.formStack().contains(form))
            name += QStringLiteral(" (form)");
        opened.append(name);
        if (!form)
            window->close();
        return true;
    }

    void signIn(TfrmLogin *login) override
    {
        if (!mSignedIn) {
            mSignedIn = true;
            TUser::signIn(login);
            return;
        }
        int visible = 0;
        for (const TAdminPage *page : mWindow.findChildren<TAdminPage *>())
            visible += page->isVisible() ? 1 : 0;
        if (const auto *pages = mWindow.findChild<TMainPages *>()) {
            for (QAction *action : pages->normalToolBar()->actions()) {
                if (!action->isSeparator() && action->isVisible())
                    buttonsBehindLogin.append(action->text());
            }
        }
        behindLogin = qMakePair(visible, mWindow.statusText());
        login->setProperty("answered", true);
        QTimer::singleShot(0, login, &QDialog::reject);
    }

private:
    TKoldarMain &mWindow;
    bool mSignedIn = false;
};

} // namespace

class TstKoldarMainWalk : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void walkEveryEntry_data();
    void walkEveryEntry();

private:
    bool inWindowProcess() const { return qEnvironmentVariableIsSet(StepVariable); }
    void walk();
    // Waits until the count of what opened grows past before or a box comes after the
    // boxesBefore first ones; false with the boxes.
    bool waitForOpening(const std::function<qsizetype()> &openedCount, qsizetype before, qsizetype boxesBefore,
                        QString *problem);
    void walkToolBar(TMainPages &pages);
    void walkPage(TMainPages &pages, QAction *action);
    void pressHelp(TMainPages &pages);
    void walkSettingsMenu(TMainPages &pages);
    void walkHomeMenu(TMainPages &pages);
    // The teacher's own steps: pages and menus beyond the toolbar and the Settings menu.
    void walkTeacherSteps(TMainPages &pages);
    // The boxes and asks of the walk so far.
    QStringList walkBoxes() const;

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
    TKoldarMain *mWindow = nullptr;
    TWalker *mWalker = nullptr;
    TLinkRecorder *mLinks = nullptr;
    // What was walked, one line each, for the report of the run.
    QStringList mWalked;
};

void TstKoldarMainWalk::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(inWindowProcess(), FolderVariable, mFolder, mDemo, &error), qPrintable(error));
}

void TstKoldarMainWalk::init()
{
    asks().clear();
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
        asks().append(asking.kind + QStringLiteral(": ") + asking.title + QStringLiteral(": ") + asking.text);
        return TSignIn::usualAnswer(asking);
    });
}

void TstKoldarMainWalk::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainWalk::walkEveryEntry_data()
{
    // The demo school's access levels, by the name it prints; it has no grader.
    QTest::addColumn<QString>("level");
    QTest::newRow("student") << QStringLiteral("Student");
    QTest::newRow("teacher") << QStringLiteral("Teacher");
    QTest::newRow("administrator") << QStringLiteral("Admin");
}

void TstKoldarMainWalk::walkEveryEntry()
{
    if (inWindowProcess()) {
        walk();
        return;
    }
    QFETCH(QString, level);
    QVERIFY2(mDemo.accounts.contains(level), qPrintable(QStringList(mDemo.accounts.keys()).join(QLatin1Char(' '))));
    const TAccount account = mDemo.accounts.value(level);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(StepVariable), level);
    environment.insert(QString::fromLatin1(FolderVariable), mFolder.path());
    environment.insert(QString::fromLatin1(PortVariable), QString::number(mDemo.peer->port()));
    environment.insert(QString::fromLatin1(LoginVariable), account.loginName);
    environment.insert(QString::fromLatin1(PasswordVariable), account.password);
    environment.insert(QString::fromLatin1(ViewerRecordVariable),
                       QDir(mFolder.path()).filePath(QStringLiteral("viewer-") + level));
    const QString function = QStringLiteral("walkEveryEntry:") + QString::fromLatin1(QTest::currentDataTag());
    QString output;
    QVERIFY2(TSignIn::runWindowProcess(environment, function, &output), "the walk in the window failed");
    // What was walked, for the run's report.
    for (const QString &line : output.split(QLatin1Char('\n'))) {
        if (const qsizetype at = line.indexOf(level + QStringLiteral(" walked: ")); at >= 0)
            qInfo().noquote() << line.mid(at).trimmed();
    }
}

QStringList TstKoldarMainWalk::walkBoxes() const
{
    QStringList boxes = mWalker->boxes;
    for (const QString &ask : asks()) {
        // Dialogs the scripted answers ran (a forced password change, the welcome) are no boxes.
        if (ask.startsWith(QLatin1String("question:")) || ask.startsWith(QLatin1String("information:"))
            || ask.startsWith(QLatin1String("warning:")) || ask.startsWith(QLatin1String("error:")))
            boxes.append(ask);
    }
    return ownBoxes(boxes);
}

bool TstKoldarMainWalk::waitForOpening(const std::function<qsizetype()> &openedCount, qsizetype before,
                                       qsizetype boxesBefore, QString *problem)
{
    QDeadlineTimer deadline(30000);
    while (openedCount() == before && walkBoxes().size() == boxesBefore && !deadline.hasExpired())
        QTest::qWait(20);
    if (walkBoxes().size() != boxesBefore) {
        *problem = walkBoxes().mid(boxesBefore).join(QLatin1Char('\n'));
        return false;
    }
    if (openedCount() == before) {
        *problem = QStringLiteral("nothing opened");
        return false;
    }
    return true;
}

void TstKoldarMainWalk::walk()
{
    QVERIFY(TSignIn::writeDemoUserFile(qEnvironmentVariable(FolderVariable), qEnvironmentVariableIntValue(PortVariable)));
    const QString level = qEnvironmentVariable(StepVariable);
    TKoldarMain window(&mIdentity);
    TWalker walker(window, TAccount{qEnvironmentVariable(LoginVariable), qEnvironmentVariable(PasswordVariable)});
    TLinkRecorder links;
    mWindow = &window;
    mWalker = &walker;
    mLinks = &links;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &links, "open");
    const auto restore = qScopeGuard([this] {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        mWindow = nullptr;
        mWalker = nullptr;
        mLinks = nullptr;
    });

    QSignalSpy finished(&window, &TKoldarMain::loginFinished);
    QVERIFY(finished.wait(120000));
    QVERIFY2(finished.constFirst().constFirst().toBool(), qPrintable(walker.boxes.join(QLatin1Char('\n'))));
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    QTRY_VERIFY_WITH_TIMEOUT(pages->currentPage() && pages->currentPage()->isVisible(), 30000);
    // The sign-in itself brought no box (a machine without sound may say so once).
    QVERIFY2(walkBoxes().isEmpty(), qPrintable(walkBoxes().join(QLatin1Char('\n'))));
    walker.walking = true;

    walkToolBar(*pages);
    if (QTest::currentTestFailed())
        return;
    walkSettingsMenu(*pages);
    if (QTest::currentTestFailed())
        return;
    if (level == QLatin1String("Teacher")) {
        walkTeacherSteps(*pages);
        if (QTest::currentTestFailed())
            return;
    }
    walkHomeMenu(*pages);
    if (QTest::currentTestFailed())
        return;
    qInfo().noquote() << level + QStringLiteral(" walked: ") + mWalked.join(QStringLiteral(", "));
    QVERIFY(!isFatalQuitPending());
}

void TstKoldarMainWalk::walkToolBar(TMainPages &pages)
{
    // Every page still to come is one nothing registers yet; once one is, it is walked
    // and leaves the list.
    for (const TToCome &page : PagesToCome)
        QVERIFY2(!TAdminPageFactory::find(page.id),
                 qPrintable(QStringLiteral("page %1 (%2) is registered now: take it off the list of pages to come")
                                .arg(page.id)
                                .arg(QLatin1String(page.entry))));
    // The toolbar offers these to the level without a button; each must be listed.
    for (const int pageId : pages.pagesToCome()) {
        QVERIFY2(pageToCome(pageId),
                 qPrintable(QStringLiteral("page %1 is on the toolbar but not registered, and not listed").arg(pageId)));
        QVERIFY(!pages.toolBarAction(pageId));
        mWalked.append(QStringLiteral("%1 still to come (issue %2)")
                           .arg(QLatin1String(pageToCome(pageId)->entry))
                           .arg(pageToCome(pageId)->issue));
    }

    QList<QAction *> buttons;
    for (QAction *action : pages.normalToolBar()->actions()) {
        if (!action->isSeparator())
            buttons.append(action);
    }
    QVERIFY(!buttons.isEmpty());
    for (QAction *action : std::as_const(buttons)) {
        const int id = action->data().toInt();
        if (!action->isVisible()) {
            mWalked.append(action->text() + QStringLiteral(" hidden"));
            continue;
        }
        if (id == MAIN_TOOLBAR_SETTINGS) {
            // Its menu is walked next.
            QCOMPARE(pages.settingsMenu(),
                     qobject_cast<QToolButton *>(pages.normalToolBar()->widgetForAction(action))->menu());
            continue;
        }
        if (id == MAIN_TOOLBAR_HELP)
            continue; // pressed on each page
        walkPage(pages, action);
        if (QTest::currentTestFailed())
            return;
        pressHelp(pages);
        if (QTest::currentTestFailed())
            return;
    }
}

void TstKoldarMainWalk::walkPage(TMainPages &pages, QAction *action)
{
    const int pageId = action->data().toInt();
    QVERIFY2(TAdminPageFactory::find(pageId), qPrintable(action->text()));
    const qsizetype boxesBefore = walkBoxes().size();
    QVERIFY2(action->isEnabled(), qPrintable(action->text()));
    action->trigger();
    QTRY_VERIFY2_WITH_TIMEOUT(pages.currentPage() && pages.currentPage()->pageId() == pageId
                                  && pages.currentPage()->isVisible(),
                              qPrintable(action->text() + QStringLiteral(": ")
                                         + walkBoxes().mid(boxesBefore).join(QLatin1Char('\n'))),
                              30000);
    QVERIFY(action->isChecked());
    QVERIFY2(walkBoxes().size() == boxesBefore,
             qPrintable(action->text() + QStringLiteral(": ") + walkBoxes().mid(boxesBefore).join(QLatin1Char('\n'))));
    mWalked.append(action->text());
}

void TstKoldarMainWalk::pressHelp(TMainPages &pages)
{
    QAction *help = pages.toolBarAction(MAIN_TOOLBAR_HELP);
    QVERIFY(help && help->isVisible() && help->isEnabled());
    // The help viewer beside the test keeps the commands it was sent, each ended by a zero
    // byte.
    QFile record(qEnvironmentVariable(ViewerRecordVariable) + QStringLiteral(".stdin"));
    const auto commands = [&record] {
        QList<QByteArray> sent;
        if (record.open(QIODevice::ReadOnly)) {
            sent = record.readAll().split('\0');
            record.close();
        }
        sent.removeAll(QByteArray());
        return sent;
    };
    const TAdminPage *page = pages.currentPage();
    QString address = page->helpUrl();
    if (address.isEmpty())
        address = TAdminManager::instance()->helpUrl(page->pageId(), page->helpTabIndex());
    QVERIFY2(!address.isEmpty(), qPrintable(QStringLiteral("page %1 has no help").arg(page->pageId())));
    if (!address.startsWith(QLatin1Char('/')))
        address.prepend(QLatin1Char('/'));
    const qsizetype before = commands().size();
    const qsizetype boxesBefore = walkBoxes().size();
    help->trigger();
    QTRY_VERIFY2_WITH_TIMEOUT(commands().size() > before || walkBoxes().size() != boxesBefore,
                              qPrintable(QStringLiteral("Help on page %1 asked the viewer for nothing")
                                             .arg(page->pageId())),
                              30000);
    QVERIFY2(walkBoxes().size() == boxesBefore, qPrintable(walkBoxes().mid(boxesBefore).join(QLatin1Char('\n'))));
    // The page's own help, in the program's documentation.
    const QString command = QString::fromLocal8Bit(commands().constLast());
    QVERIFY2(command.startsWith(QLatin1String("hide index;setSource qthelp://"))
                 && command.endsWith(QStringLiteral("/doc") + address),
             qPrintable(command));
    mWalked.append(QStringLiteral("Help (") + address + QStringLiteral(")"));
}

void TstKoldarMainWalk::walkSettingsMenu(TMainPages &pages)
{
    TMainPageSettingsMenu *menu = pages.settingsMenu();
    QVERIFY(menu);
    for (const TToCome &form : FormsToCome)
        QVERIFY2(!TAdminManager::instance()->registration(form.id),
                 qPrintable(QStringLiteral("form %1 (%2) is registered now: take it off the list of forms to come")
                                .arg(form.id)
                                .arg(QLatin1String(form.entry))));
    // The menu's entries, those of a submenu under its title ("Editors > Chord Editor").
    QList<QPair<QString, QAction *>> walked;
    for (QAction *action : menu->actions()) {
        if (const QMenu *submenu = action->menu<QMenu *>()) {
            for (QAction *child : submenu->actions())
                walked.append({action->text() + QStringLiteral(" > ") + child->text(), child});
        } else {
            walked.append({action->text(), action});
        }
    }
    // Each listed entry is one of the menu's, shown to this level or not.
    QStringList entries;
    for (const auto &[text, action] : std::as_const(walked))
        entries.append(text);
    for (const TToCome &form : FormsToCome)
        QVERIFY2(entries.contains(QLatin1String(form.entry)), form.entry);
    for (const auto &[entry, action] : std::as_const(walked)) {
        if (action->isSeparator())
            continue;
        if (!action->isVisible()) {
            mWalked.append(QStringLiteral("Settings > ") + entry + QStringLiteral(" hidden"));
            continue;
        }
        if (const TToCome *toCome = formToCome(entry)) {
            // The entry asks for the form listed, which the main window is not asked for.
            QSignalSpy asked(menu, &TMainPageSettingsMenu::showAdmin);
            {
                const QSignalBlocker unheard(&pages);
                menu->handleAction(action);
            }
            QCOMPARE(asked.size(), 1);
            QCOMPARE(asked.constFirst().constFirst().toInt(), toCome->id);
            mWalked.append(QStringLiteral("Settings > %1 still to come (issue %2)").arg(entry).arg(toCome->issue));
            continue;
        }
        const qsizetype boxesBefore = walkBoxes().size();
        const qsizetype windowsBefore = mWalker->opened.size();
        const qsizetype linksBefore = mLinks->opened.size();
        const auto openedCount = [this] { return mWalker->opened.size() + mLinks->opened.size(); };
        action->trigger();
        QString problem;
        QVERIFY2(waitForOpening(openedCount, windowsBefore + linksBefore, boxesBefore, &problem),
                 qPrintable(QStringLiteral("Settings > ") + entry + QStringLiteral(": ") + problem));
        // What opened closes again (a form with its window's close button, from outside any
        // request's wait, as a user's click comes), and the pages take the input back.
        while (!mWindow->formStack().isEmpty())
            mWindow->formStack().constLast()->close();
        QTRY_VERIFY_WITH_TIMEOUT(pages.pageStack()->isEnabled(), 30000);
        QVERIFY2(walkBoxes().size() == boxesBefore,
                 qPrintable(QStringLiteral("Settings > ") + entry + QStringLiteral(": ")
                            + walkBoxes().mid(boxesBefore).join(QLatin1Char('\n'))));
        mWalked.append(QStringLiteral("Settings > ") + entry + QStringLiteral(" (")
                       + (mLinks->opened.size() > linksBefore ? QStringLiteral("address")
                                                              : mWalker->opened.constLast())
                       + QStringLiteral(")"));
    }
}

void TstKoldarMainWalk::walkTeacherSteps(TMainPages &pages)
{
    // What the trigger opens comes over the window (a form, or a dialog the walker closes)
    // and closes again, without a box.
    const auto openAndClose = [&](const QString &label, const std::function<void()> &trigger) {
        const qsizetype boxesBefore = walkBoxes().size();
        const qsizetype windowsBefore = mWalker->opened.size();
        trigger();
        QString problem;
        QVERIFY2(waitForOpening([this] { return mWalker->opened.size(); }, windowsBefore, boxesBefore, &problem),
                 qPrintable(label + QStringLiteral(": ") + problem));
        while (!mWindow->formStack().isEmpty())
            mWindow->formStack().constLast()->close();
        QTRY_VERIFY_WITH_TIMEOUT(pages.pageStack()->isEnabled(), 30000);
        QVERIFY2(walkBoxes().size() == boxesBefore,
                 qPrintable(label + QStringLiteral(": ") + walkBoxes().mid(boxesBefore).join(QLatin1Char('\n'))));
        mWalked.append(label + QStringLiteral(" (") + mWalker->opened.constLast() + QStringLiteral(")"));
    };

    // People > Class Settings > each page of the Default Class.
    QAction *people = pages.toolBarAction(ADMIN_USER_CLASS);
    QVERIFY(people && people->isVisible());
    walkPage(pages, people);
    auto *classes = qobject_cast<TAdminClassesPage *>(pages.currentPage());
    QVERIFY(classes);
    QTRY_VERIFY_WITH_TIMEOUT(classes->shownClass() > 0, 30000);
    auto *settings = classes->findChild<QToolButton *>(QStringLiteral("btnSettingsClassMenu"));
    QVERIFY(settings && settings->isEnabled() && settings->menu());
    for (const char *name : {"actionClassMetro", "actionClassTopics", "actionClassProfessor"}) {
        QAction *page = nullptr;
        for (QAction *action : settings->menu()->actions()) {
            if (action->objectName() == QLatin1String(name))
                page = action;
        }
        QVERIFY2(page && page->isEnabled(), name);
        openAndClose(QStringLiteral("People > Class Settings > ") + page->text().remove(QStringLiteral("...")),
                     [page] { page->trigger(); });
        if (QTest::currentTestFailed())
            return;
    }

    // Tests: the school's test's entries, time slots and time limits.
    QAction *tests = pages.toolBarAction(ADMIN_COURSE_TEST);
    QVERIFY(tests && tests->isVisible());
    walkPage(pages, tests);
    auto *testsPage = qobject_cast<TAdminCoursesPage *>(pages.currentPage());
    QVERIFY(testsPage);
    QTRY_VERIFY_WITH_TIMEOUT(testsPage->shownCourse() > 0, 30000);
    for (const char *name : {"btnEditEntries", "btnTimeslots", "btnTimeLimit"}) {
        auto *button = testsPage->findChild<QPushButton *>(QLatin1String(name));
        QVERIFY2(button && button->isVisible() && button->isEnabled(), name);
        openAndClose(QStringLiteral("Tests > ") + button->text().remove(QStringLiteral("...")),
                     [button] { button->click(); });
        if (QTest::currentTestFailed())
            return;
    }
    // Tests > the gear: the test's drill options.
    auto *options = testsPage->findChild<QAbstractButton *>(QStringLiteral("btnSettingsCourse"));
    QVERIFY(options && options->isVisible() && options->isEnabled());
    openAndClose(QStringLiteral("Tests > Options"), [options] { options->click(); });
    if (QTest::currentTestFailed())
        return;

    // Tests > "+": a click opens its menu, which Escape closes again.
    const qsizetype boxesBefore = walkBoxes().size();
    auto *plus = testsPage->findChild<QToolButton *>(QStringLiteral("btnInsertCourse"));
    QVERIFY(plus && plus->isVisible() && plus->isEnabled());
    QStringList offered;
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&offered] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || !offered.isEmpty())
            return;
        for (QAction *action : menu->actions())
            offered.append(action->text());
        QTest::keyClick(menu, Qt::Key_Escape);
    });
    poll.start(20);
    QTest::mouseClick(plus, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!offered.isEmpty(), 10000);
    poll.stop();
    QVERIFY2(walkBoxes().size() == boxesBefore, qPrintable(walkBoxes().mid(boxesBefore).join(QLatin1Char('\n'))));
    mWalked.append(QStringLiteral("Tests > + (") + offered.join(QStringLiteral(", ")) + QStringLiteral(")"));
}

void TstKoldarMainWalk::walkHomeMenu(TMainPages &pages)
{
    QAction *homeButton = pages.toolBarAction(STUDENT_HOME_PAGE);
    QVERIFY(homeButton && homeButton->isVisible());
    walkPage(pages, homeButton);
    TAdminPage *home = pages.currentPage();
    auto *menuButton = home->findChild<QToolButton *>(QStringLiteral("btnMiscMenu"));
    QVERIFY(menuButton && menuButton->menu());
    QAction *logout = nullptr;
    for (QAction *action : menuButton->menu()->actions()) {
        if (action->isSeparator())
            continue;
        if (!action->isVisible()) {
            mWalked.append(QStringLiteral("Home menu > ") + action->text() + QStringLiteral(" hidden"));
            continue;
        }
        if (action->objectName() == QLatin1String("actionLogout")) {
            logout = action;
            continue;
        }
        const qsizetype boxesBefore = walkBoxes().size();
        // A checkable entry is walked there and back.
        for (int i = 0; i < (action->isCheckable() ? 2 : 1); ++i) {
            action->trigger();
            QTRY_VERIFY_WITH_TIMEOUT(pages.currentPage() == home && home->isVisible(), 30000);
        }
        QVERIFY2(walkBoxes().size() == boxesBefore,
                 qPrintable(action->text() + QStringLiteral(": ") + walkBoxes().mid(boxesBefore).join(QLatin1Char('\n'))));
        mWalked.append(QStringLiteral("Home menu > ") + action->text());
    }

    // Last, the logout: the login dialog comes with nothing of the user behind it (no page,
    // no status line, no toolbar button), and closing it ends the program without a question.
    QVERIFY2(logout && logout->isVisible(), "the home page's menu has no logout");
    // The page and its menu go with the logout.
    const QString logoutText = logout->text();
    const qsizetype boxesBefore = walkBoxes().size();
    logout->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(mWalker->behindLogin.has_value(), 30000);
    QCOMPARE(mWalker->behindLogin->first, 0);
    QCOMPARE(mWalker->behindLogin->second, QString());
    QCOMPARE(mWalker->buttonsBehindLogin, QStringList());
    QTRY_VERIFY_WITH_TIMEOUT(!mWindow->isVisible(), 30000);
    QVERIFY2(walkBoxes().size() == boxesBefore, qPrintable(walkBoxes().mid(boxesBefore).join(QLatin1Char('\n'))));
    mWalked.append(QStringLiteral("Home menu > ") + logoutText);
}

QTEST_MAIN(TstKoldarMainWalk)
#include "tst_koldar_main_walk.moc"
