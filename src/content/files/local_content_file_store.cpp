/*
 * Reads and writes blobs as rows of C_CONTENT_FILE_DATA, with a memory cache in front. A read asks
 * the cache first and then the table, and both a table read and a write put the bytes in the cache
 * and their hash in the shared checksum map. Cache entry and checksum are dropped together, so
 * that a comparison does not use the hash of bytes that are no longer current.
 */
#include "content/files/local_content_file_store.h"

#include "core/task_result.h"
#include "database/sql/sql_query.h"

#include <QtCore/QIODevice>

TLocalContentFileStore::TLocalContentFileStore(const QSqlDatabase &database)
    : TContentFileStore(database)
{
}

bool TLocalContentFileStore::getBlob(const QUuid &uuid, QByteArray &data, TTaskResult &result)
{
    // A cache hit leaves result and the checksum map as they are.
    if (mCache.find(uuid, data))
        return true;
    TSqlQuery query(mDatabase);
    if (!query.prepare(result, QStringLiteral("SELECT FILE_BLOB FROM C_CONTENT_FILE_DATA WHERE UUID = :UUID")))
        return false;
    query.bindString(QStringLiteral(":UUID"), uuidText(uuid));
    // Both a failed query and a missing row return false; only the error in result tells them
    // apart, and the hybrid store's fetchBlobs relies on that.
    if (!query.exec(result) || !query.next())
        return false;
    data = query.valueByteArrayAt(0);
    mCache.insert(uuid, data);
    result.clear();
    checksumMap().insert(uuid, hashBytes(data));
    return true;
}

QString TLocalContentFileStore::getBlobPublicURL(const QUuid &, int, int, TTaskResult &result)
{
    result.setError(QStringLiteral("No implementation of getBlobPublicURL"), TErrorTypeNS::etGeneralError);
    return {};
}

bool TLocalContentFileStore::loadBlobFromFile(QUuid &uuid, QIODevice &device, const QString &, TTaskResult &result)
{
    // The caller's uuid is changed here, before the write, so it keeps the new value even if the
    // write fails.
    if (uuid.isNull())
        uuid = QUuid::createUuid();
    TSqlQuery query(mDatabase);
    if (!query.prepare(result, QStringLiteral("UPDATE OR INSERT INTO C_CONTENT_FILE_DATA (UUID, FILE_BLOB) VALUES "
                                              "(:UUID, :BLOB)")))
        return false;
    const QByteArray bytes = device.readAll();
    query.bindString(QStringLiteral(":UUID"), uuidText(uuid));
    query.bindValue(QStringLiteral(":BLOB"), bytes);
    if (!query.exec(result))
        return false;
    // Cache and checksum change only after the statement has succeeded, so a failed write leaves
    // the earlier entries in place.
    mCache.insert(uuid, bytes);
    result.clear();
    checksumMap().insert(uuid, hashBytes(bytes));
    return true;
}

bool TLocalContentFileStore::deleteBlob(const QUuid &uuid, TTaskResult &)
{
    // No SQL runs here: the cached bytes and the checksum go, and result is not written.
    invalidateBlob(uuid);
    return true;
}

void TLocalContentFileStore::clearCache()
{
    mCache.clear();
    // The map is shared by all stores, so this forgets checksums recorded by others as well.
    checksumMap().clear();
}

void TLocalContentFileStore::invalidateBlob(const QUuid &uuid)
{
    mCache.remove(uuid);
    checksumMap().remove(uuid);
}

bool TLocalContentFileStore::fetchBlobs(const QSet<QUuid> &uuids, TTaskResult &result)
{
    QByteArray data;
    for (const QUuid &uuid : uuids) {
        // Stops at the first UUID without a row. Success means that each blob was read, not that
        // all are still cached: beyond 64 MiB the least recently used ones are evicted.
        if (!getBlob(uuid, data, result))
            return false;
    }
    return true;
}
