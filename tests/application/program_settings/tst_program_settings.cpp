/*
 * Checks the program settings object and the build settings loaded from JSON, comparing public
 * fields, query methods and resource sounds with fixed expected values. Nearly all tests build
 * their own settings on the stack, so they cannot disturb one another. The singleton test and the
 * one on shared settings work on the live instance instead, and the latter also reads what
 * initApplication passes on to the widget, support download and web video code. Tests of sounds
 * and names call initApplication first, because the program number decides the name and the sound
 * folder. The last test writes small JSON files to a temporary folder and expects load to name the
 * offending key in its error.
 */
#include "application/settings/program_build_settings.h"
#include "application/settings/program_settings.h"
#include "core/random/random.h"
#include "database/dbupgrade/versions_xml.h"
#include "widget/settings/widget_settings.h"
#include "widget/video/web_video_player.h"

#include <QtCore/QFile>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

// Qt Test runs the private slots in the order they are declared and calls a slot ending in _data
// first to fill the table for the test of the same name. The test then runs once per row, and
// QFETCH must use the column's exact name and type.
class TstProgramSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void singletonAndFactoryDefaults();
    void constructionForcesTheCloudBuild();
    void copiesAreWhole();
    void applicationNames_data();
    void applicationNames();
    void initApplicationNamesTheProgram_data();
    void initApplicationNamesTheProgram();
    void sharedSettingsReachTheWidgets();
    void userLogins_data();
    void userLogins();
    void languageTests();
    void mediaLimits();
    void sameConnection_data();
    void sameConnection();
    void reportPaper();
    void startAndClosingSounds_data();
    void startAndClosingSounds();
    void answerSounds();
    void studentStartsOwnSoundSet();
    void waveOptionsAreTheirOwnFields();
    void emphasisFollowsTheActiveOutput();
    void buildSettingsFile();
};

// Three objects must stay apart here: the live instance, the factory defaults and a caller's own
// settings. Changing the live language to de_DE must leave factoryDefaults at en_US.
void TstProgramSettings::singletonAndFactoryDefaults()
{
    TProgramSettings *live = TProgramSettings::instance();
    QCOMPARE(TProgramSettings::instance(), live);
    live->mLangCurrent = QStringLiteral("de_DE");
    live->mLangRhythm = 1;
    QCOMPARE(TProgramSettings::factoryDefaults().mLangCurrent, QStringLiteral("en_US"));
    QCOMPARE(TProgramSettings::factoryDefaults().mLangRhythm, -1);
    QVERIFY(&TProgramSettings::factoryDefaults() != live);

    // setInstance copies into the existing object instead of replacing it, so pointers obtained
    // earlier stay valid. The copy is complete: the language set to de_DE above returns to the
    // replacement's en_US.
    TProgramSettings replacement;
    replacement.mCloudSchool = QStringLiteral("NEWSCHOOL");
    TProgramSettings::setInstance(replacement);
    QCOMPARE(TProgramSettings::instance(), live);
    QCOMPARE(live->mCloudSchool, QStringLiteral("NEWSCHOOL"));
    QCOMPARE(live->mLangCurrent, QStringLiteral("en_US"));

    // With no instance present, setInstance has to create one. The pointer in live dangles from
    // here on, so the code below asks instance() afresh.
    TProgramSettings::deleteInstance();
    TProgramSettings::setInstance(replacement);
    QCOMPARE(TProgramSettings::instance()->mCloudSchool, QStringLiteral("NEWSCHOOL"));
    TProgramSettings::deleteInstance();
    // After another delete, instance() builds new settings with default values, so the school name
    // is empty again. The test thereby also leaves no changed values behind for later ones.
    QCOMPARE(TProgramSettings::instance()->mCloudSchool, QString());
    QCOMPARE(TProgramSettings::factoryDefaults().mCloudSchool, QString());
}

// The constructor alone must give the cloud state, without initApplication. Security level 2 is
// the level at which hasUserLogins answers true.
void TstProgramSettings::constructionForcesTheCloudBuild()
{
    const TProgramSettings settings;
    QCOMPARE(settings.mDatabaseCloud, true);
    QCOMPARE(settings.mDatabaseRemote, false);
    QCOMPARE(settings.mSecurityLevel, 2);
    QCOMPARE(settings.mUserLoginFriendly, false);
    QCOMPARE(settings.isCloud(), true);
    QCOMPARE(settings.isNotCloud(), false);

    // A few plain defaults that other parts rely on.
    QCOMPARE(settings.mAppNum, -1);
    // An application number of -1 means no program has been chosen yet; appNameFor(-1) gives an
    // empty name.
    QCOMPARE(settings.mDatabasePort, 3050);
    QCOMPARE(settings.mProxy.mMode, int(TProxySettings::ModeSystem));
    QCOMPARE(settings.mProxy.mPort, quint16(8080));
    QCOMPARE(settings.mRecordingTimeLimit, 600);
    QCOMPARE(settings.mCloudUserNum, -2);
    // The source text is compared rather than text(), so the result does not depend on a
    // translation.
    QCOMPARE(settings.mQuestionRetryText.source(), QStringLiteral("Not quite..."));
    QCOMPARE(settings.mQuestionRetryText.translateFlag(), true);
    // Sounds at start-up, for right and for wrong answers; no closing sound.
    QCOMPARE(settings.mSchoolSoundSwitches.to_ulong(), 0b001101ul);
    // Bits count from the right: 0, 2 and 3 are set, while 1, 4 and 5 are clear. The school's and
    // the user's sets start out equal, so a later difference between them shows which one was
    // written.
    QCOMPARE(settings.mUserSoundSwitches.to_ulong(), 0b001101ul);
}

// Copy construction and assignment must carry over containers, the nested proxy settings, the
// retry text and the access level. A new field that copying misses would be lost in setInstance
// too.
void TstProgramSettings::copiesAreWhole()
{
    TProgramSettings original;
    original.mMidiMasterVolumes.insert(QStringLiteral("Synth"), 90);
    original.mProxy.mPassword = QStringLiteral("pp");
    original.mQuestionRetryText.setSource(QStringLiteral("Again"), false);
    original.mRequireTotpForAccess = TUserAccessLevel::Admin;

    TProgramSettings copy(original);
    QCOMPARE(copy.mMidiMasterVolumes, original.mMidiMasterVolumes);
    QVERIFY(copy.mProxy == original.mProxy);
    QCOMPARE(copy.mQuestionRetryText.text(), QStringLiteral("Again"));
    QVERIFY(copy.mRequireTotpForAccess == TUserAccessLevel::Admin);

    // The retry text is shared until one side changes it.
    copy.mQuestionRetryText.setSource(QStringLiteral("Changed"), false);
    QCOMPARE(original.mQuestionRetryText.text(), QStringLiteral("Again"));

    // Assignment is tested apart from the copy constructor because it starts from an object that
    // already holds values.
    TProgramSettings assigned;
    assigned = original;
    QVERIFY(assigned.sameConnection(original));
    QCOMPARE(assigned.mMidiMasterVolumes.value(QStringLiteral("Synth")), 90);
}

// Valid numbers run from 0 to 5. The rows -1 and 6 lie just outside each end and must give an
// empty name rather than read past a table.
void TstProgramSettings::applicationNames_data()
{
    QTest::addColumn<int>("appNum");
    QTest::addColumn<QString>("name");

    QTest::newRow("0") << 0 << QStringLiteral("KoldarAdmin");
    QTest::newRow("1") << 1 << QStringLiteral("Yarvela");
    QTest::newRow("2") << 2 << QStringLiteral("Zentoria");
    QTest::newRow("3") << 3 << QStringLiteral("ZZZ_Alltopics");
    QTest::newRow("4") << 4 << QStringLiteral("WebApp");
    QTest::newRow("5") << 5 << QStringLiteral("YarvelaZentoria");
    QTest::newRow("-1") << -1 << QString();
    QTest::newRow("6") << 6 << QString();
}

void TstProgramSettings::applicationNames()
{
    QFETCH(int, appNum);
    QFETCH(QString, name);
    QCOMPARE(TProgramSettings::appNameFor(appNum), name);
}

// An empty given name means the name follows from the number; a given one replaces it but leaves
// the number as it was. Only number 0 is the administration program, and of the numbers listed
// only 1 and 3 use wave input. Number 7 is kept as the application number although it has no name.
void TstProgramSettings::initApplicationNamesTheProgram_data()
{
    QTest::addColumn<int>("appNum");
    QTest::addColumn<QString>("givenName");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("admin");
    QTest::addColumn<bool>("waveIn");

    QTest::newRow("Zentoria") << 2 << QString() << QStringLiteral("Zentoria") << false << false;
    QTest::newRow("Yarvela") << 1 << QString() << QStringLiteral("Yarvela") << false << true;
    QTest::newRow("all topics") << 3 << QString() << QStringLiteral("ZZZ_Alltopics") << false << true;
    QTest::newRow("administration") << 0 << QString() << QStringLiteral("KoldarAdmin") << true << false;
    QTest::newRow("given name") << 2 << QStringLiteral("Zentoria Pro") << QStringLiteral("Zentoria Pro") << false << false;
    QTest::newRow("unknown number") << 7 << QString() << QString() << false << false;
}

void TstProgramSettings::initApplicationNamesTheProgram()
{
    QFETCH(int, appNum);
    QFETCH(QString, givenName);
    QFETCH(QString, name);
    QFETCH(bool, admin);
    QFETCH(bool, waveIn);

    TProgramSettings settings;
    settings.initApplication(appNum, givenName);
    QCOMPARE(settings.appNum(), appNum);
    QCOMPARE(settings.appName(), name);
    QCOMPARE(settings.mAppNameLower, name.toLower());
    QCOMPARE(settings.isAdminApp(), admin);
    QCOMPARE(settings.appUsesWaveIn(), waveIn);
}

// initApplication on the live instance hands the name and the build's addresses to code that does
// not read the program settings itself.
void TstProgramSettings::sharedSettingsReachTheWidgets()
{
    // These globals are first set to values that differ from the expected ones. Otherwise the
    // comparisons below could pass on values left from earlier, without initApplication having
    // passed anything on.
    TWidgetSettings::instance() = TWidgetSettings();
    setSupportDownloadBase(QString());
    QVERIFY(TWebVideoPlayer::setApiScriptUrl(QUrl(QStringLiteral("https://elsewhere.example/api"))));
    QVERIFY(TWebVideoPlayer::setRefererOrigin(QUrl(QStringLiteral("https://elsewhere.example/"))));
    TProgramSettings *live = TProgramSettings::instance();
    live->initApplication(2, QString());
    const TProgramBuildSettings &build = TProgramBuildSettings::builtIn();
    QCOMPARE(TWidgetSettings::instance().appName, QStringLiteral("Zentoria"));
    QCOMPARE(TWidgetSettings::instance().supportPageUrl, build.supportPageUrl);
    // The base address and the file name are joined without a separator, which is why the build
    // settings insist on a trailing slash.
    QCOMPARE(versionsXmlPath(), build.supportDownloadBaseUrl + QStringLiteral("versions.xml"));
    QCOMPARE(TWebVideoPlayer::apiScriptUrl(), QUrl(build.webVideoApiUrl));
    QCOMPARE(TWebVideoPlayer::refererOrigin(), QUrl(build.webVideoRefererOrigin));

    live->setContactInstructorOnError(true);
    QCOMPARE(TWidgetSettings::instance().showInstructorContact, true);
    // Only the live settings speak for the program.
    TProgramSettings other;
    // The widget value is true at this point, so a false from a separate object would be noticed
    // if it got through.
    other.setContactInstructorOnError(false);
    QCOMPARE(TWidgetSettings::instance().showInstructorContact, true);
    live->setContactInstructorOnError(false);
    QCOMPARE(TWidgetSettings::instance().showInstructorContact, false);
}

// Level 1 gives no logins although it is above zero, so a plain test for a non-zero level would be
// wrong. An LTI session turns logins off even at level 2.
void TstProgramSettings::userLogins_data()
{
    QTest::addColumn<int>("securityLevel");
    QTest::addColumn<bool>("ltiSession");
    QTest::addColumn<bool>("logins");

    QTest::newRow("no security") << 0 << false << false;
    QTest::newRow("logins") << 2 << false << true;
    QTest::newRow("automatic login") << 3 << false << true;
    QTest::newRow("logins, LTI") << 2 << true << false;
    QTest::newRow("level 1") << 1 << false << false;
}

void TstProgramSettings::userLogins()
{
    QFETCH(int, securityLevel);
    QFETCH(bool, ltiSession);
    QFETCH(bool, logins);
    TProgramSettings settings;
    settings.mSecurityLevel = securityLevel;
    settings.mLtiSession = ltiSession;
    QCOMPARE(settings.hasUserLogins(), logins);
}

// An empty language code counts as English, but en_GB does not: only en_US or nothing does here.
// German is matched exactly, so neither de_de nor de_AT qualifies.
void TstProgramSettings::languageTests()
{
    TProgramSettings settings;
    QVERIFY(settings.isEnglishLanguage());
    settings.mLangCurrent.clear();
    QVERIFY(settings.isEnglishLanguage());
    settings.mLangCurrent = QStringLiteral("en_GB");
    QVERIFY(!settings.isEnglishLanguage());
    QVERIFY(!settings.isGermanLanguage());
    settings.mLangCurrent = QStringLiteral("de_DE");
    QVERIFY(settings.isGermanLanguage());
    QVERIFY(TProgramSettings::isGermanLanguageCode(QStringLiteral("de_DE")));
    QVERIFY(!TProgramSettings::isGermanLanguageCode(QStringLiteral("de_de")));
    QVERIFY(!TProgramSettings::isGermanLanguageCode(QStringLiteral("de_AT")));
    QCOMPARE(DEFAULT_LANG_CODE, QStringLiteral("en_US"));
    QCOMPARE(TEST_LANG_CODE, QStringLiteral("en_IV"));
}

// The constructor has switched the cloud on, so the first two queries read the cloud fields. A
// limit of 0 must come back as 0 and not be taken for a missing value.
void TstProgramSettings::mediaLimits()
{
    TProgramSettings settings;
    settings.mCloudMediaItemSizeLimit = 0;
    settings.mCloudMediaItemSizeWarningLimit = 512;
    // In a cloud session the service's limits hold, 0 included.
    QCOMPARE(settings.mediaItemSizeLimit(), 0u);
    QCOMPARE(settings.mediaItemSizeWarningLimit(), 512u);
    // Outside the cloud the cloud fields no longer matter: the values 0 and 512 set above give way
    // to 10240 and 2048.
    settings.mDatabaseCloud = false;
    QCOMPARE(settings.mediaItemSizeLimit(), 10240u);
    QCOMPARE(settings.mediaItemSizeWarningLimit(), 2048u);
    settings.mRecordingTimeLimit = 90;
    QCOMPARE(settings.recordingTimeLimit(), 90);
}

// Each row names one field to alter and says whether the two settings still describe the same
// connection. The cloud host and the media limit do not count. The school name is compared with
// case, so school and SCHOOL are different connections.
void TstProgramSettings::sameConnection_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("same");

    QTest::newRow("nothing") << QString() << true;
    QTest::newRow("cloud host") << QStringLiteral("cloudHost") << true;
    QTest::newRow("media limit") << QStringLiteral("mediaLimit") << true;
    QTest::newRow("proxy port") << QStringLiteral("proxyPort") << false;
    QTest::newRow("proxy password") << QStringLiteral("proxyPassword") << false;
    QTest::newRow("proxy user") << QStringLiteral("proxyUser") << false;
    QTest::newRow("database password") << QStringLiteral("databasePassword") << false;
    QTest::newRow("database port") << QStringLiteral("databasePort") << false;
    QTest::newRow("school") << QStringLiteral("school") << false;
    QTest::newRow("school in other case") << QStringLiteral("schoolCase") << false;
    QTest::newRow("user may change settings") << QStringLiteral("userCanChange") << false;
}

void TstProgramSettings::sameConnection()
{
    QFETCH(QString, change);
    QFETCH(bool, same);

    TProgramSettings base;
    base.mCloudSchool = QStringLiteral("school");
    TProgramSettings other(base);
    // A new row needs its own branch in this chain. Without one, other stays equal to base, and a
    // row expecting true would pass without having changed anything.
    if (change == QLatin1String("cloudHost"))
        other.mCloudHost = QStringLiteral("https://elsewhere.example/httpibase/");
    else if (change == QLatin1String("mediaLimit"))
        other.mMediaItemSizeLimit = 1;
    else if (change == QLatin1String("proxyPort"))
        other.mProxy.mPort = 3128;
    else if (change == QLatin1String("proxyPassword"))
        other.mProxy.mPassword = QStringLiteral("x");
    else if (change == QLatin1String("proxyUser"))
        other.mProxy.mUserName = QStringLiteral("x");
    else if (change == QLatin1String("databasePassword"))
        other.mDatabasePassword = QStringLiteral("x");
    else if (change == QLatin1String("databasePort"))
        other.mDatabasePort = 3051;
    else if (change == QLatin1String("school"))
        other.mCloudSchool = QStringLiteral("other");
    else if (change == QLatin1String("schoolCase"))
        other.mCloudSchool = QStringLiteral("SCHOOL");
    else if (change == QLatin1String("userCanChange"))
        other.mCloudUserCanChangeSettings = false;
    // Asking in both directions makes sure that the comparison is symmetric and that no field is
    // looked at on one side only.
    QCOMPARE(base.sameConnection(other), same);
    QCOMPARE(other.sameConnection(base), same);
}

// One string holds both the paper name and the page mode: a trailing tilde means endless pages.
// The getters split it, so A4~ reads as paper A4 with endless pages.
void TstProgramSettings::reportPaper()
{
    TProgramSettings settings;
    settings.mReportPaper = QStringLiteral("A4~");
    QCOMPARE(settings.reportPaper(), QStringLiteral("A4"));
    QCOMPARE(settings.reportEndlessPages(), true);
    QCOMPARE(settings.reportPageSizeId(), QPageSize::A4);

    // Choosing another paper keeps the page mode, so the tilde of A4~ moves on to give Letter~.
    settings.setReportPaper(QStringLiteral("Letter"));
    QCOMPARE(settings.mReportPaper, QStringLiteral("Letter~"));
    QCOMPARE(settings.mChanged, true);
    QCOMPARE(settings.reportPageSizeId(), QPageSize::Letter);

    // The new name is compared with the stored name without its tilde. Setting Letter on Letter~
    // is therefore no change: nothing is marked for saving and the mode is kept.
    settings.mChanged = false;
    settings.setReportPaper(QStringLiteral("Letter"));
    QCOMPARE(settings.mChanged, false);
    QCOMPARE(settings.mReportPaper, QStringLiteral("Letter~"));

    settings.setReportEndlessPages(false);
    QCOMPARE(settings.mReportPaper, QStringLiteral("Letter"));
    QCOMPARE(settings.mChanged, true);
    // Repeating the current mode must not raise the change flag either.
    settings.mChanged = false;
    settings.setReportEndlessPages(false);
    QCOMPARE(settings.mChanged, false);
    settings.setReportEndlessPages(true);
    QCOMPARE(settings.mReportPaper, QStringLiteral("Letter~"));

    // The paper name is compared exactly.
    settings.mReportPaper = QStringLiteral("a4");
    // The lower-case a4 matches no known paper, and an unknown name falls back to Letter.
    QCOMPARE(settings.reportPageSizeId(), QPageSize::Letter);
}

// The start path is always given, but only startExists tells whether a resource lies behind it.
void TstProgramSettings::startAndClosingSounds_data()
{
    QTest::addColumn<int>("appNum");
    QTest::addColumn<QString>("startPath");
    // Where the closing sound comes from; empty when there is none.
    QTest::addColumn<QString>("finishPath");
    QTest::addColumn<bool>("startExists");

    // Each product plays its own sounds; the administration program plays Yarvela's.
    QTest::newRow("Zentoria") << 2 << QStringLiteral(":/wave/zentoria/program_start.ogg")
                              << QStringLiteral(":/wave/zentoria/program_finish.ogg") << true;
    QTest::newRow("Yarvela") << 1 << QStringLiteral(":/wave/yarvela/program_start.ogg")
                             << QStringLiteral(":/wave/yarvela/program_finish.ogg") << true;
    QTest::newRow("administration") << 0 << QStringLiteral(":/wave/yarvela/program_start.ogg")
                                    << QStringLiteral(":/wave/yarvela/program_finish.ogg") << true;
    // An unknown program gets a path without a product folder, where no sound exists, so its start
    // sound must be empty rather than an error.
    QTest::newRow("unknown number") << 7 << QStringLiteral(":/wave/program_start.ogg") << QString() << false;
}

// The bytes of a resource file; empty when there is none.
static QByteArray resourceBytes(const QString &path)
{
    // The path is tested before opening because the table uses an empty path for a missing closing
    // sound.
    QFile file(path);
    return !path.isEmpty() && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The expected bytes are read straight from the resources and then compared with what the settings
// return.
void TstProgramSettings::startAndClosingSounds()
{
    QFETCH(int, appNum);
    QFETCH(QString, startPath);
    QFETCH(QString, finishPath);
    QFETCH(bool, startExists);
    const QByteArray start = resourceBytes(startPath);
    const QByteArray finish = resourceBytes(finishPath);
    // This checks the table and the resources first. If a sound file were missing, the later
    // comparisons would set empty against empty and pass.
    QCOMPARE(!start.isEmpty(), startExists);
    // The start and closing sounds of a product must differ, or a mix-up of the two would go
    // unnoticed.
    QVERIFY(start.isEmpty() || start != finish);

    TProgramSettings settings;
    settings.initApplication(appNum, QString());
    // The number -1 asks soundFilePath for the start sound; positive numbers ask for answer
    // sounds.
    QCOMPARE(settings.soundFilePath(false, -1), startPath);
    QCOMPARE(settings.getStartSound(), start);
    // No closing sound until it is switched on.
    QCOMPARE(settings.getClosingSound(), QByteArray());
    settings.setSoundOption(TProgramSettings::ssClosing, true);
    QCOMPARE(settings.getClosingSound(), finish);
    settings.setSoundOption(TProgramSettings::ssStartup, false);
    QCOMPARE(settings.getStartSound(), QByteArray());
}

void TstProgramSettings::answerSounds()
{
    TProgramSettings settings;
    settings.initApplication(2, QString());
    // The program's own sounds are counted; counting stops at the first missing number.
    QCOMPARE(settings.mRightSoundCount, 3);
    // The counts are read after initApplication, and they bound the random choice made in
    // getAnswerSound.
    QCOMPARE(settings.mWrongSoundCount, 2);
    // soundFilePath only composes a name and does not look at the counts: it gives right12
    // although there are 3 right sounds, and wrong3 although there are 2 wrong ones.
    QCOMPARE(settings.soundFilePath(true, 12), QStringLiteral(":/wave/rightwrong/right12.ogg"));
    QCOMPARE(settings.soundFilePath(false, 3), QStringLiteral(":/wave/rightwrong/wrong3.ogg"));

    const auto resourceBytes = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    QSet<QByteArray> rightSounds;
    for (int number = 1; number <= 3; ++number)
        rightSounds.insert(resourceBytes(settings.soundFilePath(true, number)));
    const QSet<QByteArray> wrongSounds{resourceBytes(settings.soundFilePath(false, 1)),
                                       resourceBytes(settings.soundFilePath(false, 2))};
    // Equal contents would collapse in the set, so a size of 3 proves three different files, all
    // of which the later draws must produce.
    QCOMPARE(rightSounds.size(), 3);
    QCOMPARE(wrongSounds.size(), 2);
    // Ogg data starts with OggS. The test also rules out an empty array, which is what a missing
    // file would give.
    for (const QByteArray &sound : rightSounds + wrongSounds)
        QVERIFY(sound.startsWith("OggS"));

    // A fixed seed makes the draws repeat from run to run. If the three right sounds are equally
    // likely, 60 draws miss one of them with a chance of about 3 × (2/3)^60, which is below one in
    // a billion.
    TRandom::seed(7);
    QSet<QByteArray> heardRight;
    QSet<QByteArray> heardWrong;
    for (int i = 0; i < 60; ++i) {
        heardRight.insert(settings.getAnswerSound(true));
        heardWrong.insert(settings.getAnswerSound(false));
    }
    // Equal sets mean two things: every sound is reachable, so neither the first nor the last
    // number is left out, and nothing foreign or empty is ever drawn.
    QCOMPARE(heardRight, rightSounds);
    QCOMPARE(heardWrong, wrongSounds);

    // The switch silences getAnswerSound, while getRandomCorrectSound ignores it and still
    // delivers a sound.
    settings.setSoundOption(TProgramSettings::ssCorrect, false);
    QCOMPARE(settings.getAnswerSound(true), QByteArray());
    QVERIFY(rightSounds.contains(settings.getRandomCorrectSound()));

    // With a count of 0 there is no number to draw, and the result must be empty.
    settings.mWrongSoundCount = 0;
    QCOMPARE(settings.getAnswerSound(false), QByteArray());
}

// Sound switches exist twice, for the school and for the user. A student allowed to change sounds
// writes to the user's set, but reading goes to the school's set until mUserHasOwnSounds is true.
void TstProgramSettings::studentStartsOwnSoundSet()
{
    TProgramSettings settings;
    settings.mCurrentUserIsStudent = true;
    settings.mCloudCanChangeSounds = true;
    settings.mUserHasOwnSounds = false;
    settings.mSchoolSoundSwitches.set(TProgramSettings::ssCorrect, false);
    QCOMPARE(settings.studentCanChangeSounds(), true);
    QCOMPARE(settings.soundOption(TProgramSettings::ssCorrect), false);

    settings.setSoundOption(TProgramSettings::ssStartup, false);
    QCOMPARE(settings.mChanged, true);
    QCOMPARE(bool(settings.mUserSoundSwitches.test(TProgramSettings::ssStartup)), false);
    QCOMPARE(bool(settings.mSchoolSoundSwitches.test(TProgramSettings::ssStartup)), true);
    // The school's set plays until the user file records the own set.
    QCOMPARE(settings.soundOption(TProgramSettings::ssStartup), true);
    // setSoundOption does not raise this flag itself, as the unchanged answer above shows. Once it
    // is set, the stored choice takes effect.
    settings.mUserHasOwnSounds = true;
    QCOMPARE(settings.soundOption(TProgramSettings::ssStartup), false);

    // A teacher changes the school's set.
    TProgramSettings teacher;
    teacher.setSoundOption(TProgramSettings::ssStartup, false);
    QCOMPARE(bool(teacher.mSchoolSoundSwitches.test(TProgramSettings::ssStartup)), false);
    QCOMPARE(bool(teacher.mUserSoundSwitches.test(TProgramSettings::ssStartup)), true);
    QCOMPARE(teacher.studentCanChangeSounds(), false);
}

// The wave options are read from their own fields and not from the switch bits: with the field set
// and the bit clear, soundOption answers true.
void TstProgramSettings::waveOptionsAreTheirOwnFields()
{
    TProgramSettings settings;
    settings.mWaveFadeupStart = true;
    QCOMPARE(bool(settings.mSchoolSoundSwitches.test(TProgramSettings::ssWaveFadeupStart)), false);
    QCOMPARE(settings.soundOption(TProgramSettings::ssWaveFadeupStart), true);

    // Writing goes to both places, the field and the school's bit, and marks the settings as
    // changed.
    settings.setSoundOption(TProgramSettings::ssWaveExtractAdjustStartZero, true);
    QCOMPARE(settings.mWaveExtractAdjustStartZero, true);
    QCOMPARE(bool(settings.mSchoolSoundSwitches.test(TProgramSettings::ssWaveExtractAdjustStartZero)), true);
    QCOMPARE(settings.mChanged, true);
}

// Each emphasis value is kept twice, once for MIDI and once for the synthesizer, and
// mSynthesizerActive picks the pair member that getters and setters use. Rhythm, for instance,
// reads 40 with MIDI and 18 with the synthesizer.
void TstProgramSettings::emphasisFollowsTheActiveOutput()
{
    TProgramSettings settings;
    QCOMPARE(settings.emphasisRhythm(), 40);
    QCOMPARE(settings.emphasisMetronome(), 32);
    QCOMPARE(settings.emphasisChord(), 0);
    QCOMPARE(settings.emphasisMelody(), 30);
    settings.mSynthesizerActive = true;
    QCOMPARE(settings.emphasisRhythm(), 18);
    QCOMPARE(settings.emphasisMetronome(), 0);
    QCOMPARE(settings.emphasisChord(), -32);
    QCOMPARE(settings.emphasisMelody(), 18);

    settings.setEmphasisChord(-20);
    settings.setEmphasisMelody(25);
    QCOMPARE(settings.mSynthEmphCho, -20);
    QCOMPARE(settings.mMidiEmphCho, 0);
    // After switching back, the setters must reach only the MIDI fields. The synthesizer keeps its
    // rhythm of 18 and the melody of 25 set before.
    settings.mSynthesizerActive = false;
    settings.setEmphasisRhythm(50);
    settings.setEmphasisMetronome(45);
    QCOMPARE(settings.mMidiEmphRhy, 50);
    QCOMPARE(settings.mMidiEmphMet, 45);
    QCOMPARE(settings.mSynthEmphRhy, 18);
    QCOMPARE(settings.mSynthEmphMel, 25);
    // Unlike the sound and paper setters, the emphasis setters leave the change flag alone.
    QCOMPARE(settings.mChanged, false);
}

// The built-in settings are checked first, then load is tried on one sound file and on variants
// that each break one rule.
void TstProgramSettings::buildSettingsFile()
{
    const TProgramBuildSettings &build = TProgramBuildSettings::builtIn();
    QCOMPARE(build.connectionKey.size(), 27);
    QCOMPARE(build.proxyKey.size(), 11);
    QVERIFY(build.supportDownloadBaseUrl.startsWith(QLatin1String("https://")));
    QVERIFY(build.supportDownloadBaseUrl.endsWith(QLatin1Char('/')));
    QVERIFY(build.webVideoApiUrl.startsWith(QLatin1String("https://")));
    QVERIFY(build.webVideoRefererOrigin.startsWith(QLatin1String("https://")));

    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    // Writes the JSON over the previous attempt and loads it. An empty result means success, so
    // load must supply a message whenever it fails; the checks below search that message for the
    // key at fault.
    auto check = [&temp](const QByteArray &json) {
        QFile file(temp.filePath(QStringLiteral("settings.json")));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(json);
        file.close();
        TProgramBuildSettings settings;
        QString error;
        const bool ok = TProgramBuildSettings::load(file.fileName(), settings, &error);
        return ok ? QString() : error;
    };
    // The smallest accepted file: a connection key of 27 characters, a proxy key of 11 and three
    // addresses. The web video addresses and the archive password may be absent.
    const QByteArray good = R"({"connection_key": "abcdefghijklmnopqrstuvwxyz0", "proxy_key": "ABCDEFGHIJK",
        "maker_site_url": "https://maker.example/", "support_page_url": "https://maker.example/support",
        "support_download_base_url": "https://maker.example/dl/"})";
    QCOMPARE(check(good), QString());
    // Dropping the final 0 leaves 26 characters, one too few. The added space in the next case
    // makes 12 instead of 11.
    QVERIFY(check(QByteArray(good).replace("xyz0", "xyz")).contains(QLatin1String("connection_key")));
    QVERIFY(check(QByteArray(good).replace("ABCDEFGHIJK", "ABCDEFGHIJ K")).contains(QLatin1String("proxy_key")));
    // The download address must use https and end in a slash, since file names are appended to it
    // directly.
    QVERIFY(check(QByteArray(good).replace("https://maker.example/dl/", "http://maker.example/dl/"))
                .contains(QLatin1String("support_download_base_url")));
    QVERIFY(check(QByteArray(good).replace("https://maker.example/dl/", "https://maker.example/dl"))
                .contains(QLatin1String("support_download_base_url")));
    // QByteArray::replace changes every match. That works because the closing brace is the only
    // one in the text, and a nested object added to good would break these insertions.
    const QByteArray withVideo = QByteArray(good).replace(
        "}", R"(, "web_video_api_url": "https://video.example/api", "web_video_referer_origin": "https://maker.example/"})");
    QCOMPARE(check(withVideo), QString());
    QVERIFY(check(QByteArray(withVideo).replace("https://video.example/api", "http://video.example/api"))
                .contains(QLatin1String("web_video_api_url")));
    QVERIFY(check(QByteArray(withVideo).replace("https://video.example/api", "file:///tmp/api.js"))
                .contains(QLatin1String("web_video_api_url")));
    // The pattern includes the closing quote and brace so that it matches only the last value. The
    // maker site address has the same text and would otherwise be altered too.
    QVERIFY(check(QByteArray(withVideo).replace("https://maker.example/\"}", "http://maker.example/\"}"))
                .contains(QLatin1String("web_video_referer_origin")));
    // The archive password: 40 bytes without a zero byte as 56 characters of Base64; a bad
    // value is refused by its key, never shown.
    QCOMPARE(build.exportArchivePassword.size(), 56);
    // Base64 turns each started group of 3 bytes into 4 characters: 40 bytes make 14 groups, hence
    // 56 characters.
    QCOMPARE(build.exportArchivePasswordBytes().size(), 40);
    QVERIFY(!build.exportArchivePasswordBytes().contains('\0'));
    const auto withPassword = [&good](const QByteArray &bytes) {
        const QByteArray entry = QByteArray(R"(, "export_archive_password": ")") + bytes.toBase64() + QByteArray("\"}");
        return QByteArray(good).replace("}", entry);
    };
    QCOMPARE(check(withPassword(QByteArray(40, '\x7f'))), QString());
    // The three cases are 40 bytes ending in a zero, one byte too many and ten too few. The 41
    // bytes also encode to 56 characters, so only the decoded size can tell them from a valid
    // password.
    const QList<QByteArray> bads{QByteArray(39, '\x7f') + QByteArray(1, '\0'), QByteArray(41, '\x7f'),
                                 QByteArray(30, '\x7f')};
    for (const QByteArray &bad : bads) {
        const QString error = check(withPassword(bad));
        QVERIFY2(error.contains(QLatin1String("export_archive_password")), qPrintable(error));
        // The message may name the key but must not repeat the password text, as it could end up
        // in a log.
        QVERIFY(!error.contains(QString::fromLatin1(bad.toBase64())));
    }
    QVERIFY(!check(QByteArray(good).replace("}", R"(, "export_archive_password": "not base64 at all, fifty-six characters long!!!!!!!!!"})"))
                 .isEmpty());
    // An array is valid JSON but not the object that load expects, so it must fail with a message.
    QVERIFY(!check("[]").isEmpty());
}

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included after it, here at the end.
QTEST_MAIN(TstProgramSettings)
#include "tst_program_settings.moc"
