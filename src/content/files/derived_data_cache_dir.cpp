/*
 * Works out the derived-data cache folder and creates it when it is missing.
 */
#include "content/files/derived_data_cache_dir.h"

#include "content/files/content_file_settings.h"

#include <QtCore/QLoggingCategory>

Q_LOGGING_CATEGORY(lcDerivedDataDir, "kd.derived_data_store")

QDir derivedDataCacheDir()
{
    // Runs once, so cacheDir must be set before the first call; later changes to it have no
    // effect.
    static const QDir dir = [] {
        QDir made(TContentFileSettings::current().cacheDir + QStringLiteral("/DerivedDataCache"));
        qCDebug(lcDerivedDataDir) << "Cache dir:" << made.absolutePath();
        // A failure is only logged: the caller still gets the path, but the folder may not exist.
        if (!made.exists() && !made.mkpath(QStringLiteral(".")))
            qCWarning(lcDerivedDataDir) << "Failed to create derived data cache directory:" << made.absolutePath();
        return made;
    }();
    return dir;
}
