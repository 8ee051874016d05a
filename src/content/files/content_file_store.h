#pragma once

#include <QtCore/QCache>
#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QUuid>
#include <QtSql/QSqlDatabase>

class QIODevice;
class TTaskResult;

// Where the bytes of content files are kept, by the file's UUID. Everything that needs a
// file's bytes asks the one global store of the session; a store of a cloud session
// downloads from the media servers, every other session's store reads the database first.
class TContentFileStore : public QObject
{
    Q_OBJECT

public:
    explicit TContentFileStore(const QSqlDatabase &database);
    ~TContentFileStore() override;

    virtual bool getBlob(const QUuid &uuid, QByteArray &data, TTaskResult &result) = 0;
    virtual QString getBlobPublicURL(const QUuid &uuid, int start, int end, TTaskResult &result) = 0;
    // Stores the device's bytes from its current position; a null uuid is replaced by the
    // UUID the bytes were stored under.
    virtual bool loadBlobFromFile(QUuid &uuid, QIODevice &device, const QString &fileName, TTaskResult &result) = 0;
    virtual bool deleteBlob(const QUuid &uuid, TTaskResult &result) = 0;
    virtual void clearCache() = 0;
    virtual void invalidateBlob(const QUuid &uuid) = 0;
    virtual bool fetchBlobs(const QSet<QUuid> &uuids, TTaskResult &result) = 0;
    virtual bool blobMatchesChecksum(const QUuid &uuid, const QString &checksum);
    virtual qint64 cacheCost() = 0;

    // The SHA-256 of the whole device as 64 lower-case hexadecimal characters.
    static QString hashDevice(QIODevice &device, TTaskResult &result);
    static QString hashBytes(const QByteArray &bytes);
    // The checksums known to the program, by UUID; shared by every store.
    static QHash<QUuid, QString> &checksumMap();
    // The cost of a blob in the in-memory caches: whole KiB, rounded up.
    static int blobCost(const QByteArray &bytes) { return int((bytes.size() + 1023) / 1024); }
    static QString uuidText(const QUuid &uuid) { return uuid.toString(QUuid::WithBraces); }

    // The store of the session; null before the first sign-in. Setting a store schedules
    // the previous one for deletion.
    static TContentFileStore *global();
    static void setGlobal(TContentFileStore *store);

    const QSqlDatabase &database() const { return mDatabase; }

Q_SIGNALS:
    void transferProgress(int percent);

protected:
    QSqlDatabase mDatabase;
};

// The in-memory cache of blobs that the local and the cloud store keep, limited in KiB.
class TBlobCache
{
public:
    explicit TBlobCache(int maxCostKb)
        : mCache(maxCostKb)
    {
    }

    // Makes the entry the most recently used.
    bool find(const QUuid &uuid, QByteArray &data);
    void insert(const QUuid &uuid, const QByteArray &data);
    void remove(const QUuid &uuid) { mCache.remove(uuid); }
    void clear() { mCache.clear(); }
    qint64 totalCost() const { return mCache.totalCost(); }

private:
    QCache<QUuid, QByteArray> mCache;
};
