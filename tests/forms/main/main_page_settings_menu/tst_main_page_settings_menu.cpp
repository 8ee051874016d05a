/*
 * Checks the main page's settings menu through its public methods: which entries it lists, which
 * of them a user sees, what handleAction does with an entry and how the texts follow a translator.
 * Each test builds its own menu on the session made in init, after putting the settings it needs
 * into the program settings singleton. A form entry is answered with the showAdmin signal, caught
 * here by a QSignalSpy, while the update entry opens a web page and the about entry runs a modal
 * box. Expected visibility is written in Entry values, which are positions in the list that
 * entries returns, so the two must stay in step.
 */
#include "application/session/app_session.h"
#include "application/settings/program_build_settings.h"
#include "application/settings/program_settings.h"
#include "core/program_version.h"
#include "forms/main/frm_about.h"
#include "forms/main/main_page_settings_menu.h"
#include "link_recorder.h"
#include "packaged_test_database.h"
#include "stub_translator.h"
#include "widget/admin/admin_ids.h"
#include "widget/admin/admin_manager.h"

#include <QtCore/QUrlQuery>
#include <QtGui/QDesktopServices>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QMenu>

namespace {

// The entries after Language up to the separator, a submenu as its title with its entries.
QStringList administrationEntries(const TMainPageSettingsMenu &menu)
{
    QStringList texts;
    const QList<QAction *> all = menu.actions();
    // Starts right behind Language. If that action were not in the menu, indexOf would give -1 and
    // the scan would begin at index 0.
    for (qsizetype i = all.indexOf(menu.languageAction()) + 1; i < all.size() && !all.at(i)->isSeparator(); ++i) {
        QString text = all.at(i)->text();
        // An action without a submenu gives null here and keeps its plain text; a submenu Editors
        // with the children A and B becomes "Editors > A,B".
        if (const QMenu *submenu = all.at(i)->menu<QMenu *>()) {
            QStringList children;
            for (const QAction *child : submenu->actions())
                children.append(child->text());
            text += QStringLiteral(" > ") + children.join(QLatin1Char(','));
        }
        texts.append(text);
    }
    return texts;
}

// The values are indexes into the list of entries(), so the order here must be the order there:
// Network is 0, Language 6, About 9. Separators are not counted, so these are not indexes into
// menu.actions(), where the update entry stands at 8 and not at 7.
enum Entry { Network, Security, Users, Scoring, Sound, Microphone, Language, CheckUpdate, ChangeDetails, About };

// Collects the fixed entries through their accessors, in the order of Entry. A new entry has to be
// added at the same place in both.
QList<QAction *> entries(const TMainPageSettingsMenu &menu)
{
    return {menu.networkAction(),   menu.securityAction(),    menu.usersAction(),         menu.scoringAction(),
            menu.soundAction(),     menu.microphoneAction(),  menu.languageAction(),      menu.checkUpdateAction(),
            menu.changeDetailsAction(), menu.aboutAction()};
}

QList<int> visibleEntries(const TMainPageSettingsMenu &menu)
{
    QList<int> visible;
    const QList<QAction *> all = entries(menu);
    for (int i = 0; i < all.size(); ++i) {
        // This is the action's own flag, so it can be read without the menu being open on the
        // screen.
        if (all.at(i)->isVisible())
            visible.append(i);
    }
    return visible;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration and takes a slot ending in
// _data as the table of the slot with the same name, so each pair must be renamed together. The
// slots init and cleanup run around each row of a table, not just around each function.
class TstMainPageSettingsMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void entriesInMenuOrder();
    void everyEntryShowsUntilTheFirstSignIn();
    void visibilityFollowsAccessSessionAndApplication_data();
    void visibilityFollowsAccessSessionAndApplication();
    void formEntriesAskForTheirForms_data();
    void formEntriesAskForTheirForms();
    void foreignActionsDoNothing();
    void checkForUpdateOpensTheDownloadPage_data();
    void checkForUpdateOpensTheDownloadPage();
    void aboutRunsTheAboutBox();
    void updateContentAsksForTheContentUpdate();
    void retranslateShowsTheNewLanguage();
    void administrationEntriesFollowRegistrationAndAccess_data();
    void administrationEntriesFollowRegistrationAndAccess();

private:
    // Menus get this as a raw pointer. They are locals of the tests, so they are gone before
    // cleanup resets the session.
    std::unique_ptr<TAppSession> mSession;
};

void TstMainPageSettingsMenu::init()
{
    // The settings are shared by the whole process. Without this a row would start with the
    // security level, cloud flag or school code that an earlier one wrote.
    TProgramSettings::deleteInstance();
    TProgramSettings::instance()->initApplication(2, QStringLiteral("Zentoria"));
    mSession = std::make_unique<TAppSession>(true);
}

void TstMainPageSettingsMenu::cleanup()
{
    // Taken down in the reverse order of init, so the settings still exist while the session is
    // destroyed.
    mSession.reset();
    TProgramSettings::deleteInstance();
}

void TstMainPageSettingsMenu::entriesInMenuOrder()
{
    TMainPageSettingsMenu menu(mSession.get(), nullptr);
    QStringList texts;
    // The list of actions holds hidden ones too, so this checks the order and not the visibility.
    // The separators land at the indexes 7 and 10.
    for (const QAction *action : menu.actions())
        texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    QCOMPARE(texts, (QStringList{QStringLiteral("Network"), QStringLiteral("Security"),
                                 QStringLiteral("Users and Passwords"), QStringLiteral("Scoring"),
                                 QStringLiteral("Sound"), QStringLiteral("Microphone"), QStringLiteral("Language"),
                                 QStringLiteral("-"), QStringLiteral("Check for update"),
                                 QStringLiteral("Change your details"), QStringLiteral("-"), QStringLiteral("About")}));
}

void TstMainPageSettingsMenu::everyEntryShowsUntilTheFirstSignIn()
{
    // The menu is left as constructed, without a user and without updateVisibility. The same level
    // leaves a user of access 1 with two entries in the table below, so the ten seen here show
    // that the level alone hides nothing before the refresh.
    TProgramSettings::instance()->mSecurityLevel = 2;
    TMainPageSettingsMenu menu(mSession.get(), nullptr);
    QCOMPARE(visibleEntries(menu).size(), 10);
}

void TstMainPageSettingsMenu::visibilityFollowsAccessSessionAndApplication_data()
{
    QTest::addColumn<int>("securityLevel");
    QTest::addColumn<int>("access");
    QTest::addColumn<bool>("cloud");
    QTest::addColumn<int>("appNum");
    // Holds Entry values in rising order, since visibleEntries collects them that way and QCOMPARE
    // looks at the order as well.
    QTest::addColumn<QList<int>>("visible");

    // What access 1 keeps under level 2 in application 2. The two rows after the first add
    // Microphone, which appears in this table for the applications 1 and 3 but not for 2.
    const QList<int> own{ChangeDetails, About};
    // Shared by three rows: access 4 and 5 under level 2, and access 0 under level 0. Network and
    // Security are in no row's list.
    const QList<int> admin{Users, Scoring, Sound, Language, CheckUpdate, ChangeDetails, About};
    QTest::newRow("grader at school") << 2 << 1 << false << 2 << own;
    QTest::newRow("grader at school, sibling product") << 2 << 1 << false << 1
                                                       << QList<int>{Microphone, ChangeDetails, About};
    QTest::newRow("grader at school, all topics") << 2 << 1 << false << 3 << QList<int>{Microphone, ChangeDetails, About};
    QTest::newRow("teacher in the cloud") << 2 << 3 << true << 2
                                          << QList<int>{Sound, CheckUpdate, ChangeDetails, About};
    QTest::newRow("administrator") << 2 << 4 << false << 2 << admin;
    QTest::newRow("system administrator") << 2 << 5 << false << 2 << admin;
    // At level 0 the access does not count: 0 gets the same entries as an administrator at level
    // 2.
    QTest::newRow("no sign-in by name") << 0 << 0 << false << 2 << admin;
    QTest::newRow("a single student, sibling product")
        << 3 << 0 << false << 1 << QList<int>{Users, Scoring, Sound, Microphone, Language, CheckUpdate, ChangeDetails, About};
}

void TstMainPageSettingsMenu::visibilityFollowsAccessSessionAndApplication()
{
    QFETCH(int, securityLevel);
    QFETCH(int, access);
    QFETCH(bool, cloud);
    QFETCH(int, appNum);
    QFETCH(QList<int>, visible);

    TProgramSettings *settings = TProgramSettings::instance();
    // Replaces the application 2 of init with the row's number, before the menu is built.
    settings->initApplication(appNum, QStringLiteral("Zentoria"));
    settings->mSecurityLevel = securityLevel;
    settings->mDatabaseCloud = cloud;
    TUser user;
    user.userNum = 5;
    user.access = TUserAccessLevel(access);
    mSession->setCurrentUser(user, false, false);

    TMainPageSettingsMenu menu(mSession.get(), nullptr);
    // The settings and the user have to be in place by now, because this call turns them into
    // visible and hidden entries.
    menu.updateVisibility();
    QCOMPARE(visibleEntries(menu), visible);
}

void TstMainPageSettingsMenu::formEntriesAskForTheirForms_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("formId");
    QTest::addColumn<int>("tab");

    // The cast matters: the stream operator takes the column type from the value, and an Entry
    // would not match the int column.
    QTest::newRow("Network") << int(Network) << 12 << 0;
    QTest::newRow("Security") << int(Security) << 11 << 0;
    // Users and Scoring ask for tab 1, the other rows for tab 0.
    QTest::newRow("Users and Passwords") << int(Users) << 10 << 1;
    QTest::newRow("Scoring") << int(Scoring) << 14 << 1;
    QTest::newRow("Sound") << int(Sound) << 21 << 0;
    QTest::newRow("Microphone") << int(Microphone) << 75 << 0;
    QTest::newRow("Language") << int(Language) << 16 << 0;
    QTest::newRow("Change your details") << int(ChangeDetails) << 70 << 0;
}

void TstMainPageSettingsMenu::formEntriesAskForTheirForms()
{
    QFETCH(int, entry);
    QFETCH(int, formId);
    QFETCH(int, tab);

    TMainPageSettingsMenu menu(mSession.get(), nullptr);
    QSignalSpy admin(&menu, &TMainPageSettingsMenu::showAdmin);
    // The action is handed over directly instead of being triggered, so the test does not depend
    // on whether the entry is visible.
    menu.handleAction(entries(menu).at(entry));
    QCOMPARE(admin.size(), 1);
    QCOMPARE(admin.at(0).at(0).toInt(), formId);
    // Both sides of QCOMPARE must have one type, so the int of the table is widened to the
    // unsigned type read from the signal.
    QCOMPARE(admin.at(0).at(1).toULongLong(), qulonglong(tab));
    QCOMPARE(admin.at(0).at(2).toInt(), 0);
}

void TstMainPageSettingsMenu::foreignActionsDoNothing()
{
    TMainPageSettingsMenu menu(mSession.get(), nullptr);
    QSignalSpy admin(&menu, &TMainPageSettingsMenu::showAdmin);
    // Bears the caption of a real entry, so a menu that compared texts instead of actions would
    // emit the signal and fail here.
    QAction foreign(QStringLiteral("Network"));
    menu.handleAction(&foreign);
    menu.handleAction(nullptr);
    // Index 7 is the first separator of a freshly made menu, after the seven entries from Network
    // to Language, as entriesInMenuOrder lists them.
    menu.handleAction(menu.actions().at(7)); // a separator
    QVERIFY(admin.isEmpty());
}

void TstMainPageSettingsMenu::checkForUpdateOpensTheDownloadPage_data()
{
    QTest::addColumn<QString>("supportBase");
    QTest::addColumn<QString>("page");

    // Without a support base the page lies under the maker's site; with one, as in the next row,
    // the same path is put behind that base instead.
    QTest::newRow("the maker's site") << QString() << "https://support.example.org/cloudsupport/download/";
    // A local stand-in of the service answers for the maker's support site.
    QTest::newRow("a stand-in's support address")
        << "https://127.0.0.1:4433/support/" << "https://127.0.0.1:4433/support/cloudsupport/download/";
}

void TstMainPageSettingsMenu::checkForUpdateOpensTheDownloadPage()
{
    QFETCH(QString, supportBase);
    QFETCH(QString, page);
    TProgramBuildSettings build = TProgramBuildSettings::builtIn();
    build.makerSiteUrl = QStringLiteral("https://support.example.org/");
    build.cloudSupportBaseUrl = supportBase;
    TProgramBuildSettings::setCurrent(build);
    // Contains the two characters that divide a query. Put in unescaped it would be read as
    // schoolcode "north" and a further item south with the value 1, making three items instead of
    // the two expected below.
    TProgramSettings::instance()->mCloudSchool = QStringLiteral("north&south=1");
    TLinkRecorder recorder;
    // Sends https addresses to the recorder instead of a browser. The slot is found by its name at
    // run time, so renaming it in the recorder would not be noticed by the compiler.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");

    TMainPageSettingsMenu menu(mSession.get(), nullptr);
    QSignalSpy admin(&menu, &TMainPageSettingsMenu::showAdmin);
    menu.handleAction(menu.checkUpdateAction());
    // The handler and the build settings are global and are put back before the first check,
    // because a failing check leaves the function at once. Later tests would then run with this
    // row's settings and with a handler pointing to a destroyed recorder.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    TProgramBuildSettings::setCurrent(TProgramBuildSettings::builtIn());

    QVERIFY(admin.isEmpty());
    QCOMPARE(recorder.opened.size(), 1);
    const QUrl url = recorder.opened.constFirst();
    QCOMPARE(url.adjusted(QUrl::RemoveQuery).toString(), page);
    // The school code stays one value, whatever it holds.
    const QUrlQuery query(url);
    QCOMPARE(query.queryItems(QUrl::FullyDecoded).size(), 2);
    QCOMPARE(query.queryItemValue(QStringLiteral("schoolcode"), QUrl::FullyDecoded), QStringLiteral("north&south=1"));
    QCOMPARE(query.queryItemValue(QStringLiteral("haveVersion")), TProgramVersion::instance()->versionText());
}

void TstMainPageSettingsMenu::aboutRunsTheAboutBox()
{
    QWidget window;
    // The menu's parent is a child of the window, so the parent check below can tell whether the
    // box hangs on the window or just on the menu's own parent.
    auto *holder = new QWidget(&window);
    TMainPageSettingsMenu menu(mSession.get(), holder);
    QPointer<TfrmAbout> shown;
    // The box runs its own event loop inside handleAction, so it has to be closed from within. The
    // timer is set beforehand and fires in that loop; if no about box is the active modal widget,
    // shown stays null and the first check after the call fails.
    QTimer::singleShot(0, &window, [&shown] {
        shown = qobject_cast<TfrmAbout *>(QApplication::activeModalWidget());
        if (shown)
            shown->reject();
    });
    menu.handleAction(menu.aboutAction());
    QVERIFY(shown);
    QCOMPARE(shown->parentWidget(), &window);
    // Carries out a pending deleteLater, which otherwise would wait for an event loop. The
    // QPointer then turns null, which shows that a closed box does not stay behind as a child of
    // the window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!shown);
}

void TstMainPageSettingsMenu::updateContentAsksForTheContentUpdate()
{
    TMainPageSettingsMenu menu(mSession.get(), nullptr);
    QSignalSpy admin(&menu, &TMainPageSettingsMenu::showAdmin);
    // Entry has no value for this request, so the method is called directly.
    menu.updateContent();
    QCOMPARE(admin.size(), 1);
    QCOMPARE(admin.at(0).at(0).toInt(), 78);
}

void TstMainPageSettingsMenu::retranslateShowsTheNewLanguage()
{
    TMainPageSettingsMenu menu(mSession.get(), nullptr);
    // Keyed by context and source text. Network has no translation here, so its English text must
    // survive a partly translated menu.
    TStubTranslator translator({{{"TMainPageSettingsMenu", "About"}, QStringLiteral("Info")},
                                {{"TMainPageSettingsMenu", "Sound"}, QStringLiteral("Klang")}});
    QCoreApplication::installTranslator(&translator);
    menu.retranslate();
    QCOMPARE(menu.aboutAction()->text(), QStringLiteral("Info"));
    QCOMPARE(menu.soundAction()->text(), QStringLiteral("Klang"));
    QCOMPARE(menu.networkAction()->text(), QStringLiteral("Network"));
    // Back to English from the recorded texts, not from the shown ones.
    QCoreApplication::removeTranslator(&translator);
    // Looked up by the shown text, "Info" would have no translation and would stay as it is.
    menu.retranslate();
    QCOMPARE(menu.aboutAction()->text(), QStringLiteral("About"));
    QCOMPARE(menu.soundAction()->text(), QStringLiteral("Sound"));
}

void TstMainPageSettingsMenu::administrationEntriesFollowRegistrationAndAccess_data()
{
    QTest::addColumn<int>("securityLevel");
    QTest::addColumn<int>("access");
    QTest::addColumn<QStringList>("shown");

    const QStringList teacher{QStringLiteral("Groups and Topics")};
    const QStringList admin{QStringLiteral("Groups and Topics"),
                            QStringLiteral("Editors > Scale Editor,Chord Editor,Concept Editor,Terms Editor")};
    // The rows climb by access under level 2: 2 sees nothing, 3 the topics entry, 4 the editors as
    // well. The last row has access 0 at level 0 and again gets the full list.
    QTest::newRow("assistant") << 2 << 2 << QStringList();
    QTest::newRow("teacher") << 2 << 3 << teacher;
    QTest::newRow("administrator") << 2 << 4 << admin;
    QTest::newRow("no sign-in by name") << 0 << 0 << admin;
}

// The stored administration menu of the application, each entry shown only while its form
// is registered and the user has the access of the registration; an entry asks for its form.
void TstMainPageSettingsMenu::administrationEntriesFollowRegistrationAndAccess()
{
    QFETCH(int, securityLevel);
    QFETCH(int, access);
    QFETCH(QStringList, shown);

    // Declared before the database handle and so destroyed after it.
    TPackagedTestDatabase databases(QStringLiteral("settings_menu"));
    const QSqlDatabase database = databases.open();
    QVERIFY(database.isOpen());
    // The forms register themselves before the menu is read, as in the programs.
    TTaskResult result;
    // Fills the administration manager, a singleton from which the menu takes these entries, so it
    // has to run before the menu is refreshed.
    QVERIFY2(TAdminManager::instance()->readDB(result, database, 2), qPrintable(result.fullMessage()));
    TProgramSettings::instance()->mSecurityLevel = securityLevel;
    TUser user;
    user.userNum = 5;
    user.access = TUserAccessLevel(access);
    mSession->setCurrentUser(user, false, false);

    TMainPageSettingsMenu menu(mSession.get(), nullptr);
    menu.updateVisibility();
    QCOMPARE(administrationEntries(menu), shown);
    // A second refresh does not add them again.
    menu.updateVisibility();
    QCOMPARE(administrationEntries(menu), shown);

    QSignalSpy admin(&menu, &TMainPageSettingsMenu::showAdmin);
    for (const int formId : {ADMIN_TOPIC, EDITOR_CHORDS, EDITOR_SCALES, EDITOR_CONCEPTS, EDITOR_TERMS}) {
        QAction *entry = menu.adminAction(formId);
        const char *caption = formId == ADMIN_TOPIC       ? "Topics"
                              : formId == EDITOR_CHORDS   ? "Chord"
                              : formId == EDITOR_CONCEPTS ? "Concept"
                              : formId == EDITOR_TERMS    ? "Terms"
                                                          : "Scale";
        // Each caption occurs in just one expected title, so finding it in the joined list tells
        // whether the form should have an entry: "Chord" is in the administrator's list but not in
        // the teacher's. For the assistant the joined text is empty and all five lookups must give
        // null.
        QCOMPARE(entry != nullptr, shown.join(QLatin1Char(',')).contains(QLatin1String(caption)));
        if (!entry)
            continue;
        // The spy lives through the whole loop, so it is emptied to count the signals of this
        // entry alone.
        admin.clear();
        menu.handleAction(entry);
        QCOMPARE(admin.size(), 1);
        QCOMPARE(admin.at(0), (QVariantList{formId, qulonglong(0), 0}));
    }
}

// Makes a QApplication, which the widgets need, and runs the slots. The include after it is
// required because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TstMainPageSettingsMenu)
#include "tst_main_page_settings_menu.moc"
