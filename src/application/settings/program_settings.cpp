/*
 * Keeps the program's live settings and, beside them, an untouched object with the factory
 * defaults, and derives names, limits, paper and sounds from their fields. instance() creates both
 * objects when needed; setInstance() copies other settings over the live ones and publishes them
 * to the widgets, the content code and the question library. initApplication() has to run before
 * answer sounds are asked for, because it counts the sound files. Many answers depend on whether
 * the session is a cloud session.
 */
#include "application/settings/program_settings.h"

#include "application/settings/program_build_settings.h"
#include "content/files/content_file_settings.h"
#include "content/library/question_library_settings.h"
#include "core/application_names.h"
#include "core/file/file_helpers.h"
#include "core/random/random.h"
#include "database/dbupgrade/versions_xml.h"
#include "widget/settings/widget_settings.h"
#include "widget/video/web_video_player.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>

Q_LOGGING_CATEGORY(lcProgramSettings, "kd.program_settings")

const QString DEFAULT_LANG_CODE = QStringLiteral("en_US");
const QString TEST_LANG_CODE = QStringLiteral("en_IV");

namespace {

// Shared by all settings objects. The constructor reads it too, through forceCloudBuildSettings(),
// so it must be set before an object is built that shall start with a local session.
bool keepLocalSession = false;

// The source of the retry message; translated where it is shown.
const char *const retryTextSource = QT_TRANSLATE_NOOP("TProgramSettings", "Not quite...");

std::unique_ptr<TProgramSettings> &liveSettings()
{
    static std::unique_ptr<TProgramSettings> settings;
    return settings;
}

std::unique_ptr<TProgramSettings> &factorySettings()
{
    static std::unique_ptr<TProgramSettings> settings;
    return settings;
}

// The folder of the system INI file, or empty when that folder does not exist.
QString computeSystemDataDir()
{
    // The object serves only to learn where Qt puts system-wide INI files; "dummy" fills the place
    // of the application name, and nothing is written.
    const QSettings probe(QSettings::IniFormat, QSettings::SystemScope, QCoreApplication::organizationName(),
                          QStringLiteral("dummy"));
    return QFileInfo(probe.fileName()).dir().canonicalPath();
}

// How many numbered sounds exist, counting from 1 up to the first missing one.
int countSounds(const TProgramSettings &settings, bool right)
{
    int count = 0;
    // With right1 to right3 and right5 present the count is 3. Stopping at the gap means that each
    // number from 1 to the count has a file.
    while (QFileInfo::exists(settings.soundFilePath(right, count + 1)))
        ++count;
    return count;
}

} // namespace

TProgramSettings::TProgramSettings()
{
    mQuestionRetryText.setSource(QString::fromLatin1(retryTextSource), true);
    mSchoolSoundSwitches.set(ssStartup, true);
    mSchoolSoundSwitches.set(ssClosing, false);
    mSchoolSoundSwitches.set(ssCorrect, true);
    mSchoolSoundSwitches.set(ssIncorrect, true);
    mSchoolSoundSwitches.set(ssWaveFadeupStart, mWaveFadeupStart);
    mSchoolSoundSwitches.set(ssWaveExtractAdjustStartZero, mWaveExtractAdjustStartZero);
    // The user's set starts as a copy, so the school's switches have to be complete before this
    // line.
    mUserSoundSwitches = mSchoolSoundSwitches;
    mSystemDataDir = computeSystemDataDir();
    // Overrides field defaults, so it shapes the factory defaults as well: mSecurityLevel starts
    // at 0 in the class but is 2 once an object is built.
    forceCloudBuildSettings();
}

TProgramSettings::~TProgramSettings() = default;

const TProgramSettings::TSoundSwitches &TProgramSettings::activeSoundSwitches() const
{
    // A student who may choose sounds but has none of their own yet still hears the school's
    // choice.
    return usesUserSounds() && mUserHasOwnSounds ? mUserSoundSwitches : mSchoolSoundSwitches;
}

QString TProgramSettings::appNameFor(int appNum)
{
    return applicationNameFor(appNum);
}

QString TProgramSettings::cacheDir()
{
    return userDataDir() + QStringLiteral("/cache");
}

void TProgramSettings::deleteInstance()
{
    // Pointers from instance() dangle after this. The factory object stays, and the next
    // instance() builds a fresh live one from the defaults.
    liveSettings().reset();
}

const TProgramSettings &TProgramSettings::factoryDefaults()
{
    // Called for its side effect: it creates the factory object, which would otherwise be null
    // below on a first call.
    instance();
    return *factorySettings();
}

void TProgramSettings::forceCloudBuildSettings()
{
    if (!keepLocalSession)
        mDatabaseCloud = true;
    mDatabaseRemote = false;
    mSecurityLevel = 2;
    mUserLoginFriendly = false;
}

void TProgramSettings::setKeepLocalSessionForTests(bool keep)
{
    keepLocalSession = keep;
}

QByteArray TProgramSettings::getAnswerSound(bool right) const
{
    if (!activeSoundSwitches().test(right ? ssCorrect : ssIncorrect))
        return QByteArray();
    return randomAnswerSound(right);
}

QByteArray TProgramSettings::getClosingSound() const
{
    if (!activeSoundSwitches().test(ssClosing))
        return QByteArray();
    // For the negative numbers soundFilePath() ignores its first argument, so false has no meaning
    // here.
    return readFileBytes(soundFilePath(false, -2));
}

QByteArray TProgramSettings::getRandomCorrectSound() const
{
    return randomAnswerSound(true);
}

QByteArray TProgramSettings::getStartSound() const
{
    const QString path = soundFilePath(false, -1);
    qCDebug(lcProgramSettings) << "getStartSound: sound file" << path;
    if (!activeSoundSwitches().test(ssStartup))
        return QByteArray();
    return readFileBytes(path);
}

bool TProgramSettings::hasUserLogins() const
{
    return (mSecurityLevel == 2 || mSecurityLevel == 3) && !mLtiSession;
}

void TProgramSettings::initApplication(int appNum, const QString &appName)
{
    mAppNum = appNum;
    mAppName = appName.isEmpty() ? appNameFor(appNum) : appName;
    mAppNameLower = mAppName.toLower();
    mRightSoundCount = countSounds(*this, true);
    mWrongSoundCount = countSounds(*this, false);
    // Comes last because it passes on the name and number set above.
    publishSharedSettings();
}

TProgramSettings *TProgramSettings::instance()
{
    // The factory object is built on its own, not taken from the live one, so changed fields never
    // reach it.
    if (!factorySettings())
        factorySettings() = std::make_unique<TProgramSettings>();
    if (!liveSettings())
        liveSettings() = std::make_unique<TProgramSettings>();
    return liveSettings().get();
}

bool TProgramSettings::isEnglishLanguage() const
{
    return mLangCurrent.isEmpty() || mLangCurrent == DEFAULT_LANG_CODE;
}

bool TProgramSettings::isGermanLanguageCode(const QString &languageCode)
{
    return languageCode == QLatin1String("de_DE");
}

unsigned TProgramSettings::mediaItemSizeLimit() const
{
    // The cloud limits hold 0 from construction until other values are stored in them.
    return isCloud() ? mCloudMediaItemSizeLimit : mMediaItemSizeLimit;
}

unsigned TProgramSettings::mediaItemSizeWarningLimit() const
{
    return isCloud() ? mCloudMediaItemSizeWarningLimit : mMediaItemSizeWarningLimit;
}

// The receivers get the values of this moment. A later change, such as one to
// mLoadSuppliedDataFromCloud, reaches them only when this runs again.
void TProgramSettings::publishSharedSettings() const
{
    const TProgramBuildSettings &build = TProgramBuildSettings::current();
    TWidgetSettings &widgets = TWidgetSettings::instance();
    widgets.appName = mAppName;
    widgets.showInstructorContact = mContactInstructorOnError;
    widgets.supportPageUrl = build.supportPageUrl;
    setSupportDownloadBase(build.supportDownloadBaseUrl);
    if (!build.webVideoApiUrl.isEmpty())
        TWebVideoPlayer::setApiScriptUrl(QUrl(build.webVideoApiUrl));
    if (!build.webVideoRefererOrigin.isEmpty())
        TWebVideoPlayer::setRefererOrigin(QUrl(build.webVideoRefererOrigin));
    TContentFileSettings &content = TContentFileSettings::current();
    content.appName = mAppName;
    content.cacheDir = cacheDir();
    content.readBuiltInContentLocally = readBuiltInContentLocally();
    TQuestionLibrarySettings::current().appNum = mAppNum;
}

QByteArray TProgramSettings::randomAnswerSound(bool right) const
{
    const int count = right ? mRightSoundCount : mWrongSoundCount;
    // Both counts are 0 until initApplication() has run, and a range from 1 to 0 holds no number
    // to draw.
    if (count <= 0)
        return QByteArray();
    return readFileBytes(soundFilePath(right, TRandom::randomRange(1, count)));
}

QPageSize::PageSizeId TProgramSettings::reportPageSizeId() const
{
    // Compares the name without its "~", so "A4~" is A4 too. Any other name, even an empty one,
    // gives Letter.
    return reportPaper() == QLatin1String("A4") ? QPageSize::A4 : QPageSize::Letter;
}

QString TProgramSettings::reportPaper() const
{
    // Works on a copy because remove() changes the string in place; the field keeps its mark.
    QString paper = mReportPaper;
    return paper.remove(QLatin1Char('~'));
}

bool TProgramSettings::sameConnection(const TProgramSettings &other) const
{
    return mDatabaseRemote == other.mDatabaseRemote && mDatabaseName == other.mDatabaseName
        && mDatabaseServer == other.mDatabaseServer && mDatabaseLoginName == other.mDatabaseLoginName
        && mDatabasePassword == other.mDatabasePassword && mDatabasePort == other.mDatabasePort
        && mDatabaseCloud == other.mDatabaseCloud && mProxy == other.mProxy && mCloudSchool == other.mCloudSchool
        && mCloudUserCanChangeSettings == other.mCloudUserCanChangeSettings;
}

void TProgramSettings::setContactInstructorOnError(bool contact)
{
    mContactInstructorOnError = contact;
    // A change to another copy stays in that copy; the error boxes learn of it if setInstance()
    // makes the copy live.
    if (this == liveSettings().get())
        TWidgetSettings::instance().showInstructorContact = contact;
}

void TProgramSettings::setInstance(const TProgramSettings &settings)
{
    if (!factorySettings())
        factorySettings() = std::make_unique<TProgramSettings>();
    // Assigning into the existing object keeps the pointers that callers got from instance()
    // valid.
    if (liveSettings())
        *liveSettings() = settings;
    else
        liveSettings() = std::make_unique<TProgramSettings>(settings);
    liveSettings()->publishSharedSettings();
}

void TProgramSettings::setReportEndlessPages(bool endless)
{
    // Leaving early keeps mChanged as it was, and keeps a second "~" from being appended.
    if (endless == reportEndlessPages())
        return;
    if (endless)
        mReportPaper.append(QLatin1Char('~'));
    else
        mReportPaper.remove(QLatin1Char('~'));
    mChanged = true;
}

void TProgramSettings::setReportPaper(const QString &paperName)
{
    if (paperName == reportPaper())
        return;
    // Must be read before the name is replaced, since the mark sits in the same string: "A4~" set
    // to "Letter" becomes "Letter~".
    const bool endless = reportEndlessPages();
    mReportPaper = paperName;
    if (endless)
        mReportPaper.append(QLatin1Char('~'));
    mChanged = true;
}

void TProgramSettings::setSoundOption(int index, bool on)
{
    if (index < 0 || index >= SOUND_SWITCH_COUNT)
        return;
    TSoundSwitches &target = usesUserSounds() ? mUserSoundSwitches : mSchoolSoundSwitches;
    if (target.test(index) != on) {
        target.set(index, on);
        mChanged = true;
    }
    // These two options exist twice, as a bit in the switch set and as a plain field.
    // soundOption() answers from the field, so writing the bit alone would not show there.
    if (index == ssWaveFadeupStart)
        mWaveFadeupStart = on;
    else if (index == ssWaveExtractAdjustStartZero)
        mWaveExtractAdjustStartZero = on;
}

QString TProgramSettings::soundFilePath(bool right, int number) const
{
    if (number == -1 || number == -2) {
        const QString folder = mAppNum == 0 ? QStringLiteral("yarvela") : mAppNameLower;
        const QString file = number == -1 ? QStringLiteral("program_start.ogg") : QStringLiteral("program_finish.ogg");
        // An application without a name, as before initApplication(), has no folder: the start
        // sound is then ":/wave/program_start.ogg".
        return folder.isEmpty() ? QStringLiteral(":/wave/") + file : QStringLiteral(":/wave/%1/%2").arg(folder, file);
    }
    const QString kind = right ? QStringLiteral("right") : QStringLiteral("wrong");
    // For example, right with number 3 gives ":/wave/rightwrong/right3.ogg".
    return QStringLiteral(":/wave/rightwrong/%1%2.ogg").arg(kind).arg(number);
}

bool TProgramSettings::soundOption(int index) const
{
    // The wave options are answered from their fields and so do not depend on whose sound switches
    // are active.
    if (index == ssWaveFadeupStart)
        return mWaveFadeupStart;
    if (index == ssWaveExtractAdjustStartZero)
        return mWaveExtractAdjustStartZero;
    if (index < 0 || index >= SOUND_SWITCH_COUNT)
        return false;
    return activeSoundSwitches().test(index);
}

QString TProgramSettings::userDataDir()
{
    // The path has no slash at its end; cacheDir() counts on that when it adds "/cache".
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1Char('/')
        + QCoreApplication::organizationName();
}

// A student of a cloud school that lets students choose their own sounds.
bool TProgramSettings::usesUserSounds() const
{
    return isCloud() && mCurrentUserIsStudent && mCloudCanChangeSounds;
}
