/*
 * Serves blobs by UUID from memory, then from disk, then from the media servers, and uploads new
 * ones. getBlob() and fetchBlobs() both go through fetchItems(), which sorts out what is at hand
 * and asks one server after another for the rest. Downloads and uploads end in writeItem() and in
 * the same three records: memory cache, checksum map and verified flags. The code here takes
 * mMutex to touch those records and releases it for transfers, which run through a network object
 * kept per thread.
 */
#include "content/files/cloud_content_file_store.h"

#include "content/files/blocking_network_access.h"
#include "content/files/content_file_settings.h"
#include "core/program_version.h"
#include "core/task_result.h"
#include "database/http_ibase/cloud_transport_settings.h"
#include "database/http_ibase/endpoint_policy.h"
#include "database/http_ibase/http_ibase_driver.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>
#include <QtCore/QSaveFile>
#include <QtNetwork/QHttpMultiPart>
#include <QtNetwork/QNetworkReply>

#include <cmath>

Q_LOGGING_CATEGORY(lcCloudStore, "kd.content_file_store.cloud")

namespace {

// The first size splits writes to the disk cache, the second the reads that collect an uploaded
// file's bytes.
constexpr qint64 diskPieceBytes = 16 * 1024 * 1024;
constexpr qint64 copyPieceBytes = 16 * 1024;

QString cacheRoot()
{
    const QString dir = TContentFileSettings::current().cacheDir;
    return dir.isEmpty() ? QDir::tempPath() + QStringLiteral("/zentoria-cache") : dir;
}

} // namespace

TCloudContentFileStore::TCloudContentFileStore(const QSqlDatabase &database, bool verify, int timeoutMs)
    : TContentFileStore(database),
      mMediaDir(cacheRoot() + QStringLiteral("/media")),
      mVerify(verify),
      mTimeoutMs(timeoutMs)
{
    const QDir dir(mMediaDir);
    qCDebug(lcCloudStore) << "media cache in" << dir.absolutePath();
    // A failure is only logged. The store still works from memory, but writeItem() will then
    // report CannotCreate.
    if (!dir.exists() && !QDir().mkpath(mMediaDir))
        qWarning() << "Failed to create media cache directory" << dir.absolutePath();
}

TCloudContentFileStore::~TCloudContentFileStore()
{
    // The calling thread's network access goes with the store; other threads' go with them.
    if (mNetwork.hasLocalData())
        mNetwork.setLocalData(nullptr);
}

QString TCloudContentFileStore::itemPath(const QUuid &uuid) const
{
    // clearDiskCache() finds the files by this suffix, so the two must change together.
    return mMediaDir + QLatin1Char('/') + uuidText(uuid) + QStringLiteral(".item");
}

bool TCloudContentFileStore::isUrlAllowed(const QUrl &url)
{
    const TCloudTransportSettings &settings = TCloudTransportSettings::current();
    return THttpIBase::TEndpointPolicy(settings.developerLoopbackHttp).isEndpointAllowed(url);
}

QByteArray TCloudContentFileStore::formFileName(const QString &fileName)
{
    QByteArray name = fileName.toUtf8();
    // A quote or line break in the name would otherwise end the quoted value or the header line
    // early: a"b.mid is sent as a%22b.mid.
    name.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return name;
}

TBlockingNetworkAccess *TCloudContentFileStore::networkAccess()
{
    // One object per thread, since its event loop runs in the calling thread and it takes one call
    // at a time. Two threads can thus transfer at once.
    if (!mNetwork.hasLocalData())
        mNetwork.setLocalData(new TBlockingNetworkAccess);
    return mNetwork.localData();
}

QNetworkRequest TCloudContentFileStore::request(const QUrl &url) const
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, TProgramVersion::instance()->userAgent().toUtf8());
    return request;
}

TCloudContentFileStore::ItemWrite TCloudContentFileStore::writeItem(const QUuid &uuid, const QByteArray &bytes)
{
    QSaveFile file(itemPath(uuid));
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning() << "Cannot create cache file" << file.fileName();
        return ItemWrite::CannotCreate;
    }
    // A blob of 40 MiB goes out as 16, 16 and 8 MiB. An empty one skips the loop and is committed
    // as an empty file.
    for (qint64 offset = 0; offset < bytes.size(); offset += diskPieceBytes) {
        const qint64 piece = std::min(diskPieceBytes, bytes.size() - offset);
        if (file.write(bytes.constData() + offset, piece) != piece) {
            qWarning() << "Could not write to cache file" << file.fileName();
            file.cancelWriting();
            return ItemWrite::Failed;
        }
    }
    // Only the commit puts the file in place, and write errors held back until then show up here.
    if (!file.commit()) {
        qWarning() << "Could not write to cache file" << file.fileName();
        return ItemWrite::Failed;
    }
    qCDebug(lcCloudStore) << "Wrote" << uuid << "to cache";
    return ItemWrite::Written;
}

// Works in two passes: the first fills results from memory and disk and lists what is missing, the
// second shortens that list server by server. With keepData false, downloaded bytes are not put
// into results and confirmed disk copies are emptied there; items found ready in a cache are still
// added.
bool TCloudContentFileStore::fetchItems(const QSet<QUuid> &uuids, QMap<QUuid, QByteArray> &results, bool keepData,
                                        TTaskResult &result)
{
    QList<QUuid> missing;
    // The hash of each disk copy that awaits the server's word. An entry here also marks the
    // request as conditional.
    QMap<QUuid, QString> ifNoneMatch;
    {
        QMutexLocker locker(&mMutex);
        for (const QUuid &uuid : uuids) {
            QByteArray bytes;
            if (mCache.find(uuid, bytes)) {
                results.insert(uuid, bytes);
                continue;
            }
            QFile file(itemPath(uuid));
            if (!file.exists()) {
                missing.append(uuid);
                continue;
            }
            // The file is read without the lock so that a large item does not hold up other
            // threads. The shared records are looked at again only after relocking.
            locker.unlock();
            const bool opened = file.open(QIODevice::ReadOnly);
            if (opened)
                bytes = file.readAll();
            locker.relock();
            // A file that exists but does not open is treated like an absent one and downloaded.
            if (!opened) {
                missing.append(uuid);
                continue;
            }
            // An item not seen before has no entry, which value() turns into false, so it counts
            // as unverified.
            const bool verified = mVerified.value(uuid);
            if (verified || !mVerify) {
                mCache.insert(uuid, bytes);
                qCDebug(lcCloudStore) << "Using media item" << uuid
                                      << (verified ? "from the cache, already verified"
                                                   : "from the cache, verification skipped");
                results.insert(uuid, bytes);
                continue;
            }
            result.clear();
            ifNoneMatch.insert(uuid, hashBytes(bytes));
            qCDebug(lcCloudStore) << "Found media item" << uuid << "in disk cache, verifying";
            // The bytes are kept here although the item is also listed as missing: a 304 answer
            // carries no body, and the bytes are then taken from results.
            results.insert(uuid, bytes);
            missing.append(uuid);
        }
    }
    if (missing.isEmpty())
        return result.isOk();

    const QStringList templates = TContentFileSettings::current().mediaServerUrls;
    if (templates.isEmpty())
        result.setError(tr("No media servers are available to download the media item."),
                        TErrorTypeNS::etGeneralError);
    // The progress connection may be queued if the store lives in another thread. The lambda
    // therefore gets weak references and ignores signals that arrive after this call has returned.
    auto progress = QSharedPointer<ProgressMap>::create();
    auto round = QSharedPointer<QList<QUuid>>::create();
    for (const QString &urlTemplate : templates) {
        if (missing.isEmpty())
            break;
        // The rule judges a whole URL, so a null UUID is filled in to test the template once
        // before any request is built from it.
        if (!isUrlAllowed(QUrl(urlTemplate.arg(uuidText(QUuid())), QUrl::TolerantMode))) {
            qCWarning(lcCloudStore) << "Media server template refused, not https:" << urlTemplate;
            continue;
        }
        QList<QNetworkRequest> requests;
        // Keeps the order of this round's requests, by which progress and replies find their UUID.
        // The missing list cannot serve for that, as it shrinks while replies are handled: once
        // the first item is done, the second one moves to index 0 there.
        round->clear();
        for (const QUuid &uuid : std::as_const(missing)) {
            const QUrl url(urlTemplate.arg(uuidText(uuid)), QUrl::TolerantMode);
            qCDebug(lcCloudStore) << "Trying to download media item" << uuid << "from" << url.toDisplayString();
            (*progress)[uuid] = 0;
            QNetworkRequest each = request(url);
            each.setTransferTimeout(mTimeoutMs);
            // Lets the server answer 304 without a body when the disk copy is still current.
            if (ifNoneMatch.contains(uuid))
                each.setRawHeader("If-None-Match", ifNoneMatch.value(uuid).toUtf8());
            requests.append(each);
            round->append(uuid);
        }
        TBlockingNetworkAccess *network = networkAccess();
        const QMetaObject::Connection connection = connect(
            network, &TBlockingNetworkAccess::downloadProgress, this,
            [this, weakProgress = progress.toWeakRef(), weakRound = round.toWeakRef()](int index, qint64 received,
                                                                                       qint64 total) {
                const auto map = weakProgress.toStrongRef();
                const auto list = weakRound.toStrongRef();
                // An index left over from an earlier, longer round can lie past the end of the
                // present list.
                if (!map || !list || index >= list->size())
                    return;
                // An unknown size arrives as a total below 1 and counts as 0 percent. With 300 of
                // 800 bytes the value is 37.5, floored to 37.
                const int percent = total >= 1 ? int(std::floor(float(received) * 100.0f / float(total))) : 0;
                reportProgress(*map, list->at(index), percent);
            });
        const QList<QNetworkReply *> replies = network->get(requests);
        // The network object outlives this round. A connection left in place would handle each
        // signal twice in the next one.
        disconnect(connection);
        for (qsizetype i = 0; i < replies.size(); ++i) {
            QNetworkReply *reply = replies.at(i);
            const QUuid uuid = round->at(i);
            // The item stays in the missing list, so the next server is asked for it.
            if (reply->error() != QNetworkReply::NoError) {
                qCDebug(lcCloudStore) << "Download of" << reply->url().toDisplayString() << "failed:"
                                      << reply->errorString();
                result.setError(tr("Failed to download media"), TErrorTypeNS::etNetworkError, reply->errorString());
                reply->deleteLater();
                continue;
            }
            // Drops an error noted for an earlier reply. Nothing is lost by that: an item that no
            // server delivers is still missing after the loop and sets the error again.
            result.clear();
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            // Qt does not report 304 as an error, so it arrives in this branch. It is accepted
            // only for items whose hash was sent.
            if (ifNoneMatch.contains(uuid) && status == 304) {
                QMutexLocker locker(&mMutex);
                qCDebug(lcCloudStore) << "Cached item" << uuid << "is valid";
                mVerified.insert(uuid, true);
                checksumMap().insert(uuid, ifNoneMatch.value(uuid));
                mCache.insert(uuid, results.value(uuid));
                // Released before reportProgress() emits its signal: the mutex is not recursive,
                // and a directly connected slot that calls back into the store would block.
                locker.unlock();
                if (!keepData)
                    results[uuid].clear();
                missing.removeOne(uuid);
                reportProgress(*progress, uuid, 100);
            } else if (reply->bytesAvailable() > 0) {
                const QByteArray bytes = reply->readAll();
                const QString checksum = hashBytes(bytes);
                QString etag = QString::fromUtf8(reply->rawHeader("ETag")).remove(QLatin1Char('"'));
                // Servers that compress on the fly may add this suffix to the tag. The quotes are
                // removed first, so that "abc-gzip" in quotes ends up as abc and can match the
                // hash.
                if (etag.endsWith(QLatin1String("-gzip")))
                    etag.chop(5);
                // Bytes whose hash differs from the tag, or that come without a tag, are not used,
                // and the item is left for the next server.
                if (etag == checksum) {
                    // A copy that cannot be created leaves the item missing; one cut off
                    // midway leaves no file, and the bytes are used all the same.
                    if (writeItem(uuid, bytes) != ItemWrite::CannotCreate) {
                        QMutexLocker locker(&mMutex);
                        mVerified.insert(uuid, true);
                        checksumMap().insert(uuid, checksum);
                        mCache.insert(uuid, bytes);
                        locker.unlock();
                        if (keepData)
                            results.insert(uuid, bytes);
                        missing.removeOne(uuid);
                        reportProgress(*progress, uuid, 100);
                    }
                } else {
                    qCWarning(lcCloudStore).noquote() << "ETag mismatch for" << uuid << "(" << checksum << "!=" << etag
                                                      << "), not using";
                }
            } else {
                // An item of zero bytes is therefore not accepted from a server.
                qCWarning(lcCloudStore) << "Empty reply for" << uuid << ", not using";
            }
            reply->deleteLater();
        }
    }
    // The missing list decides the outcome: one item left over fails the whole call, even if the
    // others are now cached.
    if (!missing.isEmpty())
        result.setError(tr("Failed to download media"), TErrorTypeNS::etNetworkError);
    return result.isOk();
}

void TCloudContentFileStore::reportProgress(ProgressMap &progress, const QUuid &uuid, int percent)
{
    // Stored before the sum, so the map has at least one entry and the division below is defined.
    // The total is the mean over the items requested: 50 and 25 percent give 37.5, reported as 37.
    // An item asked again from another server restarts at 0, so the total can fall.
    progress[uuid] = percent;
    double sum = 0;
    for (int each : std::as_const(progress))
        sum += each;
    const int overall = int(std::floor(sum / double(progress.size())));
    Q_EMIT transferProgress(overall);
    qCDebug(lcCloudStore) << "Progress:" << uuid << percent << "Total:" << overall;
}

bool TCloudContentFileStore::getBlob(const QUuid &uuid, QByteArray &data, TTaskResult &result)
{
    QMap<QUuid, QByteArray> results;
    // On failure data is left as the caller passed it.
    if (!fetchItems({uuid}, results, true, result))
        return false;
    data = results.take(uuid);
    return true;
}

bool TCloudContentFileStore::fetchBlobs(const QSet<QUuid> &uuids, TTaskResult &result)
{
    // The bytes are thrown away at the end; the call serves to fill the disk and memory caches.
    QMap<QUuid, QByteArray> results;
    return fetchItems(uuids, results, false, result);
}

QString TCloudContentFileStore::getBlobPublicURL(const QUuid &uuid, int start, int end, TTaskResult &result)
{
    const QString current = TContentFileSettings::current().mediaServerUrl;
    if (current.isEmpty()) {
        result.setError(tr("No media servers are available to download the media item."),
                        TErrorTypeNS::etGeneralError);
        return {};
    }
    // Only builds the address and sends nothing. The template takes the UUID as %1, the start as
    // %2 and the end as %3, so a part written %2-%3 becomes 10-20 for the range 10 to 20.
    const QUrl url(current.arg(uuidText(uuid), QString::number(start), QString::number(end)), QUrl::TolerantMode);
    qCDebug(lcCloudStore) << "Referring to item" << uuid << "from" << url.toDisplayString();
    return url.toString(QUrl::FullyEncoded);
}

// Uploads in a fixed order: hash the file, announce it to the service, send it to the address the
// service names, then cache it. The UUID is both input and output, because the service's answer
// decides the final one.
bool TCloudContentFileStore::loadBlobFromFile(QUuid &uuid, QIODevice &device, const QString &fileName,
                                              TTaskResult &result)
{
    const QString checksum = hashDevice(device, result);
    auto *driver = qobject_cast<THttpIBase::Driver *>(mDatabase.driver());
    if (!result.isOk())
        return false;
    if (!driver) {
        result.setError(tr("Uploads need a cloud connection."), TErrorTypeNS::etGeneralError);
        return false;
    }
    THttpIBase::MediaUploadReply announced;
    if (!driver->mediaUpload(result, uuid, fileName, checksum, announced) || !result.isOk())
        return false;
    if (announced.mediaItemUrl.isEmpty()) {
        result.setError(tr("No media servers are available to upload the file."), TErrorTypeNS::etGeneralError);
        return false;
    }
    const QUrl url(announced.mediaItemUrl, QUrl::TolerantMode);
    // Tested before the body is built, as both the token and the file would go to this address.
    if (!isUrlAllowed(url)) {
        qCWarning(lcCloudStore) << "Upload address refused, not https:" << url.toDisplayString();
        result.setError(tr("No media servers are available to upload the file."), TErrorTypeNS::etGeneralError);
        return false;
    }

    // Hashing has moved the read position, and the upload must start at the first byte.
    device.reset();
    auto *body = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart auth;
    auth.setHeader(QNetworkRequest::ContentDispositionHeader, QByteArrayLiteral("form-data; name=\"auth\""));
    auth.setBody(announced.mediaItemToken.toUtf8());
    body->append(auth);
    QHttpPart file;
    file.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QByteArray("form-data; name=\"file\"; filename=\"" + formFileName(fileName) + "\""));
    // The part reads from the device during the transfer and does not own it, so the device must
    // stay open until post() returns.
    file.setBodyDevice(&device);
    body->append(file);

    QNetworkRequest upload = request(url);
    // An inactivity limit: a stalled upload fails instead of holding the caller forever.
    upload.setTransferTimeout(mTimeoutMs);
    TBlockingNetworkAccess *network = networkAccess();
    const QMetaObject::Connection connection =
        connect(network, &TBlockingNetworkAccess::uploadProgress, this, [this](qint64 sent, qint64 total) {
            Q_EMIT transferProgress(total > 0 ? int(std::floor(double(sent) * 100.0 / double(total))) : 0);
        });
    QNetworkReply *reply = network->post(upload, body);
    disconnect(connection);
    const bool failed = !reply || reply->error() != QNetworkReply::NoError;
    const QString errorText = reply ? reply->errorString() : QString();
    if (reply)
        reply->deleteLater();
    // post() leaves the body with its caller, so it is released here on success and failure alike.
    body->deleteLater();
    if (failed) {
        qCDebug(lcCloudStore) << errorText;
        result.setError(tr("Upload of '%1' failed").arg(fileName), TErrorTypeNS::etNetworkError, errorText);
        return false;
    }
    qCDebug(lcCloudStore) << "Successful upload of" << uuid << "returning" << announced.uuid;
    // Set only after a successful upload; the cache entries below are filed under this UUID.
    uuid = announced.uuid;

    device.reset();
    QByteArray bytes;
    while (!device.atEnd()) {
        const QByteArray piece = device.read(copyPieceBytes);
        // An empty read before the end means an error. Without this test the loop would never
        // finish.
        if (piece.isEmpty() && !device.atEnd()) {
            result.setError(tr("An error occurred copying the file to cache"), TErrorTypeNS::etGeneralError,
                            device.errorString());
            return false;
        }
        bytes += piece;
    }
    // The server already has the file, so a failed cache write is no error. The item is simply not
    // recorded and can be downloaded later.
    if (writeItem(uuid, bytes) != ItemWrite::Written)
        return true;
    QMutexLocker locker(&mMutex);
    // The checksum was taken from the file just sent, so the server need not be asked about this
    // copy.
    mVerified.insert(uuid, true);
    checksumMap().insert(uuid, checksum);
    mCache.insert(uuid, bytes);
    return true;
}

bool TCloudContentFileStore::isCachedAndTrusted(const QUuid &uuid)
{
    QFile file(itemPath(uuid));
    // Opens the file instead of testing that it exists, so an unreadable copy does not count. A
    // store that does not verify accepts whatever opens.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    file.close();
    QMutexLocker locker(&mMutex);
    return !mVerify || mVerified.value(uuid);
}

bool TCloudContentFileStore::deleteBlob(const QUuid &uuid, TTaskResult &)
{
    QMutexLocker locker(&mMutex);
    // Only the memory copy and the checksum go; the disk file and its verified flag stay.
    mCache.remove(uuid);
    checksumMap().remove(uuid);
    return true;
}

void TCloudContentFileStore::invalidateBlob(const QUuid &uuid)
{
    QMutexLocker locker(&mMutex);
    mCache.remove(uuid);
    checksumMap().remove(uuid);
    // The disk file stays too, but a verifying store now sends its hash to the server before using
    // it again.
    mVerified.insert(uuid, false);
}

void TCloudContentFileStore::clearCache()
{
    QMutexLocker locker(&mMutex);
    mCache.clear();
    checksumMap().clear();
    // Without the flags, a verifying store asks again about each disk copy it is next asked for.
    mVerified.clear();
}

void TCloudContentFileStore::clearDiskCache()
{
    QDir dir(mMediaDir);
    if (!dir.exists())
        return;
    // Other files in the folder are left alone, and the memory cache keeps its entries.
    for (const QString &name : dir.entryList({QStringLiteral("*.item")}, QDir::Files))
        dir.remove(name);
}
