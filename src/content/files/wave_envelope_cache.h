#pragma once

class QDir;
class QIODevice;
class QUuid;
class TContentFileStore;
class TPcmSource;
class TTaskResult;
class TWaveEnvelope;

// The envelope of a content file's sound at the envelope's point count: from the cache
// when its entry was made from the content's current data, else computed from the source
// (mixing the channels) and cached with the SHA-256 of the data. False, with the reason,
// only when the data cannot be hashed; then nothing is cached.
bool loadWaveEnvelope(TContentFileStore &store, const QDir &cacheDir, const QUuid &contentUuid, QIODevice &contentData,
                      TPcmSource &source, TWaveEnvelope &envelope, TTaskResult &result);
