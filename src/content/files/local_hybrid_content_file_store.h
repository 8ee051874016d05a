#pragma once

#include "content/files/cloud_content_file_store.h"
#include "content/files/local_content_file_store.h"

#include <QtCore/QStringList>

// The store of every session that is not a cloud session: the session database first,
// then the media servers through a cloud store that trusts its disk copies. The media
// servers are found, when first needed, by asking a media-server locator. New blobs are
// stored in the database.
class TLocalHybridContentFileStore : public TContentFileStore
{
    Q_OBJECT

public:
    TLocalHybridContentFileStore(const QSqlDatabase &database, int timeoutMs);

    bool getBlob(const QUuid &uuid, QByteArray &data, TTaskResult &result) override;
    QString getBlobPublicURL(const QUuid &uuid, int start, int end, TTaskResult &result) override;
    bool loadBlobFromFile(QUuid &uuid, QIODevice &device, const QString &fileName, TTaskResult &result) override;
    bool deleteBlob(const QUuid &uuid, TTaskResult &result) override;
    void clearCache() override;
    void invalidateBlob(const QUuid &uuid) override;
    bool fetchBlobs(const QSet<QUuid> &uuids, TTaskResult &result) override;
    qint64 cacheCost() override { return mCloud.cacheCost(); }

    // Fills the media servers of the settings from the first locator that names any.
    bool locateMediaServers(TTaskResult &result);
    // The locators asked: MSLOCATOR_SERVER when set and not empty, else the setting's
    // endpoints (by default the service host's "/mslocator/"); refused addresses dropped.
    static QStringList locatorEndpoints();

    TLocalContentFileStore &localStore() { return mLocal; }
    TCloudContentFileStore &cloudStore() { return mCloud; }

private:
    TLocalContentFileStore mLocal;
    TCloudContentFileStore mCloud;
    int mTimeoutMs;
};
