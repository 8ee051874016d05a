// The first-run wizard: the pages a session gets, the sound device it preselects, the first
// System Administrator it creates on a database without users, what Finish writes (the INI
// file, the user, the school's settings row and the syllabus terminology) and what keeps it
// open or ends it.

#include "message_box_catcher.h"
#include "packaged_test_database.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "application/setup/setup_wizard.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/devices/midi_system_null.h"
#include "sound/wave/wave_clock.h"
#include "sound/wave/wave_system_null.h"
#include "widget/editors/edit_user.h"
#include "widget/forms/dpi_scale.h"
#include "widget/message/fatal_quit.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QScopeGuard>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QWizardPage>

#include <cmath>

namespace {

// Object names of the wizard pages. pageNames() returns these names, and the expected lists in
// pagesOfEachSession_data() are made of them, so a page renamed in the wizard has to be renamed
// here too.
const QString LanguagePage = QStringLiteral("wizardPageLanguageTerminology");
const QString SoundPage = QStringLiteral("wizardPageSound");
const QString UserPage = QStringLiteral("wizardPageUser");

// The school's users, for a database that has them.
const QString SomeUser = QStringLiteral(
    "INSERT INTO G_USER (USER_NUM, USER_ACCESS, LOGIN_NAME, CLASS_NUM) VALUES (1000001, 0, 'AMY', 1)");
// Syllabus 47 follows the school's terminology, with British note values so far; the
// school's row has neither the security level nor the terminology Finish writes.
const QStringList Terminology = {
    QStringLiteral("UPDATE G_SETTINGS SET SECURITY_LEVEL = 0, LANG_RHYTHM = 0 WHERE APP_NUM = 1"),
    QStringLiteral("UPDATE G_SYLLABUS SET ALLOW_TERMINOLOGY_CHANGE = 1 WHERE SYLLABUS_NUM = 47"),
    QStringLiteral("UPDATE G_DRILL_OPTIONS SET RHYTHM_US = 0, RHYTHM_UK = 1"),
};
// Starts from the syllabi that allow the terminology change and reads the note values of their
// drill options. The tests expect exactly one row: "0" while the terminology is unsaved, "1" once
// Finish has saved it.
const QString FollowingRhythm = QStringLiteral(
    "SELECT D.RHYTHM_US FROM G_DRILL_OPTIONS D JOIN G_SYLLABUS S ON S.DRILL_OPTIONS_NUM = D.DRILL_OPTIONS_NUM "
    "WHERE S.ALLOW_TERMINOLOGY_CHANGE = 1");
// The two columns come back as one string joined by a bar: "2|1" is security level 2 and rhythm
// language 1. The Terminology statements set both columns to 0, so a row that Finish wrote differs
// from an untouched one.
const QString SettingsRow = QStringLiteral("SELECT SECURITY_LEVEL, LANG_RHYTHM FROM G_SETTINGS WHERE APP_NUM = 1");
const QString AdminPassword = QStringLiteral("FIRST-ADMIN-2026");

// init() installs new settings before each test, so the instance is fetched on each use and no
// reference is kept.
TProgramSettings &settings()
{
    return *TProgramSettings::instance();
}

// A key that is not in the file gives an invalid QVariant, which toBool() turns into false and
// toString() into an empty string.
QVariant iniValue(const QString &key)
{
    return QSettings(TProgramSettings::userIniFile(), QSettings::IniFormat).value(key);
}

// pageIds() lists the ids in ascending order, so the names come in page order, whichever page is
// showing.
QStringList pageNames(const QWizard &wizard)
{
    QStringList names;
    const QList<int> ids = wizard.pageIds();
    for (const int id : ids)
        names.append(wizard.page(id)->objectName());
    return names;
}

// Compares beginnings only, since a box may go on with further sentences. The sizes are compared
// first: that makes an extra or missing box a failure and keeps the index inside both lists.
bool beginsWith(const QStringList &texts, const QStringList &expected)
{
    if (texts.size() != expected.size())
        return false;
    for (qsizetype index = 0; index < texts.size(); ++index) {
        if (!texts[index].startsWith(expected[index]))
            return false;
    }
    return true;
}

} // namespace

// A test chooses the kind of session, opens its database copy through database() and only then
// builds the wizard, because the pages and the preselected device are already settled when the
// wizard is first looked at. The wave system and the folders are shared by the whole run;
// settings, user folder and session are renewed by init().
class tst_SetupWizard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void pagesOfEachSession_data();
    void pagesOfEachSession();
    void firstAdministrator();
    void missingUserNameKeepsThePage();
    void soundDevices_data();
    void soundDevices();
    void noSoundDeviceIsSaid();
    void onlyFinishEndsIt();
    void minimumSizeFitsThePages();
    void unwritableIniFileEndsTheProgram();
    void failedSaveRollsBack_data();
    void failedSaveRollsBack();

private:
    QSqlDatabase database(bool withUsers);
    void useLocalSession();
    void finish(TSetupWizard &wizard);
    static void enterUser(TSetupWizard &wizard, const QString &name, const QString &password);

    QTemporaryDir mFolder;
    TPackagedTestDatabase mCopies{QStringLiteral("wizard")};
    TManualWaveClock mClock;
    // Kept as a member so that noSoundDeviceIsSaid() can put this system back after swapping in
    // one without outputs.
    TWaveSystemNull *mWave = nullptr;
    // The wizards receive it as a raw pointer. They are local to the test functions, so they are
    // gone before cleanup() drops the session.
    std::unique_ptr<TAppSession> mSession;
};

void tst_SetupWizard::initTestCase()
{
    QVERIFY(mFolder.isValid() && mCopies.isValid());
    // Takes the desktop's session bus address out of the environment, so code that goes by this
    // variable does not reach the bus of the person running the tests.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    // init() deletes the user data folder with all its content, so the data location has to point
    // into the temporary folder before the first test runs.
    qputenv("XDG_DATA_HOME", QFile::encodeName(mFolder.filePath(QStringLiteral("user"))));
    // System-wide INI files are looked for in the temporary folder as well, which keeps settings
    // installed on the machine out of the results.
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, mFolder.filePath(QStringLiteral("system")));
    TMidiSystem::install(new TMidiSystemNull({}, {QStringLiteral("Out")}));
    // "Speakers" is the output that soundDevices() expects as the default. "Headphones" is there
    // so that a stored choice can differ from that default.
    mWave = new TWaveSystemNull({QStringLiteral("Desk Microphone")},
                                {QStringLiteral("Speakers"), QStringLiteral("Headphones")}, &mClock, this);
    TAudioSystem::instance()->setWaveSystem(mWave);
}

void tst_SetupWizard::cleanupTestCase()
{
    // Playback ends first, then the wave system is detached, so the audio system no longer refers
    // to mWave when this object goes.
    TAudioSystem::instance()->stopAll();
    TAudioSystem::instance()->setWaveSystem(nullptr);
}

void tst_SetupWizard::init()
{
    // Undoes useLocalSession(). A test that doesn't call that helper therefore runs as a cloud
    // session.
    TProgramSettings::setKeepLocalSessionForTests(false);
    TProgramSettings::setInstance(TProgramSettings());
    settings().initApplication(2, QStringLiteral("Zentoria"));
    // Chosen to differ from the 0 that the Terminology statements put into the database; a save
    // then shows as LANG_RHYTHM and RHYTHM_US going from 0 to 1.
    settings().mLangRhythm = 1;
    settings().mDefaultMicInputDevice = QStringLiteral("Desk Microphone");
    // Clears what the previous test left, including the directory that
    // unwritableIniFileEndsTheProgram() puts in place of the INI file.
    // missingUserNameKeepsThePage() relies on this too: it takes a missing file as proof that
    // nothing was written.
    QDir(TProgramSettings::userDataDir()).removeRecursively();
    QDir().mkpath(TProgramSettings::userDataDir());
    mSession = std::make_unique<TAppSession>();
}

void tst_SetupWizard::cleanup()
{
    mSession.reset();
    TProgramSettings::setKeepLocalSessionForTests(false);
    // A quit left pending by one test would still be seen by isFatalQuitPending() in the next one,
    // so the main loop is run to let it take its course.
    if (isFatalQuitPending())
        runMainLoop();
}

// Opens a copy of the packaged database with the Terminology statements applied and gives the same
// connection to the session, so that the wizard and the test's own queries see the same data. It
// needs the session made by init(). Without users G_USER is empty; with them it holds the one from
// SomeUser.
QSqlDatabase tst_SetupWizard::database(bool withUsers)
{
    QStringList statements = Terminology;
    if (withUsers)
        statements.append(SomeUser);
    const QSqlDatabase copy = mCopies.open(statements);
    mSession->setDatabase(copy);
    return copy;
}

// Has to come before the wizard is built, since the kind of session decides its pages. The flag is
// static and outlives the settings instance, which is why init() and cleanup() both reset it.
void tst_SetupWizard::useLocalSession()
{
    TProgramSettings::setKeepLocalSessionForTests(true);
    settings().mDatabaseCloud = false;
}

// Steps to the page with the last id and clicks Finish there. The wizard must have been shown, and
// the pages on the way must let next() pass, or the loop doesn't end. With the sound page alone,
// as in a cloud session, the loop body isn't entered.
void tst_SetupWizard::finish(TSetupWizard &wizard)
{
    while (wizard.currentId() != wizard.pageIds().constLast())
        wizard.next();
    wizard.button(QWizard::FinishButton)->click();
}

// Call it only when the wizard has the user page: the editor and its fields are looked up by
// object name and used without a null check. Both password fields get the same text, so a mismatch
// can't be the reason for a refusal.
void tst_SetupWizard::enterUser(TSetupWizard &wizard, const QString &name, const QString &password)
{
    auto *editor = wizard.findChild<TEditUser *>(QStringLiteral("editUser"));
    editor->findChild<QLineEdit *>(QStringLiteral("leLoginName"))->setText(name);
    editor->findChild<QLineEdit *>(QStringLiteral("lePassword"))->setText(password);
    editor->findChild<QLineEdit *>(QStringLiteral("lePassword2"))->setText(password);
    editor->findChild<QRadioButton *>(QStringLiteral("rbTenor"))->setChecked(true);
}

void tst_SetupWizard::pagesOfEachSession_data()
{
    QTest::addColumn<bool>("cloud");
    QTest::addColumn<bool>("withUsers");
    QTest::addColumn<QStringList>("pages");

    // The service keeps the users: not even a database without them gets the user page.
    QTest::newRow("cloud session") << true << false << QStringList{SoundPage};
    QTest::newRow("local database with users") << false << true << QStringList{LanguagePage, SoundPage};
    // Only a local session on a database without users adds the user page, which comes last and so
    // carries the Finish button.
    QTest::newRow("local database without users") << false << false << QStringList{LanguagePage, SoundPage, UserPage};
}

// The pages of each kind of session; where no user is asked for, Finish writes no user,
// and in a cloud session nothing but the INI file.
void tst_SetupWizard::pagesOfEachSession()
{
    QFETCH(bool, cloud);
    QFETCH(bool, withUsers);
    QFETCH(QStringList, pages);

    if (!cloud)
        useLocalSession();
    const QSqlDatabase copy = database(withUsers);
    QVERIFY(copy.isOpen());
    // Both snapshots are taken before the wizard exists, so a write made while building or showing
    // it would be noticed as well.
    const QStringList usersBefore = TPackagedTestDatabase::rows(copy, QStringLiteral("SELECT * FROM G_USER"));
    const QStringList settingsBefore = TPackagedTestDatabase::rows(copy, SettingsRow);

    TSetupWizard wizard(mSession.get(), nullptr);
    wizard.show();
    QCOMPARE(pageNames(wizard), pages);
    QCOMPARE(wizard.windowTitle(), QStringLiteral("Zentoria Setup"));
    // With the user page, Finish needs its fields filled in; firstAdministrator() goes through
    // that case, so this row ends once the pages and the title are checked.
    if (pages.contains(UserPage))
        return;

    TMessageBoxCatcher boxes;
    finish(wizard);
    QCOMPARE(boxes.seen, QStringList());
    QCOMPARE(wizard.result(), int(QDialog::Accepted));
    QCOMPARE(iniValue(QStringLiteral("program/programRunOnce")).toBool(), true);
    QCOMPARE(TPackagedTestDatabase::rows(copy, QStringLiteral("SELECT * FROM G_USER")), usersBefore);
    // Terminology chosen in a local session reaches the settings row and the syllabi.
    QCOMPARE(TPackagedTestDatabase::rows(copy, FollowingRhythm), QStringList{cloud ? "0" : "1"});
    // In a local session the row goes from 0 and 0 to 2 and 1, where the 1 is the mLangRhythm set
    // in init(). A cloud session has to leave the row as the snapshot found it.
    if (cloud)
        QCOMPARE(TPackagedTestDatabase::rows(copy, SettingsRow), settingsBefore);
    else
        QCOMPARE(TPackagedTestDatabase::rows(copy, SettingsRow), QStringList{"2|1"});
}

// On a database without users Finish creates the System Administrator in the default class
// and has users sign in with name and password.
void tst_SetupWizard::firstAdministrator()
{
    useLocalSession();
    const QSqlDatabase copy = database(false);
    QVERIFY(copy.isOpen());
    TSetupWizard wizard(mSession.get(), nullptr);
    wizard.show();
    // finish() can't be used here, because the fields have to be filled in between reaching the
    // last page and the click.
    while (wizard.currentId() != wizard.pageIds().constLast())
        wizard.next();
    enterUser(wizard, QStringLiteral("chief"), AdminPassword);

    TMessageBoxCatcher boxes;
    wizard.button(QWizard::FinishButton)->click();
    QCOMPARE(boxes.seen, QStringList());
    QCOMPARE(wizard.result(), int(QDialog::Accepted));

    TTaskResult result;
    const TUserPtr chief = TUserPtr::create();
    // The name was typed as "chief" and is looked up in capitals, as the wizard stores it.
    // readUser() with loUser searches by the login name set here.
    chief->loginName = QStringLiteral("CHIEF");
    QVERIFY2(chief->readUser(result, copy, TUser::loUser), qPrintable(result.fullMessage()));
    QCOMPARE(chief->loginName, QStringLiteral("CHIEF"));
    QCOMPARE(chief->access, TUserAccessLevel::SysAdmin);
    QCOMPARE(chief->classNum, 1);
    // The password is checked through TUser itself, so the test doesn't depend on the form in
    // which it is stored.
    QVERIFY(TUser::passwordMatches(result, copy, chief->userNum, AdminPassword));
    QCOMPARE(TPackagedTestDatabase::rows(copy, QStringLiteral("SELECT COUNT(*) FROM G_USER")), QStringList{"1"});
    // The new security level must be in the settings in memory as well as in the school's row.
    QCOMPARE(settings().mSecurityLevel, 2);
    QCOMPARE(TPackagedTestDatabase::rows(copy, SettingsRow), QStringList{"2|1"});
    QCOMPARE(TPackagedTestDatabase::rows(copy, FollowingRhythm), QStringList{"1"});
    QCOMPARE(iniValue(QStringLiteral("program/programRunOnce")).toBool(), true);
}

// The user's problem is shown and the wizard stays where it is, having written nothing.
void tst_SetupWizard::missingUserNameKeepsThePage()
{
    useLocalSession();
    const QSqlDatabase copy = database(false);
    QVERIFY(copy.isOpen());
    TSetupWizard wizard(mSession.get(), nullptr);
    wizard.show();
    while (wizard.currentId() != wizard.pageIds().constLast())
        wizard.next();
    // Two blanks instead of an empty name show that blanks alone don't count as a name. The
    // password is a valid one, so the name is the only thing to complain about.
    enterUser(wizard, QStringLiteral("  "), AdminPassword);

    TMessageBoxCatcher boxes;
    wizard.button(QWizard::FinishButton)->click();
    // seen holds the title and the text of a box joined by a colon and a blank, while texts holds
    // the text alone.
    QCOMPARE(boxes.seen, QStringList{QStringLiteral("Zentoria Setup: You must enter a user name!")});
    QVERIFY(wizard.isVisible());
    QCOMPARE(wizard.currentPage()->objectName(), UserPage);
    // The user is checked before anything is saved: init() emptied the folder, so a file here
    // could only come from this wizard.
    QVERIFY(!QFile::exists(TProgramSettings::userIniFile()));
    QCOMPARE(TPackagedTestDatabase::rows(copy, QStringLiteral("SELECT COUNT(*) FROM G_USER")), QStringList{"0"});
}

void tst_SetupWizard::soundDevices_data()
{
    QTest::addColumn<QString>("storedOutput");
    QTest::addColumn<QString>("storedMicrophone");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("microphone");
    QTest::addColumn<bool>("rowWritten");

    // The wizard fills in "Speakers" itself. That counts as a changed setting, so the school's row
    // is written.
    QTest::newRow("no output stored: the default one") << "" << "Desk Microphone" << "Speakers" << "" << true;
    // Nothing has to be filled in here, so Finish writes the INI file but leaves both the school's
    // row and the terminology alone.
    QTest::newRow("an output stored") << "Headphones" << "Desk Microphone" << "Headphones" << "" << false;
    QTest::newRow("no default microphone: the system's") << "Headphones" << "" << "Headphones" << "Desk Microphone"
                                                         << true;
}

// The sound page starts on the stored output device, else on the system's default, which is
// then stored; settings changed that way are saved to the school's row on Finish.
void tst_SetupWizard::soundDevices()
{
    QFETCH(QString, storedOutput);
    QFETCH(QString, storedMicrophone);
    QFETCH(QString, output);
    QFETCH(QString, microphone);
    QFETCH(bool, rowWritten);

    useLocalSession();
    // The stored devices must be set before the wizard is built, since the combo box is checked as
    // soon as the wizard is shown.
    settings().mWaveOutputDevice = storedOutput;
    settings().mDefaultMicInputDevice = storedMicrophone;
    const QSqlDatabase copy = database(true);
    QVERIFY(copy.isOpen());
    const QStringList settingsBefore = TPackagedTestDatabase::rows(copy, SettingsRow);

    TSetupWizard wizard(mSession.get(), nullptr);
    wizard.show();
    QCOMPARE(wizard.findChild<QComboBox *>(QStringLiteral("comboWaveOut"))->currentText(), output);
    const QLabel *notice = wizard.findChild<QLabel *>(QStringLiteral("noDeviceNotice"));
    // isHidden() asks about the notice itself. isVisible() would be false in either case while
    // another page is showing, and here the wizard opens on the language page.
    QVERIFY(notice && notice->isHidden());
    TMessageBoxCatcher boxes;
    finish(wizard);
    QCOMPARE(boxes.seen, QStringList());
    QCOMPARE(iniValue(QStringLiteral("program/wave_output_device")).toString(), output);
    QCOMPARE(iniValue(QStringLiteral("program/mic_input_device")).toString(), microphone);
    QCOMPARE(TPackagedTestDatabase::rows(copy, SettingsRow), rowWritten ? QStringList{"2|1"} : settingsBefore);
    // The terminology follows the same condition as the row: RHYTHM_US becomes 1 when the row is
    // written and stays 0 when it isn't.
    QCOMPARE(TPackagedTestDatabase::rows(copy, FollowingRhythm), QStringList{rowWritten ? "1" : "0"});
}

// A machine without a sound output: the sound page says so, and offers no test of the
// speakers and no volume; nothing comes up in a box.
void tst_SetupWizard::noSoundDeviceIsSaid()
{
    useLocalSession();
    // A microphone, no output.
    TWaveSystemNull silent({QStringLiteral("Desk Microphone")}, {}, &mClock);
    TAudioSystem::instance()->setWaveSystem(&silent);
    // Declared after the silent system and before the wizard, so on leaving, even through a failed
    // check, the wizard goes first, then mWave is put back, and only then is the silent system
    // destroyed.
    const auto restore = qScopeGuard([this] { TAudioSystem::instance()->setWaveSystem(mWave); });
    // Set up before the wizard is built, unlike in the other tests, so that a box raised while
    // building or showing it is caught too.
    TMessageBoxCatcher boxes;
    TSetupWizard wizard(mSession.get(), nullptr);
    wizard.show();
    QCOMPARE(wizard.findChild<QComboBox *>(QStringLiteral("comboWaveOut"))->count(), 0);
    // Beside the device list (Settings, Sound says the same), and where one is chosen later.
    const QLabel *notice = wizard.findChild<QLabel *>(QStringLiteral("noDeviceNotice"));
    QVERIFY(notice && !notice->isHidden());
    QVERIFY2(notice->text().startsWith(QStringLiteral("No sound device was found on this computer")),
             qPrintable(notice->text()));
    const QString said = wizard.findChild<QLabel *>(QStringLiteral("soundInstructions"))->text();
    QVERIFY2(said.contains(QStringLiteral("Settings, Sound")), qPrintable(said));
    QVERIFY(!wizard.findChild<QPushButton *>(QStringLiteral("btnPlayWaveOut"))->isEnabled());
    QVERIFY(!wizard.findChild<QSlider *>(QStringLiteral("volumeSlider"))->isEnabled());
    QVERIFY2(boxes.seen.isEmpty(), qPrintable(boxes.seen.join(QLatin1Char('\n'))));
}

// No Cancel button, no closing by the window, and Escape does nothing.
void tst_SetupWizard::onlyFinishEndsIt()
{
    const QSqlDatabase copy = database(true);
    QVERIFY(copy.isOpen());
    TSetupWizard wizard(mSession.get(), nullptr);
    wizard.show();
    // The key press below is meant for a window that is really on screen, so the test waits for
    // it.
    QVERIFY(QTest::qWaitForWindowExposed(&wizard));
    QVERIFY(wizard.testOption(QWizard::NoCancelButton));
    // close() returns false when the window refuses its close event.
    QVERIFY(!wizard.close());
    QVERIFY(wizard.isVisible());
    QTest::keyClick(&wizard, Qt::Key_Escape);
    QVERIFY(wizard.isVisible());
    // 0 is the result a dialog starts with and also the value of Rejected, so this only shows that
    // nothing was accepted; isVisible() above shows that the wizard stayed open.
    QCOMPARE(wizard.result(), 0);
}

// The minimum size holds the widest and tallest page left, and never less than 600 wide,
// with the margins scaled for the screen.
void tst_SetupWizard::minimumSizeFitsThePages()
{
    // A local session without users has the language, sound and user pages, so the size is
    // measured over the full set.
    useLocalSession();
    const QSqlDatabase copy = database(false);
    QVERIFY(copy.isOpen());
    TSetupWizard wizard(mSession.get(), nullptr);
    wizard.show();
    const double scale = dpiScaleForDevice(&wizard);
    // expandedTo() takes the larger width and the larger height separately, so they may come from
    // different pages. Pages of 500 by 420 and 640 by 300 give 640 by 420, and with margins of 20
    // and 140 at scale 1 a minimum size of 660 by 560.
    QSize pages(600, 0);
    const QList<int> ids = wizard.pageIds();
    for (const int id : ids)
        pages = pages.expandedTo(wizard.page(id)->sizeHint()).expandedTo(wizard.page(id)->minimumSizeHint());
    QVERIFY(wizard.minimumWidth() >= 600 + int(std::lround(20 * scale)));
    QCOMPARE(wizard.minimumSize(),
             pages + QSize(int(std::lround(20 * scale)), int(std::lround(140 * scale))));
    QCOMPARE(wizard.size(), wizard.minimumSize());
}

// A user file that cannot be written ends the program, before anything reaches the database.
void tst_SetupWizard::unwritableIniFileEndsTheProgram()
{
    useLocalSession();
    const QSqlDatabase copy = database(true);
    QVERIFY(copy.isOpen());
    // Makes a directory at the path of the INI file, so a file can't be written there, whatever
    // rights the account has.
    QVERIFY(QDir().mkpath(TProgramSettings::userIniFile()));
    const QStringList settingsBefore = TPackagedTestDatabase::rows(copy, SettingsRow);

    TSetupWizard wizard(mSession.get(), nullptr);
    wizard.show();
    TMessageBoxCatcher boxes;
    finish(wizard);
    QVERIFY2(beginsWith(boxes.texts,
                        {QStringLiteral("Sorry.  We couldn't save your settings due to a problem writing to your ini "
                                        "file.\nNote that you need to be logged into your computer as an "
                                        "Administrator when you run Zentoria for the first time.")}),
             qPrintable(boxes.seen.join(QLatin1Char('\n'))));
    QVERIFY(isFatalQuitPending());
    // The wizard closes, but not as accepted, so a caller can tell this end from a successful
    // Finish.
    QCOMPARE(wizard.result(), int(QDialog::Rejected));
    QCOMPARE(TPackagedTestDatabase::rows(copy, SettingsRow), settingsBefore);
    QCOMPARE(TPackagedTestDatabase::rows(copy, FollowingRhythm), QStringList{"0"});
}

void tst_SetupWizard::failedSaveRollsBack_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("box");

    QTest::newRow("settings row refused")
        << "G_SETTINGS" << "Sorry.  We couldn't save your user program details due to a database problem.";
    // The settings row was written before: it goes with the terminology.
    QTest::newRow("terminology refused")
        << "G_DRILL_OPTIONS" << "Sorry.  We couldn't update your syllabus terminology due to a database problem.";
}

// The settings row and the terminology are saved together or not at all, and a failure
// ends the program.
void tst_SetupWizard::failedSaveRollsBack()
{
    QFETCH(QString, table);
    QFETCH(QString, box);

    useLocalSession();
    const QSqlDatabase copy = database(true);
    QVERIFY(copy.isOpen());
    // The exception and the trigger are created after database() has run its statements, because
    // those update both tables and the trigger would refuse them. Reading isn't affected, so the
    // rows can still be compared afterwards.
    QVERIFY(TPackagedTestDatabase::run(copy, QStringLiteral("CREATE EXCEPTION E_REFUSED_BY_TEST 'refused'")));
    QVERIFY(TPackagedTestDatabase::run(
        copy, QStringLiteral("CREATE TRIGGER T_REFUSED_BY_TEST FOR %1 BEFORE INSERT OR UPDATE AS BEGIN EXCEPTION "
                             "E_REFUSED_BY_TEST; END")
                  .arg(table)));
    const QStringList settingsBefore = TPackagedTestDatabase::rows(copy, SettingsRow);

    TSetupWizard wizard(mSession.get(), nullptr);
    wizard.show();
    TMessageBoxCatcher boxes;
    finish(wizard);
    QVERIFY2(beginsWith(boxes.texts, {box}), qPrintable(boxes.seen.join(QLatin1Char('\n'))));
    QVERIFY(isFatalQuitPending());
    QCOMPARE(wizard.result(), int(QDialog::Rejected));
    QCOMPARE(TPackagedTestDatabase::rows(copy, SettingsRow), settingsBefore);
    QCOMPARE(TPackagedTestDatabase::rows(copy, FollowingRhythm), QStringList{"0"});
}

// The test class is declared in this source file, so the generated moc file has to be included
// after it.
QTEST_MAIN(tst_SetupWizard)
#include "tst_setup_wizard.moc"
