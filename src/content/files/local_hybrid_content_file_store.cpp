/*
 * Joins the database store and the cloud store: reads try the database first and go to the media
 * servers for what it lacks, while writes and deletes go to the database store alone. The media
 * servers are looked up only when a download or public address needs them and the settings list
 * none. The lookup posts a small XML request to one locator after another until one names a usable
 * server, and keeps the answer in the shared settings, where later calls find it.
 */
#include "content/files/local_hybrid_content_file_store.h"

#include "content/files/content_file_settings.h"
#include "core/program_version.h"
#include "core/task_result.h"
#include "database/http_ibase/cloud_transport_settings.h"

#include <QtCore/QEventLoop>
#include <QtCore/QLoggingCategory>
#include <QtCore/QSysInfo>
#include <QtCore/QXmlStreamWriter>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtXml/QDomDocument>

Q_LOGGING_CATEGORY(lcHybridStore, "kd.content_file_store.hybrid")

TLocalHybridContentFileStore::TLocalHybridContentFileStore(const QSqlDatabase &database, int timeoutMs)
    : TContentFileStore(database),
      mLocal(database),
      mCloud(database, false, timeoutMs),
      mTimeoutMs(timeoutMs)
{
    // Passes on the progress of downloads, so that listeners need to connect to this object only.
    connect(&mCloud, &TContentFileStore::transferProgress, this, &TContentFileStore::transferProgress);
}

bool TLocalHybridContentFileStore::getBlob(const QUuid &uuid, QByteArray &data, TTaskResult &result)
{
    // Any failure of the local read, a database error included, falls through to the cloud store;
    // fetchBlobs is stricter.
    if (mLocal.getBlob(uuid, data, result))
        return true;
    // The order of the tests keeps the network for last: a trusted cached copy needs no server,
    // and a known list needs no locator. Only when both are missing does the call wait for a
    // locator.
    if (!mCloud.isCachedAndTrusted(uuid) && TContentFileSettings::current().mediaServerUrls.isEmpty() &&
        !locateMediaServers(result))
        return false;
    return mCloud.getBlob(uuid, data, result);
}

QString TLocalHybridContentFileStore::getBlobPublicURL(const QUuid &uuid, int start, int end, TTaskResult &result)
{
    // A public address always comes from a media server, so the database is not asked even if it
    // holds the blob.
    if (!TContentFileSettings::current().mediaServerUrls.isEmpty() || locateMediaServers(result))
        return mCloud.getBlobPublicURL(uuid, start, end, result);
    return {};
}

bool TLocalHybridContentFileStore::loadBlobFromFile(QUuid &uuid, QIODevice &device, const QString &fileName,
                                                    TTaskResult &result)
{
    return mLocal.loadBlobFromFile(uuid, device, fileName, result);
}

bool TLocalHybridContentFileStore::deleteBlob(const QUuid &uuid, TTaskResult &result)
{
    return mLocal.deleteBlob(uuid, result);
}

void TLocalHybridContentFileStore::clearCache()
{
    // Both stores keep copies of their own, so clearing just one could still serve old bytes from
    // the other.
    mLocal.clearCache();
    mCloud.clearCache();
}

void TLocalHybridContentFileStore::invalidateBlob(const QUuid &uuid)
{
    mLocal.invalidateBlob(uuid);
    mCloud.invalidateBlob(uuid);
}

bool TLocalHybridContentFileStore::fetchBlobs(const QSet<QUuid> &uuids, TTaskResult &result)
{
    // Holds the UUIDs still to download. The loop runs over uuids, so removing from this copy does
    // not disturb it: with three wanted and two in the database, one is left.
    QSet<QUuid> left = uuids;
    QByteArray data;
    for (const QUuid &uuid : uuids) {
        if (mLocal.getBlob(uuid, data, result))
            left.remove(uuid);
        else if (!result.isOk())
            return false;
    }
    if (left.isEmpty())
        return true;
    // With everything left already in the cloud store's cache, the fetch succeeds without any
    // media server.
    if (std::all_of(left.cbegin(), left.cend(), [this](const QUuid &uuid) { return mCloud.isCachedAndTrusted(uuid); }))
        return true;
    if (!TContentFileSettings::current().mediaServerUrls.isEmpty() || locateMediaServers(result))
        return mCloud.fetchBlobs(left, result);
    // Replaces the locator's own error text with one that fits a download.
    result.setError(tr("No media servers to download from."), TErrorTypeNS::etGeneralError);
    return false;
}

// Gives the locator addresses in the order they are tried. The environment variable comes before
// the setting, and the setting before the addresses made from the service endpoints. The list can
// be empty, and then no request is sent.
QStringList TLocalHybridContentFileStore::locatorEndpoints()
{
    const QByteArray fromEnvironment = qgetenv("MSLOCATOR_SERVER");
    QString text = QString::fromUtf8(fromEnvironment) + QLatin1Char('\n');
    // A variable that is set but empty counts as not set.
    if (fromEnvironment.isEmpty()) {
        text = TContentFileSettings::current().locatorEndpoints;
        // By default the locator of each service host.
        if (text.isEmpty()) {
            for (const QString &endpoint : TCloudTransportSettings::current().cloud.serviceEndpoints) {
                QUrl url(endpoint);
                // Only path and query are replaced; scheme, host and port stay those of the
                // service endpoint.
                url.setPath(QStringLiteral("/mslocator/"));
                url.setQuery(QString());
                text += url.toString() + QLatin1Char('\n');
            }
        }
    }
    QStringList endpoints;
    for (const QString &part : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Trimming also removes the carriage return of text with Windows line ends, and a part of
        // blanks only is dropped.
        const QString endpoint = part.trimmed();
        if (endpoint.isEmpty())
            continue;
        // Each address passes this test, whether it came from the environment, the settings or the
        // service endpoints. A refused one is logged and skipped, and the others are still tried.
        if (!TCloudContentFileStore::isUrlAllowed(QUrl(endpoint))) {
            qCWarning(lcHybridStore) << "Locator address refused, not https:" << endpoint;
            continue;
        }
        endpoints.append(endpoint);
    }
    return endpoints;
}

// Blocks until a locator has given at least one accepted template or all have been tried. On
// success it fills the media-server list of the settings; on failure the settings stay as they
// were.
bool TLocalHybridContentFileStore::locateMediaServers(TTaskResult &result)
{
    QByteArray body;
    {
        // The inner block ends the writer before the body is logged and sent.
        QXmlStreamWriter writer(&body);
        writer.setAutoFormatting(true);
        writer.writeStartDocument(QStringLiteral("1.0"));
        writer.writeStartElement(QStringLiteral("media_server_request"));
        writer.writeTextElement(QStringLiteral("application"), TContentFileSettings::current().appName);
        writer.writeTextElement(QStringLiteral("version"), TProgramVersion::instance()->versionText());
        writer.writeTextElement(QStringLiteral("system"), QSysInfo::prettyProductName());
        writer.writeEndElement();
        writer.writeEndDocument();
    }
    qCDebug(lcHybridStore).noquote() << body;

    QStringList found;
    QNetworkAccessManager manager;
    for (const QString &endpoint : locatorEndpoints()) {
        qCDebug(lcHybridStore) << "Locating media servers using" << endpoint;
        QNetworkRequest request{QUrl(endpoint)};
        request.setHeader(QNetworkRequest::UserAgentHeader, TProgramVersion::instance()->userAgent().toUtf8());
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/xml"));
        // A locator that stalls counts as no answer instead of holding the caller.
        request.setTransferTimeout(mTimeoutMs);
        QNetworkReply *reply = manager.post(request, body);
        // The local event loop makes the asynchronous request behave like a blocking call. User
        // input is held back meanwhile, but timers and other events still run, so other code can
        // be entered during the wait.
        QEventLoop loop;
        connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // A reply that has already finished sends no further signal, and the loop would then never
        // quit.
        if (!reply->isFinished())
            loop.exec(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
        // Timeouts end up here as well: the reason goes to the debug log and the next locator gets
        // its turn.
        if (reply->error() != QNetworkReply::NoError) {
            qCDebug(lcHybridStore) << reply->errorString();
            reply->deleteLater();
            continue;
        }
        QDomDocument document;
        QString parseError;
        // A reply that does not parse adds nothing to found, so after the reply is released the
        // loop goes on to the next locator.
        if (!document.setContent(QString::fromUtf8(reply->readAll()), &parseError)) {
            qCDebug(lcHybridStore) << "XML parse error:" << parseError;
        } else if (document.documentElement().tagName() == QLatin1String("download_urls")) {
            // Only "value" elements directly below the root count; comments, white space and other
            // elements are passed over.
            for (QDomNode node = document.documentElement().firstChild(); !node.isNull(); node = node.nextSibling()) {
                const QDomElement element = node.toElement();
                if (element.isNull() || element.tagName() != QLatin1String("value"))
                    continue;
                // A template is no complete URL until its "%1" is filled, so a null UUID stands in
                // for the test. Tolerant parsing copes with the braces and with a "%2" or "%3"
                // that remains. The template itself is stored unfilled.
                if (!TCloudContentFileStore::isUrlAllowed(QUrl(element.text().arg(uuidText(QUuid())),
                                                               QUrl::TolerantMode))) {
                    qCWarning(lcHybridStore) << "Media server template refused, not https:" << element.text();
                    continue;
                }
                qCDebug(lcHybridStore) << "Got media item URL" << element.text();
                found.append(element.text());
            }
        }
        reply->deleteLater();
        // The first locator with an accepted template wins; answers of several locators are not
        // merged.
        if (!found.isEmpty())
            break;
    }
    // Refused, unreachable and unreadable locators all end in this one error; the details are only
    // in the log.
    if (found.isEmpty()) {
        result.setError(tr("No media servers could be located."), TErrorTypeNS::etGeneralError);
        return false;
    }
    TContentFileSettings &settings = TContentFileSettings::current();
    settings.mediaServerUrls = found;
    // A current template that is already set is kept, unlike in setDownloadUrls, which always
    // takes the first entry of the list.
    if (settings.mediaServerUrl.isEmpty())
        settings.mediaServerUrl = found.first();
    return true;
}
