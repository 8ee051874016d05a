/*
 * Supplies what the stores have in common: SHA-256 hashing, one process-wide map of checksums, the
 * pointer to the session's store and the in-memory blob cache. Comparing a blob with a checksum
 * looks in the map first and calls the derived store's getBlob only for a UUID the map lacks. The
 * hash made then goes into the map, so later comparisons need no bytes until the entry is removed.
 */
#include "content/files/content_file_store.h"

#include "core/task_result.h"

#include <QtCore/QBuffer>
#include <QtCore/QPointer>

#include <openssl/evp.h>

#include <memory>

namespace {

// The QPointer turns null by itself when the store is destroyed elsewhere, so global() does not
// return a dangling pointer.
QPointer<TContentFileStore> &globalStore()
{
    static QPointer<TContentFileStore> store;
    return store;
}

// SHA-256 through OpenSSL.
class TSha256
{
public:
    TSha256() { EVP_DigestInit_ex(mContext.get(), EVP_sha256(), nullptr); }
    void add(const char *data, qint64 size) { EVP_DigestUpdate(mContext.get(), data, size_t(size)); }
    QString hexResult()
    {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        EVP_DigestFinal_ex(mContext.get(), digest, &length);
        return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(digest), int(length)).toHex());
    }

private:
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> mContext{EVP_MD_CTX_new(), &EVP_MD_CTX_free};
};

} // namespace

TContentFileStore::TContentFileStore(const QSqlDatabase &database)
    : mDatabase(database)
{
}

TContentFileStore::~TContentFileStore() = default;

bool TContentFileStore::blobMatchesChecksum(const QUuid &uuid, const QString &checksum)
{
    const auto known = checksumMap().constFind(uuid);
    // A known checksum decides alone, without reading the blob. The comparison is case-sensitive,
    // so both sides need the lower-case form hexResult writes.
    if (known != checksumMap().cend())
        return *known == checksum;
    QByteArray data;
    TTaskResult ignored;
    if (!getBlob(uuid, data, ignored))
        return false;
    // getBlob may have recorded the checksum already: the local store does so on a database read,
    // but not on a cache hit.
    if (!checksumMap().contains(uuid))
        checksumMap().insert(uuid, hashBytes(data));
    return checksumMap().value(uuid) == checksum;
}

QString TContentFileStore::hashDevice(QIODevice &device, TTaskResult &result)
{
    result.clear();
    if (!device.isOpen())
        device.open(QIODevice::ReadOnly);
    // Rewinds, so that the hash covers the whole device wherever the caller had read to.
    device.reset();
    TSha256 hash;
    // Large reads: the hash, not the calls, should take the time.
    QByteArray block(1024 * 1024, Qt::Uninitialized);
    while (true) {
        const qint64 read = device.read(block.data(), block.size());
        // After a read error the returned text covers only the bytes read so far; callers have to
        // look at result first.
        if (read < 0) {
            result.setError(tr("An error occurred reading file"), TErrorTypeNS::etGeneralError,
                            device.errorString());
            break;
        }
        if (read == 0)
            break;
        hash.add(block.constData(), read);
    }
    return hash.hexResult();
}

QString TContentFileStore::hashBytes(const QByteArray &bytes)
{
    TSha256 hash;
    hash.add(bytes.constData(), bytes.size());
    return hash.hexResult();
}

QHash<QUuid, QString> &TContentFileStore::checksumMap()
{
    static QHash<QUuid, QString> map;
    return map;
}

TContentFileStore *TContentFileStore::global()
{
    return globalStore();
}

void TContentFileStore::setGlobal(TContentFileStore *store)
{
    // Setting the same store again must not delete it.
    if (globalStore() && globalStore() != store)
        globalStore()->deleteLater();
    globalStore() = store;
}

bool TBlobCache::find(const QUuid &uuid, QByteArray &data)
{
    const QByteArray *cached = mCache.object(uuid);
    if (!cached)
        return false;
    data = *cached;
    return true;
}

void TBlobCache::insert(const QUuid &uuid, const QByteArray &data)
{
    // The cache owns the copy, and drops it at once if it costs more than the whole limit. 1024
    // bytes cost 1, 1025 bytes cost 2.
    mCache.insert(uuid, new QByteArray(data), TContentFileStore::blobCost(data));
}
