#pragma once

#include "content/files/content_file_store.h"

// The store of the session database: blobs are rows of C_CONTENT_FILE_DATA, kept in
// memory up to 64 MiB once read or written. Part of the local-hybrid store.
class TLocalContentFileStore : public TContentFileStore
{
    Q_OBJECT

public:
    explicit TLocalContentFileStore(const QSqlDatabase &database);

    // False with result untouched when the table has no row for the UUID.
    bool getBlob(const QUuid &uuid, QByteArray &data, TTaskResult &result) override;
    QString getBlobPublicURL(const QUuid &uuid, int start, int end, TTaskResult &result) override;
    // Runs in the caller's transaction, if one is open.
    bool loadBlobFromFile(QUuid &uuid, QIODevice &device, const QString &fileName, TTaskResult &result) override;
    bool deleteBlob(const QUuid &uuid, TTaskResult &result) override;
    void clearCache() override;
    void invalidateBlob(const QUuid &uuid) override;
    bool fetchBlobs(const QSet<QUuid> &uuids, TTaskResult &result) override;
    qint64 cacheCost() override { return mCache.totalCost(); }

    static constexpr int cacheLimitKb = 65536;

private:
    TBlobCache mCache{cacheLimitKb};
};
