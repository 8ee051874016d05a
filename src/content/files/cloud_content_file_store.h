#pragma once

#include "content/files/content_file_store.h"

#include <QtCore/QMap>
#include <QtCore/QMutex>
#include <QtCore/QSharedPointer>
#include <QtCore/QThreadStorage>

#include <memory>

class QNetworkRequest;
class QUrl;
class TBlockingNetworkAccess;

// The store of a cloud session, and the second half of the local-hybrid store: blobs come
// from the media servers by URL template, are checked against the server's ETag (their
// SHA-256) and kept in a disk cache of ".item" files and in memory (32 MiB). A store that
// verifies asks the server once per item and store lifetime whether its disk copy is
// current. New blobs are uploaded to the media server the service names.
//
// Every template and upload address comes from outside the program: one that the cloud
// endpoint rule refuses (anything but https, plain http only to a loopback host under the
// developer setting) is skipped, so no request goes out in plain text.
class TCloudContentFileStore : public TContentFileStore
{
    Q_OBJECT

public:
    // timeoutMs limits each transfer; uploads take it as an inactivity limit.
    TCloudContentFileStore(const QSqlDatabase &database, bool verify, int timeoutMs);
    ~TCloudContentFileStore() override;

    bool getBlob(const QUuid &uuid, QByteArray &data, TTaskResult &result) override;
    QString getBlobPublicURL(const QUuid &uuid, int start, int end, TTaskResult &result) override;
    bool loadBlobFromFile(QUuid &uuid, QIODevice &device, const QString &fileName, TTaskResult &result) override;
    bool deleteBlob(const QUuid &uuid, TTaskResult &result) override;
    void clearCache() override;
    void invalidateBlob(const QUuid &uuid) override;
    bool fetchBlobs(const QSet<QUuid> &uuids, TTaskResult &result) override;
    qint64 cacheCost() override { return mCache.totalCost(); }

    // The disk copy exists, opens, and may be used without asking the server.
    bool isCachedAndTrusted(const QUuid &uuid);
    // Removes every disk copy.
    void clearDiskCache();
    QString mediaCacheDir() const { return mMediaDir; }
    // The disk copy's path: the braced UUID and ".item".
    QString itemPath(const QUuid &uuid) const;

    // Whether a URL from outside may be asked (the cloud endpoint rule).
    static bool isUrlAllowed(const QUrl &url);
    // The file name as the multipart "filename" carries it: '"', CR and LF as %22, %0D, %0A.
    static QByteArray formFileName(const QString &fileName);

    static constexpr int cacheLimitKb = 32768;

private:
    using ProgressMap = QMap<QUuid, int>;

    bool fetchItems(const QSet<QUuid> &uuids, QMap<QUuid, QByteArray> &results, bool keepData, TTaskResult &result);
    void reportProgress(ProgressMap &progress, const QUuid &uuid, int percent);
    TBlockingNetworkAccess *networkAccess();
    QNetworkRequest request(const QUrl &url) const;
    enum class ItemWrite { Written, CannotCreate, Failed };
    // Writes the bytes through a temporary file in the media folder, renamed into place
    // when complete: a failed write leaves no item.
    ItemWrite writeItem(const QUuid &uuid, const QByteArray &bytes);

    QMutex mMutex;
    TBlobCache mCache{cacheLimitKb};
    QMap<QUuid, bool> mVerified;
    QString mMediaDir;
    bool mVerify;
    int mTimeoutMs;
    QThreadStorage<TBlockingNetworkAccess *> mNetwork;
};
