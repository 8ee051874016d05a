/*
 * Checks how the program settings are read from and written to two INI files, one system-wide and
 * one belonging to the user, and what follows from them: remembered passwords, cloud host, network
 * proxy and support folder. Before a test, init() points both file locations into a fresh
 * temporary folder and installs a secret store over mKeyring. Tests then plant keys with
 * writeIniFile() and compare the members after readINI(), or write settings and look at the raw
 * keys through a separate QSettings. Environment variables, QSettings paths, the application
 * proxy, the password store and the current build settings are process-wide, so tests that change
 * them depend on the resets in init(), cleanup() or their own last lines.
 */
#include "application/settings/cloud_host.h"
#include "application/settings/keychain_secret_store.h"
#include "application/settings/program_build_settings.h"
#include "application/settings/program_settings.h"
#include "application/settings/remembered_passwords.h"
#include "application/settings/secret_store.h"
#include "core/program_version.h"
#include "database/dbupgrade/versions_xml.h"
#include "memory_secret_store.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QNetworkProxy>
#include <QtTest/QTest>

#include <sys/stat.h>

namespace {

// Serves both as the application's organisation name and as the folder level in iniPath(). The
// folder that init() creates has to carry the same name, or the expected paths would not match.
const QString organisation = QStringLiteral("KoldarTest");

// The stored form of older versions, worked out here on its own: the UTF-8 bytes XORed
// with the repeating key, as lower-case hexadecimal.
QString oldScrambled(const QString &text, const QByteArray &key)
{
    QByteArray bytes = text.toUtf8();
    // The key must not be empty, because the remainder is taken by its size. An empty text skips
    // the loop and gives an empty result.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(bytes.at(i) ^ key.at(i % key.size()));
    // Two digits come out per byte, so the ten ASCII characters of "proxy pass" become twenty. A
    // byte 0x61 under a key byte 0x01 gives 0x60 and is written as "60".
    return QString::fromLatin1(bytes.toHex());
}

// Adds to a file that already exists: keys not named in values keep what they had. A failing
// QCOMPARE in here marks the test as failed but returns from this helper alone, so the calling
// test runs on.
void writeIniFile(const QString &path, const QVariantMap &values)
{
    // init() creates just the system folder, so the user's folder comes into being here when a
    // test first plants a user file.
    QDir().mkpath(QFileInfo(path).path());
    QSettings file(path, QSettings::IniFormat);
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        file.setValue(it.key(), it.value());
    // Forces the write now, so that status() below reports on it. Otherwise the write could wait
    // for the destructor, after the check.
    file.sync();
    QCOMPARE(file.status(), QSettings::NoError);
}

// Replaces keys with the file's full key names and hands back the status separately. A file that
// does not exist also gives NoError, with an empty list, so a test that checks for absent keys
// should also check for one that must be present.
QSettings::Status readIniKeys(const QString &path, QStringList &keys)
{
    QSettings file(path, QSettings::IniFormat);
    keys = file.allKeys();
    return file.status();
}

// An absent key gives an invalid QVariant whose toString() is empty. A test that has to tell a
// missing key from an empty one must look at isValid() too.
QVariant iniValue(const QString &path, const QString &key)
{
    return QSettings(path, QSettings::IniFormat).value(key);
}

} // namespace

// Qt Test runs initTestCase() once, and init() and cleanup() around every test and every data row.
// The slots ending in _data fill the rows for the slot of the same name; they run before init(),
// so they must not use mTemp.
class TstProgramSettingsIni : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void fileNamesAndPlaces();
    void writtenKeysRoundTrip();
    void unwrittenKeysComeOnlyFromTheFile();
    void connectionValuesStayScrambled();
    void absentKeysGiveFactoryDefaults();
    void programFileChoice_data();
    void programFileChoice();
    void midiVolumeIsCapped_data();
    void midiVolumeIsCapped();
    void proxyTexts_data();
    void proxyTexts();
    void userFileCloudRules_data();
    void userFileCloudRules();
    void cloudBuildHoldsAfterEveryRead();
    void writeRemovesRetiredKeys();
    void oldScrambledPasswordsMoveToTheKeyringOnce();
    void withoutKeyringPasswordsAreNotRemembered();
    void userFileIsPrivate();
    void systemFileNeedsTheSystemFolder();
    void deviceVolumeLists();
    void userSoundsAreWrittenOnRequest_data();
    void userSoundsAreWrittenOnRequest();
    void cloudHostConversion_data();
    void cloudHostConversion();
    void emptyCloudHostIsNeverStored();
    void applyNetworkProxy_data();
    void applyNetworkProxy();
    void developerSupportFolder_data();
    void developerSupportFolder();

private:
    // Builds the path a test expects, independently of the folder logic under test. For the folder
    // "system" and major version 7 it ends in system/KoldarTest/koldar7cloud.ini.
    QString iniPath(const QString &folder) const
    {
        // The file name is taken from the program itself; fileNamesAndPlaces() is the test that
        // pins its form.
        const QString name = TProgramSettings::iniFileName(true);
        return mTemp->filePath(folder + QLatin1Char('/') + organisation + QLatin1Char('/') + name);
    }
    // Has to agree with the system path that init() gives to QSettings.
    QString systemFile() const { return iniPath(QStringLiteral("system")); }
    // Has to agree with the XDG_DATA_HOME that init() sets.
    QString userFile() const { return iniPath(QStringLiteral("user")); }

    // Held by pointer so that init() can replace it and cleanup() can delete the folder with its
    // files. Valid between those two calls.
    std::unique_ptr<QTemporaryDir> mTemp;
    // The keyring's content, kept outside the store. TMemorySecretStore writes through to it, so a
    // test can look at what was remembered, and a second store over the same hash plays the part
    // of the next program run.
    QHash<QString, QString> mKeyring;
    // An empty runtime folder that lasts for the whole run, unlike mTemp.
    QTemporaryDir mRuntimeDir;
};

void TstProgramSettingsIni::initTestCase()
{
    // Set before any TProgramSettings is asked for, since the folders the tests expect contain
    // this name.
    QCoreApplication::setOrganizationName(organisation);
    // No keyring can answer: the real keychain store finds no session bus.
    QVERIFY(mRuntimeDir.isValid());
    // Clearing the address is not enough on its own: a client may fall back to the bus socket in
    // XDG_RUNTIME_DIR, or start a bus through the X display. The three lines close these ways
    // together, and withoutKeyringPasswordsAreNotRemembered() relies on it.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qunsetenv("DISPLAY");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(mRuntimeDir.path()));
    // The shared instance is requested once here; the tests themselves work on local
    // TProgramSettings objects, so no values carry over through it.
    TProgramSettings::instance();
}

// Gives each test and each data row empty places to read from: no INI file in either folder and no
// remembered password.
void TstProgramSettingsIni::init()
{
    mTemp = std::make_unique<QTemporaryDir>();
    QVERIFY(mTemp->isValid());
    // The folder must exist even when a test plants no system file, because systemDataDir() is
    // empty without it, as systemFileNeedsTheSystemFolder() shows.
    QVERIFY(QDir().mkpath(mTemp->filePath(QStringLiteral("system/") + organisation)));
    // QSettings applies a changed path to objects created afterwards, so this has to happen before
    // a test builds its settings.
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, mTemp->filePath(QStringLiteral("system")));
    // The user folder is named but not created. absentKeysGiveFactoryDefaults() needs that, as it
    // checks that reading makes no user file.
    qputenv("XDG_DATA_HOME", QFile::encodeName(mTemp->filePath(QStringLiteral("user"))));
    mKeyring.clear();
    // A new store also drops whatever an earlier one held, and replaces the keychain store that
    // withoutKeyringPasswordsAreNotRemembered() leaves installed.
    TRememberedPasswords::setStore(std::make_unique<TMemorySecretStore>(mKeyring));
}

void TstProgramSettingsIni::cleanup()
{
    // The application proxy outlives the settings object that set it; without this the one from
    // applyNetworkProxy() would stay in force for later tests.
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::DefaultProxy));
    mTemp.reset();
}

void TstProgramSettingsIni::fileNamesAndPlaces()
{
    // value(0) gives 0 for an empty list, so the check below also catches a version without
    // numbers.
    const int major = TProgramVersion::instance()->numbers().value(0);
    QVERIFY(major > 0);
    // The major version is part of the name: for 7 the names are koldar7cloud and
    // koldar7cloud.ini. Another major version therefore uses another file.
    QCOMPARE(TProgramSettings::iniFileName(false), QStringLiteral("koldar%1cloud").arg(major));
    QCOMPARE(TProgramSettings::iniFileName(true), QStringLiteral("koldar%1cloud.ini").arg(major));

    const TProgramSettings settings;
    // The system folder is expected in canonical form, with links resolved, while the user folder
    // below is compared as plain text. This matters where the temporary folder is reached through
    // a link.
    QCOMPARE(settings.systemDataDir(), QDir(mTemp->filePath(QStringLiteral("system/") + organisation)).canonicalPath());
    QCOMPARE(settings.systemIniFile(), QDir(settings.systemDataDir()).filePath(TProgramSettings::iniFileName(true)));
    QCOMPARE(TProgramSettings::userDataDir(), mTemp->filePath(QStringLiteral("user/")) + organisation);
    QCOMPARE(TProgramSettings::userIniFile(), userFile());
    QCOMPARE(TProgramSettings::cacheDir(), TProgramSettings::userDataDir() + QStringLiteral("/cache"));
}

// Writes one object and reads into a fresh one. A key lost on the way comes back as its factory
// value, so a test value proves something only if it differs from that: 41 stands beside the
// default 40 of mMidiEmphRhy, and -30 beside the -32 of mSynthEmphCho.
void TstProgramSettingsIni::writtenKeysRoundTrip()
{
    TProgramSettings written;
    written.mProgramRunOnce = true;
    written.mIniVersion = QStringLiteral("7.6.1");
    written.mDelayBeforePlayMsecs = 1500;
    written.mDelayAfterStopMsecs = 2500;
    written.mPlayProgressUpdateInterval = 45;
    written.mPlaySlidingScroll = true;
    written.mMidiGmReset = false;
    written.mMidiOutputDevice = QStringLiteral("Out A");
    written.mMidiInputDevice = QStringLiteral("In B");
    // A letter outside ASCII shows that the file's encoding survives both directions.
    written.mMicInputDevice = QStringLiteral("Mikrofon \u00e9");
    written.mMicInput = false;
    written.mMidiOutputForTapping = true;
    written.mMidiOutputLatencyAdjust = -12;
    written.mWaveAutoSwitch = false;
    // QSettings splits an unquoted comma in an INI value into a list, so this name comes back
    // whole only if it was quoted on writing.
    written.mWaveOutputDevice = QStringLiteral("Speakers, front");
    written.mMidiEmphRhy = 41;
    written.mMidiEmphMet = 33;
    written.mMidiEmphCho = 1;
    written.mMidiEmphMel = 31;
    written.mSynthEmphRhy = 19;
    written.mSynthEmphMet = 2;
    written.mSynthEmphCho = -30;
    written.mSynthEmphMel = 17;
    written.mMidiVolume = 110;
    written.mMidiDefaultVolume = 90;
    written.mWaveFadeupStart = true;
    written.mWaveFadeupMs = 250;
    written.mWaveExtractAdjustStartZero = true;
    written.mCloudSchool = QStringLiteral("SCHOOL42");
    written.mProxy.mMode = TProxySettings::ModeManual;
    written.mProxy.mHost = QStringLiteral("proxy.example");
    written.mProxy.mPort = 3128;
    written.mProxy.mType = TProxySettings::TypeSocks5;
    written.mProxy.mUseAuth = true;
    written.mProxy.mUserName = QStringLiteral("proxy user");
    // Unlike the other proxy values, the password travels through the keyring and not through the
    // file; writeRemovesRetiredKeys() checks that side.
    written.mProxy.mPassword = QStringLiteral("proxy pass");
    written.mMicrophoneVolumes = {{QStringLiteral("Mic 1"), 40}, {QStringLiteral("Mic 2"), 75}};
    written.mSoundOutputVolumes = {{QStringLiteral("Speakers"), 80}};
    // Takes both ends of the MIDI range. The 0 has to return as an entry and must not be mistaken
    // for a missing volume.
    written.mMidiMasterVolumes = {{QStringLiteral("Synth"), 127}, {QStringLiteral("Port 2"), 0}};
    // The member holds a complete address while the file holds the bare host, so the round trip
    // covers cloudUrlToHost() as well as cloudHostToUrl().
    written.mCloudHost = QStringLiteral("https://cloud.example.org/httpibase/");
    written.mReportsExtraScoring = true;
    // The four switches alternate between off and on, so a reader that sets them all, clears them
    // all or swaps neighbours is noticed.
    written.mUserSoundSwitches.set(TProgramSettings::ssStartup, false);
    written.mUserSoundSwitches.set(TProgramSettings::ssClosing, true);
    written.mUserSoundSwitches.set(TProgramSettings::ssCorrect, false);
    written.mUserSoundSwitches.set(TProgramSettings::ssIncorrect, true);
    // Both calls write to the user file. The argument true of writeIniUser() asks for the sound
    // switches, which are left out otherwise.
    QVERIFY(written.writeINI());
    QVERIFY(written.writeIniUser(true));

    // The values as QSettings stores them.
    QCOMPARE(iniValue(userFile(), QStringLiteral("program/programRunOnce")).toString(), QStringLiteral("true"));
    QCOMPARE(iniValue(userFile(), QStringLiteral("program/midi_output_latency_adjust")).toString(), QStringLiteral("-12"));
    QCOMPARE(iniValue(userFile(), QStringLiteral("database/proxy")).toString(), QStringLiteral("MANUAL"));
    QCOMPARE(iniValue(userFile(), QStringLiteral("database/proxyType")).toString(), QStringLiteral("SOCKS5"));
    QCOMPARE(iniValue(userFile(), QStringLiteral("database/cloudHost")).toString(), QStringLiteral("cloud.example.org"));
    // The user name stays scrambled in the file. The expected text comes from oldScrambled() and
    // not from the program's own code, so a changed stored form shows even if reading and writing
    // still agree with each other.
    QCOMPARE(iniValue(userFile(), QStringLiteral("database/proxyUsername")).toString(),
             oldScrambled(QStringLiteral("proxy user"), TProgramBuildSettings::builtIn().proxyKey));

    // A new object, so nothing can match merely because it was still in memory.
    TProgramSettings read;
    read.readINI();
    QCOMPARE(read.mProgramRunOnce, true);
    QCOMPARE(read.mIniVersion, written.mIniVersion);
    QCOMPARE(read.mDelayBeforePlayMsecs, 1500);
    QCOMPARE(read.mDelayAfterStopMsecs, 2500);
    QCOMPARE(read.mPlayProgressUpdateInterval, 45);
    QCOMPARE(read.mPlaySlidingScroll, true);
    QCOMPARE(read.mMidiGmReset, false);
    QCOMPARE(read.mMidiOutputDevice, written.mMidiOutputDevice);
    QCOMPARE(read.mMidiInputDevice, written.mMidiInputDevice);
    QCOMPARE(read.mMicInputDevice, written.mMicInputDevice);
    QCOMPARE(read.mMicInput, false);
    QCOMPARE(read.mMidiOutputForTapping, true);
    QCOMPARE(read.mMidiOutputLatencyAdjust, -12);
    QCOMPARE(read.mWaveAutoSwitch, false);
    QCOMPARE(read.mWaveOutputDevice, written.mWaveOutputDevice);
    // This member was not set on the written object; reading fills it from the stored output
    // device.
    QCOMPARE(read.mCurrentWaveOutputDevice, written.mWaveOutputDevice);
    QCOMPARE(read.mMidiEmphRhy, 41);
    QCOMPARE(read.mMidiEmphMet, 33);
    QCOMPARE(read.mMidiEmphCho, 1);
    QCOMPARE(read.mMidiEmphMel, 31);
    QCOMPARE(read.mSynthEmphRhy, 19);
    QCOMPARE(read.mSynthEmphMet, 2);
    QCOMPARE(read.mSynthEmphCho, -30);
    QCOMPARE(read.mSynthEmphMel, 17);
    QCOMPARE(read.mMidiVolume, 110);
    QCOMPARE(read.mMidiDefaultVolume, 90);
    QCOMPARE(read.mWaveFadeupStart, true);
    QCOMPARE(read.mWaveFadeupMs, 250);
    QCOMPARE(read.mWaveExtractAdjustStartZero, true);
    // These two bits of the school's set have to agree with the two flags read just above.
    QVERIFY(read.mSchoolSoundSwitches.test(TProgramSettings::ssWaveFadeupStart));
    QVERIFY(read.mSchoolSoundSwitches.test(TProgramSettings::ssWaveExtractAdjustStartZero));
    QCOMPARE(read.mCloudSchool, written.mCloudSchool);
    // Not set on the written object either, so this is the value in force when nothing forbids the
    // user to change settings.
    QCOMPARE(read.mCloudUserCanChangeSettings, true);
    QVERIFY(read.mProxy == written.mProxy);
    QCOMPARE(read.mMicrophoneVolumes, written.mMicrophoneVolumes);
    QCOMPARE(read.mSoundOutputVolumes, written.mSoundOutputVolumes);
    QCOMPARE(read.mMidiMasterVolumes, written.mMidiMasterVolumes);
    QCOMPARE(read.mCloudHost, written.mCloudHost);
    QCOMPARE(read.mReportsExtraScoring, true);
    // Becomes true because the user file now holds sound keys.
    QCOMPARE(read.mUserHasOwnSounds, true);
    // The mask limits the comparison to the lowest four bits, leaving out any other switches in
    // the set.
    QCOMPARE(read.mUserSoundSwitches.to_ulong() & 0xF, written.mUserSoundSwitches.to_ulong() & 0xF);
    // The school's switches are the table's: the user's own set left them alone.
    QCOMPARE(read.mSchoolSoundSwitches.to_ulong() & 0xF, TProgramSettings().mSchoolSoundSwitches.to_ulong() & 0xF);
}

// Covers keys that readINI() honours but writeINI() leaves out. They can be set by editing the
// file, and saving the settings must not copy them into the user's file.
void TstProgramSettingsIni::unwrittenKeysComeOnlyFromTheFile()
{
    // No user file exists yet, so this file is the program file. The eight content and import
    // limits have values that differ from one another, so one read from another's key would show.
    writeIniFile(systemFile(), {{QStringLiteral("program/media_item_size_limit"), 5000},
                                {QStringLiteral("program/media_item_size_warning_limit"), 1000},
                                {QStringLiteral("program/sound_font_filename"), QStringLiteral("/fonts/piano.sf2")},
                                {QStringLiteral("program/fluidsynth_gain"), QStringLiteral("0.3")},
                                {QStringLiteral("program/fluidsynth_reverb"), true},
                                {QStringLiteral("program/fluidsynth_chorus"), true},
                                {QStringLiteral("program/fluidsynth_load_fonts"), false},
                                {QStringLiteral("program/midi_fluidsynth"), false},
                                {QStringLiteral("database/cloudV2UseSSL"), false},
                                {QStringLiteral("database/cloudProxyHideDetails"), true},
                                {QStringLiteral("program/content_download_max_bytes"), 1000000},
                                {QStringLiteral("program/content_unpacked_max_bytes"), 3000000},
                                {QStringLiteral("program/import_file_max_bytes"), 4000000},
                                {QStringLiteral("program/import_elements_max"), 5000},
                                {QStringLiteral("program/import_depth_max"), 50},
                                {QStringLiteral("program/import_value_max_bytes"), 6000000},
                                {QStringLiteral("program/import_element_attributes_max"), 70},
                                {QStringLiteral("program/import_memory_max_bytes"), 8000000}});
    TProgramSettings settings;
    settings.readINI();
    // The casts give both sides of QCOMPARE the same type.
    QCOMPARE(settings.mContentDownloadMaxBytes, qint64(1000000));
    QCOMPARE(settings.mContentUnpackedMaxBytes, qint64(3000000));
    QCOMPARE(settings.mImportFileMaxBytes, qint64(4000000));
    QCOMPARE(settings.mImportElementsMax, qint64(5000));
    QCOMPARE(settings.mImportDepthMax, 50);
    QCOMPARE(settings.mImportValueMaxBytes, qint64(6000000));
    QCOMPARE(settings.mImportElementAttributesMax, 70);
    QCOMPARE(settings.mImportMemoryMaxBytes, qint64(8000000));
    QCOMPARE(settings.mMediaItemSizeLimit, 5000u);
    QCOMPARE(settings.mMediaItemSizeWarningLimit, 1000u);
    QCOMPARE(settings.mSoundFontFilename, QStringLiteral("/fonts/piano.sf2"));
    // Read at single precision.
    QCOMPARE(settings.mFluidsynthGain, double(0.3f));
    QCOMPARE(settings.mFluidsynthReverb, true);
    QCOMPARE(settings.mFluidsynthChorus, true);
    QCOMPARE(settings.mFluidsynthLoadFonts, false);
    QCOMPARE(settings.mMidiFluidsynth, false);
    QCOMPARE(settings.mCloudV2UseSSL, false);
    QCOMPARE(settings.mCloudProxyHideDetails, true);

    QVERIFY(settings.writeINI());
    QStringList keys;
    QCOMPARE(readIniKeys(userFile(), keys), QSettings::NoError);
    // One key that must be there: with a missing or empty file the loop below would pass without
    // having checked anything.
    QVERIFY(keys.contains(QStringLiteral("program/programRunOnce")));
    // The same eighteen keys as planted above. QVERIFY2 names the one that failed, which a plain
    // QVERIFY in a loop would not tell.
    for (const char *unwritten : {"program/media_item_size_limit", "program/media_item_size_warning_limit",
                                  "program/sound_font_filename", "program/fluidsynth_gain", "program/fluidsynth_reverb",
                                  "program/fluidsynth_chorus", "program/fluidsynth_load_fonts",
                                  "program/midi_fluidsynth", "database/cloudV2UseSSL",
                                  "database/cloudProxyHideDetails", "program/content_download_max_bytes",
                                  "program/content_unpacked_max_bytes", "program/import_file_max_bytes",
                                  "program/import_elements_max", "program/import_depth_max",
                                  "program/import_value_max_bytes", "program/import_element_attributes_max",
                                  "program/import_memory_max_bytes"})
        QVERIFY2(!keys.contains(QLatin1String(unwritten)), unwritten);

    // The user file without programRunOnce set to true still becomes the program file once
    // it has the key: the unwritten keys then take their factory values.
    TProgramSettings again;
    again.readINI();
    // The system file still says 5000. That 10240 comes back shows it is no longer consulted for
    // this key once the user file is the program file.
    QCOMPARE(again.mMediaItemSizeLimit, 10240u);
    QCOMPARE(again.mFluidsynthLoadFonts, true);
    // database/cloudV2UseSSL is read from the user file only when it is there.
    QCOMPARE(again.mCloudV2UseSSL, true);
}

// Host, database, login and port are stored under the connection key, and the port is scrambled
// text as well, not a plain number.
void TstProgramSettingsIni::connectionValuesStayScrambled()
{
    const QByteArray key = TProgramBuildSettings::builtIn().connectionKey;
    // Checked before use: a failure ends the test here, before oldScrambled() takes a remainder by
    // the key's size.
    QCOMPARE(key.size(), 27);
    writeIniFile(systemFile(),
                 {{QStringLiteral("database/databaseRemote"), true},
                  {QStringLiteral("database/databaseName"), oldScrambled(QStringLiteral("/data/school.fdb"), key)},
                  {QStringLiteral("database/databaseServer"), oldScrambled(QStringLiteral("db.example"), key)},
                  {QStringLiteral("database/databaseLoginName"), oldScrambled(QStringLiteral("SCHOOLADMIN"), key)},
                  {QStringLiteral("database/databasePort"), oldScrambled(QStringLiteral("3051"), key)}});
    TProgramSettings settings;
    settings.readINI();
    QCOMPARE(settings.mDatabaseName, QStringLiteral("/data/school.fdb"));
    QCOMPARE(settings.mDatabaseServer, QStringLiteral("db.example"));
    QCOMPARE(settings.mDatabaseLoginName, QStringLiteral("SCHOOLADMIN"));
    QCOMPARE(settings.mDatabasePort, 3051);

    // Replaces the port alone; the other connection keys stay in the file from the first write.
    writeIniFile(systemFile(), {{QStringLiteral("database/databasePort"), oldScrambled(QStringLiteral("30x1"), key)}});
    settings.readINI();
    // A text that is not wholly a number gives 0, not the 30 it starts with. The object held 3051
    // from the first read, so the 0 was really assigned.
    QCOMPARE(settings.mDatabasePort, 0);

    // This build has no network database: the connection keys are written empty.
    QVERIFY(settings.writeINI());
    // The keys have to be present and empty. An absent key would fail on isValid(), although its
    // text is empty too.
    for (const char *name : {"database/databaseName", "database/databaseServer", "database/databaseLoginName",
                             "database/databasePort"}) {
        const QVariant stored = iniValue(userFile(), QLatin1String(name));
        QVERIFY2(stored.isValid() && stored.toString().isEmpty(), name);
    }
    // The system file still says true for this key, yet the written value is false.
    QCOMPARE(iniValue(userFile(), QStringLiteral("database/databaseRemote")).toString(), QStringLiteral("false"));
}

void TstProgramSettingsIni::absentKeysGiveFactoryDefaults()
{
    TProgramSettings settings;
    // Sets three members to values that no file contains. Reading has to replace them, so it may
    // not simply skip absent keys and keep what the object had.
    settings.mMidiVolume = 5;
    settings.mCloudSchool = QStringLiteral("OLD");
    settings.mMicrophoneVolumes.insert(QStringLiteral("Mic"), 3);
    settings.readINI();
    // The volume is compared with the factory object, while the figures below are written out, so
    // a change to those defaults fails here.
    const TProgramSettings &factory = TProgramSettings::factoryDefaults();
    QCOMPARE(settings.mMidiVolume, factory.mMidiVolume);
    QCOMPARE(settings.mCloudSchool, QString());
    QCOMPARE(settings.mMediaItemSizeLimit, 10240u);
    QCOMPARE(settings.mMidiEmphRhy, 40);
    QCOMPARE(settings.mSynthEmphCho, -32);
    QCOMPARE(settings.mMidiGmReset, true);
    QVERIFY(settings.mMicrophoneVolumes.isEmpty());
    // Absent connection port and proxy port read as 0, not as the constructor's values.
    QCOMPARE(settings.mDatabasePort, 0);
    QCOMPARE(settings.mProxy.mPort, quint16(0));
    // Without a stored mode the system's proxy applies, not "no proxy". The cast turns the
    // enumerator into the member's type, as QCOMPARE wants both sides alike.
    QCOMPARE(settings.mProxy.mMode, int(TProxySettings::ModeSystem));
    QCOMPARE(settings.mProxy.mType, int(TProxySettings::TypeHttp));
    QCOMPARE(settings.mUserHasOwnSounds, false);
    // Reading must not create the user file.
    QVERIFY(!QFile::exists(userFile()));
}

// Covers which file supplies the general program keys. The system file says 111 and the user file
// 222, so the delay alone tells which was chosen.
void TstProgramSettingsIni::programFileChoice_data()
{
    QTest::addColumn<bool>("userFileExists");
    QTest::addColumn<bool>("userHasRunOnce");
    QTest::addColumn<int>("expectedDelay");

    QTest::newRow("no user file") << false << false << 111;
    QTest::newRow("user file without programRunOnce") << true << false << 111;
    // The presence of programRunOnce decides, not its value: the test stores false under it and
    // the user file is chosen all the same.
    QTest::newRow("user file with programRunOnce") << true << true << 222;
}

void TstProgramSettingsIni::programFileChoice()
{
    QFETCH(bool, userFileExists);
    QFETCH(bool, userHasRunOnce);
    QFETCH(int, expectedDelay);

    writeIniFile(systemFile(), {{QStringLiteral("program/delay_before_play_msecs"), 111},
                                {QStringLiteral("database/cloudHost"), QStringLiteral("system.example")}});
    if (userFileExists) {
        // Beside the delay these are keys of the user's own, which are to be honoured in both rows
        // that have a user file.
        QVariantMap user = {{QStringLiteral("program/delay_before_play_msecs"), 222},
                            {QStringLiteral("database/cloudHost"), QStringLiteral("user.example")},
                            {QStringLiteral("program/reports_extra_scoring"), true},
                            {QStringLiteral("program/sound_startup"), false}};
        if (userHasRunOnce)
            user.insert(QStringLiteral("program/programRunOnce"), false);
        writeIniFile(userFile(), user);
    }

    TProgramSettings settings;
    settings.readINI();
    QCOMPARE(settings.mDelayBeforePlayMsecs, expectedDelay);
    // The user's own keys come from the user file whichever file is the program file.
    QCOMPARE(settings.mCloudHost, userFileExists ? QStringLiteral("https://user.example/httpibase/") : QString());
    QCOMPARE(settings.mReportsExtraScoring, userFileExists);
    QCOMPARE(settings.mUserHasOwnSounds, userFileExists);
    // With a user file the stored false clears the bit. Without one the bit stays set, as the
    // school's switches apply.
    QCOMPARE(bool(settings.mUserSoundSwitches.test(TProgramSettings::ssStartup)), !userFileExists);
    // Missing sound keys take the school's bits.
    QCOMPARE(bool(settings.mUserSoundSwitches.test(TProgramSettings::ssCorrect)), true);
}

void TstProgramSettingsIni::midiVolumeIsCapped_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("expected");

    QTest::newRow("150") << 150 << 120;
    // 121 is the first value above the cap and 120 the last one let through, so the two rows
    // together fix the limit exactly.
    QTest::newRow("121") << 121 << 120;
    QTest::newRow("120") << 120 << 120;
    // A stored 0 is a real volume and must not be replaced by the default.
    QTest::newRow("0") << 0 << 0;
}

void TstProgramSettingsIni::midiVolumeIsCapped()
{
    QFETCH(int, stored);
    QFETCH(int, expected);
    writeIniFile(systemFile(), {{QStringLiteral("program/midi_volume"), stored}});
    TProgramSettings settings;
    settings.readINI();
    QCOMPARE(settings.mMidiVolume, expected);
}

void TstProgramSettingsIni::proxyTexts_data()
{
    // The texts are QVariants so that an invalid one can mean "leave the key out", which differs
    // from storing an empty text.
    QTest::addColumn<QVariant>("modeText");
    QTest::addColumn<QVariant>("typeText");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("type");

    // In these rows mode 0 is none, 1 the system's and 2 manual; type 0 is HTTP and 1 SOCKS5. Case
    // makes no difference, as the next row shows.
    QTest::newRow("upper case") << QVariant(QStringLiteral("MANUAL")) << QVariant(QStringLiteral("SOCKS5")) << 2 << 1;
    QTest::newRow("lower case") << QVariant(QStringLiteral("manual")) << QVariant(QStringLiteral("socks5")) << 2 << 1;
    QTest::newRow("none, http") << QVariant(QStringLiteral("None")) << QVariant(QStringLiteral("http")) << 0 << 0;
    // SOCKS4 is not a known type and falls back to HTTP, while the mode beside it is still
    // honoured: the two texts are judged separately.
    QTest::newRow("system") << QVariant(QStringLiteral("system")) << QVariant(QStringLiteral("SOCKS4")) << 1 << 0;
    // An unknown mode falls back to the system's proxy and not to none.
    QTest::newRow("unknown texts") << QVariant(QStringLiteral("AUTO")) << QVariant(QStringLiteral("FTP")) << 1 << 0;
    QTest::newRow("empty texts") << QVariant(QString()) << QVariant(QString()) << 1 << 0;
    QTest::newRow("absent keys") << QVariant() << QVariant() << 1 << 0;
}

void TstProgramSettingsIni::proxyTexts()
{
    QFETCH(QVariant, modeText);
    QFETCH(QVariant, typeText);
    QFETCH(int, mode);
    QFETCH(int, type);

    // The host is planted in every row and compared at the end. In rows that expect fallback
    // values it proves that the file was read at all.
    QVariantMap values = {{QStringLiteral("database/proxyHost"), QStringLiteral("p.example")}};
    if (modeText.isValid())
        values.insert(QStringLiteral("database/proxy"), modeText);
    if (typeText.isValid())
        values.insert(QStringLiteral("database/proxyType"), typeText);
    writeIniFile(systemFile(), values);

    TProgramSettings settings;
    settings.readINI();
    QCOMPARE(settings.mProxy.mMode, mode);
    QCOMPARE(settings.mProxy.mType, type);
    QCOMPARE(settings.mProxy.mHost, QStringLiteral("p.example"));
}

// Covers which cloud and proxy values of the user file may replace those of the system file.
void TstProgramSettingsIni::userFileCloudRules_data()
{
    QTest::addColumn<bool>("userCanChange");
    QTest::addColumn<QString>("userSchool");
    QTest::addColumn<QString>("expectedSchool");
    QTest::addColumn<QString>("expectedProxyHost");

    QTest::newRow("user school") << true << QStringLiteral("USERSCHOOL") << QStringLiteral("USERSCHOOL")
                                 << QStringLiteral("user-proxy");
    // An empty school does not replace the system's, but the proxy host of the same file is still
    // taken. The values are decided one by one.
    QTest::newRow("empty user school") << true << QString() << QStringLiteral("SYSSCHOOL") << QStringLiteral("user-proxy");
    // Without the permission neither the user's school nor the user's proxy host counts.
    QTest::newRow("user may not change") << false << QStringLiteral("USERSCHOOL") << QStringLiteral("SYSSCHOOL")
                                         << QStringLiteral("system-proxy");
}

void TstProgramSettingsIni::userFileCloudRules()
{
    QFETCH(bool, userCanChange);
    QFETCH(QString, userSchool);
    QFETCH(QString, expectedSchool);
    QFETCH(QString, expectedProxyHost);

    // This is the program file, since the user file below lacks programRunOnce. The permission
    // therefore comes from here, and the user file cannot grant it to itself.
    writeIniFile(systemFile(), {{QStringLiteral("database/cloudSchool"), QStringLiteral("SYSSCHOOL")},
                                {QStringLiteral("database/cloudUserCanChangeSettings"), userCanChange},
                                {QStringLiteral("database/proxyHost"), QStringLiteral("system-proxy")}});
    writeIniFile(userFile(), {{QStringLiteral("database/cloudSchool"), userSchool},
                              {QStringLiteral("database/proxyHost"), QStringLiteral("user-proxy")}});
    TProgramSettings settings;
    settings.readINI();
    QCOMPARE(settings.mCloudSchool, expectedSchool);
    QCOMPARE(settings.mProxy.mHost, expectedProxyHost);
}

// Some values are fixed for this build whatever the files or the object say, and both readers and
// writers have to restore them.
void TstProgramSettingsIni::cloudBuildHoldsAfterEveryRead()
{
    writeIniFile(systemFile(), {{QStringLiteral("database/databaseCloud"), false},
                                {QStringLiteral("database/databaseRemote"), true}});
    writeIniFile(userFile(), {{QStringLiteral("database/databaseCloud"), false}});
    TProgramSettings settings;
    // Neither this nor the security level is in the planted files, so the 2 and the false found
    // later are set by reading and not taken from a file.
    settings.mUserLoginFriendly = true;
    settings.mSecurityLevel = 3;
    settings.readINI();
    QCOMPARE(settings.mDatabaseCloud, true);
    QCOMPARE(settings.mDatabaseRemote, false);
    QCOMPARE(settings.mSecurityLevel, 2);
    QCOMPARE(settings.mUserLoginFriendly, false);

    settings.mDatabaseCloud = false;
    // The smaller reader has to enforce the value as well, since it can be called without
    // readINI().
    settings.readIniUser();
    QCOMPARE(settings.mDatabaseCloud, true);

    // The writers force the same values before they write.
    settings.mDatabaseCloud = false;
    settings.mDatabaseRemote = true;
    QVERIFY(settings.writeINI());
    // The user file was planted with false, so this also shows that the writer replaced the old
    // entry.
    QCOMPARE(iniValue(userFile(), QStringLiteral("database/databaseCloud")).toString(), QStringLiteral("true"));
    QCOMPARE(iniValue(userFile(), QStringLiteral("database/databaseRemote")).toString(), QStringLiteral("false"));
}

// The two writers clean up different keys: writeIniUser() removes the two old proxy keys and
// leaves the database password, which goes when writeINI() runs.
void TstProgramSettingsIni::writeRemovesRetiredKeys()
{
    writeIniFile(userFile(), {{QStringLiteral("database/proxyEnabled"), true},
                              {QStringLiteral("database/proxyPassword"), QStringLiteral("00ff")},
                              {QStringLiteral("database/databasePassword"), QStringLiteral("00ff")}});
    TProgramSettings settings;
    // Distinctive passwords, so that the search through the raw file below cannot hit one of them
    // by chance.
    settings.mProxy.mPassword = QStringLiteral("Proxy-Secret-7");
    settings.mDatabasePassword = QStringLiteral("Db-Secret-8");
    QVERIFY(settings.writeIniUser(false));
    QStringList keys;
    QCOMPARE(readIniKeys(userFile(), keys), QSettings::NoError);
    QVERIFY(!keys.contains(QStringLiteral("database/proxyEnabled")));
    QVERIFY(!keys.contains(QStringLiteral("database/proxyPassword")));
    // Still there at this point. If it were already gone, the later check could not show that
    // writeINI() removes it.
    QVERIFY(keys.contains(QStringLiteral("database/databasePassword")));

    QVERIFY(settings.writeINI());
    QCOMPARE(readIniKeys(userFile(), keys), QSettings::NoError);
    QVERIFY(!keys.contains(QStringLiteral("database/proxyPassword")));
    QVERIFY(!keys.contains(QStringLiteral("database/databasePassword")));

    // Neither password is in the file in any form.
    QFile file(userFile());
    // Reads the bytes past QSettings, so that a password would be found under whatever key it was
    // stored.
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    const TProgramBuildSettings &build = TProgramBuildSettings::builtIn();
    // Looks for both passwords, as plain text and in scrambled form. The proxy and connection
    // values have different keys, so the scrambled pattern is built with the matching one.
    for (const QByteArray &secret :
         {QByteArray("Proxy-Secret-7"), oldScrambled(QStringLiteral("Proxy-Secret-7"), build.proxyKey).toLatin1(),
          QByteArray("Db-Secret-8"), oldScrambled(QStringLiteral("Db-Secret-8"), build.connectionKey).toLatin1()})
        QVERIFY2(!content.contains(secret), secret.constData());
    // The keyring entry carries the same name as the key that was removed from the file.
    QCOMPARE(mKeyring.value(QStringLiteral("database/proxyPassword")), QStringLiteral("Proxy-Secret-7"));
    // Without a network database there is no database password to remember.
    QVERIFY(!mKeyring.contains(QStringLiteral("database/databasePassword")));
}

// Older files held the passwords in scrambled form. Reading such a file has to take them over, put
// them in the keyring and delete the keys, without a write being asked for.
void TstProgramSettingsIni::oldScrambledPasswordsMoveToTheKeyringOnce()
{
    const TProgramBuildSettings &build = TProgramBuildSettings::builtIn();
    // programRunOnce makes the user file the program file, so that its database keys are read too.
    writeIniFile(userFile(),
                 {{QStringLiteral("program/programRunOnce"), true},
                  {QStringLiteral("database/databaseRemote"), true},
                  {QStringLiteral("database/databasePassword"),
                   oldScrambled(QStringLiteral("db p\u00e4ss"), build.connectionKey)},
                  {QStringLiteral("database/proxyUseAuth"), true},
                  {QStringLiteral("database/proxyPassword"), oldScrambled(QStringLiteral("proxy pass"), build.proxyKey)}});

    TProgramSettings first;
    first.readINI();
    // The letter outside ASCII checks that the bytes are unscrambled first and then decoded as
    // UTF-8.
    QCOMPARE(first.mDatabasePassword, QStringLiteral("db p\u00e4ss"));
    QCOMPARE(first.mProxy.mPassword, QStringLiteral("proxy pass"));
    QCOMPARE(mKeyring.value(QStringLiteral("database/databasePassword")), QStringLiteral("db p\u00e4ss"));
    QCOMPARE(mKeyring.value(QStringLiteral("database/proxyPassword")), QStringLiteral("proxy pass"));
    QStringList keys;
    QCOMPARE(readIniKeys(userFile(), keys), QSettings::NoError);
    // Shows that two keys were removed and the file was not emptied; with an empty list the next
    // two checks would pass as well.
    QVERIFY(keys.contains(QStringLiteral("database/proxyUseAuth")));
    QVERIFY(!keys.contains(QStringLiteral("database/databasePassword")));
    QVERIFY(!keys.contains(QStringLiteral("database/proxyPassword")));

    // The next run finds them in the keyring.
    TRememberedPasswords::setStore(std::make_unique<TMemorySecretStore>(mKeyring));
    // The file has lost both keys by now, so the passwords found here can only come from the hash
    // that both stores share.
    TProgramSettings next;
    next.readINI();
    QCOMPARE(next.mDatabasePassword, QStringLiteral("db p\u00e4ss"));
    QCOMPARE(next.mProxy.mPassword, QStringLiteral("proxy pass"));
}

void TstProgramSettingsIni::withoutKeyringPasswordsAreNotRemembered()
{
    // The real keychain store is used, and initTestCase() has made sure that it reaches no session
    // bus. The next init() puts the memory store back.
    TRememberedPasswords::setStore(std::make_unique<TKeychainSecretStore>(QStringLiteral("kd-test-settings")));
    const TProgramBuildSettings &build = TProgramBuildSettings::builtIn();
    writeIniFile(userFile(),
                 {{QStringLiteral("program/programRunOnce"), true},
                  {QStringLiteral("database/proxyUseAuth"), true},
                  {QStringLiteral("database/proxyUsername"), oldScrambled(QStringLiteral("proxy user"), build.proxyKey)},
                  {QStringLiteral("database/proxyPassword"), oldScrambled(QStringLiteral("proxy pass"), build.proxyKey)}});

    TProgramSettings settings;
    settings.readINI();
    // The old value serves this run, also through the second read of the same file...
    QCOMPARE(settings.mProxy.mUserName, QStringLiteral("proxy user"));
    QCOMPARE(settings.mProxy.mPassword, QStringLiteral("proxy pass"));
    // ...and is gone from the file.
    QStringList keys;
    QCOMPARE(readIniKeys(userFile(), keys), QSettings::NoError);
    QVERIFY(!keys.contains(QStringLiteral("database/proxyPassword")));
    // Saving must not fall back to the file just because the keyring took nothing.
    QVERIFY(settings.writeINI());
    QCOMPARE(readIniKeys(userFile(), keys), QSettings::NoError);
    QVERIFY(!keys.contains(QStringLiteral("database/proxyPassword")));

    // A new run has nowhere to find it.
    TRememberedPasswords::setStore(std::make_unique<TKeychainSecretStore>(QStringLiteral("kd-test-settings")));
    // A new store and a new settings object together act as a new program run, with no copy in
    // memory to draw on.
    TProgramSettings next;
    next.readINI();
    // The user name is still in the file in scrambled form; the password alone is lost. An empty
    // and a null QString compare equal, so either passes below.
    QCOMPARE(next.mProxy.mUserName, QStringLiteral("proxy user"));
    QCOMPARE(next.mProxy.mPassword, QString());
}

void TstProgramSettingsIni::userFileIsPrivate()
{
    // With this mask a file created in the usual way would be readable by everyone: mode 0666
    // becomes 0644. The restriction therefore has to come from the program and not from the
    // tester's environment.
    const mode_t previous = umask(022);
    TProgramSettings settings;
    const bool written = settings.writeIniUser(false);
    // The mask belongs to the whole process. It is put back before the result is checked, because
    // a failing QVERIFY returns at once; that is why the result waits in a variable.
    umask(previous);
    QVERIFY(written);
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    QCOMPARE(QFile::permissions(userFile()) & others, QFile::Permissions());
    // QFile::permissions() gives no bits for a missing file, which would satisfy the line above,
    // so the owner's read bit is required too.
    QVERIFY(QFile::permissions(userFile()) & QFile::ReadOwner);

    // Saving again keeps it private.
    QVERIFY(settings.writeINI());
    QCOMPARE(QFile::permissions(userFile()) & others, QFile::Permissions());
}

// Three sources hold three different figures, 7 in the working folder, 9 in the system file and 40
// as factory default, so the value read tells where it came from.
void TstProgramSettingsIni::systemFileNeedsTheSystemFolder()
{
    const QString workingDir = mTemp->filePath(QStringLiteral("work"));
    QVERIFY(QDir().mkpath(workingDir));
    const QString previousDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(workingDir));
    // A decoy with the right name in the working folder. An empty system folder joined with the
    // file name gives a relative path, which would lead here.
    writeIniFile(QDir(workingDir).filePath(TProgramSettings::iniFileName(true)),
                 {{QStringLiteral("program/midi_emph_rhy"), 7}});
    writeIniFile(systemFile(), {{QStringLiteral("program/midi_emph_rhy"), 9}});

    TProgramSettings withFolder;
    withFolder.readINI();
    QCOMPARE(withFolder.mMidiEmphRhy, 9);

    // This folder is never created. A second object is built afterwards, as a changed path does
    // not reach QSettings objects that already exist.
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, mTemp->filePath(QStringLiteral("missing")));
    TProgramSettings withoutFolder;
    QCOMPARE(withoutFolder.systemDataDir(), QString());
    QCOMPARE(withoutFolder.systemIniFile(), QString());
    QVERIFY(!withoutFolder.openSystemIni());
    withoutFolder.readINI();
    // The working folder is process-wide, and the one set above lies in the temporary folder that
    // cleanup() deletes.
    QVERIFY(QDir::setCurrent(previousDir));
    // The factory value shows that neither the decoy nor the earlier system file was read.
    QCOMPARE(withoutFolder.mMidiEmphRhy, 40);
}

void TstProgramSettingsIni::deviceVolumeLists()
{
    const QString path = mTemp->filePath(QStringLiteral("volumes.ini"));
    {
        // The inner block ends the life of this QSettings, so its values are written out before
        // the next one opens the file.
        QSettings file(path, QSettings::IniFormat);
        // Given as b, a, c; the map sorts by name, so a becomes entry 1, b entry 2 and c entry 3.
        TProgramSettings::writeDeviceVolumes(file, QStringLiteral("microphone"),
                                             {{QStringLiteral("b"), 2}, {QStringLiteral("a"), 1}, {QStringLiteral("c"), 3}});
    }
    {
        // Entries are numbered from 1, in ascending order of device name.
        QSettings file(path, QSettings::IniFormat);
        QCOMPARE(file.value(QStringLiteral("microphone/size")).toInt(), 3);
        QCOMPARE(file.value(QStringLiteral("microphone/1/device")).toString(), QStringLiteral("a"));
        QCOMPARE(file.value(QStringLiteral("microphone/3/volume")).toInt(), 3);
        // A later entry of the same name replaces an earlier one.
        file.setValue(QStringLiteral("microphone/3/device"), QStringLiteral("a"));
        QMap<QString, int> volumes;
        TProgramSettings::readDeviceVolumes(file, QStringLiteral("microphone"), volumes);
        // The file now reads 1: a=1, 2: b=2, 3: a=3. Taken in order, the last one leaves a at 3.
        // The extra brackets keep the macro from splitting the list at its commas.
        QCOMPARE(volumes, (QMap<QString, int>{{QStringLiteral("a"), 3}, {QStringLiteral("b"), 2}}));

        // A shorter list leaves nothing of the longer one behind.
        TProgramSettings::writeDeviceVolumes(file, QStringLiteral("microphone"), {{QStringLiteral("z"), 9}});
        QVERIFY(!file.contains(QStringLiteral("microphone/2/device")));
        // volumes still holds a and b from the read before. That z alone remains shows that the
        // reader replaces the map and does not add to it.
        TProgramSettings::readDeviceVolumes(file, QStringLiteral("microphone"), volumes);
        QCOMPARE(volumes, (QMap<QString, int>{{QStringLiteral("z"), 9}}));
        // Nothing was written under this name: a missing list also clears the map.
        TProgramSettings::readDeviceVolumes(file, QStringLiteral("midimastervolumes"), volumes);
        QVERIFY(volumes.isEmpty());
    }
}

// The sound switches are written only when the school allows it and the caller asks for it; either
// one missing keeps them out of the file.
void TstProgramSettingsIni::userSoundsAreWrittenOnRequest_data()
{
    QTest::addColumn<bool>("schoolAllows");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("written");

    QTest::newRow("asked") << true << true << true;
    QTest::newRow("not asked") << true << false << false;
    QTest::newRow("school does not allow") << false << true << false;
}

void TstProgramSettingsIni::userSoundsAreWrittenOnRequest()
{
    QFETCH(bool, schoolAllows);
    QFETCH(bool, asked);
    QFETCH(bool, written);

    TProgramSettings settings;
    settings.mCloudCanChangeSounds = schoolAllows;
    settings.mUserSoundSwitches.set(TProgramSettings::ssClosing, true);
    // Success is expected in every row: leaving out the sounds is not an error.
    QVERIFY(settings.writeIniUser(asked));
    // Writing updates the flag too, so the object agrees with the file without being read again.
    QCOMPARE(settings.mUserHasOwnSounds, written);
    QStringList keys;
    QCOMPARE(readIniKeys(userFile(), keys), QSettings::NoError);
    for (const char *key : {"program/sound_startup", "program/sound_closing", "program/sound_correct",
                            "program/sound_incorrect"})
        QCOMPARE(keys.contains(QLatin1String(key)), written);
    // The user's other keys are written whatever the answer on sounds.
    QVERIFY(keys.contains(QStringLiteral("program/reports_extra_scoring")));
    if (written)
        QCOMPARE(iniValue(userFile(), QStringLiteral("program/sound_closing")).toString(), QStringLiteral("true"));
}

// Settings without a host leave the stored one, which the next start tries again.
void TstProgramSettingsIni::emptyCloudHostIsNeverStored()
{
    TProgramSettings settings;
    settings.mCloudHost = QStringLiteral("https://127.0.0.1:4431/httpibase/");
    QVERIFY(settings.writeIniUser(false));
    // Writes a real host first, then clears it and writes again. The stored host has to outlast
    // the second write.
    settings.mCloudHost.clear();
    QVERIFY(settings.writeIniUser(false));
    QCOMPARE(iniValue(userFile(), QStringLiteral("database/cloudHost")).toString(), QStringLiteral("127.0.0.1:4431"));
    TProgramSettings read;
    // The file holds only host and port, so the scheme and path compared below were added on
    // reading.
    read.readIniUser();
    QCOMPARE(read.mCloudHost, QStringLiteral("https://127.0.0.1:4431/httpibase/"));
}

// hostAgain is what the way back makes of url. It need not equal host, since a scheme or path
// given at the start may be kept or dropped.
void TstProgramSettingsIni::cloudHostConversion_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("hostAgain");

    QTest::newRow("empty") << QString() << QString() << QString();
    QTest::newRow("bare host") << QStringLiteral("cloud.example.org")
                               << QStringLiteral("https://cloud.example.org/httpibase/")
                               << QStringLiteral("cloud.example.org");
    // Scheme and path are both present, so nothing is added. On the way back the path goes, but
    // the capital scheme stays, because removing a scheme heeds case.
    QTest::newRow("complete in capitals")
        << QStringLiteral("HTTP://Cloud.example.org/httpibase/") << QStringLiteral("HTTP://Cloud.example.org/httpibase/")
        << QStringLiteral("HTTP://Cloud.example.org");
    // The scheme is recognised in mixed case, so no second one is put in front and just the path
    // is added.
    QTest::newRow("https with port") << QStringLiteral("Https://cloud.example.org:8443")
                                     << QStringLiteral("Https://cloud.example.org:8443/httpibase/")
                                     << QStringLiteral("Https://cloud.example.org:8443");
    QTest::newRow("http") << QStringLiteral("http://127.0.0.1:8080") << QStringLiteral("http://127.0.0.1:8080/httpibase/")
                          << QStringLiteral("127.0.0.1:8080");
    // The path is matched by case, so this spelling counts as part of the host and the usual path
    // is added after it, which gives the double slash. The way back removes the added part alone.
    QTest::newRow("path in other case") << QStringLiteral("cloud.example.org/HTTPIBASE/")
                                        << QStringLiteral("https://cloud.example.org/HTTPIBASE//httpibase/")
                                        << QStringLiteral("cloud.example.org/HTTPIBASE/");
}

void TstProgramSettingsIni::cloudHostConversion()
{
    QFETCH(QString, host);
    QFETCH(QString, url);
    QFETCH(QString, hostAgain);
    QCOMPARE(cloudHostToUrl(host), url);
    QCOMPARE(cloudUrlToHost(url), hostAgain);
}

void TstProgramSettingsIni::applyNetworkProxy_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("useAuth");
    QTest::addColumn<int>("expectedType");
    QTest::addColumn<QString>("expectedHost");
    QTest::addColumn<int>("expectedPort");
    QTest::addColumn<QString>("expectedUser");

    // The account is switched on here, yet no user is expected: without a proxy it has no use.
    QTest::newRow("none") << 0 << 0 << true << int(QNetworkProxy::NoProxy) << QString() << 0 << QString();
    QTest::newRow("manual http") << 2 << 0 << false << int(QNetworkProxy::HttpProxy) << QStringLiteral("manual.example")
                                 << 3128 << QString();
    QTest::newRow("manual socks5 with user") << 2 << 1 << true << int(QNetworkProxy::Socks5Proxy)
                                             << QStringLiteral("manual.example") << 3128 << QStringLiteral("pu");
    // Host and port come from the environment, while user and password come from the settings.
    QTest::newRow("system with user") << 1 << 0 << true << int(QNetworkProxy::HttpProxy)
                                      << QStringLiteral("envproxy.example") << 8123 << QStringLiteral("pu");
    // 7 is no known mode. The proxy that was in force before has to remain, with none of the
    // settings' values in it.
    QTest::newRow("unknown mode keeps the proxy") << 7 << 0 << true << int(QNetworkProxy::FtpCachingProxy)
                                                  << QStringLiteral("before.example") << 21 << QString();
}

void TstProgramSettingsIni::applyNetworkProxy()
{
    QFETCH(int, mode);
    QFETCH(int, type);
    QFETCH(bool, useAuth);
    QFETCH(int, expectedType);
    QFETCH(QString, expectedHost);
    QFETCH(int, expectedPort);
    QFETCH(QString, expectedUser);

    // The system's proxies on Linux come from the environment.
    qputenv("http_proxy", "http://envproxy.example:8123");
    qputenv("https_proxy", "http://envproxy.example:8123");
    // An exception list in the tester's own environment could exempt the host asked for and change
    // the result.
    qunsetenv("no_proxy");
    // A type that none of the known modes yields, so a proxy left alone can be told from one that
    // was set.
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::FtpCachingProxy, QStringLiteral("before.example"), 21));

    TProgramSettings settings;
    settings.mProxy.mMode = mode;
    settings.mProxy.mType = type;
    settings.mProxy.mHost = QStringLiteral("manual.example");
    settings.mProxy.mPort = 3128;
    settings.mProxy.mUseAuth = useAuth;
    settings.mProxy.mUserName = QStringLiteral("pu");
    settings.mProxy.mPassword = QStringLiteral("pp");
    settings.applyNetworkProxy();
    // Removed before the comparisons, as a failing one would end the test and leave the variables
    // for those that follow.
    qunsetenv("http_proxy");
    qunsetenv("https_proxy");

    const QNetworkProxy proxy = QNetworkProxy::applicationProxy();
    QCOMPARE(int(proxy.type()), expectedType);
    // Without a proxy, host and port have no meaning, so they are compared in the other rows only.
    if (expectedType != int(QNetworkProxy::NoProxy)) {
        QCOMPARE(proxy.hostName(), expectedHost);
        QCOMPARE(int(proxy.port()), expectedPort);
    }
    QCOMPARE(proxy.user(), expectedUser);
    // The password has to go along with the user name: either both are set or neither is.
    QCOMPARE(proxy.password(), expectedUser.isEmpty() ? QString() : QStringLiteral("pp"));
}

void TstProgramSettingsIni::developerSupportFolder_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("folder");

    const QString shipped = TProgramBuildSettings::builtIn().supportDownloadBaseUrl;
    // The invalid QVariant leaves the key out of the file, so the built-in folder has to stay in
    // force.
    QTest::newRow("none") << QVariant() << shipped;
    QTest::newRow("a stand-in's") << QVariant(QStringLiteral("https://127.0.0.1:4433/support/"))
                                  << "https://127.0.0.1:4433/support/";
    // The missing slash is added on reading. File names are appended directly, so without it
    // "support" and "versions.xml" would run together.
    QTest::newRow("without the last slash") << QVariant(QStringLiteral("https://127.0.0.1:4433/support"))
                                            << "https://127.0.0.1:4433/support/";
}

// The support folder of the user file's developer setting replaces the shipped one for
// what fetches from it: the versions file and the pages, and the support site's pages.
void TstProgramSettingsIni::developerSupportFolder()
{
    QFETCH(QVariant, value);
    QFETCH(QString, folder);

    // The current build settings and the download folder are process-wide. Both start from the
    // built-in values, so that a row without the key cannot pick up the folder of the row before.
    TProgramBuildSettings::setCurrent(TProgramBuildSettings::builtIn());
    setSupportDownloadBase(TProgramBuildSettings::builtIn().supportDownloadBaseUrl);
    QVariantMap values{{QStringLiteral("program/programRunOnce"), true}};
    if (value.isValid())
        values.insert(QStringLiteral("developer/supportDownloadBase"), value);
    writeIniFile(userFile(), values);
    TProgramSettings settings;
    settings.readINI();
    QCOMPARE(TProgramBuildSettings::current().supportDownloadBaseUrl, folder);
    // versionsXmlPath() is a free function and is not handed the settings, so this shows that
    // readINI() passed the new folder on to it.
    QCOMPARE(versionsXmlPath(), folder + QStringLiteral("versions.xml"));
    // The support pages go with it; without one they stay on the maker's site.
    QCOMPARE(TProgramBuildSettings::current().cloudSupportBase(),
             value.isValid() ? folder : TProgramBuildSettings::builtIn().makerSiteUrl);
    // Puts the built-in settings back, as the replaced ones would outlive this test.
    TProgramBuildSettings::setCurrent(TProgramBuildSettings::builtIn());
}

// Runs with a QCoreApplication, which needs no display; initTestCase() clears DISPLAY. The moc
// output is included below because the Q_OBJECT class is declared in a source file and not in a
// header.
QTEST_GUILESS_MAIN(TstProgramSettingsIni)
#include "tst_program_settings_ini.moc"
