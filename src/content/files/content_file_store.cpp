#include "content/files/content_file_store.h"

#include "core/task_result.h"

#include <QtCore/QBuffer>
#include <QtCore/QCryptographicHash>
#include <QtCore/QPointer>

namespace {

QPointer<TContentFileStore> &globalStore()
{
    static QPointer<TContentFileStore> store;
    return store;
}

} // namespace

TContentFileStore::TContentFileStore(const QSqlDatabase &database)
    : mDatabase(database)
{
}

TContentFileStore::~TContentFileStore() = default;

bool TContentFileStore::blobMatchesChecksum(const QUuid &uuid, const QString &checksum)
{
    const auto known = checksumMap().constFind(uuid);
    if (known != checksumMap().cend())
        return *known == checksum;
    QByteArray data;
    TTaskResult ignored;
    if (!getBlob(uuid, data, ignored))
        return false;
    if (!checksumMap().contains(uuid))
        checksumMap().insert(uuid, hashBytes(data));
    return checksumMap().value(uuid) == checksum;
}

QString TContentFileStore::hashDevice(QIODevice &device, TTaskResult &result)
{
    result.clear();
    if (!device.isOpen())
        device.open(QIODevice::ReadOnly);
    device.reset();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&device))
        result.setError(tr("An error occurred reading file"), TErrorTypeNS::etGeneralError, device.errorString());
    return QString::fromLatin1(hash.result().toHex());
}

QString TContentFileStore::hashBytes(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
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
    mCache.insert(uuid, new QByteArray(data), TContentFileStore::blobCost(data));
}
