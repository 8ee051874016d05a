/*
 * Reuses a stored envelope only when it can be read and the store confirms that its recorded hash
 * still matches the blob. Otherwise the points are computed, the content is hashed, and UUID and
 * hash are put into the envelope before it is written to the cache.
 */
#include "content/files/wave_envelope_cache.h"

#include "content/files/content_file_store.h"
#include "core/task_result.h"
#include "sound/analysis/derived_data_cache.h"
#include "sound/analysis/wave_envelope.h"

#include <QtCore/QDir>
#include <QtCore/QUuid>

bool loadWaveEnvelope(TContentFileStore &store, const QDir &cacheDir, const QUuid &contentUuid, QIODevice &contentData,
                      TPcmSource &source, TWaveEnvelope &envelope, TTaskResult &result)
{
    result.clear();
    envelope.setOriginalContentUuid(contentUuid.toString(QUuid::WithoutBraces));
    if (readDerivedDataItem(cacheDir, envelope) && store.blobMatchesChecksum(contentUuid, envelope.originalContentHash()))
        return true;

    envelope.computeFromSource(source, true);
    // A failed hash returns here, before the write, with the newly computed points already in the
    // envelope.
    const QString hash = TContentFileStore::hashDevice(contentData, result);
    if (!result.isOk())
        return false;
    envelope.setOriginalContentUuid(contentUuid.toString(QUuid::WithoutBraces));
    envelope.setOriginalContentHash(hash);
    writeDerivedDataItem(cacheDir, envelope);
    return true;
}
