#pragma once

#include "application/settings/proxy_settings.h"
#include "content/lti/lti_launch.h"
#include "core/user_access_level.h"
#include "database/translated/translated_string.h"

#include <QtCore/QByteArray>
#include <QtCore/QLocale>
#include <QtCore/QLoggingCategory>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QPageSize>
#include <QtSql/QSqlDatabase>

#include <bitset>
#include <functional>
#include <memory>
#include <optional>

class QSettings;
class QWidget;
class TCloudLoginData;
class TTaskResult;

Q_DECLARE_LOGGING_CATEGORY(lcProgramSettings)

// The language the program's texts are written in, and the test language whose catalogue
// turns every text round so that untranslated ones stand out.
extern const QString DEFAULT_LANG_CODE;
extern const QString TEST_LANG_CODE;

// The program's one settings object: the application identity, the machine and user
// values of the INI files, the school's row of G_SETTINGS, the switches the cloud service
// sends at sign-in, and run-time state other parts record here. Everything reads it through
// instance(); forms change fields and then ask it to save itself. GUI thread only.
//
// Fields are plain values named after what they hold; the factory default of a field is
// the value the constructor gives it, kept unchanged in factoryDefaults().
class TProgramSettings
{
public:
    // Bits of the sound switch sets.
    enum SoundSwitch {
        ssStartup = 0,
        ssClosing = 1,
        ssCorrect = 2,
        ssIncorrect = 3,
        ssWaveFadeupStart = 4,
        ssWaveExtractAdjustStartZero = 5,
        SOUND_SWITCH_COUNT = 6
    };
    using TSoundSwitches = std::bitset<SOUND_SWITCH_COUNT>;

    static constexpr char trContext[] = "TProgramSettings";

    TProgramSettings();
    TProgramSettings(const TProgramSettings &other) = default;
    TProgramSettings &operator=(const TProgramSettings &other) = default;
    ~TProgramSettings();

    // Singleton and copies.
    static TProgramSettings *instance();
    static void setInstance(const TProgramSettings &settings);
    static void deleteInstance();
    static const TProgramSettings &factoryDefaults();
    bool sameConnection(const TProgramSettings &other) const;

    // Identity.
    void initApplication(int appNum, const QString &appName);
    int appNum() const { return mAppNum; }
    const QString &appName() const { return mAppName; }
    // The name of an application number from 0 to 5; empty for any other number.
    static QString appNameFor(int appNum);
    bool isAdminApp() const { return mAppNum == 0; }
    bool appUsesWaveIn() const { return mAppNum == 1 || mAppNum == 3; }

    // Derived tests.
    bool isCloud() const { return mDatabaseCloud; }
    bool isNotCloud() const { return !mDatabaseCloud; }
    bool editUsedMedia() const { return mDatabaseCloud && mLibraryMediaEdit; }
    bool hasUserLogins() const;
    bool readBuiltInContentLocally() const { return isCloud() && !mLoadSuppliedDataFromCloud; }
    // A cloud session of a school with browser content, once that content is loaded.
    bool browserContentEnabled() const;
    int hasBrowserContent() const { return browserContentEnabled() ? 1 : 0; }
    bool canUseBrowserContent() const { return browserContentEnabled() && (!mLtiSession || mLmsLaunchChooser); }
    bool studentCanChangeSounds() const { return isCloud() && mCurrentUserIsStudent && mCloudCanChangeSounds; }
    void setCurrentUserIsStudent(bool student) { mCurrentUserIsStudent = student; }
    // Also what error boxes read, so they point the user to an instructor.
    void setContactInstructorOnError(bool contact);
    bool isGermanLanguage() const { return isGermanLanguageCode(mLangCurrent); }
    static bool isGermanLanguageCode(const QString &languageCode);
    bool isEnglishLanguage() const;

    // Limits, in kB and seconds.
    unsigned mediaItemSizeLimit() const;
    unsigned mediaItemSizeWarningLimit() const;
    int recordingTimeLimit() const { return mRecordingTimeLimit; }
    int playProgressUpdateInterval() const { return mPlayProgressUpdateInterval; }
    bool playSlidingScroll() const { return mPlaySlidingScroll; }

    // Sounds: whole Ogg Vorbis files; empty when nothing is to be played.
    bool soundOption(int index) const;
    void setSoundOption(int index, bool on);
    QByteArray getStartSound() const;
    QByteArray getClosingSound() const;
    QByteArray getAnswerSound(bool right) const;
    QByteArray getRandomCorrectSound() const;
    // -1 the start sound, -2 the finish sound, n >= 1 the n-th right or wrong answer sound.
    QString soundFilePath(bool right, int number) const;
    bool hasMicrophoneSettings(const QString &deviceName) const { return mMicrophoneVolumes.contains(deviceName); }

    // Velocity offsets of the parts of played questions, for the active output.
    int emphasisRhythm() const { return mSynthesizerActive ? mSynthEmphRhy : mMidiEmphRhy; }
    int emphasisMetronome() const { return mSynthesizerActive ? mSynthEmphMet : mMidiEmphMet; }
    int emphasisChord() const { return mSynthesizerActive ? mSynthEmphCho : mMidiEmphCho; }
    int emphasisMelody() const { return mSynthesizerActive ? mSynthEmphMel : mMidiEmphMel; }
    // Notation answers are scored per note (else per event).
    bool scoreContentPerNote() const { return mScoreContentPerNote; }
    void setEmphasisRhythm(int value) { (mSynthesizerActive ? mSynthEmphRhy : mMidiEmphRhy) = value; }
    void setEmphasisMetronome(int value) { (mSynthesizerActive ? mSynthEmphMet : mMidiEmphMet) = value; }
    void setEmphasisChord(int value) { (mSynthesizerActive ? mSynthEmphCho : mMidiEmphCho) = value; }
    void setEmphasisMelody(int value) { (mSynthesizerActive ? mSynthEmphMel : mMidiEmphMel) = value; }

    // Report paper: a paper name, with "~" at the end for endless pages.
    QString reportPaper() const;
    bool reportEndlessPages() const { return mReportPaper.contains(QLatin1Char('~')); }
    void setReportEndlessPages(bool endless);
    void setReportPaper(const QString &paperName);
    QPageSize::PageSizeId reportPageSizeId() const;

    void retranslateRetryText() { mQuestionRetryText.retranslate(); }
    // The school's retry text in the current language; empty when the school has none.
    QString questionRetryText() const { return mQuestionRetryText.text(); }
    QString systemDataDir() const { return mSystemDataDir; }
    static QString userDataDir();
    static QString cacheDir();
    // This build always works against the cloud service.
    void forceCloudBuildSettings();
    // Tests only (the program never calls it): while kept, forceCloudBuildSettings leaves
    // mDatabaseCloud as it is, so that the paths of a local session can be reached.
    static void setKeepLocalSessionForTests(bool keep);
    // Hands the values the shared widgets and the update check read to them.
    void publishSharedSettings() const;

    // INI files.
    static QString iniFileName(bool withExtension);
    // Empty when the system data folder does not exist.
    QString systemIniFile() const;
    static QString userIniFile();
    // Null when the system data folder does not exist.
    std::unique_ptr<QSettings> openSystemIni() const;
    static std::unique_ptr<QSettings> openUserIni();
    void readINI();
    void readIniUser();
    bool writeINI();
    bool writeIniUser(bool writeSounds);
    static void readDeviceVolumes(QSettings &settings, const QString &group, QMap<QString, int> &volumes);
    static void writeDeviceVolumes(QSettings &settings, const QString &group, const QMap<QString, int> &volumes);
    void applyNetworkProxy() const;
    // Hands the developer's support folder address, when the user file names one, to
    // what fetches from the support folder in place of the shipped one.
    void publishSupportAddress() const;
    // Hands the developer's certificate authority file to the cloud connections and adds
    // it, with the program's built-in authority, to the trust they verify the service
    // against. Start-up calls it after reading the settings, before any cloud connection.
    void applyCloudTrust() const;

    // The school's settings row.
    bool readDB(TTaskResult &result, const QSqlDatabase &database, const QLocale &locale = QLocale::system());
    bool writeDB(TTaskResult &result, const QSqlDatabase &database);
    // Only the report paper and its login-name switch, as a user below Administrator
    // stores them: the rest of the row, which other forms may have changed in memory for
    // such a user without storing it, is left as the database holds it. Clears mChanged
    // as writeDB does: the rest is not this user's to store.
    bool writePaperDB(TTaskResult &result, const QSqlDatabase &database);
    bool setAutoLoginPassword(TTaskResult &result, const QSqlDatabase &database, const QString &password);
    bool copyCloudSettingsToLocal(TTaskResult &result, const QSqlDatabase &database);

    // The values the cloud service sent when the session started.
    void applyCloudStartResponse(const TCloudLoginData &data);
    // Loads the browser content of a cloud session that has it, or clears it. False only
    // when the download failed; result tells why.
    bool loadBrowserContent(TTaskResult &result, QWidget *parent);

    // The folder of the local database; fallback tells whether the shared system data
    // folder is used because the user's own cannot be passed to the database engine.
    QString getDBPath(bool &fallback) const;
    // The full path of the local database file; in the shared folder each user's file name
    // begins with the digest of the user name.
    QString getDBPathAndFile(const QString &fileName) const;
    // Whether the database engine can take a path. The Windows engine takes paths in the
    // Windows-1252 code page; Firebird on other systems takes UTF-8 paths.
    using TPathEncodableTest = std::function<bool(const QString &path)>;
    static bool isWindows1252Encodable(const QString &text);
    // Replaces the test (tests); an empty function restores the system's own.
    static void setPathEncodableTest(const TPathEncodableTest &test);

    // Application identity.
    int mAppNum = -1;
    QString mAppName;
    QString mAppNameLower;

    // Sounds.
    TSoundSwitches mSchoolSoundSwitches;
    TSoundSwitches mUserSoundSwitches;
    bool mUserHasOwnSounds = false;
    int mRightSoundCount = 0;
    int mWrongSoundCount = 0;

    // Sent by the cloud service when a session starts.
    bool mBrowserEnabled = false;
    bool mLmsLaunchChooser = false;
    bool mDeleteFrozenUsers = false;
    bool mLibraryQuestionsAll = false;
    bool mLibraryContentEdit = false;
    bool mLibraryMediaEdit = false;
    bool mLoadSuppliedDataFromCloud = false;
    unsigned mCloudMediaItemSizeLimit = 0;
    unsigned mCloudMediaItemSizeWarningLimit = 0;
    int mRecordingTimeLimit = 600;
    int mCloudDbVersion = -1;
    int mCloudContentVersion = 0;
    int mCloudUserNum = -2;
    QStringList mMediaDownloadUrls;
    QString mMediaDownloadUrl;
    bool mLtiSession = false;
    TLtiLaunch mLtiLaunch;

    // Run-time state, never stored.
    bool mCurrentUserIsStudent = false;
    bool mChanged = false;
    bool mContactInstructorOnError = false;
    int mLocalDbVersion = 0;
    int mLocalContentVersion = 0;
    bool mSynthesizerActive = false;
    QString mDefaultMicInputDevice;
    QString mCurrentWaveOutputDevice;
    int mSimulatedDpi = 0;
    bool mSimulatedHighContrast = false;
    QString mCloudLoginToken;
    QString mSystemDataDir;

    // The INI files.
    bool mProgramRunOnce = false;
    QString mIniVersion;
    unsigned mMediaItemSizeLimit = 10240;
    unsigned mMediaItemSizeWarningLimit = 2048;
    // The largest content download, and the largest complete content database unpacked
    // from one, in bytes.
    qint64 mContentDownloadMaxBytes = 64 * 1024 * 1024;
    qint64 mContentUnpackedMaxBytes = 256 * 1024 * 1024;
    // The largest import file, and the largest document unpacked from an export archive,
    // in bytes.
    qint64 mImportFileMaxBytes = 256 * 1024 * 1024;
    // The most elements an imported document may hold, and how deep they may nest: what a
    // parsed document builds in memory (0 or less: no limit).
    qint64 mImportElementsMax = 1000000;
    int mImportDepthMax = 256;
    // The largest value or text of an imported document (room for a media item of the media
    // item size limit in Base64), the most attributes of one element, and the most memory
    // that the parsed document may take, as estimated from its bytes before it is parsed.
    qint64 mImportValueMaxBytes = 16 * 1024 * 1024;
    int mImportElementAttributesMax = 1000;
    qint64 mImportMemoryMaxBytes = qint64(1024) * 1024 * 1024;
    // The maker's support page that the import names when a file's version does not fit.
    QString mSupportAddress = QStringLiteral("https://www.zentoria.org/support");
    // The article on making SVG images whose text is paths, which the image import names.
    QString mSvgImportArticleAddress = QStringLiteral("https://www.zentoria.org/support/svg-images");
    int mDelayBeforePlayMsecs = 1000;
    int mDelayAfterStopMsecs = 1000;
    int mPlayProgressUpdateInterval = 30;
    bool mPlaySlidingScroll = false;
    bool mMidiGmReset = true;
    QString mMidiOutputDevice;
    QString mMidiInputDevice;
    QString mMicInputDevice;
    bool mMicInput = true;
    bool mMidiOutputForTapping = false;
    int mMidiOutputLatencyAdjust = 0;
    bool mWaveAutoSwitch = true;
    QString mWaveOutputDevice;
    QString mSoundFontFilename;
    double mFluidsynthGain = 1.0;
    bool mFluidsynthReverb = false;
    bool mFluidsynthChorus = false;
    bool mFluidsynthLoadFonts = true;
    int mMidiEmphRhy = 40;
    int mMidiEmphMet = 32;
    int mMidiEmphCho = 0;
    int mMidiEmphMel = 30;
    int mSynthEmphRhy = 18;
    int mSynthEmphMet = 0;
    int mSynthEmphCho = -32;
    int mSynthEmphMel = 18;
    int mMidiVolume = 100;
    int mMidiDefaultVolume = 100;
    bool mMidiFluidsynth = true;
    bool mWaveFadeupStart = false;
    int mWaveFadeupMs = 100;
    bool mWaveExtractAdjustStartZero = false;
    bool mReportsExtraScoring = false;
    bool mDatabaseRemote = false;
    QString mDatabaseName;
    QString mDatabaseServer;
    QString mDatabaseLoginName;
    QString mDatabasePassword;
    int mDatabasePort = 3050;
    // The administrator password of a Firebird server on this computer that serves the
    // local database file (only when the environment asks for a server).
    QString mLocalServerPassword = QStringLiteral("vorpalnib");
    bool mDatabaseCloud = false;
    QString mCloudSchool;
    QString mCloudHost;
    bool mCloudV2UseSSL = true;
    bool mCloudUserCanChangeSettings = true;
    bool mCloudProxyHideDetails = false;
    TProxySettings mProxy;
    // Developer setting of the user file: a PEM file of one more certificate authority to
    // trust, that of a local stand-in of the cloud service. Empty: none.
    QString mDeveloperCloudCaFile;
    // Developer setting of the user file: the support folder's address (versions file,
    // content downloads, agreement pages), that of a local stand-in. Empty: the shipped one.
    QString mDeveloperSupportDownloadBase;
    QMap<QString, int> mMidiMasterVolumes;
    QMap<QString, int> mMicrophoneVolumes;
    QMap<QString, int> mSoundOutputVolumes;

    // The settings table.
    int mSecurityLevel = 0;
    QString mAdminPasswordEnc;
    bool mFormsOnlyLoginName = false;
    QString mReportPaper;
    bool mReportsOnlyLoginName = false;
    bool mServiceConfigured = false;
    int mUserAutoNum = 0;
    QString mUserAutoPasswordEnc;
    bool mUserAutoEnrol = true;
    bool mUserChangeDetails = true;
    bool mUserChangeDetailsClass = true;
    bool mUserChangeDetailsPrompt = true;
    int mUserSingleVoice = 2;
    bool mUserSingleShowCorrect = true;
    bool mUserLoginFriendly = true;
    bool mUserCanChangeName = true;
    bool mUserCanChangeEmail = true;
    bool mUserCanChangeInstrument = true;
    bool mAssistantCanAssignTasks = true;
    bool mAssistantCanAssignSyllabi = true;
    int mPwsLength = 8;
    bool mPwsUpperLower = false;
    bool mPwsNumbers = false;
    bool mPwsPunctuation = false;
    int mPwsLengthStaff = 8;
    bool mPwsUpperLowerStaff = false;
    bool mPwsNumbersStaff = false;
    bool mPwsPunctuationStaff = false;
    std::optional<TUserAccessLevel> mRequireTotpForAccess;
    QString mLangCurrent = DEFAULT_LANG_CODE;
    int mLangRhythm = -1;
    bool mLangChopro = false;
    bool mLangGermanNotation = false;
    int mLangCadence = 0;
    TTranslatedString<trContext> mQuestionRetryText;
    bool mCloudCanChangeSounds = true;
    bool mMidiOutput = true;
    bool mMidiInput = true;
    // Drill windows show their Help button only while it is on; the cloud service's start
    // values may switch it off.
    bool mShowHelp = true;
    bool mMidiThrough = true;
    bool mMidiStopUponInput = false;
    int mResultPicture = 1;
    int mScoreDisplay = 2;
    bool mScoreRetryWrong = false;
    bool mScoreContentPerNote = true;

private:
    // The switch set that sounds are played from, and the one a change goes to.
    const TSoundSwitches &activeSoundSwitches() const;
    bool usesUserSounds() const;
    QByteArray randomAnswerSound(bool right) const;
    void readProgramFile(QSettings *file);
};
