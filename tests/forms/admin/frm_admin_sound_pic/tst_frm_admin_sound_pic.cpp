// The sound settings form over scripted devices and a throwaway copy of the packaged
// database: the device lists as the script has them and as devices come, go and are
// renamed; the close writing the INI file always and the school's row only for an
// Administrator, and failing visibly without losing the form; the cache clear; what a
// cloud student is shown; the emphasis examples as the recording output receives them;
// the MIDI input light; and the help page the help button opens.

#include "message_box_catcher.h"
#include "packaged_test_database.h"
#include "sound_devices_script.h"
#include "test_paths.h"

#include "application/session/app_session.h"
#include "application/settings/audio_settings_bridge.h"
#include "application/settings/program_settings.h"
#include "content/files/cloud_content_file_store.h"
#include "content/files/content_file_settings.h"
#include "content/files/derived_data_cache_dir.h"
#include "content/rhythm_gen/rhy_db_fragment_list.h"
#include "content/users/user.h"
#include "core/program_version.h"
#include "core/task_result.h"
#include "forms/admin/frm_admin_sound_pic.h"
#include "forms/admin/settings_midi_in.h"
#include "notation/model/notation_score.h"
#include "sound/midi/midi_play_parts.h"
#include "sound/midi/smf.h"
#include "widget/admin/admin_ids.h"
#include "widget/admin/admin_manager.h"
#include "widget/admin/registered_admin.h"
#include "widget/help/help_system.h"
#include "widget/settings/widget_settings.h"

#include <QtHelp/QHelpEngineCore>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// Used twice in initTestCase(), as the application's organisation name and as the folder under the
// system settings path, so the two have to stay the same string.
const QString Organisation = QStringLiteral("Koldar Software");
// The configured MIDI output. The scripted list puts the synthesizer first, so this port has index
// 1 both in the combo box and among the recorders.
const QString PortA = QStringLiteral("Port A");
const QString Keyboard = QStringLiteral("USB Keyboard");
const QString Speakers = QStringLiteral("Speakers");
const QString Headphones = QStringLiteral("Headphones");

// Fetches the instance on each call, because init() puts new settings in place before each test. A
// reference should not be kept from one test to the next.
TProgramSettings &settings()
{
    return *TProgramSettings::instance();
}

// Searches the whole tree below the form and gives null unless both the object name and the type
// match. Callers that dereference the result at once depend on the form's object names staying as
// they are.
template<typename T>
T *child(QWidget *form, const char *name)
{
    return form->findChild<T *>(QLatin1String(name));
}

QStringList comboItems(QComboBox *combo)
{
    QStringList items;
    // A missing combo box gives an empty list, so the comparison that follows fails with a
    // readable difference instead of a crash.
    for (int i = 0; combo && i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// A note-on as the recording output got it.
struct TSentNote
{
    // Time of sending in nanoseconds. Notes with equal values are taken as struck together, which
    // is how the chord and rhythm tests group them.
    qint64 nsecs;
    int channel; // 1 to 16
    int key;
    int velocity;
};

// Unpacks short messages with the status in the lowest byte, then key, then velocity. For example
// 0x643C99 has status 0x99, a note-on on channel 10, with key 0x3C = 60 and velocity 0x64 = 100.
QList<TSentNote> sentNoteOns(const TMidiOutputRecorder *output)
{
    QList<TSentNote> notes;
    for (const TMidiOutputRecorder::Message &message : output->messages()) {
        const quint32 m = message.shortMessage;
        // MIDI treats a note-on of velocity 0 as a note-off, so such a message is not counted as a
        // note.
        if ((m & 0xF0) == 0x90 && ((m >> 16) & 0x7F) > 0)
            notes.append({message.nsecs, int(m & 0x0F) + 1, int((m >> 8) & 0x7F), int((m >> 16) & 0x7F)});
    }
    return notes;
}

// Gives each program change as its two meaningful bytes: the channel, counted from 0, in the low
// four bits and the program in the high byte. 0x01C0 is program 1 on the first channel.
QList<quint32> sentProgramChanges(const TMidiOutputRecorder *output)
{
    QList<quint32> changes;
    for (const TMidiOutputRecorder::Message &message : output->messages()) {
        if ((message.shortMessage & 0xF0) == 0xC0)
            changes.append(message.shortMessage & 0xFFFF);
    }
    return changes;
}

// A user of the session at an access level, or none.
std::unique_ptr<TAppSession> sessionFor(const QSqlDatabase &database, std::optional<TUserAccessLevel> access)
{
    auto session = std::make_unique<TAppSession>(false);
    session->setDatabase(database);
    // Without a level the session has a database but no user, which is the signed-out case of the
    // tests below.
    if (access) {
        TUser user;
        user.userNum = 1000005;
        user.access = *access;
        session->setCurrentUser(user, false, false);
    }
    // The forms get this session as a plain pointer, so the caller has to keep it alive longer
    // than the form. The tests do so by declaring the session first, since locals are destroyed in
    // reverse order.
    return session;
}

} // namespace

// The data tables have a column of this type, and Qt Test stores columns as meta-types. The
// declaration has to stand outside any namespace and before the first use in addColumn() or
// QFETCH.
Q_DECLARE_METATYPE(std::optional<TUserAccessLevel>)

class TstFrmAdminSoundPic : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the tests, while init() and cleanup() run around each test
    // function and around each row of its data table.
    void initTestCase();
    void init();
    void cleanup();
    void registeredUnderItsId();
    void midiInputsOfTheScript_data();
    void midiInputsOfTheScript();
    void waveOutputsFollowTheDevices();
    void administratorsCloseWritesRowAndIni();
    void closeBelowAdministratorWritesNoRow_data();
    void closeBelowAdministratorWritesNoRow();
    void failedWriteKeepsTheFormOpen();
    void cacheClearRemovesOnlyItsTwoKinds_data();
    void cacheClearRemovesOnlyItsTwoKinds();
    void cloudStudentSeesLess_data();
    void cloudStudentSeesLess();
    void slidersShowTheOutputsOwnValues();
    void chordTestSoftensOrStressesTheBass_data();
    void chordTestSoftensOrStressesTheBass();
    void rhythmTestAccentsBeatsAndMetronome_data();
    void rhythmTestAccentsBeatsAndMetronome();
    void melodyTestAccentsTheBarStarts_data();
    void melodyTestAccentsTheBarStarts();
    void melodyExampleIsTwoBarsOfFourFour();
    void inputTabLightsOnMidiNotes();
    void helpButtonOpensTheSoundPage();

private:
    // The tab indexes are 0 for playback, 1 for input and 2 for the page with the emphasis sliders
    // and test buttons.
    std::unique_ptr<TfrmAdminSoundPic> openForm(TAppSession *session, int startTab = 0);
    QString iniValue(const QString &key) const;
    QStringList settingsRow() const;
    void play(TfrmAdminSoundPic *form, const char *button);

    // Holds what the run writes to disk through the paths set in initTestCase(). Being the first
    // member it is destroyed last, after the database and device members.
    QTemporaryDir mTemp;
    // Declared before mDatabase, so the handle below is released before the object that opened it.
    TPackagedTestDatabase mDatabases{QStringLiteral("c110_sound_pic")};
    // One connection shared by the tests. What an Administrator's close writes into it is still
    // there for later tests, so they read the starting value of an option instead of assuming it.
    QSqlDatabase mDatabase;
    // Replaced for each test, so arrivals, removals and recorded messages do not carry over.
    std::unique_ptr<TSoundDevicesScript> mDevices;
    QString mHelpNamespace;
};

// Redirects paths and environment before the first settings file, cache or help viewer is used. A
// redirection made later could miss objects that have already looked up their location.
void TstFrmAdminSoundPic::initTestCase()
{
    QVERIFY(mTemp.isValid());
    QCoreApplication::setOrganizationName(Organisation);
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    // For the INI format QSettings looks in a folder named after the organisation below the given
    // path, so that folder is made here under the same name.
    QVERIFY(QDir().mkpath(mTemp.filePath(QStringLiteral("system/") + Organisation)));
    // QSettings::setPath() has no effect on QSettings objects that already exist, so it has to
    // come before the first of them is made.
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, mTemp.filePath(QStringLiteral("system")));
    // On Linux, Qt takes the user's data location from this variable, so data written there lands
    // in the temporary directory and not in the home of whoever runs the test.
    qputenv("XDG_DATA_HOME", QFile::encodeName(mTemp.filePath(QStringLiteral("user"))));
    // The cache test creates and deletes files here, so the directory must not be a real user's
    // cache.
    TContentFileSettings::current().cacheDir = mTemp.filePath(QStringLiteral("cache"));
    // Base path for the recording viewer. The help test reads the commands back from this path
    // with ".stdin" added.
    qputenv("KD_HELP_VIEWER_RECORD", QFile::encodeName(mTemp.filePath(QStringLiteral("viewer"))));
    QLoggingCategory::setFilterRules(QStringLiteral("kd.sound.*.debug=false\nkd.notation.*.debug=false"));

    mDatabase = mDatabases.open();
    QVERIFY(mDatabase.isOpen());
    TTaskResult result;
    QVERIFY2(TRhy_DBFragmentList::instance().loadRhythmData(result, mDatabase), qPrintable(result.message()));
    // A load can succeed and still bring nothing, so the list itself is asked as well.
    QVERIFY(!TRhy_DBFragmentList::instance().isEmpty());
}

// Builds the starting state in layers: fresh settings, the values of the database row, the test's
// own values over them, then the scripted devices, and last the audio system filled from the
// finished settings. The order matters, because each step overwrites or reads what the earlier
// ones left.
void TstFrmAdminSoundPic::init()
{
    TProgramSettings::setKeepLocalSessionForTests(true);
    TProgramSettings::setInstance(TProgramSettings());
    settings().initApplication(2, QStringLiteral("Zentoria"));
    TTaskResult result;
    // Has to come before the assignments below, which replace what the row says about the cloud,
    // the devices and the reset.
    QVERIFY2(settings().readDB(result, mDatabase), qPrintable(result.message()));
    settings().mDatabaseCloud = false;
    settings().mMidiGmReset = false;
    settings().mMidiOutputDevice = PortA;
    settings().mMidiInputDevice = Keyboard;
    // The second of the two wave outputs on purpose: a form that merely selected the first entry
    // would be noticed.
    settings().mWaveOutputDevice = Headphones;
    // Cleared after the assignments, so that a test finding the flag set knows the form did it.
    settings().mChanged = false;
    mDevices = std::make_unique<TSoundDevicesScript>(QStringList{Keyboard}, QStringList{PortA},
                                                     QStringList{Speakers, Headphones});
    // The audio system starts from the settings, as start-up leaves it.
    TAudioSystem::instance()->settings() = TAudioSettings();
    audioSettingsFromProgram(settings(), TAudioSystem::instance()->settings());
    // With the file gone, a value that a test reads from it was written during that test.
    QFile::remove(TProgramSettings::userIniFile());
}

// Runs after a failed test too. The test's form and session are locals and have gone by now, so
// the scripted devices are not taken from under an open form.
void TstFrmAdminSoundPic::cleanup()
{
    mDevices.reset();
    TProgramSettings::setKeepLocalSessionForTests(false);
    // The next test that needs the help system gets a new one, without the language or viewer of
    // this one.
    THelpSystem::destroyInstance();
}

std::unique_ptr<TfrmAdminSoundPic> TstFrmAdminSoundPic::openForm(TAppSession *session, int startTab)
{
    // No parent and the window flag make a top-level window, so close() goes through the form's
    // own close handling. The caller owns the form, and it still exists after closing.
    auto form = std::make_unique<TfrmAdminSoundPic>(ADMIN_SOUND_PIC, startTab, session, nullptr, Qt::Window);
    // Simulated mouse clicks and the visibility checks need a form that is really shown.
    form->show();
    return form;
}

QString TstFrmAdminSoundPic::iniValue(const QString &key) const
{
    // This build keeps the machine's values in the user's file.
    QSettings file(TProgramSettings::userIniFile(), QSettings::IniFormat);
    // A key that is not in the file gives an empty string, so a match with a non-empty value also
    // proves that the key was written.
    return file.value(key).toString();
}

QStringList TstFrmAdminSoundPic::settingsRow() const
{
    // Takes every column, so a change anywhere in the table shows. The fixed order lets two
    // snapshots be compared as plain lists.
    return TPackagedTestDatabase::rows(mDatabase, QStringLiteral("SELECT * FROM G_SETTINGS ORDER BY APP_NUM"));
}

// Clicks a test button and runs the scripted playback to its end, leaving just that example's
// messages in the recorder. The button's tab must be the current one, which is why the callers
// open the form on tab 2.
void TstFrmAdminSoundPic::play(TfrmAdminSoundPic *form, const char *button)
{
    // Recorder 1 belongs to Port A, the output set in init(). Without the clearing, messages from
    // opening the form or from an earlier example would be counted with this one.
    mDevices->midi->recorder(1)->clearMessages();
    QTest::mouseClick(child<QPushButton>(form, button), Qt::LeftButton);
    // A failing QVERIFY returns from this helper alone. The test is marked as failed, but its
    // remaining lines still run.
    QVERIFY(mDevices->playToEnd());
}

// Goes through the registration instead of the constructor, so it covers the path from form id to
// form object that openForm() bypasses.
void TstFrmAdminSoundPic::registeredUnderItsId()
{
    TRegisteredAdmin *registration = TAdminManager::instance()->registration(ADMIN_SOUND_PIC);
    QVERIFY(registration);
    auto session = sessionFor(mDatabase, TUserAccessLevel::Admin);
    std::unique_ptr<TAdminForm> form(registration->createAdmin(1, session.get(), nullptr, 0));
    auto *sound = qobject_cast<TfrmAdminSoundPic *>(form.get());
    // The factory returns the base type, and the cast gives null if another form was registered
    // under the id.
    QVERIFY(sound);
    QCOMPARE(sound->formId(), ADMIN_SOUND_PIC);
    // The first argument is the tab to open: the second is the input tab.
    QCOMPARE(child<QTabWidget>(sound, "adminPage")->currentWidget()->objectName(), QStringLiteral("Input"));
    // openForm() and the tests address the tabs by index from 0 to 2, so a tab added or removed
    // has to show up here first.
    QCOMPARE(child<QTabWidget>(sound, "adminPage")->count(), 3);
}

void TstFrmAdminSoundPic::midiInputsOfTheScript_data()
{
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<bool>("inputAllowed");
    QTest::newRow("none") << QStringList() << false;
    QTest::newRow("one") << QStringList{Keyboard} << true;
    // The configured keyboard comes second, which shows that it is found by its name and not by
    // its position.
    QTest::newRow("two") << QStringList{QStringLiteral("Other keyboard"), Keyboard} << true;
}

void TstFrmAdminSoundPic::midiInputsOfTheScript()
{
    QFETCH(QStringList, inputs);
    QFETCH(bool, inputAllowed);
    // Reset first, since assigning the new script directly would build it while the old one still
    // existed. This way there is never more than one set of scripted devices.
    mDevices.reset();
    mDevices = std::make_unique<TSoundDevicesScript>(inputs, QStringList{PortA}, QStringList{Speakers});
    // Switched on in the settings for each row, so that the row without devices can show it being
    // switched off.
    settings().mMidiInput = true;
    auto session = sessionFor(mDatabase, TUserAccessLevel::Admin);
    auto form = openForm(session.get(), 1);

    auto *useInput = child<QCheckBox>(form.get(), "cbUseMIDIInput");
    QVERIFY(useInput);
    QCOMPARE(useInput->isEnabled(), inputAllowed);
    // Without a device the input is switched off, here and in the audio system.
    QCOMPARE(settings().mMidiInput, inputAllowed);
    QCOMPARE(TAudioSystem::instance()->settings().midiInput, inputAllowed);
    QCOMPARE(useInput->isChecked(), inputAllowed);
    auto *list = child<QComboBox>(form.get(), "lbMidiInputDeviceList");
    QCOMPARE(comboItems(list), inputs);
    if (inputAllowed)
        QCOMPARE(list->currentText(), Keyboard);
    // The outputs: the synthesizer and the port, the configured one chosen and opened.
    auto *outputs = child<QComboBox>(form.get(), "midiOutputDeviceList");
    // The synthesizer is listed ahead of the real ports. Other tests rely on this when they select
    // index 0 for the synthesizer and 1 for the port.
    QCOMPARE(comboItems(outputs), QStringList({TScriptedMidiSystem::SynthesizerName, PortA}));
    QCOMPARE(outputs->currentText(), PortA);
    // Compares the device objects, so it shows that the chosen port is really the one the player
    // sends to and not just the text in the list.
    QCOMPARE(TAudioSystem::instance()->midiPlay()->midiOutput(), mDevices->midi->outputs().at(1));
}

void TstFrmAdminSoundPic::waveOutputsFollowTheDevices()
{
    auto session = sessionFor(mDatabase, TUserAccessLevel::Admin);
    auto form = openForm(session.get());
    auto *outputs = child<QComboBox>(form.get(), "comboWaveOut");
    QCOMPARE(comboItems(outputs), QStringList({Speakers, Headphones}));
    QCOMPARE(outputs->currentText(), Headphones);

    const QString usb = QStringLiteral("USB Audio");
    // The first argument tells inputs from outputs: false is an output, as in the rename signals
    // further down.
    mDevices->waves.simulateArrival(false, usb);
    // Polls, because the list may not be updated until the event loop has run. The new device must
    // not take over the selection.
    QTRY_COMPARE(comboItems(outputs), QStringList({Speakers, Headphones, usb}));
    QCOMPARE(outputs->currentText(), Headphones);

    // Removing the first entry moves Headphones from index 1 to 0, so this shows that the
    // selection follows the device and not the row number.
    mDevices->waves.simulateRemoval(false, Speakers);
    QTRY_COMPARE(comboItems(outputs), QStringList({Headphones, usb}));
    QCOMPARE(outputs->currentText(), Headphones);

    // A renamed input device is nothing to the output list; a renamed output is renamed.
    Q_EMIT mDevices->waves.audioHardwareNameChanged(true, usb, QStringLiteral("Microphone"));
    QCOMPARE(comboItems(outputs), QStringList({Headphones, usb}));
    Q_EMIT mDevices->waves.audioHardwareNameChanged(false, usb, QStringLiteral("USB Audio (2)"));
    QCOMPARE(comboItems(outputs), QStringList({Headphones, QStringLiteral("USB Audio (2)")}));

    // Closed, the form follows no device any more.
    QVERIFY(form->close());
    mDevices->waves.simulateArrival(false, Speakers);
    // Gives an update still waiting in the event loop time to arrive. Without the wait the next
    // check could pass just because nothing had been delivered yet.
    QTest::qWait(20);
    QCOMPARE(comboItems(outputs), QStringList({Headphones, QStringLiteral("USB Audio (2)")}));
}

void TstFrmAdminSoundPic::administratorsCloseWritesRowAndIni()
{
    auto session = sessionFor(mDatabase, TUserAccessLevel::Admin);
    QVERIFY(session->userHasAccess(TUserAccessLevel::Admin));
    auto form = openForm(session.get(), 1);
    QVERIFY(form->writesSchoolSettings());
    auto *stop = child<QCheckBox>(form.get(), "stopMIDIuponInput");
    // Read from the form, because earlier tests share the database and may have changed the stored
    // value.
    const bool stopWas = stop->isChecked();
    stop->click();
    // The hub follows the click at once, before anything has been saved.
    QCOMPARE(TAudioSystem::instance()->midiHub()->stopUponInput(), !stopWas);
    child<QSlider>(form.get(), "rhythmScale")->setValue(23);
    // Port A is the active output, so the slider writes the MIDI value and not the one kept for
    // the synthesizer.
    QCOMPARE(settings().mMidiEmphRhy, 23);

    QSignalSpy finished(form.get(), &TAdminForm::finished);
    QVERIFY(form->close());
    QCOMPARE(finished.count(), 1);
    // The row must hold the opposite of the starting state: 0 if the option was on, 1 if it was
    // off.
    QCOMPARE(TPackagedTestDatabase::value(mDatabase, QStringLiteral("SELECT MIDI_STOP_UPON_INPUT FROM G_SETTINGS "
                                                                     "WHERE APP_NUM = 1"))
                 .toInt(),
             stopWas ? 0 : 1);
    QCOMPARE(iniValue(QStringLiteral("program/midi_emph_rhy")), QStringLiteral("23"));
    QCOMPARE(iniValue(QStringLiteral("program/midi_output_device")), PortA);
    // A successful save clears the flag, so the settings no longer count as changed.
    QVERIFY(!settings().mChanged);
}

void TstFrmAdminSoundPic::closeBelowAdministratorWritesNoRow_data()
{
    QTest::addColumn<std::optional<TUserAccessLevel>>("access");
    QTest::addColumn<bool>("withSession");
    QTest::newRow("student") << std::optional<TUserAccessLevel>(TUserAccessLevel::Student) << true;
    QTest::newRow("assistant") << std::optional<TUserAccessLevel>(TUserAccessLevel::Assistant) << true;
    QTest::newRow("teacher") << std::optional<TUserAccessLevel>(TUserAccessLevel::Teacher) << true;
    QTest::newRow("signed out") << std::optional<TUserAccessLevel>() << true;
    // Here the form gets no session at all, while the signed-out row has a session without a user.
    QTest::newRow("drill form") << std::optional<TUserAccessLevel>() << false;
}

void TstFrmAdminSoundPic::closeBelowAdministratorWritesNoRow()
{
    QFETCH(std::optional<TUserAccessLevel>, access);
    QFETCH(bool, withSession);
    // Taken before the form opens, so that a write made while opening would show as well as one
    // made while closing.
    const QStringList before = settingsRow();
    QVERIFY(!before.isEmpty());
    // A failed query is reported as text starting with "error". Two equal errors would pass the
    // comparison below, so the snapshot is checked first.
    QVERIFY(!before.constFirst().startsWith(QLatin1String("error")));
    auto session = sessionFor(mDatabase, access);
    auto form = openForm(withSession ? session.get() : nullptr, 1);
    QVERIFY(!form->writesSchoolSettings());
    auto *stop = child<QCheckBox>(form.get(), "stopMIDIuponInput");
    const bool stopWas = settings().mMidiStopUponInput;
    stop->click();
    child<QSlider>(form.get(), "melodyScale")->setValue(11);

    TMessageBoxCatcher boxes;
    QSignalSpy finished(form.get(), &TAdminForm::finished);
    QVERIFY(form->close());
    QCOMPARE(finished.count(), 1);
    // Leaving out the school's row is not a failure for these users, so they must not see a
    // message.
    QVERIFY2(boxes.seen.isEmpty(), qPrintable(boxes.seen.join(QLatin1Char('\n'))));
    QCOMPARE(settingsRow(), before);
    // The choices stay with the program and this machine.
    QCOMPARE(settings().mMidiStopUponInput, !stopWas);
    QCOMPARE(TAudioSystem::instance()->midiHub()->stopUponInput(), !stopWas);
    QCOMPARE(iniValue(QStringLiteral("program/midi_emph_mel")), QStringLiteral("11"));
}

void TstFrmAdminSoundPic::failedWriteKeepsTheFormOpen()
{
    // A connection whose database is gone: every write fails.
    QSqlDatabase gone = mDatabases.open();
    QVERIFY(gone.isOpen());
    auto session = sessionFor(gone, TUserAccessLevel::Admin);
    auto form = openForm(session.get());
    // Closed only after the form is open, so loading works and just the save fails. Copies of a
    // QSqlDatabase share their connection, so this reaches the session's database too.
    gone.close();

    // Held in an optional so that emplace() further down can replace the catcher with one whose
    // lists are empty.
    std::optional<TMessageBoxCatcher> boxes;
    boxes.emplace();
    QSignalSpy finished(form.get(), &TAdminForm::finished);
    // QWidget::close() returns false when the close event is refused, and the user's choices then
    // remain on screen.
    QVERIFY(!form->close());
    QVERIFY(form->isVisible());
    QCOMPARE(finished.count(), 0);
    QCOMPARE(boxes->texts, QStringList{QStringLiteral("Unable to save sound details.")});
    // The caught text starts with the title and a colon, so the part before the first colon is the
    // title of the box.
    QCOMPARE(boxes->seen.constFirst().section(QLatin1Char(':'), 0, 0), QStringLiteral("Save changes"));
    // The INI file was written all the same.
    QCOMPARE(iniValue(QStringLiteral("program/midi_output_device")), PortA);

    // With the database back the next close goes through every step again.
    QVERIFY(gone.open());
    boxes.emplace();
    QVERIFY(form->close());
    // Still one in total: the refused close sent no signal and the successful one sent it once.
    QCOMPARE(finished.count(), 1);
    QVERIFY(boxes->seen.isEmpty());
}

void TstFrmAdminSoundPic::cacheClearRemovesOnlyItsTwoKinds_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("removed");
    QTest::newRow("no") << QMessageBox::No << false;
    QTest::newRow("yes") << QMessageBox::Yes << true;
}

void TstFrmAdminSoundPic::cacheClearRemovesOnlyItsTwoKinds()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, removed);
    TCloudContentFileStore store(mDatabase, false, 1000);
    TContentFileStore::setGlobal(&store);
    QDir derived = derivedDataCacheDir();
    QDir media(store.mediaCacheDir());
    // The clear is to take the .waveenv and .item files. "a.pitch" shares its base name with
    // "a.waveenv", so this would also reveal a deletion that ignores the extension.
    const QStringList derivedFiles{QStringLiteral("a.waveenv"), QStringLiteral("b.waveenv"), QStringLiteral("a.pitch")};
    const QStringList mediaFiles{QStringLiteral("{1}.item"), QStringLiteral("{2}.item"), QStringLiteral("notes.txt")};
    // Stops at the first file that cannot be created or written, so a later check does not mistake
    // a file that never existed for a removed one.
    const auto writeFiles = [](const QDir &dir, const QStringList &names) {
        for (const QString &name : names) {
            QFile file(dir.filePath(name));
            if (!file.open(QIODevice::WriteOnly) || file.write("x") != 1)
                return false;
        }
        return true;
    };
    QVERIFY(writeFiles(derived, derivedFiles));
    QVERIFY(writeFiles(media, mediaFiles));

    // The cache group is shown for a cloud database only, and init() has switched the cloud off.
    settings().mDatabaseCloud = true;
    auto session = sessionFor(mDatabase, TUserAccessLevel::Student);
    auto form = openForm(session.get());
    QVERIFY(!child<QGroupBox>(form.get(), "groupLibraryCache")->isHidden());
    // The catcher answers the question with the row's button, so one body covers both consent and
    // refusal.
    TMessageBoxCatcher boxes(answer);
    QTest::mouseClick(child<QPushButton>(form.get(), "btnClearLibraryCache"), Qt::LeftButton);
    QCOMPARE(boxes.texts,
             QStringList{QStringLiteral("Are you sure you wish to clear your library cache?\n\nYou should only do this "
                                        "if you need to recover some disk space.  Any items required in the future "
                                        "will be downloaded again.")});
    // The store is a local of this test, so the global pointer is taken back before the store goes
    // away.
    TContentFileStore::setGlobal(nullptr);

    const QStringList derivedLeft = derived.entryList(QDir::Files, QDir::Name);
    const QStringList mediaLeft = media.entryList(QDir::Files, QDir::Name);
    if (removed) {
        QCOMPARE(derivedLeft, QStringList{QStringLiteral("a.pitch")});
        QCOMPARE(mediaLeft, QStringList{QStringLiteral("notes.txt")});
    } else {
        // Sorted by name, and "{" comes after the letters, which is why "notes.txt" stands ahead
        // of the .item files in the second list.
        QCOMPARE(derivedLeft, QStringList({QStringLiteral("a.pitch"), QStringLiteral("a.waveenv"),
                                           QStringLiteral("b.waveenv")}));
        QCOMPARE(mediaLeft, QStringList({QStringLiteral("notes.txt"), QStringLiteral("{1}.item"),
                                         QStringLiteral("{2}.item")}));
    }
    // The rows share these directories, so what is left is removed and the next row starts with
    // just its own files.
    for (const QString &name : derivedLeft)
        derived.remove(name);
    for (const QString &name : mediaLeft)
        media.remove(name);
}

// The two results follow from the first three columns. Staff controls show on a local database or
// for staff; sound choices show in those cases and also when students may change sounds. A cloud
// student with that permission therefore gets false and true, and a cloud session without a user
// counts as a student.
void TstFrmAdminSoundPic::cloudStudentSeesLess_data()
{
    QTest::addColumn<bool>("cloud");
    QTest::addColumn<std::optional<TUserAccessLevel>>("access");
    QTest::addColumn<bool>("studentsMayChange");
    QTest::addColumn<bool>("staffControls");
    QTest::addColumn<bool>("soundChoices");
    QTest::newRow("cloud student, sounds fixed")
        << true << std::optional<TUserAccessLevel>(TUserAccessLevel::Student) << false << false << false;
    QTest::newRow("cloud student, sounds free")
        << true << std::optional<TUserAccessLevel>(TUserAccessLevel::Student) << true << false << true;
    QTest::newRow("cloud without user") << true << std::optional<TUserAccessLevel>() << false << false << false;
    QTest::newRow("cloud teacher") << true << std::optional<TUserAccessLevel>(TUserAccessLevel::Teacher) << false
                                   << true << true;
    QTest::newRow("local student") << false << std::optional<TUserAccessLevel>(TUserAccessLevel::Student) << false
                                   << true << true;
}

void TstFrmAdminSoundPic::cloudStudentSeesLess()
{
    QFETCH(bool, cloud);
    QFETCH(std::optional<TUserAccessLevel>, access);
    QFETCH(bool, studentsMayChange);
    QFETCH(bool, staffControls);
    QFETCH(bool, soundChoices);
    settings().mDatabaseCloud = cloud;
    settings().mCloudCanChangeSounds = studentsMayChange;
    auto session = sessionFor(mDatabase, access);
    auto form = openForm(session.get(), 1);
    // Shown on its tab: not hidden itself (the tabs not current hide their pages).
    const auto shown = [&form](const char *name) { return !child<QWidget>(form.get(), name)->isHidden(); };
    // The cache group depends on the cloud alone, whoever the user is.
    QCOMPARE(shown("groupLibraryCache"), cloud);
    QCOMPARE(shown("groupMIDIQuestionOptions"), staffControls);
    QCOMPARE(shown("cbUseMidiThrough"), staffControls);
    QCOMPARE(shown("waveSoundsGroup"), soundChoices);
    // The switch that lets students change sounds has a meaning only in the cloud, so the local
    // student does not see it even with the staff controls showing.
    QCOMPARE(shown("cloudCanChangeSounds"), cloud && staffControls);
}

void TstFrmAdminSoundPic::slidersShowTheOutputsOwnValues()
{
    // The values differ from one another, so a slider connected to the wrong setting or the wrong
    // output shows up in the comparison.
    settings().mSynthEmphRhy = 5;
    settings().mSynthEmphMet = 6;
    settings().mSynthEmphCho = -7;
    settings().mSynthEmphMel = 8;
    settings().mMidiEmphRhy = 60; // beyond the sliders' reach: shown as 44, kept as it is
    settings().mMidiEmphMet = 21;
    settings().mMidiEmphCho = 22;
    settings().mMidiEmphMel = 23;
    auto session = sessionFor(mDatabase, TUserAccessLevel::Admin);
    auto form = openForm(session.get(), 2);
    // Reads the sliders anew on each call, since the same four widgets show other values after the
    // output changes.
    const auto sliders = [&form] {
        return QList<int>{child<QSlider>(form.get(), "rhythmScale")->value(),
                          child<QSlider>(form.get(), "metronomeScale")->value(),
                          child<QSlider>(form.get(), "chordScale")->value(),
                          child<QSlider>(form.get(), "melodyScale")->value()};
    };
    QCOMPARE(sliders(), QList<int>({44, 21, 22, 23}));
    // Filling the sliders stored nothing.
    QCOMPARE(settings().mMidiEmphRhy, 60);
    QVERIFY(!settings().mChanged);

    auto *outputs = child<QComboBox>(form.get(), "midiOutputDeviceList");
    // Selecting the synthesizer exchanges the values behind the sliders, and from here on a moved
    // slider writes to the synthesizer's set.
    outputs->setCurrentIndex(0);
    QVERIFY(TAudioSystem::instance()->settings().synthesizerActive);
    QCOMPARE(sliders(), QList<int>({5, 6, -7, 8}));
    child<QSlider>(form.get(), "metronomeScale")->setValue(9);
    QCOMPARE(settings().mSynthEmphMet, 9);
    QCOMPARE(settings().mMidiEmphMet, 21);

    outputs->setCurrentIndex(1);
    QCOMPARE(sliders(), QList<int>({44, 21, 22, 23}));
    // The value beyond the range has survived the switch to the synthesizer and back.
    QCOMPARE(settings().mMidiEmphRhy, 60);
}

void TstFrmAdminSoundPic::chordTestSoftensOrStressesTheBass_data()
{
    QTest::addColumn<int>("emphasis");
    QTest::newRow("softest") << -32;
    QTest::newRow("none") << 0;
    QTest::newRow("strongest") << 32;
}

void TstFrmAdminSoundPic::chordTestSoftensOrStressesTheBass()
{
    QFETCH(int, emphasis);
    // The example is a chord progression with its bass on track 3: four chords of at least
    // three notes, the third track's note the lowest of each.
    TSMF example;
    // The load returns an error text, so an empty string means success.
    QCOMPARE(example.loadFromResource(QStringLiteral("c10ap001.mid"), -1), QString());
    const QList<int> bassTicks = example.noteOnTicks(3);
    QCOMPARE(bassTicks.size(), 4);
    // Both maps are sorted by tick, so their keys and values come out in playing order and can be
    // compared directly with lists.
    QMap<int, QList<int>> chordKeys;
    QMap<int, int> bassKeys;
    int fileVelocity = -1;
    for (const TSMF::Event &event : example.events()) {
        if (event.type != TSMF::NoteOn || ((event.message >> 16) & 0x7F) == 0)
            continue;
        const int key = int((event.message >> 8) & 0x7F);
        chordKeys[event.tick].append(key);
        if (event.track == 3)
            bassKeys.insert(event.tick, key);
        // Keeps the velocity of the last note read and uses it for the whole file. The comparison
        // of the sounded notes below holds only if the file's notes share one velocity.
        fileVelocity = int((event.message >> 16) & 0x7F);
    }
    QCOMPARE(chordKeys.keys(), bassTicks);
    for (auto chord = chordKeys.cbegin(); chord != chordKeys.cend(); ++chord) {
        QVERIFY(chord.value().size() >= 3);
        QCOMPARE(bassKeys.value(chord.key()), *std::min_element(chord.value().cbegin(), chord.value().cend()));
    }

    auto session = sessionFor(mDatabase, TUserAccessLevel::Admin);
    auto form = openForm(session.get(), 2);
    child<QSlider>(form.get(), "chordScale")->setValue(emphasis);
    QCOMPARE(settings().emphasisChord(), emphasis);
    play(form.get(), "btnPlayTestChord");

    // Sounded as four chords of four notes; the lowest of each is the bass.
    const QList<TSentNote> notes = sentNoteOns(mDevices->midi->recorder(1));
    // Four chords of four notes are sent, though the check on the file asks for no more than three
    // notes in a chord.
    QCOMPARE(notes.size(), 16);
    // Notes belong to one chord if their times are exactly equal. This works because the scripted
    // playback stamps simultaneous notes alike.
    QMap<qint64, QList<TSentNote>> chords;
    for (const TSentNote &note : notes)
        chords[note.nsecs].append(note);
    QCOMPARE(chords.size(), 4);
    QList<int> sentBass;
    for (const QList<TSentNote> &chord : std::as_const(chords)) {
        const auto bass = std::min_element(chord.cbegin(), chord.cend(),
                                           [](const TSentNote &a, const TSentNote &b) { return a.key < b.key; });
        sentBass << bass->key;
        // The bass is recognised by its iterator and not by its key. If the file's velocity were
        // 100, an emphasis of 32 would give 132, held at 127, and -32 would give 68, while the
        // other three notes stay at 100.
        for (auto note = chord.cbegin(); note != chord.cend(); ++note)
            QCOMPARE(note->velocity, note == bass ? std::clamp(fileVelocity + emphasis, 5, 127) : fileVelocity);
    }
    QCOMPARE(sentBass, bassKeys.values());
    // The piano on the first channel, whatever the file chose.
    const QList<quint32> programs = sentProgramChanges(mDevices->midi->recorder(1));
    QVERIFY(!programs.isEmpty());
    // Changes on other channels are passed over. On the first, a shift by 8 leaves the program
    // byte, which counts from 0.
    for (quint32 program : programs) {
        if ((program & 0x0F) == 0)
            QCOMPARE(program >> 8, 1u);
    }
}

void TstFrmAdminSoundPic::rhythmTestAccentsBeatsAndMetronome_data()
{
    QTest::addColumn<int>("rhythm");
    QTest::addColumn<int>("metronome");
    QTest::newRow("light") << 10 << 0;
    QTest::newRow("strong") << 40 << 20;
    QTest::newRow("strongest") << 44 << 44;
}

void TstFrmAdminSoundPic::rhythmTestAccentsBeatsAndMetronome()
{
    QFETCH(int, rhythm);
    QFETCH(int, metronome);
    auto session = sessionFor(mDatabase, TUserAccessLevel::Admin);
    auto form = openForm(session.get(), 2);

    // Without emphasis every drum note and every click of a kind sounds alike.
    child<QSlider>(form.get(), "rhythmScale")->setValue(0);
    child<QSlider>(form.get(), "metronomeScale")->setValue(0);
    play(form.get(), "btnPlayTestRhythm");
    const QList<TSentNote> plain = sentNoteOns(mDevices->midi->recorder(1));
    QMap<int, QSet<int>> plainVelocities;
    for (const TSentNote &note : plain)
        plainVelocities[note.key].insert(note.velocity);
    // In the General MIDI drum map 38 is a snare and 76 and 77 are the high and low wood block.
    // Here the blocks are the metronome, with the high one on the first beat of a bar.
    QCOMPARE(plainVelocities.keys(), QList<int>({38, 76, 77}));
    for (const QSet<int> &velocities : std::as_const(plainVelocities))
        QCOMPARE(velocities.size(), 1);
    const int drum = *plainVelocities.value(38).cbegin();

    child<QSlider>(form.get(), "rhythmScale")->setValue(rhythm);
    child<QSlider>(form.get(), "metronomeScale")->setValue(metronome);
    play(form.get(), "btnPlayTestRhythm");
    const QList<TSentNote> notes = sentNoteOns(mDevices->midi->recorder(1));
    // At tempo 90 in 4/4, after a bar of count-in, with two bars of metronome clicks.
    QCOMPARE(TAudioSystem::instance()->midiPlay()->tempo(), 90);
    QSet<qint64> barStarts;
    int clicks = 0;
    for (const TSentNote &note : notes) {
        // Channel 10 is the percussion channel of General MIDI, where keys select instruments and
        // not pitches.
        QCOMPARE(note.channel, 10);
        // The bar starts are gathered in this first loop, since the second one needs the complete
        // set to judge the drum notes.
        if (note.key == 76)
            barStarts.insert(note.nsecs);
        if (note.key == 76 || note.key == 77) {
            ++clicks;
            QCOMPARE(note.velocity, std::min(*plainVelocities.value(note.key).cbegin() + metronome, 127));
        }
    }
    // Three bars of four clicks, the count-in and the two bars of the example, make 12 clicks and
    // 3 bar starts.
    QCOMPARE(clicks, 12);
    QCOMPARE(barStarts.size(), 3);
    int accented = 0;
    for (const TSentNote &note : notes) {
        if (note.key != 38)
            continue;
        if (barStarts.contains(note.nsecs)) {
            ++accented;
            QCOMPARE(note.velocity, std::min(drum + rhythm, 127));
        } else {
            // Within a bar only the start of a beat group is raised, by less.
            QVERIFY2(note.velocity == drum || note.velocity == std::min(drum + rhythm * 91 / 115, 127),
                     qPrintable(QString::number(note.velocity)));
        }
    }
    // Without a drum note on a bar start, the check of the full accent would never have run and
    // the test would pass without it.
    QVERIFY(accented >= 1);
}

void TstFrmAdminSoundPic::melodyTestAccentsTheBarStarts_data()
{
    QTest::addColumn<int>("emphasis");
    QTest::newRow("none") << 0;
    QTest::newRow("some") << 30;
    QTest::newRow("most") << 44;
}

void TstFrmAdminSoundPic::melodyTestAccentsTheBarStarts()
{
    QFETCH(int, emphasis);
    auto session = sessionFor(mDatabase, TUserAccessLevel::Admin);
    auto form = openForm(session.get(), 2);
    child<QSlider>(form.get(), "melodyScale")->setValue(emphasis);
    // The player keeps the tempo it has.
    TAudioSystem::instance()->midiPlay()->setTempo(120);
    play(form.get(), "btnPlayTestMelody");
    QCOMPARE(TAudioSystem::instance()->midiPlay()->tempo(), 120);

    const QList<TSentNote> notes = sentNoteOns(mDevices->midi->recorder(1));
    QList<int> steps;
    // Distances in semitones from the first note, so the tune is checked whatever key it is played
    // in.
    for (const TSentNote &note : notes)
        steps << note.key - notes.constFirst().key;
    // C D E F | G E C: up by step to the fourth, down through the fifth and third to the tonic.
    QCOMPARE(steps, QList<int>({0, 2, 4, 5, 7, 4, 0}));
    // A quarter at 120 is half a second: the second bar starts two seconds in.
    QVERIFY(qAbs(notes.at(4).nsecs - notes.at(0).nsecs - qint64(2000000000)) <= qint64(10000000));
    // The second note is off the bar start and serves as the measure for the others. Notes 0 and 4
    // begin the bars; if the plain velocity were 100, an emphasis of 44 would bring them to 127
    // and not 144.
    const int plain = notes.at(1).velocity;
    QCOMPARE(notes.at(0).velocity, std::min(plain + emphasis, 127));
    QCOMPARE(notes.at(4).velocity, std::min(plain + emphasis, 127));
    QCOMPARE(notes.at(3).velocity, plain);
    QCOMPARE(notes.at(5).velocity, plain);
}

void TstFrmAdminSoundPic::melodyExampleIsTwoBarsOfFourFour()
{
    QFile file(QStringLiteral(":/midi/melody_test.kolml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The native format: the four bytes, then the compressed XML.
    QVERIFY(bytes.startsWith("KDML"));
    TNotationScore score;
    QString root;
    // LoadData() returns an error text and reports the root element through the pointer, so both
    // have to be checked.
    QCOMPARE(score.LoadData(bytes, &root), QString());
    QCOMPARE(root, QStringLiteral("notation"));
    QCOMPARE(score.BarCount(), 2);
    TMidiPlayParts parts;
    score.SMFBuild(parts, -1, true);
    QCOMPARE(parts.timeSig, 8);
    TSMF smf;
    smf.setTimeSig(parts.timeSig);
    smf.setParts(parts);
    // Every bar filled: the last note ends where the second bar does.
    int lastOff = 0;
    for (const TSMF::Event &event : smf.events()) {
        // A note can be ended by a note-off or by a note-on of velocity 0, and both count here.
        const bool off = event.type == TSMF::NoteOff
                         || (event.type == TSMF::NoteOn && ((event.message >> 16) & 0x7F) == 0);
        if (off)
            lastOff = std::max(lastOff, event.tick);
    }
    // The end of the last note is compared, since a bar could have the right starts and still be
    // short. With a quarter of 256 ticks the second bar ends at 2048, so the last note, starting
    // at 1536, lasts two quarters.
    QCOMPARE(lastOff, 2 * 4 * TSMF::TicksPerQuarter);
    QCOMPARE(smf.noteOnTicks(0), QList<int>({0, 256, 512, 768, 1024, 1280, 1536}));
}

void TstFrmAdminSoundPic::inputTabLightsOnMidiNotes()
{
    // Switched on here so that the tab is what decides whether the form listens.
    settings().mMidiInput = true;
    auto session = sessionFor(mDatabase, TUserAccessLevel::Admin);
    auto form = openForm(session.get(), 0);
    TMidiHub *hub = TAudioSystem::instance()->midiHub();
    auto *light = child<QWidget>(form.get(), "midiInIndicator");
    QVERIFY(light);
    // The indicator is lit by giving it a style sheet, so an empty one means it is dark.
    const auto lit = [light] { return !light->styleSheet().isEmpty(); };

    // On the playback tab nothing listens.
    QVERIFY(!hub->midiInListening());
    // The value comes to 0x643C90: a note-on on the first channel with key 60 and velocity 100.
    // The shift binds more tightly than the bitwise or, so no brackets are needed.
    hub->midiInputShort(0x640090 | 60 << 8, 0);
    QVERIFY(!lit());

    child<QTabWidget>(form.get(), "adminPage")->setCurrentIndex(1);
    QVERIFY(hub->midiInListening());
    hub->midiInputShort(0x640090 | 60 << 8, 0);
    QVERIFY(lit());
    // The same key with status 0x80, a note-off, puts the light out again.
    hub->midiInputShort(0x000080 | 60 << 8, 0);
    QVERIFY(!lit());
    // Notes of the on-screen piano are not MIDI input.
    hub->pianoEvent(TNoteNameNS::nnC, 5, 100);
    QVERIFY(!lit());

    child<QTabWidget>(form.get(), "adminPage")->setCurrentIndex(2);
    // Leaving the input tab ends the listening as well, so the note sent next must leave the light
    // dark.
    QVERIFY(!hub->midiInListening());
    hub->midiInputShort(0x640090 | 62 << 8, 0);
    QVERIFY(!lit());
    QVERIFY(form->close());
    QVERIFY(!hub->midiInListening());
}

void TstFrmAdminSoundPic::helpButtonOpensTheSoundPage()
{
    // The viewer is looked for beside the test program. Checking this first gives a clear message
    // in place of a timeout further down.
    QVERIFY2(QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/assistant")).isExecutable(),
             "the recording viewer is built beside the test");
    // The name of the help collection carries the major version, so it is taken from the program's
    // own number.
    const int major = TProgramVersion::instance()->numbers().value(0);
    const QString collection =
        QCoreApplication::applicationDirPath() + QStringLiteral("/help/zentoria%1-en_US.qhc").arg(major);
    QHelpEngineCore engine(collection);
    // Set before setupData(), so that opening the collection to inspect it does not alter it.
    engine.setReadOnly(true);
    QVERIFY2(engine.setupData(), qPrintable(engine.error()));
    QCOMPARE(engine.registeredDocumentations().size(), 1);
    const QString helpNamespace = engine.registeredDocumentations().constFirst();
    const QUrl page(QStringLiteral("qthelp://%1/doc/admin/sound.html").arg(helpNamespace));
    // Shows that the page is in the collection before the form is asked to open it, so a later
    // mismatch points to the command and not to the help file.
    QVERIFY(engine.fileData(page).contains("Sound Settings"));

    const QString record = mTemp.filePath(QStringLiteral("viewer.stdin"));
    // An earlier record would add to the count of commands below.
    QFile::remove(record);
    TWidgetSettings::instance().languageCode = QStringLiteral("en_US");
    THelpSystem::instance()->setAppLanguage(QStringLiteral("Zentoria"), QStringLiteral("en_US"));
    auto session = sessionFor(mDatabase, TUserAccessLevel::Admin);
    auto form = openForm(session.get());
    auto *help = child<QToolButton>(form.get(), "btnHelp");
    QVERIFY(help->isVisible());
    QCOMPARE(TfrmAdminSoundPic::helpPage(), QStringLiteral("./admin/sound.html"));
    // The button and the direct call after it name the page differently, "./admin/sound.html" and
    // "/admin/sound.html", and should lead to the same command.
    help->click();
    THelpSystem::instance()->showHelp(QStringLiteral("/admin/sound.html"), QString());

    // Both ways of naming the page give the viewer one command, and the collection holds
    // the page it names.
    const auto received = [&record] {
        QFile file(record);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // Each command ends with a zero byte, so two of them mean that both commands have arrived
    // whole.
    QTRY_COMPARE(received().count('\0'), 2);
    const QList<QByteArray> commands = received().split('\0');
    QCOMPARE(commands.at(0), commands.at(1));
    QVERIFY2(commands.at(0).startsWith("hide index;setSource qthelp://"), commands.at(0).constData());
    // Cuts off the fixed beginning of the command, so that what remains is just the address of the
    // page.
    const QUrl asked(QString::fromLatin1(commands.at(0).mid(int(qstrlen("hide index;setSource ")))));
    QCOMPARE(asked.path(), page.path());
    // Loads the address taken from the command itself, so a well-formed link to a page that is not
    // there would still fail.
    QVERIFY(engine.fileData(asked).contains("Sound Settings"));
}

// Supplies main() with an application object for the widgets. The moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TstFrmAdminSoundPic)
#include "tst_frm_admin_sound_pic.moc"
