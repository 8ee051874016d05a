#include "application/cloud/browser_content.h"
#include "application/network/get_small_file_from_url.h"
#include "application/settings/program_build_settings.h"
#include "application/settings/program_settings.h"
#include "core/task_result.h"
#include "database/http_ibase_common/cloud_login_data.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>

#include <algorithm>

namespace {

const QString DatabaseFolder = QStringLiteral("data7cloud");

TProgramSettings::TPathEncodableTest &pathEncodableTest()
{
    static TProgramSettings::TPathEncodableTest test;
    return test;
}

bool systemPathEncodable(const QString &path)
{
#ifdef Q_OS_WIN
    return TProgramSettings::isWindows1252Encodable(path);
#else
    Q_UNUSED(path)
    return true;
#endif
}

} // namespace

void TProgramSettings::applyCloudStartResponse(const TCloudLoginData &data)
{
    mCloudHost = data.host;
    mCloudUserNum = data.userNum;
    // A start response without the limits leaves the program's own.
    const TProgramSettings defaults;
    mCloudMediaItemSizeLimit =
        data.mediaItemSizeLimit > 0 ? unsigned(data.mediaItemSizeLimit) : defaults.mMediaItemSizeLimit;
    mCloudMediaItemSizeWarningLimit = data.mediaItemSizeWarningLimit > 0 ? unsigned(data.mediaItemSizeWarningLimit)
                                                                         : defaults.mMediaItemSizeWarningLimit;
    mBrowserEnabled = data.browserEnabled;
    mLmsLaunchChooser = data.lmsLaunchChooser;
    mLibraryQuestionsAll = data.libraryQuestionsAll;
    mLibraryContentEdit = data.libraryContentEdit;
    mLibraryMediaEdit = data.libraryMediaEdit;
    mLoadSuppliedDataFromCloud = data.loadKoldarDataFromCloud;
    mDeleteFrozenUsers = data.deleteFrozenUsers;
    mRecordingTimeLimit = data.recordingTimeLimit;
    mMediaDownloadUrls = data.downloadUrls;
    if (!mMediaDownloadUrls.isEmpty())
        mMediaDownloadUrl = mMediaDownloadUrls.constFirst();
    mLtiSession = data.isLtiSession;
    mLtiLaunch = TLtiLaunch();
    TLtiLaunch::parse(mLtiLaunch, data.ltiData);
    mCloudDbVersion = data.dbVersion;
    mCloudContentVersion = data.contentVersion;
}

bool TProgramSettings::browserContentEnabled() const
{
    return isCloud() && mBrowserEnabled && TBrowserContent::instance().isLoaded();
}

bool TProgramSettings::loadBrowserContent(TTaskResult &result, QWidget *parent)
{
    TBrowserContent &content = TBrowserContent::instance();
    if (!isCloud() || !mBrowserEnabled || content.isLoaded()) {
        content.clear();
        return true;
    }
    const QString url = TProgramBuildSettings::current().supportDownloadBaseUrl + QStringLiteral("browser_content_v6.json");
    QByteArray bytes;
    if (!TGetSmallFileFromUrl::download(result, parent,
                                        QCoreApplication::translate(trContext, "Checking browser content"), url,
                                        bytes))
        return false;
    // The parser records its own errors; the earlier content then stays.
    TTaskResult parsed;
    content.parse(parsed, bytes);
    return true;
}

bool TProgramSettings::isWindows1252Encodable(const QString &text)
{
    // The letters and signs that Windows-1252 puts at 0x80 to 0x9F in place of Latin-1's
    // control characters; every other character must be ASCII or in 0xA0 to 0xFF.
    static const QString extra = QStringLiteral(
        u"\u20AC\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\u017D"
        u"\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A\u0153\u017E\u0178");
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
            continue;
        if (!extra.contains(c))
            return false;
    }
    return true;
}

void TProgramSettings::setPathEncodableTest(const TPathEncodableTest &test)
{
    pathEncodableTest() = test;
}

QString TProgramSettings::getDBPath(bool &fallback) const
{
    QString path = userDataDir();
    const TPathEncodableTest &test = pathEncodableTest();
    fallback = !(test ? test(path) : systemPathEncodable(path));
    if (fallback)
        path = mSystemDataDir;
    path += QLatin1Char('/') + DatabaseFolder;
    qCDebug(lcProgramSettings).noquote() << "getDBPath datapath" << path;
    if (fallback)
        qCWarning(lcProgramSettings).noquote() << "Using fallback user database path" << path;
    return path;
}

QString TProgramSettings::getDBPathAndFile(const QString &fileName) const
{
    bool fallback = false;
    const QString folder = getDBPath(fallback);
    QString path;
    if (fallback) {
        // The shared folder holds one file for each user of the computer.
        const QByteArray digest = QCryptographicHash::hash(qEnvironmentVariable("USERNAME").toUtf8(),
                                                           QCryptographicHash::Md5)
                                      .toHex();
        path = folder + QLatin1Char('/') + QString::fromLatin1(digest) + QLatin1Char('.') + fileName;
    } else {
        path = folder + QLatin1Char('/') + fileName;
    }
    qCDebug(lcProgramSettings).noquote() << "getDBPathAndFile datapath" << path;
    return path;
}
