/*
 * Brings the local content database to a wanted content version, or to the newest one the versions
 * file lists. checkForUpdates loads that file, checks the version range, and first tries to
 * replace the whole database with a downloaded archive. When that fails without a database error
 * or a cancel, it applies the single updates one version at a time, upwards only. The steps share
 * mResult, which carries the outcome, and mContentVersion, which is the version being worked on;
 * the program settings hold the version last confirmed by reading the database.
 */
#include "application/updates/content_update.h"

#include "application/network/get_small_file_from_url.h"
#include "application/settings/program_build_settings.h"
#include "application/settings/program_settings.h"
#include "database/database/database.h"
#include "database/dbupgrade/versions_xml.h"
#include "database/http_ibase/cloud_transport_settings.h"
#include "database/http_ibase/endpoint_policy.h"
#include "widget/progress/progress_form.h"

#include <QtCore/QBuffer>
#include <QtCore/QCryptographicHash>
#include <QtCore/QLoggingCategory>
#include <QtCore/QUrl>
#include <QtSql/QSqlError>
#include <QtXml/QDomDocument>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

Q_LOGGING_CATEGORY(lcContentUpdate, "kd.application.content_update")

namespace {

// Looks the text up under the context TGetProgramVersions instead of this class's own. The literal
// must match the source text there exactly, or Qt returns it untranslated.
QString trVersions(const char *text)
{
    return QCoreApplication::translate("TGetProgramVersions", text);
}

// The address of the complete content database of a content version, or of its update;
// empty when the versions file offers none.
QString downloadAddress(const QDomDocument &versions, int contentVersion, const QString &tag)
{
    const QString number = QString::number(contentVersion);
    for (QDomElement content = versions.documentElement().firstChildElement(QStringLiteral("content"));
         !content.isNull(); content = content.nextSiblingElement(QStringLiteral("content"))) {
        // Versions are compared as text, so "07" does not match 7. The first match ends the
        // search, even when it lacks the wanted tag and the result is empty.
        if (content.attribute(QStringLiteral("content_version")) == number)
            return content.firstChildElement(tag).text().trimmed();
    }
    return QString();
}

// Host names compare without regard to case; the port counts too, since another port of the
// same host may be another service.
bool sameHost(const QUrl &a, const QUrl &b)
{
    const auto port = [](const QUrl &url) { return url.port(url.scheme() == QLatin1String("http") ? 80 : 443); };
    return !a.host().isEmpty() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && port(a) == port(b);
}

} // namespace

TContentUpdate::TContentUpdate(QWidget *parent, const QSqlDatabase &database)
    : TLongRunningTask(true, parent, tr("Processing content updates"), false, 0)
    , mContentVersion(TProgramSettings::instance()->mLocalContentVersion)
    , mDatabase(database)
    , mParent(parent)
{
    // There may be no shared form; the task then runs without a cancel signal from it.
    if (TProgressForm *form = sharedForm()) {
        form->setMinimumWidth(300);
        connect(form, &TProgressForm::cancelled, this, &TContentUpdate::update_cancelled);
    }
}

TContentUpdate::~TContentUpdate() = default;

void TContentUpdate::update_cancelled()
{
    // Only records the cancel in the shared result; checkForUpdates looks at the error type after
    // the complete database has failed and then does not go on to the single updates.
    mResult.setUserCancelled();
}

bool TContentUpdate::isSupportAddress(const QUrl &url)
{
    const TCloudTransportSettings &transport = TCloudTransportSettings::current();
    // Two conditions must both hold: the endpoint policy allows the address, and its host and port
    // match the support folder, the cloud host or one of the service endpoints. Empty entries are
    // passed over.
    if (!THttpIBase::TEndpointPolicy(transport.developerLoopbackHttp, transport.cloud.serviceEndpoints)
             .isEndpointAllowed(url))
        return false;
    QStringList hosts{TProgramBuildSettings::current().supportDownloadBaseUrl, TProgramSettings::instance()->mCloudHost};
    hosts += transport.cloud.serviceEndpoints;
    for (const QString &host : std::as_const(hosts)) {
        if (!host.isEmpty() && sameHost(QUrl(host, QUrl::TolerantMode), url))
            return true;
    }
    return false;
}

// Every address comes from the support folder's versions file: what it names is fetched
// only from the support folder's host or the service's, and never beyond the size limit.
bool TContentUpdate::download(const QString &url, const QString &message, QByteArray &data)
{
    const QUrl address(url, QUrl::TolerantMode);
    if (!isSupportAddress(address)) {
        qCWarning(lcContentUpdate).noquote() << "refused to fetch" << address.toDisplayString();
        mResult.setError(tr("The address %1 is not one of the program's support or service addresses.")
                             .arg(address.toDisplayString()),
                         TErrorTypeNS::etGeneralError);
        return false;
    }
    return TGetSmallFileFromUrl::download(mResult, mParent, message, url, data,
                                          TProgramSettings::instance()->mContentDownloadMaxBytes);
}

bool TContentUpdate::loadVersions()
{
    QDomDocument &versions = versionsDocument();
    // A versions document that already has its program info is used again without another
    // download.
    if (versionsProgramInfo(versions))
        return true;
    QByteArray bytes;
    if (!download(versionsXmlPath(), tr("Checking for updates"), bytes))
        return false;
    if (!parseVersionsXml(versions, bytes)) {
        // Cleared so that a half-read document is not taken for a loaded one by the next call.
        versions.clear();
        mResult.setError(trVersions("Returned xml is invalid or missing program_info tag."), TErrorTypeNS::etGeneralError);
        return false;
    }
    return true;
}

TTaskResult TContentUpdate::checkForUpdates(int targetVersion)
{
    mResult.clear();
    TProgramSettings *settings = TProgramSettings::instance();
    // Read again on every run, because the update loop moves mContentVersion ahead of what the
    // settings confirm.
    mContentVersion = settings->mLocalContentVersion;
    if (!loadVersions())
        return mResult;

    const QDomDocument &versions = versionsDocument();
    int first = 0;
    int last = 0;
    const bool known = versionsContentRange(versions, programDbVersion, first, last);
    // A last version of zero or less means that only the first one is valid. With a range of 5 to
    // 9, local version 7 passes and 10 fails; with 5 and 0, only 5 passes.
    if (!known || mContentVersion < first || (last > 0 && mContentVersion > last)
        || (last <= 0 && mContentVersion != first)) {
        mResult.setError(tr("Internal error: Content version %1 does not match the range of %2 to %3 for database "
                            "version %4.")
                             .arg(mContentVersion)
                             .arg(first)
                             .arg(last)
                             .arg(programDbVersion),
                         TErrorTypeNS::etGeneralError);
        return mResult;
    }
    // Zero or a negative target asks for the newest version: the end of the range, or its start
    // when there is no end.
    if (targetVersion <= 0) {
        mTargetVersion = last > 0 ? last : first;
    } else if ((last > 0 && targetVersion > last) || (last <= 0 && targetVersion != first)) {
        mResult.setError(tr("Internal error: To-version %1 does not match the range of %2 to %3 for database "
                            "version %4.")
                             .arg(targetVersion)
                             .arg(first)
                             .arg(last)
                             .arg(programDbVersion),
                         TErrorTypeNS::etGeneralError);
        return mResult;
    } else {
        mTargetVersion = targetVersion;
    }
    // Content already at the version wanted is left as it is.
    if (mTargetVersion == mContentVersion)
        return mResult;

    if (replaceContentDatabase())
        return mResult;
    // After a database error the local file may be unwritten or its connection closed, so no
    // single update is tried on it. A cancel ends the run as well.
    if (mResult.errorType() == TErrorTypeNS::etDatabaseError || mResult.errorType() == TErrorTypeNS::etUserCancelled)
        return mResult;

    // Single updates only lead upwards; an earlier version can come only from the complete
    // database.
    if (mTargetVersion < mContentVersion) {
        mResult.setError(tr("Cloud content version %1, precedes local content version %2.")
                             .arg(mTargetVersion)
                             .arg(mContentVersion),
                         TErrorTypeNS::etGeneralError);
        return mResult;
    }
    // The complete database's failure is the outcome when no update takes its place.
    const TTaskResult wholeDatabase = mResult;
    mResult.clear();
    // From 10 to 12 with no update for 11, the loop passes over 11 and applies 12. If 12 has none,
    // the settings stay behind the target and the check after the loop reports it.
    while (mContentVersion < mTargetVersion) {
        ++mContentVersion;
        const QString url = downloadAddress(versions, mContentVersion, QStringLiteral("url_win"));
        if (url.isEmpty())
            continue;
        QByteArray update;
        if (!download(url, tr("Getting content update %1").arg(mContentVersion), update) || !applyUpdate(update))
            return mResult;
    }
    // Versions without an update are passed over; the last one must have been reached.
    if (settings->mLocalContentVersion != mTargetVersion) {
        // The complete database's failure carries an empty text when no address was offered or the
        // archive did not open; the general message is used then.
        if (!wholeDatabase.message().isEmpty())
            mResult = wholeDatabase;
        else
            mResult.setError(tr("No content update to version %1 is offered.").arg(mTargetVersion),
                             TErrorTypeNS::etGeneralError);
    }
    return mResult;
}

bool TContentUpdate::applyUpdate(const QByteArray &update)
{
    qCDebug(lcContentUpdate).noquote() << "TContentUpdates::applyUpdate - mLocalDB name: " << mDatabase.databaseName();
    // An empty text means success.
    const QString text = TDatabase::applyContentUpdate(mDatabase, mContentVersion, update, sharedForm());
    if (!text.isEmpty()) {
        mResult.setError(text, TErrorTypeNS::etGeneralError);
        return false;
    }
    int dbVersion = 0;
    int contentVersion = 0;
    if (!TDatabase::dbVersions(mResult, mDatabase, dbVersion, contentVersion))
        return false;
    // The version is read back from the database, so an update that ran but left another number
    // counts as failed. The settings move on only after this check, and checkForUpdates relies on
    // them to tell whether the target was reached.
    if (contentVersion != mContentVersion) {
        mResult.setError(tr("Applying content update %1 has left the database with value %2.")
                             .arg(mContentVersion)
                             .arg(contentVersion),
                         TErrorTypeNS::etGeneralError);
        return false;
    }
    TProgramSettings::instance()->mLocalContentVersion = contentVersion;
    return true;
}

bool TContentUpdate::replaceContentDatabase()
{
    const QString url = downloadAddress(versionsDocument(), mTargetVersion, QStringLiteral("url_win_db"));
    if (url.isEmpty()) {
        // The error has no text because this is no failure for the user yet: the single updates
        // may still reach the target.
        mResult.setError(QString(), TErrorTypeNS::etGeneralError);
        return false;
    }
    QByteArray archive;
    if (!download(url, tr("Getting content update %1").arg(mTargetVersion), archive))
        return false;

    QBuffer buffer(&archive);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdUnzip)) {
        mResult.setError(QString(), TErrorTypeNS::etGeneralError);
        return false;
    }
    QuaZipFile entry(&zip);
    // Only the first entry of the archive is read; it has to be the database file.
    if (!zip.goToFirstFile() || !entry.open(QIODevice::ReadOnly)) {
        mResult.setError(tr("Unable to open compressed update. Zip error %1.").arg(zip.getZipError()),
                         TErrorTypeNS::etGeneralError);
        return false;
    }
    // The entry is counted as it is read: its stated size is not trusted.
    const qint64 limit = TProgramSettings::instance()->mContentUnpackedMaxBytes;
    QByteArray database;
    while (!entry.atEnd()) {
        const QByteArray chunk = entry.read(1 << 20);
        if (chunk.isEmpty() && entry.getZipError() != UNZ_OK)
            break;
        // Tested before the chunk is added, so the buffer does not grow past the limit. With a
        // limit of 1500000 and full chunks of 1048576 bytes, the second would make 2097152 and is
        // refused. A limit of zero or less means none.
        if (limit > 0 && database.size() + chunk.size() > limit) {
            mResult.setError(tr("The content database in %1 is larger than %2 bytes.").arg(url).arg(limit),
                             TErrorTypeNS::etGeneralError);
            return false;
        }
        database += chunk;
        if (chunk.isEmpty())
            break;
    }
    // Closed before the error is looked at, because a checksum mismatch is reported when the entry
    // is closed.
    entry.close();
    if (entry.getZipError() != UNZ_OK || database.isEmpty()) {
        mResult.setError(tr("Unable to open compressed update. Zip error %1.").arg(entry.getZipError()),
                         TErrorTypeNS::etGeneralError);
        return false;
    }

    const QString fileName = mDatabase.databaseName();
    // The connection must let go of the file before it is overwritten. Copies of a QSqlDatabase
    // share one connection, so other holders find it closed too until it is opened again below.
    mDatabase.close();
    QBuffer source(&database);
    source.open(QIODevice::ReadOnly);
    TTaskResult written;
    if (!TDatabase::writeLocalDatabaseFile(written, fileName, source,
                                           QCryptographicHash::hash(database, QCryptographicHash::Sha256).toHex())) {
        // A failed write or reopening is given as a database error, which keeps checkForUpdates
        // from falling back to the single updates.
        mResult.setError(tr("Unable to create new database."), TErrorTypeNS::etDatabaseError, written.message());
        return false;
    }
    if (!mDatabase.open()) {
        mResult.setError(tr("Unable to reopen database"), TErrorTypeNS::etDatabaseError, mDatabase.lastError().text());
        return false;
    }
    // The settings name the versions the new file holds, and it must hold the one asked for.
    int dbVersion = 0;
    int contentVersion = 0;
    if (!TDatabase::dbVersions(mResult, mDatabase, dbVersion, contentVersion))
        return false;
    TProgramSettings *settings = TProgramSettings::instance();
    settings->mLocalDbVersion = dbVersion;
    settings->mLocalContentVersion = contentVersion;
    mContentVersion = contentVersion;
    // The settings already name what the file really holds, even when it is not the version asked
    // for. The mismatch is a database error, so no update is applied on top of the new file.
    if (contentVersion != mTargetVersion) {
        mResult.setError(tr("Applying content update %1 has left the database with value %2.")
                             .arg(mTargetVersion)
                             .arg(contentVersion),
                         TErrorTypeNS::etDatabaseError);
        return false;
    }
    mResult.clear();
    return true;
}
