#pragma once

class QDir;
class TDerivedDataItem;

// The cache of derived data: one XML file per content file and item type in a directory
// of its own. Reading and writing log a warning and return false on any failure; the
// caller then computes the item again.
bool readDerivedDataItem(const QDir &cacheDir, TDerivedDataItem &item);
// Written to a temporary file beside the cache file and renamed into place only when
// complete, so a failed write leaves the previous file as it was.
bool writeDerivedDataItem(const QDir &cacheDir, const TDerivedDataItem &item);
// Deletes the cached envelopes ("*.waveenv"); files of other types stay.
void clearDerivedDataCache(const QDir &cacheDir);
