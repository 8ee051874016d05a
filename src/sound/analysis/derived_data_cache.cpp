/*
 * Maps an item to a file in the cache directory and lets the item read or write its own XML there.
 * The name comes from the item's content id and type label, so both must be set before a read as
 * well as a write. Failures of either end as a logged warning and false.
 */
#include "sound/analysis/derived_data_cache.h"

#include "core/task_result.h"
#include "sound/analysis/derived_data_item.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>
#include <QtCore/QSaveFile>

Q_LOGGING_CATEGORY(lcDerivedData, "kd.derived_data_store")

namespace {

// An empty path means that the item can't be cached; both callers stop on it before touching the
// disk.
QString cachePath(const QDir &cacheDir, const TDerivedDataItem &item)
{
    const QString name = item.cacheFileName();
    if (name.isEmpty()) {
        qCWarning(lcDerivedData) << "Not cached: the content id is not a UUID";
        return QString();
    }
    qCDebug(lcDerivedData) << "Cache filename:" << name;
    return cacheDir.filePath(name);
}

} // namespace

bool readDerivedDataItem(const QDir &cacheDir, TDerivedDataItem &item)
{
    const QString path = cachePath(cacheDir, item);
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcDerivedData) << "Can't open file to read";
        return false;
    }
    TTaskResult result;
    // The item parses straight into itself, so after a failure it may hold part of the file's
    // data.
    if (!item.readXml(file, result)) {
        qCWarning(lcDerivedData).noquote() << "Error reading data: " + result.fullMessage();
        return false;
    }
    return true;
}

bool writeDerivedDataItem(const QDir &cacheDir, const TDerivedDataItem &item)
{
    const QString path = cachePath(cacheDir, item);
    if (path.isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(lcDerivedData) << "Can't open file to write";
        return false;
    }
    TTaskResult result;
    item.writeXml(file, result);
    // The commit runs only after the XML succeeded, and its own failure joins the same error path
    // below.
    if (result.isOk() && !file.commit())
        result.setError(QStringLiteral("Error writing derived data xml"), TErrorTypeNS::etGeneralError,
                        file.errorString());
    if (!result.isOk()) {
        // Discards the temporary file, so the incomplete data never replaces the cache file.
        file.cancelWriting();
        qCWarning(lcDerivedData).noquote() << "Error writing data: " + result.fullMessage();
        return false;
    }
    return true;
}

void clearDerivedDataCache(const QDir &cacheDir)
{
    if (!cacheDir.exists())
        return;
    // Takes files directly in the directory, without descending into subdirectories.
    const QStringList files = cacheDir.entryList({QStringLiteral("*.waveenv")}, QDir::Files);
    for (const QString &name : files)
        QFile::remove(cacheDir.filePath(name));
}
